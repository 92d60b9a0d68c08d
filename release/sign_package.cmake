# Run by CPack once it has installed the release's files into its staging
# folder (CPACK_PRE_BUILD_SCRIPTS), before it packs them: signs deskhop.exe
# there, so that the zip and SHA256SUMS hold the signed program while the
# build tree keeps the unsigned one. sign_exe.sh reads the key from the
# environment and says when there is none.
execute_process(
  COMMAND bash ${CPACK_DESKHOP_SIGN_EXE} ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/deskhop.exe
          ${CPACK_PACKAGE_NAME} ${CPACK_PACKAGE_HOMEPAGE_URL} ${CPACK_DESKHOP_SOURCE_DATE_EPOCH}
  COMMAND_ERROR_IS_FATAL ANY)
