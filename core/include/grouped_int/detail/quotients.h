// Splitting a magnitude into its three-digit groups. Every division is by a
// constant, which compilers turn into a multiplication and a shift, and nine
// digits split with one multiplication per group; the longest chain is five
// multiplications deep (10^9, 10^9, then three for nine digits), so the groups
// come quickly even for 20 digits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "grouped_int/config.h"

namespace grouped_int::detail {

// The number of groups of three in `digits` digits.
constexpr size_t GroupCount(int digits) {
  return static_cast<size_t>(digits + 2) / 3;
}

template <int Digits>
using Groups = std::array<uint32_t, GroupCount(Digits)>;

// The groups of a magnitude of at most `Digits` digits, lowest first: group 0
// holds the units, tens and hundreds. The top group holds what is left, 0 when
// the magnitude is shorter.
template <int Digits, typename Magnitude>
GROUPED_INT_INLINE Groups<Digits> SplitIntoGroups(Magnitude m) {
  Groups<Digits> groups{};
  if constexpr (Digits <= 3) {
    groups[0] = static_cast<uint32_t>(m);
  } else if constexpr (Digits <= 6) {
    const auto low = static_cast<uint32_t>(m);
    groups[1] = low / 1000;
    groups[0] = low - groups[1] * 1000;
  } else if constexpr (Digits <= 9) {
    // One multiplication for three groups: x times ceil(2^50 / 10^6) holds
    // x / 10^6 above bit 50, and below it the rest as a fraction of 10^6, off
    // by less than x / 10^6 / 2^50, too little to change a digit of any
    // x < 10^9. Each lower group is then the integer part of 1,000 times the
    // fraction left: one multiplication per group, where a quotient and its
    // remainder take two.
    constexpr int kPoint = 50;
    constexpr uint64_t kFraction = (uint64_t{1} << kPoint) - 1;
    constexpr uint64_t kScale = (uint64_t{1} << kPoint) / 1000000 + 1;
    const uint64_t scaled = uint64_t{static_cast<uint32_t>(m)} * kScale;
    const uint64_t thousands = (scaled & kFraction) * 1000;
    groups[2] = static_cast<uint32_t>(scaled >> kPoint);
    groups[1] = static_cast<uint32_t>(thousands >> kPoint);
    groups[0] = static_cast<uint32_t>(((thousands & kFraction) * 1000) >> kPoint);
  } else if constexpr (Digits == 10 && sizeof(Magnitude) == 4) {
    // Six digits at a time: both parts fit 32 bits and split in parallel.
    const auto v = static_cast<uint32_t>(m);
    const uint32_t high = v / 1000000;  // at most 4,294
    const uint32_t low = v - high * 1000000;
    groups[1] = low / 1000;
    groups[0] = low - groups[1] * 1000;
    groups[3] = high / 1000;
    groups[2] = high - groups[3] * 1000;
  } else {
    // Nine digits at a time: the quotient by 10^9 of a 64-bit magnitude is one
    // 128-bit multiplication, and both parts then split in 32 bits.
    const Magnitude high = m / 1000000000;
    const auto low = static_cast<uint32_t>(m - high * 1000000000);
    const Groups<9> low_groups = SplitIntoGroups<9>(low);
    const Groups<Digits - 9> high_groups = SplitIntoGroups<Digits - 9>(high);
    for (size_t i = 0; i < 3; ++i) groups[i] = low_groups[i];
    for (size_t i = 0; i < high_groups.size(); ++i) groups[3 + i] = high_groups[i];
  }
  return groups;
}

}  // namespace grouped_int::detail
