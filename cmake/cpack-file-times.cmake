# Run by cpack once the files of a package are in place and before it packs
# them (CPACK_PRE_BUILD_SCRIPTS): every file and folder gets the time
# SOURCE_DATE_EPOCH, which cmake/cpack-project.cmake.in set. The NSIS
# installer keeps each file's time and gives it to the installed file; the
# install step copies a built file with the time it was built.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH}
                        ${CPACK_TEMPORARY_INSTALL_DIRECTORY} ${staged}
                RESULT_VARIABLE touch_failed)
if(touch_failed)
  message(FATAL_ERROR "Could not give the packaged files the time $ENV{SOURCE_DATE_EPOCH}")
endif()
