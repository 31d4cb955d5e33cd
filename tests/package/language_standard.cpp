// Compiled by consumer_test.cmake with a consumer's own -std option and, after
// it, the flags pkg-config gives for grouped_int, which must leave the
// consumer's choice as it is. CONSUMER_CXX23: C++23. CONSUMER_GNU: GNU C++20, in which __int128
// is an integral type. CONSUMER_CXX17: below C++20, where the headers must say
// that they need C++20. EXPECTED_VERSION: the package's version ("1.0.0"),
// which the headers' must be.
#include <grouped_int/grouped_int.h>
#include <grouped_int/version.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#if defined(CONSUMER_CXX23)
static_assert(__cplusplus > 202002L, "compiled below C++23: something overrode -std=c++23");
#elif defined(CONSUMER_GNU)
#if defined(__STRICT_ANSI__)
#error "compiled as ISO C++: something overrode -std=gnu++20"
#endif
#if defined(__SIZEOF_INT128__)
static_assert(std::is_integral_v<__int128>, "__int128 is not integral: not GNU C++");
#endif
#endif

static_assert(std::string_view(GROUPED_INT_VERSION_STRING) == EXPECTED_VERSION,
              "grouped_int/version.h is not the package's version");

std::string GroupedText(int64_t value) {
  std::string text;
  grouped_int::IntToGrouped(value, text, grouped_int::Utf8Separator(","));
  return text;
}
