// The text of a grouping other than threes: a fixed window built from pairs of
// digits for the groupings that real locales use, and a general conversion in
// the library for every other grouping and separator.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "grouped_int/config.h"
#include "grouped_int/detail/quotients.h"
#include "grouped_int/detail/stores.h"
#include "grouped_int/grouping.h"

namespace grouped_int::detail {

// ---- Pairs of digits ----

// Entry p holds the two digits of p (00 to 99), the tens first.
template <typename Char>
constexpr std::array<std::array<Char, 2>, 100> MakeDigitPairs() {
  std::array<std::array<Char, 2>, 100> pairs{};
  for (int p = 0; p < 100; ++p) {
    pairs[static_cast<size_t>(p)] = {static_cast<Char>('0' + p / 10),
                                     static_cast<Char>('0' + p % 10)};
  }
  return pairs;
}

template <typename Char>
GROUPED_INT_TABLE inline constexpr std::array<std::array<Char, 2>, 100> kDigitPairs =
    MakeDigitPairs<Char>();

// The two units of pair p.
template <typename Char>
GROUPED_INT_INLINE const Char* DigitPair(uint32_t pair) {
  const std::array<Char, 2>& units = kDigitPairs<Char>[pair];
  return units.data();
}

template <int Digits>
using Pairs = std::array<uint32_t, static_cast<size_t>(Digits + 1) / 2>;

template <size_t Low, size_t High, size_t... I, size_t... J>
GROUPED_INT_INLINE std::array<uint32_t, Low + High> JoinPairs(
    const std::array<uint32_t, Low>& low, const std::array<uint32_t, High>& high,
    std::index_sequence<I...> /*low_indexes*/, std::index_sequence<J...> /*high_indexes*/) {
  return {low[I]..., high[J]...};
}

// The pairs of digits of a magnitude of at most `Digits` digits, lowest first,
// by multiplications: eight digits at a time, then fours, then pairs.
template <int Digits, typename Magnitude>
GROUPED_INT_INLINE Pairs<Digits> SplitIntoPairs(Magnitude m) {
  constexpr uint64_t kLargest = LargestOfDigits<Digits, Magnitude>();
  if constexpr (Digits <= 2) {
    return {static_cast<uint32_t>(m)};
  } else if constexpr (Digits <= 4) {
    const auto [high, low] = Divide<100, kLargest>(static_cast<uint32_t>(m));
    return {low, high};
  } else if constexpr (Digits <= 8) {
    const auto [high, low] = Divide<10000, kLargest>(static_cast<uint32_t>(m));
    return JoinPairs(SplitIntoPairs<4>(low), SplitIntoPairs<Digits - 4>(high),
                     std::make_index_sequence<2>{},
                     std::make_index_sequence<static_cast<size_t>(Digits - 3) / 2>{});
  } else {
    const auto [high, low] = Divide<100000000, kLargest>(uint64_t{m});
    constexpr bool kHighFits32 = LargestOfDigits<Digits - 8, uint64_t>() <= UINT32_MAX;
    using High = std::conditional_t<kHighFits32, uint32_t, uint64_t>;
    return JoinPairs(SplitIntoPairs<8>(static_cast<uint32_t>(low)),
                     SplitIntoPairs<Digits - 8>(static_cast<High>(high)),
                     std::make_index_sequence<4>{},
                     std::make_index_sequence<static_cast<size_t>(Digits - 7) / 2>{});
  }
}

// ---- A fixed window for a grouping known at compile time ----
//
// `Boundaries` has bit i set where a separator goes to the left of the i
// lowest digits. The digits below `Align` (0 or 1) are stored one by one, the
// rest in pairs, so that no pair straddles a separator: "\4" pairs from the
// units, "\3\2" from the tens. As with threes, every digit of the type's
// longest magnitude and every separator among them is stored, right-aligned,
// in a scratch area; the text is its tail, a '-' goes in front, and one copy
// of a fixed size moves it out. For 1234567 in 32 bits, "\3\2" with ',':
//
//   scratch   _ 0 , 0 0 , 1 2 , 3 4 , 5 6 7    ten digits, four separators
//   text              1 2 , 3 4 , 5 6 7        its last 9 units
template <uint32_t Boundaries, int Digits>
inline constexpr uint32_t kApplying = Boundaries&((uint32_t{1} << Digits) - 1);

// The units of the longest magnitude's text: digits and separators.
template <uint32_t Boundaries, int Digits>
inline constexpr size_t kPatternUnits =
    static_cast<size_t>(Digits) + static_cast<size_t>(std::popcount(kApplying<Boundaries, Digits>));

// Where digit `digit` (0 the units) lies: before the end, past the digits
// below it and the separators among them.
template <uint32_t Boundaries, int Digits>
constexpr size_t DigitPlace(size_t text_end, int digit) {
  const uint32_t up_to = (uint32_t{2} << digit) - 1;
  return text_end - 1 - static_cast<size_t>(digit) -
         static_cast<size_t>(std::popcount(kApplying<Boundaries, Digits> & up_to));
}

template <uint32_t Boundaries, int Digits, int Align, size_t TextEnd, typename Char, size_t Count,
          size_t... K>
GROUPED_INT_INLINE void StorePairs(Char* scratch, const std::array<uint32_t, Count>& pairs,
                                   std::index_sequence<K...> /*indexes*/) {
  const auto store = [scratch](auto k, uint32_t pair) {
    constexpr int kTens = Align + 2 * static_cast<int>(decltype(k)::value) + 1;
    const Char* const units = DigitPair<Char>(pair);
    if constexpr (kTens >= Digits) {
      // The top pair of an odd count: its tens are beyond the type's digits.
      scratch[DigitPlace<Boundaries, Digits>(TextEnd, kTens - 1)] = units[1];
    } else {
      static_assert((Boundaries >> kTens & 1) == 0, "a pair straddles a separator");
      std::memcpy(scratch + DigitPlace<Boundaries, Digits>(TextEnd, kTens), units,
                  2 * sizeof(Char));
    }
  };
  (store(std::integral_constant<size_t, K>{}, pairs[K]), ...);
}

template <uint32_t Boundaries, int Digits, size_t TextEnd, typename Char, size_t... B>
GROUPED_INT_INLINE void StoreSeparators(Char* scratch, Char separator,
                                        std::index_sequence<B...> /*bits*/) {
  // Bit B of the boundaries, where set: one unit in front of digit B.
  ((kApplying<Boundaries, Digits> >> B & 1
        ? static_cast<void>(scratch[DigitPlace<Boundaries, Digits>(TextEnd, B) + 1] = separator)
        : static_cast<void>(0)),
   ...);
}

// Writes `Window` units at `out`: the text of `length` units, sign included,
// then units of no meaning. No branch on the length or the sign.
template <uint32_t Boundaries, int Align, size_t Window, int Digits, typename Char,
          typename Magnitude>
GROUPED_INT_INLINE void PutPatternWindow(Char* out, Magnitude m, size_t negative, size_t length,
                                         Char separator) {
  constexpr size_t kTextEnd = kPatternUnits<Boundaries, Digits> + 1;  // a unit for the '-'
  static_assert(Window <= kTextEnd);
  alignas(16) Char scratch[kTextEnd + Window];
  ZeroBytes<Window * sizeof(Char)>(scratch + kTextEnd);
  Magnitude rest = m;
  if constexpr (Align == 1) {
    const auto [tens, units] = Divide<10, LargestOfDigits<Digits, Magnitude>()>(m);
    scratch[kTextEnd - 1] = static_cast<Char>('0' + units);
    rest = tens;
  }
  StorePairs<Boundaries, Digits, Align, kTextEnd>(
      scratch, SplitIntoPairs<Digits - Align>(rest),
      std::make_index_sequence<static_cast<size_t>(Digits - Align + 1) / 2>{});
  StoreSeparators<Boundaries, Digits, kTextEnd>(
      scratch, separator, std::make_index_sequence<static_cast<size_t>(Digits)>{});
  scratch[kTextEnd - length - 1 + negative] = Char('-');
  CopyBytes<Window * sizeof(Char)>(out, scratch + kTextEnd - length);
}

// ---- Any grouping, any separator ----

// Room for the longest text: 20 digits, 19 separators of up to 4 bytes, a sign.
inline constexpr size_t kAnyGroupingScratch = 20 + 19 * 4 + 1;

// The text of magnitude `m` and its sign, grouped by `grouping` with the bytes of
// `separator` (UTF-8) or its unit (UTF-16), stored so that it ends at `end`;
// returns its length. Compiled once into the library: a loop over the digits,
// for the groupings and separators that have no code of their own.
GROUPED_INT_API size_t PutAnyGrouping(uint64_t m, size_t negative, char* end,
                                      std::string_view separator, const GroupingLayout& grouping);
GROUPED_INT_API size_t PutAnyGrouping(uint64_t m, size_t negative, char16_t* end,
                                      char16_t separator, const GroupingLayout& grouping);

}  // namespace grouped_int::detail
