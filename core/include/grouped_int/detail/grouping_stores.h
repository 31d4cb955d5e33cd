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
#include <type_traits>
#include <utility>

#include "grouped_int/config.h"
#include "grouped_int/detail/digit_count.h"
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
GROUPED_INT_INLINE std::array<uint32_t, Low + High> Join(
    const std::array<uint32_t, Low>& low, const std::array<uint32_t, High>& high,
    std::index_sequence<I...> /*low_indexes*/, std::index_sequence<J...> /*high_indexes*/) {
  return {low[I]..., high[J]...};
}

// The pairs of digits of a magnitude of at most `Digits` digits, lowest first,
// by multiplications: eight digits at a time, then one multiplication a pair.
template <int Digits, typename Magnitude>
GROUPED_INT_INLINE Pairs<Digits> SplitIntoPairs(Magnitude m) {
  constexpr uint64_t kLargest = LargestOfDigits<Digits, Magnitude>();
  if constexpr (Digits <= 2) {
    return {static_cast<uint32_t>(m)};
  } else if constexpr (Digits <= 8) {
    // As SplitIntoGroups' nine digits: x < 10^(2n), n pairs, times
    // ceil(2^47 / P), P = 10^(2n-2), holds x / P above bit 47 and x % P as a
    // fraction of P below it, too large by less than x / 2^47 < 1 / P (as
    // 2^47 >= 10^(4n-2) for n <= 4). Each lower pair is the integer part of 100
    // times the fraction left; the error grows a hundredfold each time, as the
    // gap to the next integer does, and stays below it to the last pair. No
    // product reaches 100 * 2^47.
    constexpr size_t kCount = static_cast<size_t>(Digits + 1) / 2;
    constexpr int kPoint = 47;
    constexpr uint64_t kFraction = (uint64_t{1} << kPoint) - 1;
    constexpr uint64_t kScale = (uint64_t{1} << kPoint) / kPowersOf10[2 * kCount - 2] + 1;
    static_assert(kPowersOf10[4 * kCount - 2] <= kFraction + 1, "every pair exact");
    uint64_t scaled = uint64_t{static_cast<uint32_t>(m)} * kScale;
    Pairs<Digits> pairs{};
    pairs[kCount - 1] = static_cast<uint32_t>(scaled >> kPoint);
    for (size_t i = kCount - 1; i-- > 0;) {
      scaled = (scaled & kFraction) * 100;
      pairs[i] = static_cast<uint32_t>(scaled >> kPoint);
    }
    return pairs;
  } else {
    const auto [high, low] = Divide<100000000, kLargest>(uint64_t{m});
    constexpr bool kHighFits32 = LargestOfDigits<Digits - 8, uint64_t>() <= UINT32_MAX;
    using High = std::conditional_t<kHighFits32, uint32_t, uint64_t>;
    return Join(SplitIntoPairs<8>(static_cast<uint32_t>(low)),
                SplitIntoPairs<Digits - 8>(static_cast<High>(high)), std::make_index_sequence<4>{},
                std::make_index_sequence<static_cast<size_t>(Digits - 7) / 2>{});
  }
}

// A magnitude of at most `Digits` digits as its unit digit and the pairs above
// it, lowest first: "\3\2"'s pairs start at the tens.
template <int Digits>
struct UnitAndPairs {
  uint32_t unit;
  Pairs<Digits - 1> pairs;
};

