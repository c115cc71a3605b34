# Instrumentation for the "asan" and "fuzz" presets (CMakePresets.json).
#
# ZELVANO_SANITIZE: AddressSanitizer (with LeakSanitizer) and
# UndefinedBehaviorSanitizer over the whole build. Every report ends the
# program with an error, so a test that meets one fails.
#
# UBSan's floating-point checks stay off on purpose. A floating-point
# division by zero is defined by IEEE 754 (an infinity or a NaN) and is not
# part of "undefined" in gcc or clang. The program's own arithmetic divides
# no floating-point values and converts none to integers (platform/rtl
# computes the extended format in integers, roundToInt64 included), so
# neither check would see any of it; the long double helpers of the fuzz
# targets meet infinities and NaNs on purpose, and the x87 reference of the
# tests is inline assembly, which is not instrumented. They are named here
# so that no later change of the list turns them on unnoticed.
#
# ZELVANO_BUILD_FUZZ: the libraries get libFuzzer's coverage instrumentation
# (clang only); the fuzz targets link the fuzzer itself (fuzz/CMakeLists.txt).
option(ZELVANO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(ZELVANO_SANITIZE)
  set(ZELVANO_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all
                         -fno-sanitize=float-divide-by-zero,float-cast-overflow)
  add_compile_options(${ZELVANO_SANITIZERS} -fno-omit-frame-pointer)
  add_link_options(${ZELVANO_SANITIZERS})
endif()

if(ZELVANO_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (libFuzzer); see the \"fuzz\" preset")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
