// How the grouped text goes into memory: one word per group of three digits,
// from the table of ready-made groups with the separator ORed in.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "grouped_int/config.h"

#if GROUPED_INT_HAS_SSE2
#include <emmintrin.h>
#endif

#include "grouped_int/detail/digit_count.h"
#include "grouped_int/detail/digit_groups.h"
#include "grouped_int/detail/quotients.h"

namespace grouped_int::detail {

template <typename Char>
GROUPED_INT_INLINE void StoreWord(Char* at, GroupWord<Char> word) {
  std::memcpy(at, &word, sizeof word);
}

// The word "s d d d" of a group: its digits with the separator in the free unit.
template <typename Char>
GROUPED_INT_INLINE GroupWord<Char> GroupWithSeparator(uint32_t group, GroupWord<Char> separator) {
  const GroupWord<Char> digits = kGroupWords<Char>[group];
  return digits | separator;
}

// Group I's word, for every index I, ending 4 * I units before `end`: group 0's
// ends at `end`. A fold over the indices rather than a loop, so that the code
// is straight whatever the compiler unrolls, and the groups stay in registers.
template <typename Char, size_t Count, size_t... I>
GROUPED_INT_INLINE void StoreGroupWords([[maybe_unused]] Char* end,
                                        [[maybe_unused]] const std::array<uint32_t, Count>& groups,
                                        [[maybe_unused]] GroupWord<Char> separator,
                                        std::index_sequence<I...> /*indexes*/) {
  // Unused when there is no index: one group of three digits or fewer.
  (StoreWord(end - 4 * (I + 1), GroupWithSeparator<Char>(groups[I], separator)), ...);
}

// Moves of a size known at compile time, 16 bytes at a time, the last move
// overlapping the one before it: a memcpy or memset of more than 16 bytes that
// the compiler optimises for size becomes a `rep movs` or `rep stos`, which
// takes tens of cycles to start. Up to 16 bytes, memcpy is a move or two.
template <size_t Bytes, size_t... I>
GROUPED_INT_INLINE void CopyMoves(char* to, const char* from,
                                  std::index_sequence<I...> /*indexes*/) {
  (std::memcpy(to + std::min(16 * I, Bytes - 16), from + std::min(16 * I, Bytes - 16), 16), ...);
}

template <size_t Bytes>
GROUPED_INT_INLINE void CopyBytes(void* to, const void* from) {
  if constexpr (Bytes <= 16) {
    std::memcpy(to, from, Bytes);
  } else {
    CopyMoves<Bytes>(static_cast<char*>(to), static_cast<const char*>(from),
                     std::make_index_sequence<(Bytes + 15) / 16>{});
  }
}

template <size_t Bytes>
GROUPED_INT_INLINE void ZeroBytes(void* to) {
  constexpr char kZeros[Bytes] = {};
  CopyBytes<Bytes>(to, kZeros);
}

// The text that ends at `scratch + text_end`, `length` units with its sign,
// copied out as the `Window` units from its start. The '-' is stored for
// positive values too, where the copy leaves it out.
template <size_t Window, typename Char>
GROUPED_INT_INLINE void CopyTextOut(Char* out, Char* scratch, size_t text_end, size_t length,
                                    size_t negative) {
  scratch[text_end - length - 1 + negative] = Char('-');
  CopyBytes<Window * sizeof(Char)>(out, scratch + text_end - length);
}

// ---- A fixed window: no branch on the length or the sign ----
//
// Every group of the longest magnitude of the type is stored, right-aligned, in
// a scratch area; the text is the tail of that, with a '-' stored in front of it
// (over a separator or a leading zero); one copy of a fixed size moves it out.
// For -1234567 in 32 bits with '.' (groups 567, 234, 1, 0):
//
//   scratch      . 0 0 0 . 0 0 1 . 2 3 4 . 5 6 7 | 0 0 0 ...   (4 words, then zeros)
//   length       1 + 7 digits + 2 separators = 10
//   '-' at 16-10 . 0 0 0 . 0 - 1 . 2 3 4 . 5 6 7
//   copied out               - 1 . 2 3 4 . 5 6 7 0 0 0 0        (Window units)
//
// `length` is the text's, sign included. `Window` is the type's longest text,
// so that the copy is a few moves whose sizes are constants. It reaches past
// the text: the caller's room must hold `Window` units, of which the units
// after the text are left with zeros.
template <size_t Window, int Digits, typename Char, typename Magnitude>
GROUPED_INT_INLINE void PutWindowInScratch(Char* out, Magnitude m, size_t negative, size_t length,
                                           GroupWord<Char> separator) {
  constexpr size_t kGroups = GroupCount(Digits);
  constexpr size_t kTextEnd = 4 * kGroups;  // the scratch holds one word per group
  static_assert(Window <= kTextEnd, "a '-' always has a unit in front of the digits");
  alignas(16) Char scratch[kTextEnd + Window];
  ZeroBytes<Window * sizeof(Char)>(scratch + kTextEnd);  // what the copy takes after the text

  StoreGroupWords(scratch + kTextEnd, SplitIntoGroups<Digits>(m), separator,
                  std::make_index_sequence<kGroups>{});
  CopyTextOut<Window>(out, scratch, kTextEnd, length, negative);
}

// ---- The same window in a register ----
//
// Where the words of all groups fit one 128-bit integer (UTF-8 text of up to 32
// bits, on a little-endian processor whose compiler has one), the window is
// that integer: the words are ORed into its two 64-bit halves at their places
// (g++ moves a 128-bit integer built word by word through the stack), one shift
// moves the text to its start and brings zeros in behind it, the '-' replaces
// the unit in front of the digits, and at most two stores write it out. The scratch's
// stores and the copy that reads them back are gone. For -1234567 with '.':
//
//   words        . 0 0 0 . 0 0 1 . 2 3 4 . 5 6 7     (byte 0 first)
//   >> 8 x 6     0 1 . 2 3 4 . 5 6 7 0 0 0 0 0 0
//   '-' on byte 0  - 1 . 2 3 4 . 5 6 7 0 0 0 0 0 0
//   stored       Window bytes of that
#if GROUPED_INT_HAS_INT128
using WindowRegister = UInt128;
inline constexpr bool kHasWindowRegister = std::endian::native == std::endian::little;
#else
inline constexpr bool kHasWindowRegister = false;  // no 128-bit integer
#endif

template <int Digits>
inline constexpr bool kFitsWindowRegister = kHasWindowRegister && 4 * GroupCount(Digits) <= 16;

// A window of up to 16 bytes as two 64-bit halves, byte 0 lowest in `low`.
struct WindowHalves {
  uint64_t low;
  uint64_t high;
};

// Bytes `Bytes - 8` to `Bytes - 1` of `window`, 8 < Bytes <= 16: the tail of a
// text of `Bytes` bytes, which overlaps its first 8.
template <size_t Bytes>
GROUPED_INT_INLINE uint64_t TailBytes(WindowHalves window) {
  static_assert(Bytes > 8 && Bytes <= 16);
  constexpr int kShift = static_cast<int>(8 * (Bytes - 8));
  if constexpr (kShift == 64) {
    return window.high;
  } else {
    return window.low >> kShift | window.high << (64 - kShift);
  }
}

// The first `Bytes` bytes of `window` at `out`, in at most two stores.
template <size_t Bytes>
GROUPED_INT_INLINE void StoreLowBytes(char* out, WindowHalves window) {
  if constexpr (Bytes > 8) {
    const uint64_t tail = TailBytes<Bytes>(window);
    std::memcpy(out, &window.low, 8);
    std::memcpy(out + Bytes - 8, &tail, 8);
  } else if constexpr (Bytes > 4) {
    const auto head = static_cast<uint32_t>(window.low);
    const auto tail = static_cast<uint32_t>(window.low >> (8 * (Bytes - 4)));
    std::memcpy(out, &head, 4);
    std::memcpy(out + Bytes - 4, &tail, 4);
  } else {
    const auto word = static_cast<uint32_t>(window.low);
    std::memcpy(out, &word, Bytes);
  }
}

#if GROUPED_INT_HAS_INT128
// The window's two words, whose text ends `shift` units from the end of the
// high one, with the text moved to byte 0 and, for a negative value, a '-' on
// it (by a mask rather than a choice, which a compiler may make a branch).
GROUPED_INT_INLINE WindowHalves SignedTextAtFront(uint64_t low, uint64_t high, size_t shift,
                                                  size_t negative) {
  const WindowRegister window = (WindowRegister{high} << 64 | low) >> (8 * shift);
  const uint64_t dash = (0 - uint64_t{negative}) & 0xFF;
  return {(static_cast<uint64_t>(window) & ~dash) | ('-' & dash),
          static_cast<uint64_t>(window >> 64)};
}

// The word of a group whose first byte is byte `At` of the window, where it
// lies in half `Half` (0 the low one), or 0 where it lies in the other.
template <size_t Half, size_t At>
GROUPED_INT_INLINE uint64_t InHalf(uint32_t word) {
  if constexpr (At / 8 == Half) {
    return uint64_t{word} << (8 * (At % 8));
  } else {
    return 0;
  }
}

// Half `Half` of the window of the groups' words, group 0's last.
template <size_t Half, size_t Count, size_t... I>
GROUPED_INT_INLINE uint64_t WindowHalf(const std::array<uint32_t, Count>& groups,
                                       uint32_t separator, std::index_sequence<I...> /*indexes*/) {
  return (InHalf<Half, 4 * (Count - 1 - I)>(GroupWithSeparator<char>(groups[I], separator)) | ...);
}

// The UTF-8 text of a magnitude and a sign as a register: units from byte 0,
// then zeros.
template <int Digits, typename Magnitude>
GROUPED_INT_INLINE WindowHalves TextInRegister(Magnitude m, size_t negative, size_t length,
                                               uint32_t separator) {
  constexpr size_t kGroups = GroupCount(Digits);
  constexpr size_t kTextEnd = 4 * kGroups;
  const Groups<Digits> groups = SplitIntoGroups<Digits>(m);
  const uint64_t low = WindowHalf<0>(groups, separator, std::make_index_sequence<kGroups>{});
  const uint64_t high = WindowHalf<1>(groups, separator, std::make_index_sequence<kGroups>{});
  return SignedTextAtFront(low, high, kTextEnd - length, negative);
}

template <size_t Window, int Digits, typename Magnitude>
GROUPED_INT_INLINE void PutWindowInRegister(char* out, Magnitude m, size_t negative, size_t length,
                                            uint32_t separator) {
  static_assert(Window <= 4 * GroupCount(Digits));
  StoreLowBytes<Window>(out, TextInRegister<Digits>(m, negative, length, separator));
}

#endif

#if GROUPED_INT_HAS_SSE2 && GROUPED_INT_HAS_INT128
// UTF-16 with SSE2, for the longest texts of 32-bit values (9 to 16 units): the
// UTF-8 text, whose first 8 bytes and last 8 (they overlap) are widened to 8
// units each and stored. A separator below U+0100 goes into the UTF-8 text as
// its one byte and is widened with the digits. Any other goes in as a stand-in
// byte of code 1, which nothing else in the text has; the units of code 1 then
// take the separator's two bytes. For 1234567 in 14 units (Window) with '.':
//
//   text bytes      1 . 2 3 4 . 5 6 7 0 0 0 0 0
//   units 0-7       1 . 2 3 4 . 5 6                  stored at unit 0
//   units 6-13                  5 6 7 0 0 0 0 0      stored at unit 6
template <int Digits>
inline constexpr bool kFitsWideningWindow = GroupCount(Digits) == 4 && kFitsWindowRegister<Digits>;

template <size_t Window, int Digits, typename Magnitude>
GROUPED_INT_INLINE void PutWideningWindow(char16_t* out, Magnitude m, size_t negative,
                                          size_t length, char16_t separator) {
  static_assert(Window > 8 && Window <= 16);
  const __m128i zero = _mm_setzero_si128();
  if (separator < 0x100) [[likely]] {
    const WindowHalves text =
        TextInRegister<Digits>(m, negative, length, SeparatorWord(static_cast<char>(separator)));
    const auto widen = [&](uint64_t bytes) {
      return _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<int64_t>(bytes)), zero);
    };
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), widen(text.low));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + Window - 8), widen(TailBytes<Window>(text)));
    return;
  }
  constexpr char kStandIn = 1;
  const WindowHalves text = TextInRegister<Digits>(m, negative, length, SeparatorWord(kStandIn));
  // Head and tail in one vector, the separator's bytes beside each stand-in.
  const __m128i bytes =
      _mm_set_epi64x(static_cast<int64_t>(TailBytes<Window>(text)), static_cast<int64_t>(text.low));
  const __m128i at_separators = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(kStandIn));
  const auto low_byte_change = static_cast<char>((separator & 0xFF) ^ kStandIn);
  const auto high_byte = static_cast<char>(separator >> 8);
  const __m128i low_bytes =
      _mm_xor_si128(bytes, _mm_and_si128(at_separators, _mm_set1_epi8(low_byte_change)));
  const __m128i high_bytes = _mm_and_si128(at_separators, _mm_set1_epi8(high_byte));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(low_bytes, high_bytes));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + Window - 8),
                   _mm_unpackhi_epi8(low_bytes, high_bytes));
}
#endif

