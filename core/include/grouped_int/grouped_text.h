// Grouped decimal text of any integer up to 64 bits, signed or unsigned, with a
// thousands separator that the caller gives: UTF-8 into a std::string, UTF-16
// into a std::u16string. No global state: the separator travels with the call.
//
//   const grouped_int::Utf8Separator narrow_space(u8"\u202F");  // checked here, once
//   std::string text;                                           // reused by every call
//   grouped_int::IntToGrouped(int64_t{-1234567}, text, narrow_space);  // "-1\u202F234\u202F567"
//   std::u16string text16;
//   grouped_int::IntToGrouped(uint32_t{4294967295}, text16, u'\'');   // u"4'294'967'295"
//
// The design is IntToGrouped's: digits come from tables of ready-made four-digit
// groups built at compile time (one per code-unit width), a fixed tree of
// comparisons picks the number of digits, the text gets its length once per call,
// and every unit is stored at its place: no loop over digits, no division by 10.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace grouped_int {

namespace detail {

// A UTF-8 separator as the conversion stores it: two 4-byte words, each written
// whole, whose bytes around the separator are overwritten by digits stored later.
// Each word holds its 4 bytes as they lie in memory, so that a store is one move
// from a register.
struct Utf8SeparatorWords {
  // The separator's bytes at the end: stored so that it ends where a group starts.
  uint32_t ending = 0;
  // The separator's bytes at the start, then zeros: the leftmost separator, stored
  // before any digit so that its spare bytes fall on digits to come. The one word
  // that can reach past the text is that of an empty separator before the last
  // three digits: its last byte then lands on the terminating null, and stores 0
  // there, which std::string allows.
  uint32_t starting = 0;

  [[gnu::always_inline]] void PutLeftmost(char* at) const { Store(at, starting); }
  [[gnu::always_inline]] void PutBefore(char* group) const { Store(group - 4, ending); }

