# Cross-building for 64-bit Windows on an x86-64 Debian machine:
#
#   cmake -S . -B build-windows --toolchain cmake/toolchain-x86_64-w64-mingw32.cmake
#   (or: cmake --preset windows)
#
# The compiler is Debian's mingw-w64 (g++-mingw-w64-x86-64-posix), in its
# POSIX-threads flavour, whose C++ library has std::thread. Every program is
# linked statically: the C++ library, libgcc and winpthread go into the .exe,
# which then imports nothing but Windows' own DLLs (kernel32, msvcrt, ...).
#
# Programs of the build (the tests, the manual page's generator) run under
# Wine's 64-bit loader through tools/wine-run.sh, which CMake puts in front of
# every test command that is a program of this build.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZELVANO_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZELVANO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELVANO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELVANO_MINGW_PREFIX}-windres)

# Headers and libraries from the mingw-w64 tree only; programs from the
# build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${ZELVANO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# The optimised programs without symbol tables (they come with the static
# libraries): zelvano-cli.exe is 0.3 MB instead of 0.9.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL_INIT "-s")

cmake_path(SET ZELVANO_WINE_RUN NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run.sh)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZELVANO_WINE_RUN})
