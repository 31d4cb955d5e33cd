// The conversions behind grouped_text.h's and columns.h's calls: what an
// integer type tells them, and the entries of the library that write the text.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "grouped_int/config.h"
#include "grouped_int/detail/separator_layout.h"
#include "grouped_int/grouping.h"

namespace grouped_int::detail {

// What the conversions need of an integer type: the digits of its largest
// magnitude (2,147,483,648 has ten, 18,446,744,073,709,551,615 twenty) and
// whether it has a sign.
struct IntegerType {
  uint8_t digits;
  bool is_signed;
};

template <typename Int>
constexpr IntegerType TypeOf() {
  return {static_cast<uint8_t>(std::numeric_limits<Int>::digits10 + 1), std::is_signed_v<Int>};
}

// The longest text of a type in a plan, with separators of `width` units: its
// sign, its digits and their separators.
constexpr size_t LongestText(IntegerType type, size_t width, const GroupingPlan& plan) {
  return (type.is_signed ? 1u : 0u) + type.digits + plan.separators[type.digits] * width;
}

// The digits of m, 1 to 20 (0 has one): the bit width picks a power of ten,
// and one comparison with it settles the count. Indexed by the leading zero
// bits, 64 minus the width, which saves a subtraction; those of m | 1, which
// has the digits of m and, without an instruction that counts the zeros of 0,
// takes no branch for it.
struct DigitsOfWidth {
  uint64_t threshold;  // the least magnitude of this width with one digit more
  uint32_t digits;     // of the least magnitude of this width
};

GROUPED_INT_TABLE inline constexpr auto kDigitsOfWidth = [] {
  std::array<DigitsOfWidth, 64> table{};
  for (size_t zeros = 0; zeros < 64; ++zeros) {
    const size_t width = 64 - zeros;
    const uint64_t least = width <= 1 ? 0 : uint64_t{1} << (width - 1);
    uint64_t power = 10;
    uint32_t digits = 1;
    while (digits < 20 && least >= power) {
      power *= 10;
      ++digits;
    }
    table[zeros] = {digits < 20 ? power : UINT64_MAX, digits};
  }
  return table;
}();

GROUPED_INT_INLINE constexpr int DigitCount(uint64_t m) {
  const DigitsOfWidth& entry = kDigitsOfWidth[static_cast<size_t>(std::countl_zero(m | 1))];
  return static_cast<int>(entry.digits + (m >= entry.threshold ? 1u : 0u));
}

// A value as the entries take it: its magnitude, and its shape, which packs
// the sign of the value (bit 0) with its type: whether it is signed (bit 1)
// and its digits (bits 8 up, a shift to read).
struct Magnitude {
  uint64_t value;
  unsigned shape;
};

inline constexpr unsigned kNegativeShape = 1;

constexpr unsigned ShapeOf(IntegerType type) {
  return static_cast<unsigned>(type.digits) << 8 | (type.is_signed ? 1u : 0u) << 1;
}

constexpr IntegerType TypeOfShape(unsigned shape) {
  return {static_cast<uint8_t>(shape >> 8), (shape >> 1 & 1) != 0};
}

// The length of the text of `digits` digits, the sign in `shape` and separators
// of `width` units.
GROUPED_INT_INLINE constexpr size_t TextLength(int digits, unsigned shape, size_t width,
                                               const GroupingPlan& plan) {
  return (shape & kNegativeShape) + static_cast<size_t>(digits) +
         plan.separators[static_cast<size_t>(digits)] * width;
}

// Negated in unsigned arithmetic, without a branch, so that the minimum has its
// true magnitude.
template <typename Int>
GROUPED_INT_INLINE constexpr Magnitude MagnitudeOf(Int value) {
  using Plain = std::remove_cv_t<Int>;
  constexpr unsigned kShape = ShapeOf(TypeOf<Plain>());
  if constexpr (std::is_signed_v<Plain>) {
    // Widened first, so that a narrow negative value keeps its sign. A signed
    // char is a number here.
    const int64_t wide = value;  // NOLINT(bugprone-signed-char-misuse)
    const uint64_t negative = static_cast<uint64_t>(wide) >> 63;
    const uint64_t mask = 0 - negative;
    return {(static_cast<uint64_t>(wide) ^ mask) - mask, kShape | static_cast<unsigned>(negative)};
  } else {
    return {uint64_t{value}, kShape};
  }
}

// A column as the entries take it: its values, their count and the shape of
// their type (MagnitudeOf's, the sign bit clear), which gives their size.
struct ColumnValues {
  const void* data;
  size_t count;
  unsigned shape;
};

// What a column entry wrote: the end of its whole values, and their number.
template <typename Char>
struct ColumnEnd {
  Char* end;
  size_t taken;
};

// The entries. Each writes the text of a magnitude and the sign in its shape,
// grouped as `plan` says (threes where it is null). Into a buffer: returns the
// end of the text, or null when it does not fit [first, last) or last comes
// before first; with room for the longest text it may overwrite the units
// after the text up to there. Into a string: replaces the string's text.
GROUPED_INT_API char* ToUtf8(uint64_t magnitude, unsigned shape, char* first, char* last,
                             const Utf8SeparatorLayout& separator, const GroupingPlan* plan);
GROUPED_INT_API char16_t* ToUtf16(uint64_t magnitude, unsigned shape, char16_t* first,
                                  char16_t* last, char16_t separator, const GroupingPlan* plan);
GROUPED_INT_API void ToUtf8String(uint64_t magnitude, unsigned shape, std::string& text,
                                  const Utf8SeparatorLayout& separator, const GroupingPlan* plan);
GROUPED_INT_API void ToUtf16String(uint64_t magnitude, unsigned shape, std::u16string& text,
                                   char16_t separator, const GroupingPlan* plan);

}  // namespace grouped_int::detail