template <int Digits, typename Magnitude>
GROUPED_INT_INLINE UnitAndPairs<Digits> SplitIntoUnitAndPairs(Magnitude m) {
  static_assert(Digits >= 2);
  constexpr uint64_t kLargest = LargestOfDigits<Digits, Magnitude>();
  if constexpr (Digits <= 9) {
    // As SplitIntoPairs' eight digits, one digit lower: x < 10^(2n+1), n pairs
    // above the unit, times ceil(2^54 / P), P = 10^(2n-1), holds x / P above
    // bit 54, too large by less than x / 2^54 < 1 / P (2^54 >= 10^(4n) for
    // n <= 4). The pairs are the integer parts of 100 times the fraction left,
    // the unit that of 10 times it; the error stays below the gap to the next
    // integer throughout. No product reaches 100 * 2^54.
    constexpr size_t kCount = static_cast<size_t>(Digits) / 2;
    constexpr int kPoint = 54;
    constexpr uint64_t kFraction = (uint64_t{1} << kPoint) - 1;
    constexpr uint64_t kScale = (uint64_t{1} << kPoint) / kPowersOf10[2 * kCount - 1] + 1;
    static_assert(kPowersOf10[4 * kCount] <= kFraction + 1, "every digit exact");
    uint64_t scaled = uint64_t{static_cast<uint32_t>(m)} * kScale;
    UnitAndPairs<Digits> split{};
    split.pairs[kCount - 1] = static_cast<uint32_t>(scaled >> kPoint);
    for (size_t i = kCount - 1; i-- > 0;) {
      scaled = (scaled & kFraction) * 100;
      split.pairs[i] = static_cast<uint32_t>(scaled >> kPoint);
    }
    split.unit = static_cast<uint32_t>(((scaled & kFraction) * 10) >> kPoint);
    return split;
  } else {
    // Nine digits at a time, as SplitIntoGroups: the unit and four pairs below,
    // the pairs of the rest above.
    const auto [high, low] = Divide<1000000000, kLargest>(uint64_t{m});
    constexpr bool kHighFits32 = LargestOfDigits<Digits - 9, uint64_t>() <= UINT32_MAX;
    using High = std::conditional_t<kHighFits32, uint32_t, uint64_t>;
    const UnitAndPairs<9> low_split = SplitIntoUnitAndPairs<9>(static_cast<uint32_t>(low));
    return {low_split.unit,
            Join(low_split.pairs, SplitIntoPairs<Digits - 9>(static_cast<High>(high)),
                 std::make_index_sequence<4>{},
                 std::make_index_sequence<static_cast<size_t>(Digits - 8) / 2>{})};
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

// Whether the separator at boundary `b` goes in with the pair on its right, as
// one word "s d d _" whose last unit the store of the digits after it covers:
// where the pair's tens digit is digit b - 1 and its units digit is not the
// last digit stored.
template <uint32_t Boundaries, int Digits, int Align>
constexpr bool kSeparatorWithPair(int b) {
  const int tens = b - 1;
  return (kApplying<Boundaries, Digits> >> b & 1) != 0 && tens >= Align + 1 &&
         (tens - Align) % 2 == 1 && (tens - 1 > 0 || Align == 1);
}

// Entry p holds "_ d d _": a free unit for the separator, the two digits of p,
// and a unit that the next store covers.
template <typename Char>
constexpr std::array<GroupWord<Char>, 100> MakePairWords() {
  std::array<GroupWord<Char>, 100> words{};
  for (int p = 0; p < 100; ++p) {
    const std::array<Char, 4> units = {Char(0), static_cast<Char>('0' + p / 10),
                                       static_cast<Char>('0' + p % 10), Char(0)};
    words[static_cast<size_t>(p)] = std::bit_cast<GroupWord<Char>>(units);
  }
  return words;
}

template <typename Char>
GROUPED_INT_TABLE inline constexpr std::array<GroupWord<Char>, 100> kPairWords =
    MakePairWords<Char>();

template <typename Char>
GROUPED_INT_INLINE GroupWord<Char> PairWithSeparator(uint32_t pair, GroupWord<Char> separator) {
  const GroupWord<Char> digits = kPairWords<Char>[pair];
  return digits | separator;
}

// The pairs, the highest first, so that each word's last unit is covered by
// the store after it; a pair with a separator on its left stores both as one
// word.
template <uint32_t Boundaries, int Digits, int Align, size_t TextEnd, typename Char, size_t Count,
          size_t... K>
GROUPED_INT_INLINE void StorePairs(Char* text, const std::array<uint32_t, Count>& pairs,
                                   Char separator, std::index_sequence<K...> /*indexes*/) {
  const GroupWord<Char> separator_word = SeparatorWord(separator);
  const auto store = [text, separator_word](auto k, uint32_t pair) {
    constexpr int kTens = Align + 2 * static_cast<int>(decltype(k)::value) + 1;
    if constexpr (kTens >= Digits) {
      // The top pair of an odd count: its tens are beyond the type's digits.
      text[DigitPlace<Boundaries, Digits>(TextEnd, kTens - 1)] = DigitPair<Char>(pair)[1];
    } else if constexpr (kSeparatorWithPair<Boundaries, Digits, Align>(kTens + 1)) {
      StoreWord(text + DigitPlace<Boundaries, Digits>(TextEnd, kTens) - 1,
                PairWithSeparator<Char>(pair, separator_word));
    } else {
      static_assert((Boundaries >> kTens & 1) == 0, "a pair straddles a separator");
      std::memcpy(text + DigitPlace<Boundaries, Digits>(TextEnd, kTens), DigitPair<Char>(pair),
                  2 * sizeof(Char));
    }
  };
  (store(std::integral_constant<size_t, Count - 1 - K>{}, pairs[Count - 1 - K]), ...);
}

// The separators that no pair's word holds.
template <uint32_t Boundaries, int Digits, int Align, size_t TextEnd, typename Char, size_t... B>
GROUPED_INT_INLINE void StoreSeparators(Char* text, Char separator,
                                        std::index_sequence<B...> /*bits*/) {
  // Bit B of the boundaries, where set: one unit in front of digit B.
  ((kApplying<Boundaries, Digits> >> B & 1 &&
            !kSeparatorWithPair<Boundaries, Digits, Align>(static_cast<int>(B))
        ? static_cast<void>(text[DigitPlace<Boundaries, Digits>(TextEnd, B) + 1] = separator)
        : static_cast<void>(0)),
   ...);
}

// The digits of m, `Digits` of them (leading zeros included), and the
// separators among them, ending at `text + TextEnd`. Nothing after it is
// written.
template <uint32_t Boundaries, int Align, int Digits, size_t TextEnd, typename Char,
          typename Magnitude>
GROUPED_INT_INLINE void StorePattern(Char* text, Magnitude m, Char separator) {
  constexpr auto kIndexes = std::make_index_sequence<static_cast<size_t>(Digits - Align + 1) / 2>{};
  if constexpr (Align == 0) {
    StorePairs<Boundaries, Digits, Align, TextEnd>(text, SplitIntoPairs<Digits>(m), separator,
                                                   kIndexes);
  } else if constexpr (Digits == 1) {
    text[TextEnd - 1] = static_cast<Char>('0' + m);
  } else {
    const UnitAndPairs<Digits> split = SplitIntoUnitAndPairs<Digits>(m);
    StorePairs<Boundaries, Digits, Align, TextEnd>(text, split.pairs, separator, kIndexes);
    text[TextEnd - 1] = static_cast<Char>('0' + split.unit);  // after the pairs: see StorePairs
  }
  StoreSeparators<Boundaries, Digits, Align, TextEnd>(
      text, separator, std::make_index_sequence<static_cast<size_t>(Digits)>{});
}

// ---- The same window in 64-bit words ----
//
// Where the window fits 8 or 16 bytes, its bytes are ORed into 64-bit words
// at their places (byte 0 lowest), then shifted to the text's start and
// stored: no scratch, and no copy that waits for small stores.

// The two digits of pair p as a 16-bit value, the tens lowest: their order in
// memory once placed in a word. (Two byte loads that compilers merge into one.)
GROUPED_INT_INLINE uint64_t PairValue(uint32_t pair) {
  const char* units = DigitPair<char>(pair);
  return static_cast<unsigned char>(units[0]) | uint64_t{static_cast<unsigned char>(units[1])} << 8;
}

// The digits of a magnitude of at most `Digits` digits as the window takes
// them: the unit digit as a character where the pairs start at the tens
// (Align 1), and the pairs.
template <int Align, int Digits>
struct PatternDigits {
  uint32_t unit_char = 0;
  Pairs<Digits - Align> pairs{};
};

template <int Align, int Digits, typename Magnitude>
GROUPED_INT_INLINE PatternDigits<Align, Digits> SplitForPattern(Magnitude m) {
  if constexpr (Align == 1) {
    const UnitAndPairs<Digits> split = SplitIntoUnitAndPairs<Digits>(m);
    return {'0' + split.unit, split.pairs};
  } else {
    return {0, SplitIntoPairs<Digits>(m)};
  }
}

// `value`, whose bytes lie from byte `At` of the window on, as far as it lies
// in word `Half` (0 the low one).
template <size_t Half, size_t At>
GROUPED_INT_INLINE uint64_t PlacedInHalf(uint64_t value) {
  if constexpr (At / 8 == Half) {
    return value << (8 * (At % 8));
  } else if constexpr (At / 8 + 1 == Half && At % 8 != 0) {
    return value >> (8 * (8 - At % 8));
  } else {
    return 0;
  }
}

// Word `Half` of the window: the unit digit (Align 1), each pair, each separator.
template <size_t Half, uint32_t Boundaries, int Align, int Digits, size_t TextEnd, size_t... K>
GROUPED_INT_INLINE uint64_t PatternHalf(const PatternDigits<Align, Digits>& digits,
                                        uint8_t separator, std::index_sequence<K...> /*indexes*/) {
  const auto place = [&digits](auto k) -> uint64_t {
    constexpr int kTens = Align + 2 * static_cast<int>(decltype(k)::value) + 1;
    const uint64_t pair = PairValue(digits.pairs[decltype(k)::value]);
    if constexpr (kTens >= Digits) {
      return PlacedInHalf<Half, DigitPlace<Boundaries, Digits>(TextEnd, kTens - 1)>(pair >> 8);
    } else {
      return PlacedInHalf<Half, DigitPlace<Boundaries, Digits>(TextEnd, kTens)>(pair);
    }
  };
  uint64_t half = (place(std::integral_constant<size_t, K>{}) | ... | uint64_t{0});
  if constexpr (Align == 1) half |= PlacedInHalf<Half, TextEnd - 1>(digits.unit_char);
  // The separators: a byte of 1 at each of their places, times the separator.
  constexpr uint64_t kSeparatorPlaces = [] {
    uint64_t places = 0;
    const uint32_t applying = kApplying<Boundaries, Digits>;
    for (int b = 1; b < Digits; ++b) {
      if ((applying >> b & 1) == 0) continue;
      const size_t at = DigitPlace<Boundaries, Digits>(TextEnd, b) + 1;
      if (at / 8 == Half) places |= uint64_t{1} << (8 * (at % 8));
    }
    return places;
  }();
  return half | kSeparatorPlaces * separator;
}

template <int Align, int Digits>
inline constexpr auto kPairIndexes =
    std::make_index_sequence<static_cast<size_t>(Digits - Align + 1) / 2>{};

// ---- A short window: one 64-bit word ----
//
// Most numbers in real data are short. The digits and separators of a number
// of up to ShortPatternDigits digits fit one word; one shift moves the text to
// byte 0, and it is stored after a '-' that it covers when the value is not
// negative. "\3\2" takes six digits, "\4" seven, no grouping eight. For 12345
// in "\3\2" with ',':
//
//   word      0 , 1 2 , 3 4 5
//   shifted   1 2 , 3 4 5 _ _     by the 2 units in front of its 6
constexpr int ShortPatternDigits(uint32_t boundaries) {
  int digits = 0;
  while (digits + 1 + std::popcount(boundaries & ((uint32_t{1} << (digits + 1)) - 1)) <= 8) {
    ++digits;
  }
  return digits;
}

template <uint32_t Boundaries>
inline constexpr uint32_t kShortPatternBelow =
    static_cast<uint32_t>(kPowersOf10[static_cast<size_t>(ShortPatternDigits(Boundaries))]);

// A word's bytes in the opposite order: in memory, a big-endian processor
// puts its highest byte first.
constexpr uint64_t ByteSwap(uint64_t word) {
  uint64_t swapped = 0;
  for (int i = 0; i < 8; ++i) swapped |= (word >> (8 * i) & 0xFF) << (8 * (7 - i));
  return swapped;
}

// "\3\2" below 1,000,000 is the threes' short window with its first two bytes
// swapped: ", 1 2 3 , 4 5 6" becomes "1 , 2 3 , 4 5 6".
GROUPED_INT_INLINE uint64_t ShortThreeThenTwos(uint32_t m, char separator) {
  const uint64_t words = ShortWindowWords(m, SeparatorWord(separator));
  constexpr unsigned kFirstTwo = kLittle ? 0 : 48;  // where bytes 0 and 1 lie
  const uint64_t first_two = words >> kFirstTwo & 0xFFFF;
  const uint64_t swapped = (first_two >> 8 | first_two << 8) & 0xFFFF;
  return (words & ~(uint64_t{0xFFFF} << kFirstTwo)) | swapped << kFirstTwo;
}

// Writes 8 units from `out + negative`, and the '-' at `out`.
template <uint32_t Boundaries, int Align>
GROUPED_INT_INLINE void PutShortPattern(char* out, uint32_t m, size_t negative, size_t length,
                                        char separator) {
  uint64_t text = 0;
  if constexpr (Boundaries == BoundariesOf("\3\2")) {
    text = TailToFront(ShortThreeThenTwos(m, separator), length - negative);
  } else {
    constexpr int kDigits = ShortPatternDigits(Boundaries);
    constexpr size_t kUnits = kPatternUnits<Boundaries, kDigits>;
    const uint64_t word = PatternHalf<0, Boundaries, Align, kDigits, kUnits>(
        SplitForPattern<Align, kDigits>(m), static_cast<uint8_t>(separator),
        kPairIndexes<Align, kDigits>);
    text = word >> (8 * (kUnits - (length - negative)));
    if constexpr (!kLittle) text = ByteSwap(text);
  }
  out[0] = '-';
  std::memcpy(out + negative, &text, 8);
}

#if GROUPED_INT_HAS_INT128
// ---- The window in a register ----
//
// Where the window fits 16 bytes (UTF-8 text of up to 32 bits, on a
// little-endian processor with a 128-bit integer), its two words are shifted
// to byte 0 as one 128-bit integer, the '-' put on byte 0, and stored in at
// most two stores, as the threes' window in a register is.

template <uint32_t Boundaries, int Digits>
inline constexpr bool kPatternFitsRegister =
    kHasWindowRegister&& kPatternUnits<Boundaries, Digits> + 1 <= 16;

template <uint32_t Boundaries, int Align, size_t Window, int Digits, typename Magnitude>
GROUPED_INT_INLINE void PutPatternWindowInRegister(char* out, Magnitude m, size_t negative,
                                                   size_t length, char separator) {
  constexpr size_t kTextEnd = kPatternUnits<Boundaries, Digits> + 1;
  const PatternDigits<Align, Digits> digits = SplitForPattern<Align, Digits>(m);
  constexpr auto kIndexes = kPairIndexes<Align, Digits>;
  const auto byte = static_cast<uint8_t>(separator);
  const uint64_t low = PatternHalf<0, Boundaries, Align, Digits, kTextEnd>(digits, byte, kIndexes);
  const uint64_t high = PatternHalf<1, Boundaries, Align, Digits, kTextEnd>(digits, byte, kIndexes);
  StoreLowBytes<Window>(out, SignedTextAtFront(low, high, kTextEnd - length, negative));
}
#endif

// ---- "\3\2" and "\4" in UTF-8: four digits to a load ----
//
// Above its lowest three digits "\3\2" groups in twos, so that every four
// digits there make two groups; "\4" groups every four digits from the units.
// One word of a table of 10,000 holds four digits with a free unit in front of
// each pair, "_ d d _ d d _ _": "\3\2" stores it with both separators in,
// as a group's word goes in in threes, its last units covered by the next
// store; "\4" stores it with one separator in front, then its second pair
// over the free unit, "s d d d d". "\3\2"'s lowest three digits take a
// group's word. Half the multiplications and loads of pairs, for a table of
// 80 kB. For 1234567890 in "\3\2" with ','
// (group 890, then chunks 4567 and 123):
//
//   scratch   , 0 1 , 2 3 , 4 5 , 6 7 , 8 9 0
//   text          1 , 2 3 , 4 5 , 6 7 , 8 9 0    its last 14 units

constexpr std::array<uint64_t, 10000> MakeChunkWords() {
  std::array<uint64_t, 10000> words{};
  for (int c = 0; c < 10000; ++c) {
    const auto digit = [c](int power) { return static_cast<char>('0' + c / power % 10); };
    const std::array<char, 8> units = {0, digit(1000), digit(100), 0, digit(10), digit(1), 0, 0};
    words[static_cast<size_t>(c)] = std::bit_cast<uint64_t>(units);
  }
  return words;
}

GROUPED_INT_TABLE inline constexpr std::array<uint64_t, 10000> kChunkWords = MakeChunkWords();

// The units of a word, moved `units` places towards its first.
GROUPED_INT_INLINE constexpr uint64_t TowardFirst(uint64_t word, unsigned units) {
  return kLittle ? word >> (8 * units) : word << (8 * units);
}

// The word a memory holding `units` gives.
constexpr uint64_t WordOf(std::array<unsigned char, 8> units) {
  return std::bit_cast<uint64_t>(units);
}

template <uint32_t Boundaries>
inline constexpr bool kThreeThenTwos = Boundaries == BoundariesOf("\3\2");

// The separators of a chunk's word, "s . . s . . . ." or "s . . . . . . .": the
// separator times a word of ones at their places (a word built from units
// goes through memory).
template <uint32_t Boundaries>
GROUPED_INT_INLINE uint64_t ChunkSeparators(char separator) {
  constexpr uint64_t kPlaces = kThreeThenTwos<Boundaries> ? WordOf({1, 0, 0, 1, 0, 0, 0, 0})
                                                          : WordOf({1, 0, 0, 0, 0, 0, 0, 0});
  return uint64_t{static_cast<unsigned char>(separator)} * kPlaces;
}

// Chunk `chunk`'s word with its separators: "s d d s d d _ _" or "s d d d d _ _ _".
template <uint32_t Boundaries>
GROUPED_INT_INLINE uint64_t ChunkWord(uint32_t chunk, uint64_t separators) {
  const uint64_t word = kChunkWords[chunk];
  if constexpr (kThreeThenTwos<Boundaries>) {
    return word | separators;
  } else {
    constexpr uint64_t kFirstPair = WordOf({0, 0xFF, 0xFF, 0, 0, 0, 0, 0});
    constexpr uint64_t kSecondPair = WordOf({0, 0, 0, 0xFF, 0xFF, 0, 0, 0});
    return (word & kFirstPair) | (TowardFirst(word, 1) & kSecondPair) | separators;
  }
}

template <int Digits>
using Chunks = std::array<uint32_t, static_cast<size_t>(Digits + 3) / 4>;

// The four-digit chunks of a magnitude of at most `Digits` digits, lowest first.
template <int Digits, typename Magnitude>
GROUPED_INT_INLINE Chunks<Digits> SplitIntoChunks(Magnitude m) {
  constexpr uint64_t kLargest = LargestOfDigits<Digits, Magnitude>();
  if constexpr (Digits <= 4) {
    return {static_cast<uint32_t>(m)};
  } else if constexpr (Digits <= 8) {
    const auto [high, low] = Divide<10000, kLargest>(static_cast<uint32_t>(m));
    return {low, high};
  } else {
    const auto [high, low] = Divide<100000000, kLargest>(uint64_t{m});
    constexpr bool kHighFits32 = LargestOfDigits<Digits - 8, uint64_t>() <= UINT32_MAX;
    using High = std::conditional_t<kHighFits32, uint32_t, uint64_t>;
    return Join(SplitIntoChunks<8>(static_cast<uint32_t>(low)),
                SplitIntoChunks<Digits - 8>(static_cast<High>(high)), std::make_index_sequence<2>{},
                std::make_index_sequence<static_cast<size_t>(Digits - 5) / 4>{});
  }
}

// The digits below the chunks, in a group of three: "\3\2"'s lowest three.
template <uint32_t Boundaries>
inline constexpr int kBelowChunks = kThreeThenTwos<Boundaries> ? 3 : 0;

template <uint32_t Boundaries, int Digits>
struct ChunkedDigits {
  uint32_t group = 0;  // "\3\2"'s lowest three digits
  Chunks<Digits - kBelowChunks<Boundaries>> chunks{};
};

template <uint32_t Boundaries, int Digits, typename Magnitude>
GROUPED_INT_INLINE ChunkedDigits<Boundaries, Digits> SplitIntoChunkedDigits(Magnitude m) {
  if constexpr (kThreeThenTwos<Boundaries>) {
    const auto [above, group] = Divide<1000, LargestOfDigits<Digits, Magnitude>()>(m);
    return {static_cast<uint32_t>(group), SplitIntoChunks<Digits - 3>(above)};
  } else {
    return {0, SplitIntoChunks<Digits>(m)};
  }
}

template <uint32_t Boundaries, int Digits>
inline constexpr size_t kChunkCount = std::tuple_size_v<Chunks<Digits - kBelowChunks<Boundaries>>>;

// A chunk's units in the text, and the group's below them.
template <uint32_t Boundaries>
inline constexpr size_t kChunkUnits = kThreeThenTwos<Boundaries> ? 6 : 5;
template <uint32_t Boundaries>
inline constexpr size_t kGroupUnits = kThreeThenTwos<Boundaries> ? 4 : 0;

// The units of the window: every chunk's and the group's.
template <uint32_t Boundaries, int Digits>
inline constexpr size_t kChunkWindowEnd =
    kChunkUnits<Boundaries>* kChunkCount<Boundaries, Digits> + kGroupUnits<Boundaries>;

// The chunks' words from the highest down, then the group's word. A "\3\2"
// chunk is one store of its word, whose last two units the store after it
// covers; a "\4" chunk takes its word's first four units, "s d d _", then its
// second pair over the free unit, and writes only its own five.
template <uint32_t Boundaries, size_t TextEnd, int Digits, size_t... K>
GROUPED_INT_INLINE void StoreChunkWords(char* text, const ChunkedDigits<Boundaries, Digits>& digits,
                                        char separator, std::index_sequence<K...> /*indexes*/) {
  constexpr size_t kCount = sizeof...(K);
  const uint64_t separators = ChunkSeparators<Boundaries>(separator);
  [[maybe_unused]] const auto store = [text, separators](size_t k, uint32_t chunk) {
    char* const at = text + TextEnd - kGroupUnits<Boundaries> - kChunkUnits<Boundaries> * (k + 1);
    const uint64_t word = kChunkWords[chunk] | separators;
    if constexpr (kThreeThenTwos<Boundaries>) {
      std::memcpy(at, &word, 8);
    } else {
      const auto units = std::bit_cast<std::array<char, 8>>(word);
      std::memcpy(at, units.data(), 4);
      std::memcpy(at + 3, units.data() + 4, 2);
    }
  };
  (store(kCount - 1 - K, digits.chunks[kCount - 1 - K]), ...);
  if constexpr (kThreeThenTwos<Boundaries>) {
    StoreWord(text + TextEnd - 4, GroupWithSeparator<char>(digits.group, SeparatorWord(separator)));
  }
}

// The text of a magnitude of exactly `Digits` digits from `text`, for code in
// which the length is known: the highest chunk's word moved to the text's
// start, over the units in front of its digits, then the others' and the
// group's as in the window. Nothing outside the text is written.
template <uint32_t Boundaries, int Digits, typename Magnitude>
GROUPED_INT_INLINE void StoreChunksExact(char* text, Magnitude m, char separator) {
  constexpr size_t kUnits = kPatternUnits<Boundaries, Digits>;
  constexpr size_t kCount = kChunkCount<Boundaries, Digits>;
  constexpr auto kInFront = static_cast<unsigned>(kChunkWindowEnd<Boundaries, Digits> - kUnits);
  static_assert(kUnits >= 8, "the highest chunk's word ends within the text");
  const ChunkedDigits<Boundaries, Digits> digits = SplitIntoChunkedDigits<Boundaries, Digits>(m);
  const uint64_t top = TowardFirst(
      ChunkWord<Boundaries>(digits.chunks[kCount - 1], ChunkSeparators<Boundaries>(separator)),
      kInFront);
  std::memcpy(text, &top, 8);
  StoreChunkWords<Boundaries, kUnits>(text, digits, separator,
                                      std::make_index_sequence<kCount - 1>{});
}

// Word `Half` of a window of up to 16 units (0 the low one): each chunk's word
// and the group's, ORed in at their places over the empty units of the words
// before them.
template <size_t Half, size_t TextEnd, uint32_t Boundaries, int Digits, size_t... K>
GROUPED_INT_INLINE uint64_t ChunkWindowHalf(const ChunkedDigits<Boundaries, Digits>& digits,
                                            uint64_t separators, uint64_t group,
                                            std::index_sequence<K...> /*indexes*/) {
  const uint64_t chunks =
      (PlacedInHalf<Half, TextEnd - kGroupUnits<Boundaries> - kChunkUnits<Boundaries>*(K + 1)>(
           ChunkWord<Boundaries>(digits.chunks[K], separators)) |
       ...);
  if constexpr (kThreeThenTwos<Boundaries>) {
    return chunks | PlacedInHalf<Half, TextEnd - 4>(group);
  } else {
    return chunks;
  }
}

// PutPatternWindow's window for "\3\2" and "\4" in UTF-8, from chunks.
template <uint32_t Boundaries, size_t Window, int Digits, typename Magnitude>
GROUPED_INT_INLINE void PutChunkWindow(char* out, Magnitude m, size_t negative, size_t length,
                                       char separator) {
  constexpr size_t kTextEnd = kChunkWindowEnd<Boundaries, Digits>;
  static_assert(Window <= kTextEnd && kPatternUnits<Boundaries, Digits> < kTextEnd,
                "a '-' always has a unit in front of the digits");
  const ChunkedDigits<Boundaries, Digits> digits = SplitIntoChunkedDigits<Boundaries, Digits>(m);
#if GROUPED_INT_HAS_INT128
  if constexpr (kHasWindowRegister && kTextEnd <= 16) {
    // The words in a register, as the threes' window of 32 bits.
    const uint64_t separators = ChunkSeparators<Boundaries>(separator);
    const uint64_t group = GroupWithSeparator<char>(digits.group, SeparatorWord(separator));
    constexpr auto kIndexes = std::make_index_sequence<kChunkCount<Boundaries, Digits>>{};
    const uint64_t low = ChunkWindowHalf<0, kTextEnd>(digits, separators, group, kIndexes);
    const uint64_t high = ChunkWindowHalf<1, kTextEnd>(digits, separators, group, kIndexes);
    StoreLowBytes<Window>(out, SignedTextAtFront(low, high, kTextEnd - length, negative));
    return;
  }
#endif
  alignas(16) char scratch[kTextEnd + Window];
  ZeroBytes<Window>(scratch + kTextEnd);
  StoreChunkWords<Boundaries, kTextEnd>(
      scratch, digits, separator, std::make_index_sequence<kChunkCount<Boundaries, Digits>>{});
  CopyTextOut<Window>(out, scratch, kTextEnd, length, negative);
}

// Writes `Window` units at `out`: the text of `length` units, sign included,
// then units of no meaning. No branch on the length or the sign.
template <uint32_t Boundaries, int Align, size_t Window, int Digits, typename Char,
          typename Magnitude>
GROUPED_INT_INLINE void PutPatternWindow(Char* out, Magnitude m, size_t negative, size_t length,
                                         Char separator) {
  if constexpr (sizeof(Char) == 1 && Boundaries != 0 && Digits >= 10) {
    PutChunkWindow<Boundaries, Window, Digits>(out, m, negative, length, separator);
    return;
  }
  constexpr size_t kTextEnd = kPatternUnits<Boundaries, Digits> + 1;  // a unit for the '-'
  static_assert(Window <= kTextEnd);
#if GROUPED_INT_HAS_INT128
  if constexpr (sizeof(Char) == 1 && kPatternFitsRegister<Boundaries, Digits>) {
    PutPatternWindowInRegister<Boundaries, Align, Window, Digits>(out, m, negative, length,
                                                                  separator);
    return;
  }
#endif
  alignas(16) Char scratch[kTextEnd + Window];
  ZeroBytes<Window * sizeof(Char)>(scratch + kTextEnd);
  StorePattern<Boundaries, Align, Digits, kTextEnd>(scratch, m, separator);
  CopyTextOut<Window>(out, scratch, kTextEnd, length, negative);
}

// The text of a magnitude of exactly `Digits` digits, for code in which the
// length is known: a '-' at `begin`, then the digits and separators from
// `begin + negative` (over the '-' when there is no sign). Nothing outside
// the text is written.
template <uint32_t Boundaries, int Align, int Digits, typename Char, typename Magnitude>
GROUPED_INT_INLINE void PutPatternExact(Char* begin, Magnitude m, size_t negative, Char separator) {
  begin[0] = Char('-');
  if constexpr (sizeof(Char) == 1 && Boundaries != 0 && kPatternUnits<Boundaries, Digits> >= 8) {
    StoreChunksExact<Boundaries, Digits>(begin + negative, m, separator);
  } else {
    StorePattern<Boundaries, Align, Digits, kPatternUnits<Boundaries, Digits>>(begin + negative, m,
                                                                               separator);
  }
}

// PutPatternExact into a text that already has `length` units, when that is
// the text's length: one jump on the length, which values of the same length
// in a row predict. Returns false, having written nothing, otherwise.
template <uint32_t Boundaries, int Align, int MostDigits, typename Char, typename Magnitude>
GROUPED_INT_INLINE bool PutPatternIfSameLength(Char* begin, size_t size, size_t length, Magnitude m,
                                               size_t negative, Char separator) {
  if (size != length) return false;
  // On the length rather than the digit count, which comes to the same, so that
  // the optimiser sees each case write within the text's length.
  // clang-format off
  switch (size - negative) {
#define GROUPED_INT_CASE(n)                                                              \
    case kPatternUnits<Boundaries, (n)>:                                                 \
      if constexpr ((n) <= MostDigits) {                                                 \
        GROUPED_INT_ASSUME(HasDigits<(n)>(m));                                           \
        PutPatternExact<Boundaries, Align, (n)>(begin, m, negative, separator);          \
      } else {                                                                           \
        GROUPED_INT_ASSUME(false); /* the type has no such values */                     \
      }                                                                                  \
      break;
    GROUPED_INT_CASE(1) GROUPED_INT_CASE(2) GROUPED_INT_CASE(3) GROUPED_INT_CASE(4)
    GROUPED_INT_CASE(5) GROUPED_INT_CASE(6) GROUPED_INT_CASE(7) GROUPED_INT_CASE(8)
    GROUPED_INT_CASE(9) GROUPED_INT_CASE(10) GROUPED_INT_CASE(11) GROUPED_INT_CASE(12)
    GROUPED_INT_CASE(13) GROUPED_INT_CASE(14) GROUPED_INT_CASE(15) GROUPED_INT_CASE(16)
    GROUPED_INT_CASE(17) GROUPED_INT_CASE(18) GROUPED_INT_CASE(19) GROUPED_INT_CASE(20)
#undef GROUPED_INT_CASE
    default:
      GROUPED_INT_ASSUME(false);  // 1 to 20 digits
  }
  // clang-format on
  return true;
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