template <size_t Window, int Digits, typename Char, typename Magnitude>
GROUPED_INT_INLINE void PutWindow(Char* out, Magnitude m, size_t negative, size_t length,
                                  GroupWord<Char> separator) {
  if constexpr (sizeof(Char) == 1 && kFitsWindowRegister<Digits>) {
#if GROUPED_INT_HAS_INT128
    PutWindowInRegister<Window, Digits>(out, m, negative, length, separator);
#endif
#if GROUPED_INT_HAS_SSE2 && GROUPED_INT_HAS_INT128
  } else if constexpr (sizeof(Char) == 2 && kFitsWideningWindow<Digits>) {
    // The separator word holds its unit first: on this little-endian processor, lowest.
    PutWideningWindow<Window, Digits>(out, m, negative, length, static_cast<char16_t>(separator));
#endif
  } else {
    PutWindowInScratch<Window, Digits>(out, m, negative, length, separator);
  }
}

// ---- A short window: up to six digits in one 64-bit word ----
//
// Most numbers in real data are short (file sizes, counts, ids of a few
// digits). Below 1,000,000 the text is at most two groups, and with its sign
// at most 8 bytes: the two group words side by side make one 64-bit word, one
// shift moves the text to byte 0, the '-' replaces the unit in front of the
// digits, one store writes it out. No branch on the length or the sign. For
// -12345 with '.':
//
//   words         . 0 1 2 . 3 4 5     (byte 0 first)
//   length        1 + 5 digits + 1 separator = 7, so shifted by 1 byte
//   shifted       0 1 2 . 3 4 5 0
//   '-' on byte 0 - 1 2 . 3 4 5 0
inline constexpr uint32_t kShortBelow = 1000000;

