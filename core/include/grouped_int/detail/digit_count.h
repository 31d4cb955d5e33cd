// The number of digits of a magnitude and the length of its grouped text,
// computed without a branch: values in any order cost the same.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace grouped_int::detail {

inline constexpr std::array<uint64_t, 20> kPowersOf10 = [] {
  std::array<uint64_t, 20> powers{};
  uint64_t power = 1;
  for (uint64_t& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}();

// 1 to 20. A number of b bits has floor(b * log10(2)) or one more digits:
// 1233 / 4096 is log10(2) close enough for every b up to 64, and one comparison
// with a power of ten settles which. 0 counts as one digit.
template <typename Magnitude>
constexpr int DigitCount(Magnitude m) {
  const Magnitude nonzero = m | 1u;  // 0 has the digit count of 1
  const auto bits = static_cast<int>(std::bit_width(nonzero));
  const int guess = bits * 1233 >> 12;
  return guess + (nonzero >= kPowersOf10[static_cast<size_t>(guess)]);
}

// The length of the grouped text: the sign, the digits and one separator of
// `width` units in front of every group of three but the first.
constexpr size_t TextLength(int digits, size_t negative, size_t width) {
  const auto separators = static_cast<unsigned>(digits - 1) / 3u;  // 32-bit: a short multiply
  return negative + static_cast<size_t>(digits) + separators * width;
}

}  // namespace grouped_int::detail
