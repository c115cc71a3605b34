# Instrumentation for the "asan" and "fuzz" presets (CMakePresets.json).
#
# ZELVANO_SANITIZE: AddressSanitizer (with LeakSanitizer) and
# UndefinedBehaviorSanitizer over the whole build. Every report ends the
# program with an error, so a test that meets one fails.
#
# UBSan's floating-point checks stay off on purpose. The checked arithmetic
# (platform/rtl/extended.cpp) divides by zero, overflows and converts values
# beyond the range of a double as the x87 unit does, with the faults masked,
# and then reads the flags the operation raised; reading a number does the
# same with every fault masked. The infinities and NaNs these operations give
# are the defined IEEE results the program relies on, not undefined
# behaviour, so float-divide-by-zero and float-cast-overflow would only report
# intended behaviour. Neither is part of "undefined" in gcc, and clang checks
# only float-to-integer conversions under float-cast-overflow (the program
# converts to integers through llrint, which raises the invalid flag instead);
# they are named here so that no later change of the list turns them on.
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