// Byte 0 lowest on a little-endian processor, highest on a big-endian one.
inline constexpr bool kLittle = std::endian::native == std::endian::little;

// The two group words of m < 1,000,000 side by side, as they lie in memory.
GROUPED_INT_INLINE uint64_t ShortWindowWords(uint32_t m, uint32_t separator) {
  const auto [thousands, units] = Divide<1000, kShortBelow - 1>(m);
  const uint64_t high_group = GroupWithSeparator<char>(thousands, separator);
  const uint64_t low_group = GroupWithSeparator<char>(units, separator);
  return kLittle ? high_group | low_group << 32 : high_group << 32 | low_group;
}

// The word with its last `length` bytes moved to byte 0.
GROUPED_INT_INLINE uint64_t TailToFront(uint64_t words, size_t length) {
  const size_t shift = 8 * (8 - length);
  return kLittle ? words >> shift : words << shift;
}

// `length` is the text's, sign included (1 to 8). Writes 8 bytes at `out`.
GROUPED_INT_INLINE void PutShortWindow(char* out, uint32_t m, size_t negative, size_t length,
                                       uint32_t separator) {
  const uint64_t text = TailToFront(ShortWindowWords(m, separator), length);
  const uint64_t dash_at_0 = (0 - uint64_t{negative}) & 0xFF;
  const uint64_t dash = kLittle ? dash_at_0 : dash_at_0 << 56;
  const uint64_t minus = kLittle ? uint64_t{'-'} : uint64_t{'-'} << 56;
  const uint64_t with_sign = (text & ~dash) | (minus & dash);
  std::memcpy(out, &with_sign, 8);
}

