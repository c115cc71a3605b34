# Cross-building for arm64 (aarch64) on an x86-64 Debian machine:
#
#   cmake -S . -B build-arm64 --toolchain cmake/toolchain-aarch64-linux-gnu.cmake
#   (or: cmake --preset arm64)
#
# The compiler is Debian's cross compiler (g++-aarch64-linux-gnu). The arm64
# libraries, Qt and GoogleTest, are Debian's own arm64 packages installed
# beside the build machine's through multiarch (dpkg --add-architecture
# arm64): they live in /usr/lib/aarch64-linux-gnu, and find_package finds
# their CMake files there through CMAKE_LIBRARY_ARCHITECTURE. Qt's code
# generators (moc, rcc) are the build machine's own from qt6-base-dev-tools,
# which the arm64 Qt packages name by their common path /usr/lib/qt6/libexec.
#
# Test programs run under the user-mode emulator qemu-aarch64. CMake puts the
# emulator in front of every test command that is a program of this build,
# so CTest runs the arm64 tests and gtest_discover_tests lists their cases.
# The emulator finds the arm64 dynamic loader and libraries where multiarch
# put them; nothing else needs to be set.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# qemu-user installs qemu-aarch64, qemu-user-static qemu-aarch64-static.
find_program(ZELVANO_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZELVANO_QEMU_AARCH64})