  // A copy of the word, so that no address of a member is taken: the compiler
  // then keeps a copied Utf8SeparatorWords in registers.
  [[gnu::always_inline]] static void Store(char* at, uint32_t word) {
    std::memcpy(at, &word, sizeof word);
  }
};

// The words with the separator's width in bytes, 0 to 4.
struct Utf8SeparatorStores : Utf8SeparatorWords {
  uint32_t width = 0;
};

// The same with the width fixed at compile time, for code of its own per width.
template <uint32_t Width>
struct Utf8SeparatorStoresOfWidth : Utf8SeparatorWords {
  static constexpr uint32_t width = Width;
};

// Reports a separator that cannot be used: throws std::invalid_argument with a
// message that shows its bytes. Not constexpr, so that in a constant expression
// a bad separator stops the compilation there.
[[noreturn]] void RejectUtf8Separator(std::string_view utf8, const char* why);

// Whether `utf8` is a sequence of UTF-8 encoded code points, each in its
// shortest form, none a surrogate and none above U+10FFFF.
template <typename Byte>
constexpr bool IsUtf8(std::basic_string_view<Byte> utf8) {
  constexpr char32_t kShortestFrom[5] = {0, 0, 0x80, 0x800, 0x10000};
  for (size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length == 0 || lead >= 0xF8 || at + length > utf8.size()) return false;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(utf8[at + i]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    if (code < kShortestFrom[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    at += length;
  }
  return true;
}

// Checks a separator and lays it out for the stores; `Byte` is char or char8_t.
template <typename Byte>
constexpr Utf8SeparatorStores LayOutUtf8Separator(std::basic_string_view<Byte> utf8) {
  if (utf8.size() > 4) {
    RejectUtf8Separator(std::string(utf8.begin(), utf8.end()), "is longer than 4 bytes");
  }
  if (!IsUtf8(utf8)) {
    RejectUtf8Separator(std::string(utf8.begin(), utf8.end()), "is not valid UTF-8");
  }
  const size_t width = utf8.size();
  std::array<char, 4> ending{}, starting{};
  for (size_t i = 0; i < 4; ++i) {
    if (i < width) starting[i] = static_cast<char>(utf8[i]);
    if (i + width >= 4) ending[i] = static_cast<char>(utf8[i + width - 4]);
  }
  return {{std::bit_cast<uint32_t>(ending), std::bit_cast<uint32_t>(starting)},
          static_cast<uint32_t>(width)};
}

}  // namespace detail

// A thousands separator for UTF-8 text: 0 to 4 bytes of valid UTF-8 ("," "'" ""
// or a no-break, thin or narrow no-break space), checked where it is made and laid
// out as the stores need it. With the usual one-byte separators a conversion
// spends nothing on it but one comparison, which picks code whose offsets are
// constants, and the stores; the code for other widths computes the offsets.
class Utf8Separator {
 public:
  // Throws std::invalid_argument when `utf8` has more than 4 bytes or is not
  // valid UTF-8; in a constant expression, such a separator does not compile.
  constexpr explicit Utf8Separator(std::string_view utf8)
      : stores_(detail::LayOutUtf8Separator(utf8)),
        bytes_(std::bit_cast<std::array<char, 4>>(stores_.starting)) {}
  constexpr explicit Utf8Separator(std::u8string_view utf8)
      : stores_(detail::LayOutUtf8Separator(utf8)),
        bytes_(std::bit_cast<std::array<char, 4>>(stores_.starting)) {}

  // The separator's bytes.
  constexpr std::string_view view() const { return {bytes_.data(), stores_.width}; }

  constexpr const detail::Utf8SeparatorStores& stores() const { return stores_; }

 private:
  detail::Utf8SeparatorStores stores_;
  std::array<char, 4> bytes_;  // the separator's, then zeros
};

// The integer types the conversions below take: the standard integer types of up
// to 64 bits, signed and unsigned, but not bool and not the character types.
template <typename T>
concept GroupedInteger = std::integral<T> && sizeof(T) <= 8 && !std::same_as<T, bool> &&
                         !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
                         !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
                         !std::same_as<T, char32_t>;

// Replaces Text with the decimal digits of Value grouped in threes by Separator,
// with a leading '-' for negative values, in UTF-8.
template <GroupedInteger Int>
inline void IntToGrouped(Int Value, std::string& Text, const Utf8Separator& Separator);

// The same in UTF-16, with a separator of one code unit, stored as it is.
template <GroupedInteger Int>
inline void IntToGrouped(Int Value, std::u16string& Text, char16_t Separator);

namespace detail {

// The 64-bit type of the same signedness.
template <typename Int>
using Wide = std::conditional_t<std::is_signed_v<Int>, int64_t, uint64_t>;

// The four decimal digits of a number 0 to 9999 as code units of type Char,
// thousands digit first, as Cislice holds them for UTF-16.
template <typename Char>
struct alignas(4 * sizeof(Char)) DigitGroup {
  Char digit[4];
};

template <typename Char>
constexpr std::array<DigitGroup<Char>, 10000> MakeDigitGroups() {
  std::array<DigitGroup<Char>, 10000> groups{};
  for (int x = 0; x < 10000; ++x) {
    groups[x].digit[0] = static_cast<Char>('0' + x / 1000);
    groups[x].digit[1] = static_cast<Char>('0' + x / 100 % 10);
    groups[x].digit[2] = static_cast<Char>('0' + x / 10 % 10);
    groups[x].digit[3] = static_cast<Char>('0' + x % 10);
  }
  return groups;
}

// Entry x holds the digits of x: one table per code-unit width, built by the
// compiler, so that there is nothing to fill or release.
template <typename Char>
inline constexpr std::array<DigitGroup<Char>, 10000> kDigitGroups = MakeDigitGroups<Char>();

// The high 64 bits of a * b, from four 32-bit products: for compilers without
// a 128-bit type (32-bit targets).
constexpr uint64_t MulHigh64Portable(uint64_t a, uint64_t b) {
  const uint64_t a_low = a & 0xFFFFFFFF, a_high = a >> 32;
  const uint64_t b_low = b & 0xFFFFFFFF, b_high = b >> 32;
  const uint64_t low_low = a_low * b_low, high_low = a_high * b_low;
  const uint64_t low_high = a_low * b_high, high_high = a_high * b_high;
  const uint64_t middle = (low_low >> 32) + (high_low & 0xFFFFFFFF) + low_high;
  return high_high + (high_low >> 32) + (middle >> 32);
}

[[gnu::always_inline]] constexpr uint64_t MulHigh64(uint64_t a, uint64_t b) {
#ifdef __SIZEOF_INT128__
  __extension__ using Uint128 = unsigned __int128;
  // cppcheck-suppress shiftTooManyBits ; the product has 128 bits
  return static_cast<uint64_t>(Uint128{a} * b >> 64);
#else
  return MulHigh64Portable(a, b);
#endif
}

// m / 10^4 for every uint32_t m as a multiply and a shift: ceil(2^45 / 10^4)
// exceeds 2^45 / 10^4 by less than 2^45 / (2^32 * 10^4), which keeps every
// quotient below 2^32 exact.
[[gnu::always_inline]] inline uint32_t Quotient10000(uint32_t m) {
  const uint64_t wide = m;
  return static_cast<uint32_t>((wide * 3518437209u) >> 45);
}

// m / 10^8 for every uint64_t m: the high half of a 128-bit product and a shift.
inline constexpr uint64_t kReciprocal100000000 = 0xABCC77118461CEFD;  // ceil(2^90 / 10^8)
[[gnu::always_inline]] inline uint64_t Quotient100000000(uint64_t m) {
  return MulHigh64(m, kReciprocal100000000) >> 26;
}
// Exact for all 64-bit m because the multiplier exceeds 2^90 / 10^8 by less than
// 2^90 / (2^64 * 10^8): 10^8 times it is 2^90 plus less than 2^26.
static_assert(MulHigh64Portable(kReciprocal100000000, 100000000) == uint64_t{1} << 26 &&
              kReciprocal100000000 * 100000000 < uint64_t{1} << 26);

constexpr uint64_t PowerOf10(int exponent) {
  uint64_t power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

// m / 10^4 for m below 3,150,463,116 (every number below 10^8), with a
// multiplier that fits an instruction's immediate operand, as Div10000's.
[[gnu::always_inline]] inline uint32_t SmallQuotient10000(uint32_t m) {
  const uint64_t wide = m;
  return static_cast<uint32_t>((wide * 1759218605) >> 44);
}

// Splits m (below 10^8) into its low and high four digits.
[[gnu::always_inline]] inline void SplitEight(uint32_t m, uint32_t& low, uint32_t& high) {
  high = SmallQuotient10000(m);
  low = m - high * 10000;
}

// A 64-bit magnitude of ten digits or more, split at 10^8 once, before the tree
// of comparisons: the tree compares the high part, which keeps its constants
// small, and the chunks are made from both parts.
struct SplitMagnitude {
  uint64_t high;  // m / 10^8
  uint32_t low;   // m % 10^8
};

// The four-digit chunks of a magnitude of `Digits` digits, lowest first: chunk j
// holds digits 4j to 4j + 3, digit 0 being the units digit. Magnitudes that fit
// 32 bits divide in 32 bits; wider ones come split at 10^8.
template <int Digits, typename Magnitude>
[[gnu::always_inline]] inline std::array<uint32_t, (Digits + 3) / 4> Chunks(Magnitude m) {
  std::array<uint32_t, (Digits + 3) / 4> chunk{};
  if constexpr (std::is_same_v<Magnitude, SplitMagnitude>) {
    SplitEight(m.low, chunk[0], chunk[1]);
    if constexpr (Digits <= 12) {
      chunk[2] = static_cast<uint32_t>(m.high);
    } else if constexpr (Digits <= 16) {
      SplitEight(static_cast<uint32_t>(m.high), chunk[2], chunk[3]);
    } else {
      const uint64_t top = Quotient100000000(m.high);
      SplitEight(static_cast<uint32_t>(m.high - top * 100000000), chunk[2], chunk[3]);
      chunk[4] = static_cast<uint32_t>(top);
    }
  } else if constexpr (Digits <= 4) {
    chunk[0] = m;
  } else if constexpr (Digits <= 8) {
    SplitEight(m, chunk[0], chunk[1]);
  } else {
    const uint32_t q = Quotient10000(m);
    chunk[0] = m - q * 10000;
    SplitEight(q, chunk[1], chunk[2]);
  }
  return chunk;
}

// Whether m has `Digits` digits or more.
template <int Digits>
[[gnu::always_inline]] inline bool HasDigits(uint32_t m) {
  return m >= PowerOf10(Digits - 1);
}
template <int Digits>
[[gnu::always_inline]] inline bool HasDigits(SplitMagnitude m) {
  return m.high >= PowerOf10(Digits - 9);
}

// The UTF-16 separator: one unit, stored exactly where it goes.
struct Utf16SeparatorStores {
  char16_t unit;
  static constexpr int width = 1;

  [[gnu::always_inline]] void PutLeftmost(char16_t* at) const { *at = unit; }
  [[gnu::always_inline]] void PutBefore(char16_t* group) const { group[-1] = unit; }
};

// The digits are stored from the units digit leftwards in runs: a run lies
// within one four-digit chunk and one group of three. The lowest run of a chunk
// is stored as the chunk's whole four-digit group, ending where the run ends: the
// digits it puts in front of the run are in the wrong places, and later stores
// overwrite them. The chunk's other run, and the separators in between, are such
// later stores; a run other than a chunk's lowest takes exactly its own units.
// Separators between groups spill leftwards alike (Utf8SeparatorWords). Near the
// left end there is no room for spare units: there the leftmost separator is
// stored first, and every run of the two leftmost groups, which lie next to it,
// takes exactly its own units.
//
// Stores the runs from digit `Low` up, with the separators between them, into
// the text from `first`, where its first digit goes, to `end`. Digit i of a
// number of `Digits` digits ends `Digits - i` units after `first`, plus the width
// of the separators to its left; in the lowest group, i units before `end`. Every
// address is thus a pointer plus a constant plus a small multiple of the width,
// which the processor mostly computes as part of the store.
template <int Digits, int Low, typename Char, size_t ChunkCount, typename Stores>
[[gnu::always_inline]] inline void PutRuns(Char* first, Char* end,
                                           const std::array<uint32_t, ChunkCount>& chunk,
                                           const Stores& stores) {
  if constexpr (Low < Digits) {
    constexpr int kSeparators = (Digits - 1) / 3;
    constexpr int kGroup = Low / 3;
    constexpr int kChunk = Low / 4;
    constexpr int kHigh = std::min({4 * kChunk + 3, 3 * kGroup + 2, Digits - 1});
    const auto width = static_cast<size_t>(stores.width);
    Char* const run_end =
        kGroup == 0 ? end - Low : first + (Digits - Low) + width * (kSeparators - kGroup);
    if constexpr (Low > 0 && Low % 3 == 0 && kGroup < kSeparators) {
      stores.PutBefore(kGroup == 1 ? end - 3 : run_end + width);
    }
    // Digit i of the number is unit 4 * kChunk + 3 - i of the chunk's group.
    constexpr int kCount = kHigh - Low + 1;
    constexpr int kFrom = 4 * kChunk + 3 - kHigh;
    if constexpr (Low % 4 == 0 && kGroup < kSeparators - 1) {
      const DigitGroup<Char> group = kDigitGroups<Char>[chunk[kChunk]];
      std::memcpy(run_end - 4, group.digit, 4 * sizeof(Char));
    } else if constexpr (kFrom == 0) {
      const DigitGroup<Char> group = kDigitGroups<Char>[chunk[kChunk]];
      std::memcpy(run_end - kCount, group.digit, kCount * sizeof(Char));
    } else {
      std::memcpy(run_end - kCount, kDigitGroups<Char>[chunk[kChunk]].digit + kFrom,
                  kCount * sizeof(Char));
    }
    PutRuns<Digits, kHigh + 1>(first, end, chunk, stores);
  }
}

// Stores the whole text of a magnitude of `Digits` digits, with a '-' in front
// when `Sign` is 1, from `begin` on.
template <size_t Sign, int Digits, typename Char, typename Magnitude, typename Stores>
[[gnu::always_inline]] inline void PutText(Char* begin, size_t length, Magnitude m,
                                           const Stores& stores) {
  constexpr int kSeparators = (Digits - 1) / 3;
  Char* const first = begin + Sign;
  if constexpr (kSeparators > 0) stores.PutLeftmost(first + Digits - 3 * kSeparators);
  PutRuns<Digits, 0>(first, begin + length, Chunks<Digits>(m), stores);
  if constexpr (Sign == 1) begin[0] = Char('-');
}

// A separator width that the code does not know in advance: offsets are computed
// from the width the separator holds.
inline constexpr int kAnyWidth = -1;

// The separator as the stores need it, from the separator as the caller gave it
// (which the conversion passes on by value: the UTF-8 one as a pointer): a copy,
// which the stores into the text cannot change and the compiler keeps in
// registers.
template <int Width>
[[gnu::always_inline]] inline auto StoresOf(const Utf8Separator* separator) {
  const Utf8SeparatorStores& stores = separator->stores();
  const Utf8SeparatorWords words{stores.ending, stores.starting};
  if constexpr (Width == kAnyWidth) {
    return Utf8SeparatorStores{words, stores.width};
  } else {
    return Utf8SeparatorStoresOfWidth<Width>{words};
  }
}
template <int Width>
[[gnu::always_inline]] inline Utf16SeparatorStores StoresOf(char16_t separator) {
  return {separator};
}

// The cold path: gives the text its new length, then stores the digits. Out of
// line, and called last, so that the inlined conversion keeps nothing across the
// call; it takes the separator as the caller gave it, which costs the hot path no
// copy in memory.
template <size_t Sign, int Digits, int Width, typename Magnitude, typename Char, typename Separator>
[[gnu::noinline]] void ResizeAndPut(std::basic_string<Char>& text, size_t length, Magnitude m,
                                    Separator separator) {
  text.resize(length);
  PutText<Sign, Digits>(text.data(), length, m, StoresOf<Width>(separator));
}

// The length of a text of `Sign + Digits` digits and separators.
template <size_t Sign, int Digits, typename Stores>
[[gnu::always_inline]] inline size_t TextLength(const Stores& stores) {
  return Sign + Digits + (Digits - 1) / 3 * static_cast<size_t>(stores.width);
}

// Converts into a text of `Sign + Digits` digits and separators.
template <size_t Sign, int Digits, int Width, typename Magnitude, typename Char, typename Separator>
[[gnu::always_inline]] inline void Put(Magnitude m, std::basic_string<Char>& text,
                                       Separator separator) {
  const auto stores = StoresOf<Width>(separator);
  const size_t length = TextLength<Sign, Digits>(stores);
  if (text.size() != length) [[unlikely]] {
    ResizeAndPut<Sign, Digits, Width>(text, length, m, separator);
    return;
  }
  PutText<Sign, Digits>(text.data(), length, m, stores);
}

template <size_t Sign, int Digits, int Width, typename Magnitude, typename Char, typename Separator>
[[gnu::noinline]] void PutWide(Magnitude m, std::basic_string<Char>& text, Separator separator);

// The cold path of PutWide: gives the text its new length, then starts over,
// and finds the length right.
template <size_t Sign, int Digits, int Width, typename Magnitude, typename Char, typename Separator>
[[gnu::noinline]] void ResizeAndPutWide(size_t length, Magnitude m, std::basic_string<Char>& text,
                                        Separator separator) {
  text.resize(length);
  PutWide<Sign, Digits, Width>(m, text, separator);
}

// A 64-bit conversion of one length, out of line: the tree of comparisons,
// inlined at the call, ends in a call to one of these, each with no more code
// than its length needs, so that no call pays for the registers of the longest.
// Put's body, but with a cold path that takes its arguments in PutWide's own
// registers: a PutWide that called Put moved them on the hot path, 2.5
// instructions a conversion more.
template <size_t Sign, int Digits, int Width, typename Magnitude, typename Char, typename Separator>
[[gnu::noinline]] void PutWide(Magnitude m, std::basic_string<Char>& text, Separator separator) {
  const auto stores = StoresOf<Width>(separator);
  const size_t length = TextLength<Sign, Digits>(stores);
  if (text.size() != length) [[unlikely]] {
    ResizeAndPutWide<Sign, Digits, Width>(length, m, text, separator);
    return;
  }
  PutText<Sign, Digits>(text.data(), length, m, stores);
}

// Picks the number of digits, `Fewest` to `Most`, by a fixed tree of comparisons
// of m with powers of ten, and converts: inline for 32-bit types, through PutWide
// for 64-bit ones (`OutOfLine`). Up to 32 bits the tree is a chain from the
// largest power down, as IntToGrouped's is: most 32-bit values have nine or ten
// digits. For 64 bits it is balanced: over lengths spread across 19 or 20 digits
// a chain would make ten comparisons on average, the balanced tree four or five.
template <size_t Sign, int Fewest, int Most, bool OutOfLine, int Width, typename Magnitude,
          typename Char, typename Separator>
[[gnu::always_inline]] inline void PutFromDigits(Magnitude m, std::basic_string<Char>& text,
                                                 Separator separator) {
  if constexpr (Fewest == Most && OutOfLine) {
    PutWide<Sign, Most, Width>(m, text, separator);
  } else if constexpr (Fewest == Most) {
    Put<Sign, Most, Width>(m, text, separator);
  } else {
    constexpr int kSplit = OutOfLine ? (Fewest + Most + 1) / 2 : Most;
    if (HasDigits<kSplit>(m)) {
      PutFromDigits<Sign, kSplit, Most, OutOfLine, Width>(m, text, separator);
    } else {
      PutFromDigits<Sign, Fewest, kSplit - 1, OutOfLine, Width>(m, text, separator);
    }
  }
}

// A magnitude of `Sign` and up to `Most` digits. A 64-bit one below 10^9 takes the
// 32-bit arithmetic; from there up it is split at 10^8 before the tree.
template <size_t Sign, int Most, int Width, typename Magnitude, typename Char, typename Separator>
[[gnu::always_inline]] inline void PutMagnitude(Magnitude m, std::basic_string<Char>& text,
                                                Separator separator) {
  if constexpr (sizeof(Magnitude) == 4) {
    PutFromDigits<Sign, 1, Most, false, Width>(m, text, separator);
  } else if (m < PowerOf10(9)) {
    PutFromDigits<Sign, 1, 9, true, Width>(static_cast<uint32_t>(m), text, separator);
  } else {
    const uint64_t high = Quotient100000000(m);
    const auto low = static_cast<uint32_t>(m - high * 100000000);
    PutFromDigits<Sign, 10, Most, true, Width>(SplitMagnitude{high, low}, text, separator);
  }
}

// Converts `value` with `separator` as the caller gave it; `Width` is the UTF-8
// separator's width, for code whose offsets are constants, or kAnyWidth.
template <int Width, typename Int, typename Char, typename Separator>
[[gnu::always_inline]] inline void Convert(Int value, std::basic_string<Char>& text,
                                           Separator separator) {
  using Magnitude = std::conditional_t<sizeof(Int) <= 4, uint32_t, uint64_t>;
  // The largest magnitude of a type has one digit more than the type's digits10:
  // 2,147,483,648 and 4,294,967,295 ten, 18,446,744,073,709,551,615 twenty.
  constexpr int kMostDigits = std::numeric_limits<Int>::digits10 + 1;
  // Widened first, so that a narrow negative value keeps its sign.
  const auto m = static_cast<Magnitude>(static_cast<Wide<Int>>(value));
  if constexpr (std::is_signed_v<Int>) {
    // Negated in unsigned arithmetic, so that the minimum has its true magnitude.
    if (value < 0) {
      PutMagnitude<1, kMostDigits, Width>(Magnitude{0} - m, text, separator);
      return;
    }
  }
  PutMagnitude<0, kMostDigits, Width>(m, text, separator);
}

// The UTF-8 conversions with a separator of another width than one byte,
// compiled once into the library: their code computes the offsets from the
// width, and is rarely worth its size at every call.
void ConvertAnyWidth(int32_t value, std::string& text, const Utf8Separator& separator);
void ConvertAnyWidth(uint32_t value, std::string& text, const Utf8Separator& separator);
void ConvertAnyWidth(int64_t value, std::string& text, const Utf8Separator& separator);
void ConvertAnyWidth(uint64_t value, std::string& text, const Utf8Separator& separator);

// The type a conversion of Int works in: int32_t or uint32_t up to 32 bits,
// int64_t or uint64_t above, of the same signedness.
template <typename Int>
using Working =
    std::conditional_t<sizeof(Int) <= 4,
                       std::conditional_t<std::is_signed_v<Int>, int32_t, uint32_t>, Wide<Int>>;

}  // namespace detail

// Defined here and always inlined, as IntToGrouped is, so that a loop of
// conversions compiles into one piece. Up to 32 bits the whole conversion is
// inlined; for 64 bits the tree of comparisons is, and it ends in a call to code
// of one length (PutWide), whose code for all lengths together is too much to
// repeat at every call. In UTF-8 the usual one-byte separators ("," "." "'" " ")
// take code whose offsets are constants; the others take a call into the library.
template <GroupedInteger Int>
[[gnu::always_inline]] inline void IntToGrouped(Int Value, std::string& Text,
                                                const Utf8Separator& Separator) {
  // A signed char is a number here, and keeps its sign.
  // NOLINTNEXTLINE(bugprone-signed-char-misuse)
  const auto value = static_cast<detail::Working<Int>>(Value);
  if (Separator.stores().width == 1) {
    detail::Convert<1>(value, Text, &Separator);
  } else {
    detail::ConvertAnyWidth(value, Text, Separator);
  }
}

template <GroupedInteger Int>
[[gnu::always_inline]] inline void IntToGrouped(Int Value, std::u16string& Text,
                                                char16_t Separator) {
  // NOLINTNEXTLINE(bugprone-signed-char-misuse): as above
  const auto value = static_cast<detail::Working<Int>>(Value);
  detail::Convert<1>(value, Text, Separator);
}

}  // namespace grouped_int
