// The values where grouped text changes shape, for the tests and the comparison:
// both ends of a type's range, and every power of ten the type holds, with its
// neighbours, of both signs.
#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

// Int's minimum and maximum and the `spread` values inside each, then each power
// of ten p that Int holds, p - spread to p + spread where Int holds them, and their
// negations for signed types. 0 comes in as 1 - 1.
template <typename Int>
std::vector<Int> BoundaryValues(uint64_t spread = 1) {
  constexpr auto kMax = static_cast<uint64_t>(std::numeric_limits<Int>::max());
  std::vector<Int> values;
  for (uint64_t i = 0; i <= spread; ++i) {
    values.push_back(static_cast<Int>(std::numeric_limits<Int>::min() + static_cast<Int>(i)));
    values.push_back(static_cast<Int>(std::numeric_limits<Int>::max() - static_cast<Int>(i)));
  }
  for (uint64_t power = 1;; power *= 10) {
    for (uint64_t neighbour = power > spread ? power - spread : 0; neighbour <= power + spread;
         ++neighbour) {
      if (neighbour > kMax) break;
      values.push_back(static_cast<Int>(neighbour));
      if constexpr (std::is_signed_v<Int>) values.push_back(static_cast<Int>(0 - neighbour));
    }
    if (power > kMax / 10) break;
  }
  return values;
}

// Calls check(Int{}) for every standard integer type, bool and the character
// types aside, so that a generic lambda takes the type as decltype of its
// argument: for a test that must hold for all of them.
template <typename Check>
void ForEachIntegerType(Check check) {
  check(static_cast<signed char>(0));
  check(static_cast<unsigned char>(0));
  check(short{});
  check(static_cast<unsigned short>(0));
  check(int{});
  check(unsigned{});
  check(long{});
  check(static_cast<unsigned long>(0));
  check(static_cast<long long>(0));
  check(static_cast<unsigned long long>(0));
}
