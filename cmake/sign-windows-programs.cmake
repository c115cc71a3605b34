# Run by cpack after it has put the files to pack in place (one staging
# folder for each package): signs each program there with
# tools/sign-windows.sh, which does so only when a certificate is given
# (ZELVANO_SIGN_CERT, ZELVANO_SIGN_KEY). The installer and its uninstaller
# are signed by NSIS's !finalize and !uninstfinalize
# (cmake/package-windows.cmake).
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.exe")
if(programs)
  execute_process(COMMAND bash "${CPACK_ZELVANO_SIGN_SCRIPT}" ${programs}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Signing the programs failed")
  endif()
endif()