// ---- Exact stores for a number of digits known at compile time ----
//
// For code in which the length is known: the leftmost group takes a copy of
// its 1 to 3 digits, every other group one word "s d d d" that ends where its
// digits end, and a '-' goes in front, or under the first digit when the value
// is not negative. For -1234567 with '.':
//
//   '-'                 -
//   top group, 1 digit  - 1
//   word "_234" | '.'   - 1 . 2 3 4
//   word "_567" | '.'   - 1 . 2 3 4 . 5 6 7
//
// Nothing outside the text is written.
template <int Digits, typename Char, typename Magnitude>
GROUPED_INT_INLINE void PutExact(Char* begin, Magnitude m, size_t negative,
                                 GroupWord<Char> separator) {
  constexpr size_t kGroups = GroupCount(Digits);
  constexpr size_t kTopDigits = static_cast<size_t>(Digits) - 3 * (kGroups - 1);
  const Groups<Digits> groups = SplitIntoGroups<Digits>(m);
  begin[0] = Char('-');
  Char* const first = begin + negative;
  const auto* const top = reinterpret_cast<const Char*>(&kGroupWords<Char>[groups[kGroups - 1]]);
  std::memcpy(first, top + 4 - kTopDigits, kTopDigits * sizeof(Char));
  StoreGroupWords(first + kTopDigits + 4 * (kGroups - 1), groups, separator,
                  std::make_index_sequence<kGroups - 1>{});
}

