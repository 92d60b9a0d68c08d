# The commit that the tree is built from, for the version resource and the
# release: anyone can then name the commit an exe came from, rebuild it and
# compare. Sets
#   DESKHOP_SOURCE_COMMIT       the whole hash, or empty without git history
#   DESKHOP_PRODUCT_VERSION     1.0.0+<first 12 digits of the hash>, or
#                               "1.0.0 (no git history)"
#   DESKHOP_SOURCE_NOTE         "Built from commit <hash>", or a sentence that
#                               says there was no history
#   DESKHOP_SOURCE_DATE_EPOCH   the commit's time in seconds since 1970
#
# A tree without git history takes the time from SOURCE_DATE_EPOCH, and
# without that from a fixed time, so that such a tree still builds the same
# bytes every time.

# A fixed length, not git's --short, whose length grows with the number of
# objects and so could differ between two clones of one commit.
set(short_hash_length 12)

execute_process(
  COMMAND git log -1 --format=%H%n%ct
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  OUTPUT_VARIABLE git_commit
  ERROR_VARIABLE git_error
  OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_STRIP_TRAILING_WHITESPACE)

if(git_commit MATCHES "^([0-9a-f]+)\n([0-9]+)$")
  set(DESKHOP_SOURCE_COMMIT ${CMAKE_MATCH_1})
  set(DESKHOP_SOURCE_DATE_EPOCH ${CMAKE_MATCH_2})
  # Git appends to HEAD's log at every commit and checkout; configuring again
  # then keeps the version resource from naming a commit that is no longer
  # the one built.
  execute_process(
    COMMAND git rev-parse --path-format=absolute --git-path logs/HEAD
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE head_log
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(EXISTS "${head_log}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${head_log}")
  endif()
  string(SUBSTRING ${DESKHOP_SOURCE_COMMIT} 0 ${short_hash_length} short_hash)
  set(DESKHOP_PRODUCT_VERSION "${PROJECT_VERSION}+${short_hash}")
  set(DESKHOP_SOURCE_NOTE "Built from commit ${DESKHOP_SOURCE_COMMIT}")
else()
  set(DESKHOP_SOURCE_COMMIT "")
  set(DESKHOP_PRODUCT_VERSION "${PROJECT_VERSION} (no git history)")
  set(DESKHOP_SOURCE_NOTE "Built from a tree without git history")
  if("$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    set(DESKHOP_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
  else()
    # 2026-01-01 00:00:00 UTC.
    set(DESKHOP_SOURCE_DATE_EPOCH 1767225600)
    message(STATUS "No commit (git: ${git_error}); dating the build "
                   "${DESKHOP_SOURCE_DATE_EPOCH}. Set SOURCE_DATE_EPOCH to choose another.")
  endif()
endif()
