// The conversions behind grouped_text.h's calls, for a magnitude and a sign.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "grouped_int/config.h"
#include "grouped_int/detail/digit_count.h"
#include "grouped_int/detail/separator_layout.h"
#include "grouped_int/detail/stores.h"

namespace grouped_int::detail {

// The type a conversion of Int works in: int32_t or uint32_t up to 32 bits,
// int64_t or uint64_t above, of the same signedness.
template <typename Int>
using Working = std::conditional_t<sizeof(Int) <= 4,
                                   std::conditional_t<std::is_signed_v<Int>, int32_t, uint32_t>,
                                   std::conditional_t<std::is_signed_v<Int>, int64_t, uint64_t>>;

// The fixed-width type of Int's size and signedness, which the conversions are
// compiled for: long and long long (int and long on Windows) share one copy.
template <typename Int>
using FixedWidth = std::conditional_t<
    std::is_signed_v<Int>,
    std::conditional_t<sizeof(Int) == 1, int8_t,
                       std::conditional_t<sizeof(Int) == 2, int16_t,
                                          std::conditional_t<sizeof(Int) == 4, int32_t, int64_t>>>,
    std::conditional_t<
        sizeof(Int) == 1, uint8_t,
        std::conditional_t<sizeof(Int) == 2, uint16_t,
                           std::conditional_t<sizeof(Int) == 4, uint32_t, uint64_t>>>>;

template <typename Int>
using MagnitudeOf = std::make_unsigned_t<Working<Int>>;

// The number of digits of Int's largest magnitude: 2,147,483,648 has ten,
// 18,446,744,073,709,551,615 twenty.
template <typename Int>
inline constexpr int kMostDigits = std::numeric_limits<Int>::digits10 + 1;

// The longest text of Int with a separator of `width` units.
template <typename Int, size_t Width>
inline constexpr size_t kLongestText = TextLength(kMostDigits<Int>, std::is_signed_v<Int> ? 1 : 0,
                                                  Width);

// A value as its magnitude and sign, without a branch: negated in unsigned
// arithmetic, so that the minimum has its true magnitude.
template <typename Int>
struct SignAndMagnitude {
  size_t negative;
  MagnitudeOf<Int> m;
};

template <typename Int>
GROUPED_INT_INLINE SignAndMagnitude<Int> Split(Int value) {
  using Magnitude = MagnitudeOf<Int>;
  // Widened first, so that a narrow negative value keeps its sign. A signed char
  // is a number here.
  // NOLINTNEXTLINE(bugprone-signed-char-misuse)
  const auto wide = static_cast<Working<Int>>(value);
  const size_t negative = wide < 0 ? 1u : 0u;
  const Magnitude mask = Magnitude{0} - static_cast<Magnitude>(negative);
  return {negative, static_cast<Magnitude>((static_cast<Magnitude>(wide) ^ mask) - mask)};
}

// The length of the text of a magnitude and a sign, with a one-unit separator.
template <typename Magnitude>
GROUPED_INT_INLINE size_t TextLengthOf(Magnitude m, size_t negative) {
  return UnsignedTextLength(m) + negative;
}

// The window of a text into room for Int's longest text. A 64-bit magnitude that
// fits 32 bits, as most in real data do (sizes, counts), takes the window of a
// 32-bit one, about half the work; values of either kind in a row predict the
// branch, and only a mix of both in random order pays for it.
template <typename Int, typename Char, typename Magnitude>
GROUPED_INT_INLINE void PutTextWindow(Char* out, Magnitude m, size_t negative, size_t length,
                                      GroupWord<Char> separator) {
  if constexpr (sizeof(Magnitude) > 4) {
    if (m <= std::numeric_limits<uint32_t>::max()) {
      PutWindow<kLongestText<int32_t, 1>, kMostDigits<uint32_t>>(out, static_cast<uint32_t>(m),
                                                                 negative, length, separator);
      return;
    }
  }
  PutWindow<kLongestText<Int, 1>, kMostDigits<Int>>(out, m, negative, length, separator);
}

// The string calls. When the text already has the result's length (values of
// the same length in a row: a sorted column, a counter) the digits go straight
// into it, one jump picking the code for the length. Otherwise the text gets
// its new length and the digits in one pass with no branch on either, where
// the standard library can do that (resize_and_overwrite, C++23).
inline namespace GROUPED_INT_STRING_NAMESPACE {

// The window of a string call: the type's own, and in UTF-8 the short window
// first, as the buffer call has it (real columns, mostly short numbers, predict
// the branch).
template <typename Int, typename Char, typename Magnitude>
GROUPED_INT_INLINE void PutStringWindow(Char* out, Magnitude m, size_t negative, size_t length,
                                        GroupWord<Char> separator) {
  if constexpr (sizeof(Char) == 1 && kLongestText<Int, 1> >= 8) {
    if (m < kShortBelow) {
      PutShortWindow(out, static_cast<uint32_t>(m), negative, length, separator);
      return;
    }
  }
  PutWindow<kLongestText<Int, 1>, kMostDigits<Int>>(out, m, negative, length, separator);
}

#if !GROUPED_INT_HAS_RESIZE_AND_OVERWRITE
// Without resize_and_overwrite: the text gets the longest length (a string
// shorter than that grows, which asks for no decision on the value), takes the
// window, then shrinks to the text's length.
template <typename Int, typename Char, typename Magnitude>
GROUPED_INT_NOINLINE void ResizeAndPutWindow(size_t negative, Magnitude m, size_t length,
                                             std::basic_string<Char>& text,
                                             GroupWord<Char> separator) {
  text.resize(kLongestText<Int, 1>);
  PutStringWindow<Int>(text.data(), m, negative, length, separator);
  text.resize(length);
}
#endif

#if GROUPED_INT_HAS_RESIZE_AND_OVERWRITE
// The text gets its length and the window in one pass. The type's own window,
// not PutTextWindow: with both full windows in the operation, g++ no longer inlines
// resize_and_overwrite into a caller's loop. The operation holds one reference,
// which goes in a register. Clang 14 calls resize_and_overwrite out of line,
// and an operation of more than 16 bytes then goes through the stack, copied
// with loads wider than the stores that made it; they wait for those stores,
// and a mispredicted length waits for them (int32 in random order: 17.6 ns with
// four references, 9.4 with one). Flattened: code that a compiler optimises for
// size, or thinks cold, calls this rather than inline it, and then finds
// everything inside inlined, resize_and_overwrite and the window included.
template <typename Int, typename Char, typename Magnitude>
GROUPED_INT_FLATTEN inline void OverwriteWithWindow(size_t negative, Magnitude m, size_t length,
                                                    std::basic_string<Char>& text,
                                                    GroupWord<Char> separator) {
  struct Window {
    Magnitude m;
    size_t negative;
    size_t length;
    GroupWord<Char> separator;
  };
  const Window window{m, negative, length, separator};
  text.resize_and_overwrite(kLongestText<Int, 1>, [&window](Char* begin, size_t) {
    PutStringWindow<Int>(begin, window.m, window.negative, window.length, window.separator);
    return window.length;
  });
}
#endif

template <typename Int, typename Char, typename Magnitude>
GROUPED_INT_INLINE void PutString(size_t negative, Magnitude m, std::basic_string<Char>& text,
                                  GroupWord<Char> separator) {
  if (PutExactIfSameLength<kMostDigits<Int>>(text.data(), text.size(), m, negative, separator)) {
    return;
  }
  const size_t length = TextLengthOf(m, negative);
#if GROUPED_INT_HAS_RESIZE_AND_OVERWRITE
  OverwriteWithWindow<Int>(negative, m, length, text, separator);
#else
  ResizeAndPutWindow<Int>(negative, m, length, text, separator);
#endif
}

}  // namespace GROUPED_INT_STRING_NAMESPACE

// The buffer call when the room, `room` units from `first`, is shorter than the
// longest text: the text is made in a window of its own, then copied if it fits.
// Returns the end of the text, or null.
template <typename Int, typename Char, typename Magnitude>
GROUPED_INT_NOINLINE Char* PutIntoShortRoom(size_t negative, Magnitude m, size_t length,
                                            Char* first, size_t room, GroupWord<Char> separator) {
  if (length > room) return nullptr;
  // cppcheck-suppress compareBoolExpressionWithInt ; a variable template, not a comparison
  Char window[kLongestText<Int, 1>];
  PutTextWindow<Int>(window, m, negative, length, separator);
  std::memcpy(first, window, length * sizeof(Char));
  return first + length;
}

// The buffer call: with room for the longest text, the fixed window goes
// straight into it. Returns the end of the text, or null. In UTF-8, a magnitude
// below 1,000,000 takes the short window first: real columns are mostly such
// numbers, which then predict the one branch and cost half the full window;
// values of all lengths in random order pay for the branch when it is
// mispredicted (measured in docs/design.md).
template <typename Int, typename Char, typename Magnitude>
GROUPED_INT_INLINE Char* PutIntoRoom(size_t negative, Magnitude m, Char* first, const Char* last,
                                     GroupWord<Char> separator) {
  const size_t length = TextLengthOf(m, negative);
  if (last - first >= static_cast<ptrdiff_t>(kLongestText<Int, 1>)) [[likely]] {
    // The short window writes 8 bytes: the room of a 32- or 64-bit type's longest text.
    if constexpr (sizeof(Char) == 1 && kLongestText<Int, 1> >= 8) {
      if (m < kShortBelow) {
        PutShortWindow(first, static_cast<uint32_t>(m), negative, length, separator);
        return first + length;
      }
    }
    PutTextWindow<Int>(first, m, negative, length, separator);
    return first + length;
  }
  return PutIntoShortRoom<Int>(negative, m, length, first, static_cast<size_t>(last - first),
                               separator);
}

// The UTF-8 conversions with a separator of another width than one byte,
// compiled once into the library: their offsets are computed from the width,
// code rarely worth its size at every call. The buffer form returns the end of
// the text, or null when it does not fit.
GROUPED_INT_API void ConvertAnyWidth(int32_t value, std::string& text,
                                     const Utf8SeparatorLayout& separator);
GROUPED_INT_API void ConvertAnyWidth(uint32_t value, std::string& text,
                                     const Utf8SeparatorLayout& separator);
GROUPED_INT_API void ConvertAnyWidth(int64_t value, std::string& text,
                                     const Utf8SeparatorLayout& separator);
GROUPED_INT_API void ConvertAnyWidth(uint64_t value, std::string& text,
                                     const Utf8SeparatorLayout& separator);
GROUPED_INT_API char* ConvertAnyWidth(int32_t value, char* first, char* last,
                                      const Utf8SeparatorLayout& separator);
GROUPED_INT_API char* ConvertAnyWidth(uint32_t value, char* first, char* last,
                                      const Utf8SeparatorLayout& separator);
GROUPED_INT_API char* ConvertAnyWidth(int64_t value, char* first, char* last,
                                      const Utf8SeparatorLayout& separator);
GROUPED_INT_API char* ConvertAnyWidth(uint64_t value, char* first, char* last,
                                      const Utf8SeparatorLayout& separator);

}  // namespace grouped_int::detail