// Whether m has exactly `Digits` digits (0 has one), in comparisons with
// constants.
template <int Digits, typename Magnitude>
constexpr bool HasDigits(Magnitude m) {
  constexpr bool kNoUpperBound = Digits > std::numeric_limits<Magnitude>::digits10;
  const bool above = Digits == 1 || m >= kPowersOf10[static_cast<size_t>(Digits - 1)];
  return above && (kNoUpperBound || m < kPowersOf10[static_cast<size_t>(std::min(Digits, 19))]);
}

// PutExact into a text that already has `length` units, the sign's unit
// included, when that is the length of m's text (HasLength): one jump through
// a table, which values of the same length in a row predict. Returns false,
// having written nothing, when the lengths differ.
template <int MostDigits, typename Char, typename Magnitude>
GROUPED_INT_INLINE bool PutExactIfSameLength(Char* begin, size_t length, Magnitude m,
                                             size_t negative, GroupWord<Char> separator) {
  if (!HasLength(m, length - negative)) return false;
  // Each case states what HasLength found, that m has the case's digits: the
  // optimiser then sees that the case reads within the table of groups.
  // clang-format off
  switch (length - negative) {
#define GROUPED_INT_CASE(n)                                                             \
    case TextLength((n), 0, 1):                                                         \
      if constexpr ((n) <= MostDigits) {                                                \
        GROUPED_INT_ASSUME(HasDigits<(n)>(m));                                          \
        PutExact<(n)>(begin, m, negative, separator);                                   \
      } else {                                                                          \
        GROUPED_INT_ASSUME(false); /* the type has no such values */                    \
      }                                                                                 \
      break;
    GROUPED_INT_CASE(1) GROUPED_INT_CASE(2) GROUPED_INT_CASE(3) GROUPED_INT_CASE(4)
    GROUPED_INT_CASE(5) GROUPED_INT_CASE(6) GROUPED_INT_CASE(7) GROUPED_INT_CASE(8)
    GROUPED_INT_CASE(9) GROUPED_INT_CASE(10) GROUPED_INT_CASE(11) GROUPED_INT_CASE(12)
    GROUPED_INT_CASE(13) GROUPED_INT_CASE(14) GROUPED_INT_CASE(15) GROUPED_INT_CASE(16)
    GROUPED_INT_CASE(17) GROUPED_INT_CASE(18) GROUPED_INT_CASE(19) GROUPED_INT_CASE(20)
#undef GROUPED_INT_CASE
    default:
      // No other length has magnitudes: the jump needs no check of its range.
      GROUPED_INT_ASSUME(false);
  }
  // clang-format on
  return true;
}

}  // namespace grouped_int::detail
