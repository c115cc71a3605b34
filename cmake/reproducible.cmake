# The same bytes from the same source: two builds of one commit give the
# same programs and packages, wherever the checkout lies, whatever the build
# folder is called and whenever it is built (tools/check-reproducible.sh
# compares two such builds).
#
# ZELVANO_SOURCE_DATE_EPOCH is the one time written into an artefact, in
# seconds since 1970 (SOURCE_DATE_EPOCH as reproducible-builds.org defines
# it): the caller's SOURCE_DATE_EPOCH when the build is configured, else the
# time of the checked-out commit, else (a source tree without git, as
# `git archive` unpacks it, with the commit's time on every file) the time of
# the top-level CMakeLists.txt. It reaches:
#   - every custom command (Qt's resource compiler, which writes each embedded
#     file's time; the Windows icon; the manual page), through the launcher
#     below;
#   - cpack, through cmake/cpack-project.cmake.in: the times in the .deb and
#     the ZIP (the installer keeps none: cmake/package-windows.cmake), which
#     cmake/reproducible-staging.cmake and cmake/reproducible-packages.cmake
#     make independent of the file system and the builder's account;
# and the build is configured again when the checkout moves to another commit.
# Included by the top-level CMakeLists.txt before any target.

find_package(Git QUIET)
set(zelvano_git_dir "")
if(GIT_FOUND)
  # Only a checkout of this project: a source tree unpacked inside some other
  # repository must not take that repository's time.
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel --absolute-git-dir
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE zelvano_git_answer OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE zelvano_git_failed ERROR_QUIET)
  if(NOT zelvano_git_failed)
    string(REPLACE "\n" ";" zelvano_git_answer "${zelvano_git_answer}")
    list(GET zelvano_git_answer 0 zelvano_git_top)
    list(GET zelvano_git_answer 1 zelvano_git_dir)
    file(REAL_PATH ${zelvano_git_top} zelvano_git_top)
    file(REAL_PATH ${PROJECT_SOURCE_DIR} zelvano_source_dir)
    if(NOT zelvano_git_top STREQUAL zelvano_source_dir)
      set(zelvano_git_dir "")
    endif()
  endif()
endif()

if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(ZELVANO_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
  set(zelvano_source_date_from "SOURCE_DATE_EPOCH")
elseif(zelvano_git_dir)
  execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE ZELVANO_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET)
  set(zelvano_source_date_from "the commit")
endif()
if(NOT ZELVANO_SOURCE_DATE_EPOCH)
  file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt ZELVANO_SOURCE_DATE_EPOCH "%s" UTC)
  set(zelvano_source_date_from "the time of CMakeLists.txt")
endif()
if(NOT ZELVANO_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH must be a whole number of seconds, not \"${ZELVANO_SOURCE_DATE_EPOCH}\"")
endif()
message(STATUS "Time written into the artefacts: ${ZELVANO_SOURCE_DATE_EPOCH} (${zelvano_source_date_from})")

# A new commit, a checkout or a reset appends to HEAD's log: configure again,
# so that an incremental build does not keep the time of an earlier commit.
if(zelvano_git_dir)
  foreach(zelvano_head_file ${zelvano_git_dir}/logs/HEAD ${zelvano_git_dir}/HEAD)
    if(EXISTS ${zelvano_head_file})
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${zelvano_head_file})
      break()
    endif()
  endforeach()
endif()
# Written only when the time changes: what writes the time depends on it, so
# that it is made again then (the Qt backend's resources).
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/source-date-epoch
     CONTENT "${ZELVANO_SOURCE_DATE_EPOCH}\n")
set(ZELVANO_SOURCE_DATE_FILE ${PROJECT_BINARY_DIR}/source-date-epoch)

# Every custom command runs with the time in its environment. The generators
# for Makefiles and Ninja put this launcher in front of each one.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
  "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${ZELVANO_SOURCE_DATE_EPOCH}")

# No path of the machine in the programs: __FILE__ (assertions, a library's
# macros) names a source by its path in the checkout, and a generated one by
# its path in the build folder, whatever the folders are called. The build
# folder's mapping comes last: gcc and clang try the last one first, and the
# build folder may lie inside the checkout. The debug information of the
# configurations that ship (no -g of their own; a packager's CXXFLAGS may add
# it) gets the same; the sanitizer builds keep their full paths for debuggers.
foreach(zelvano_prefix_map
    "${PROJECT_SOURCE_DIR}/=" "${PROJECT_BINARY_DIR}/=build/")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fmacro-prefix-map=${zelvano_prefix_map}>
    $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CONFIG:Release,MinSizeRel>>:-fdebug-prefix-map=${zelvano_prefix_map}>)
endforeach()
# __DATE__, __TIME__ and __TIMESTAMP__ would put the build's time into a
# program: a warning, so an error in CI.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wdate-time>)

if(WIN32)
  # No link time in the PE header (the checksum over the file follows from it).
  add_link_options(LINKER:--no-insert-timestamp)
endif()

# The packages' times (include(CPack) writes these into CPackConfig.cmake).
configure_file(${CMAKE_CURRENT_LIST_DIR}/cpack-project.cmake.in
               ${PROJECT_BINARY_DIR}/cpack-project.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack-project.cmake)
# What CPack leaves to the file system and the builder's account.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/reproducible-staging.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/reproducible-packages.cmake)
