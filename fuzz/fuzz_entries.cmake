# The fuzzers' entry functions as a library of their own: the fuzz tree links
# them into the fuzzers, the native tree into the test that replays the kept
# inputs. Included from both places, so defined once.
if(NOT TARGET fuzz_entries)
  add_library(fuzz_entries STATIC ${CMAKE_SOURCE_DIR}/fuzz/fuzz_entries.cpp)
  target_include_directories(fuzz_entries PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(fuzz_entries PUBLIC gui_core cartoon_pictures)
endif()
