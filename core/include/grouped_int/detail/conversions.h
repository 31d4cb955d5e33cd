// The conversions behind grouped_text.h's calls: what an integer type tells
// them, and the four entries of the library that write the text.
#pragma once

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
