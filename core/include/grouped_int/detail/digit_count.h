// The number of digits of a magnitude and the length of its grouped text,
// computed without a branch: values in any order cost the same. And whether a
// text already has a magnitude's length, in one comparison.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "grouped_int/config.h"
#include "grouped_int/detail/quotients.h"

namespace grouped_int::detail {

GROUPED_INT_TABLE inline constexpr std::array<uint64_t, 20> kPowersOf10 = [] {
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
  const auto separators = Quotient<3, 19>(static_cast<uint32_t>(digits - 1));  // 1 to 20 digits
  return negative + static_cast<size_t>(digits) + separators * width;
}

// Where the length of the text, less its sign, steps up among the magnitudes
// of one bit width: each width holds at most one power of ten, `threshold`.
// Widths without one have the type's largest value as threshold and no step.
// 8 bytes an entry for 32 bits, 16 for 64, so that an index is one scale.
template <typename Magnitude>
struct LengthStep {
  Magnitude threshold;
  std::conditional_t<sizeof(Magnitude) == 4, uint16_t, uint32_t> shorter;  // below the threshold
  std::conditional_t<sizeof(Magnitude) == 4, uint16_t, uint32_t> step;     // added from it on
};

template <typename Magnitude>
inline constexpr size_t kBitWidths = std::numeric_limits<Magnitude>::digits;

template <typename Magnitude>
using LengthSteps = std::array<LengthStep<Magnitude>, kBitWidths<Magnitude>>;

// Entry w - 1 for the magnitudes of bit width w (0 counts as 1).
template <typename Magnitude>
constexpr LengthSteps<Magnitude> MakeLengthSteps() {
  using Length = decltype(LengthStep<Magnitude>::shorter);
  LengthSteps<Magnitude> steps{};
  for (size_t i = 0; i != kBitWidths<Magnitude>; ++i) {
    const auto lowest = static_cast<Magnitude>(Magnitude{1} << i);
    const auto highest = static_cast<Magnitude>(lowest + (lowest - 1));
    const int digits = DigitCount(lowest);
    const size_t length = TextLength(digits, 0, 1);
    steps[i].threshold = std::numeric_limits<Magnitude>::max();
    steps[i].shorter = static_cast<Length>(length);
    if (DigitCount(highest) > digits) {
      steps[i].threshold = static_cast<Magnitude>(kPowersOf10[static_cast<size_t>(digits)]);
      steps[i].step = static_cast<Length>(TextLength(digits + 1, 0, 1) - length);
    }
  }
  return steps;
}

template <typename Magnitude>
GROUPED_INT_TABLE inline constexpr LengthSteps<Magnitude> kLengthSteps =
    MakeLengthSteps<Magnitude>();

// The length of m's grouped text with a one-unit separator, less its sign:
// one table entry picked by the bit width, one comparison, no branch.
template <typename Magnitude>
GROUPED_INT_INLINE constexpr size_t UnsignedTextLength(Magnitude m) {
  // The top bit's index; as an exclusive or, which compilers make one instruction.
  constexpr int kTopIndex = std::numeric_limits<Magnitude>::digits - 1;
  const auto top_bit =
      static_cast<size_t>(kTopIndex ^ std::countl_zero(static_cast<Magnitude>(m | 1u)));
  const LengthStep<Magnitude>& entry = kLengthSteps<Magnitude>[top_bit];
  // Arithmetic rather than a choice, which a compiler may make a branch.
  const size_t past_threshold = m >= entry.threshold ? 1 : 0;
  return entry.shorter + (entry.step & (0 - past_threshold));
}

// The magnitudes whose text, less its sign, is n units long, as lowest[n] and
// the count span[n] from it: 100 and 900 for 3, 1,000 and 9,000 for 5. Lengths
// that no text has (4, 8, ...) have an empty span, so that one comparison tells
// whether a magnitude's text has a given length.
inline constexpr size_t kLengthsWithRanges = 32;

template <typename Magnitude>
struct LengthRanges {
  std::array<Magnitude, kLengthsWithRanges> lowest{};
  std::array<Magnitude, kLengthsWithRanges> span{};
};

template <typename Magnitude>
constexpr LengthRanges<Magnitude> MakeLengthRanges() {
  constexpr int kMost = std::numeric_limits<Magnitude>::digits10 + 1;
  LengthRanges<Magnitude> ranges;
  for (int digits = 1; digits != kMost + 1; ++digits) {
    const size_t length = TextLength(digits, 0, 1);
    const Magnitude lowest =
        digits == 1 ? 0 : static_cast<Magnitude>(kPowersOf10[static_cast<size_t>(digits - 1)]);
    const Magnitude highest =
        digits == kMost ? std::numeric_limits<Magnitude>::max()
                        : static_cast<Magnitude>(kPowersOf10[static_cast<size_t>(digits)] - 1);
    ranges.lowest[length] = lowest;
    ranges.span[length] = static_cast<Magnitude>(highest - lowest + 1);
  }
  return ranges;
}

template <typename Magnitude>
GROUPED_INT_TABLE inline constexpr LengthRanges<Magnitude> kLengthRanges =
    MakeLengthRanges<Magnitude>();

// Whether m's text, less its sign, is `length` units long: taken the same way
// by values of one length in a row and, mostly, by values in random order.
template <typename Magnitude>
GROUPED_INT_INLINE bool HasLength(Magnitude m, size_t length) {
  if (length >= kLengthsWithRanges) return false;
  const LengthRanges<Magnitude>& ranges = kLengthRanges<Magnitude>;
  return static_cast<Magnitude>(m - ranges.lowest[length]) < ranges.span[length];
}

}  // namespace grouped_int::detail
