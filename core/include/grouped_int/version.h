// The library's version, for code that depends on it: GROUPED_INT_VERSION is
// major * 10000 + minor * 100 + patch (10000 for 1.0.0), and each part has a
// macro of its own. The build reads the version from here (CMake's
// project() version, the pkg-config file's and the packages').
//
//   #if GROUPED_INT_VERSION >= 10100  // 1.1.0 or later
//
// Every header of the library needs C++20: compiled as an older C++, this one
// says so before anything else fails.
#pragma once

#define GROUPED_INT_VERSION_MAJOR 1
#define GROUPED_INT_VERSION_MINOR 0
#define GROUPED_INT_VERSION_PATCH 0

#define GROUPED_INT_VERSION \
  (GROUPED_INT_VERSION_MAJOR * 10000 + GROUPED_INT_VERSION_MINOR * 100 + GROUPED_INT_VERSION_PATCH)

// "1.0.0"
// clang-format off
#define GROUPED_INT_VERSION_STRING                      \
  GROUPED_INT_DETAIL_STR(GROUPED_INT_VERSION_MAJOR) "." \
  GROUPED_INT_DETAIL_STR(GROUPED_INT_VERSION_MINOR) "." \
  GROUPED_INT_DETAIL_STR(GROUPED_INT_VERSION_PATCH)
// clang-format on
#define GROUPED_INT_DETAIL_STR(number) GROUPED_INT_DETAIL_STR_EXPANDED(number)
#define GROUPED_INT_DETAIL_STR_EXPANDED(number) #number

// MSVC reports the standard in _MSVC_LANG (in __cplusplus only with /Zc:__cplusplus).
#if defined(_MSVC_LANG) ? _MSVC_LANG <= 201703L : __cplusplus <= 201703L
#error "grouped_int needs C++20: compile with -std=c++20 or later (/std:c++20 with MSVC)"
#endif
