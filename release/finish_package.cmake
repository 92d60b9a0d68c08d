# Run by CPack once it has made the zip (CPACK_POST_BUILD_SCRIPTS), before it
# copies the zip into CPACK_PACKAGE_DIRECTORY: rewrites the zip so that its
# bytes depend on nothing but its contents and the commit; makes the Debian
# package and the Windows installer there from the same (signed) program;
# then writes SHA256SUMS there, in the form that `sha256sum -c` reads.
list(LENGTH CPACK_PACKAGE_FILES package_count)
if(NOT package_count EQUAL 1)
  message(FATAL_ERROR "expected one package, CPack made: ${CPACK_PACKAGE_FILES}")
endif()

execute_process(
  COMMAND ${CPACK_DESKHOP_PYTHON} ${CPACK_DESKHOP_NORMALISE_ZIP} ${CPACK_PACKAGE_FILES}
          ${CPACK_DESKHOP_SOURCE_DATE_EPOCH}
  COMMAND_ERROR_IS_FATAL ANY)

set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
set(deb_name deskhop_${CPACK_PACKAGE_VERSION}_all.deb)
set(msi_name deskhop-${CPACK_PACKAGE_VERSION}-win32.msi)
execute_process(
  COMMAND bash ${CPACK_DESKHOP_MAKE_DEB} ${staged}/deskhop.exe ${CPACK_PACKAGE_VERSION}
          ${CPACK_DESKHOP_SOURCE_DATE_EPOCH} ${CPACK_DESKHOP_THEME_ICONS} ${CPACK_PACKAGE_DIRECTORY}
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND bash ${CPACK_DESKHOP_MAKE_MSI} ${staged}/deskhop.exe ${staged}/README.txt
          ${CPACK_DESKHOP_ICON} ${CPACK_PACKAGE_VERSION} ${CPACK_DESKHOP_SOURCE_DATE_EPOCH}
          ${CPACK_PACKAGE_DIRECTORY}
  COMMAND_ERROR_IS_FATAL ANY)

get_filename_component(zip_name ${CPACK_PACKAGE_FILES} NAME)
file(SHA256 ${CPACK_PACKAGE_FILES} zip_sum)
file(SHA256 ${staged}/deskhop.exe exe_sum)
file(SHA256 ${CPACK_PACKAGE_DIRECTORY}/${deb_name} deb_sum)
file(SHA256 ${CPACK_PACKAGE_DIRECTORY}/${msi_name} msi_sum)
file(WRITE ${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS
  "${zip_sum}  ${zip_name}\n${exe_sum}  deskhop.exe\n${deb_sum}  ${deb_name}\n${msi_sum}  ${msi_name}\n")
message(STATUS "checksums: ${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS")
