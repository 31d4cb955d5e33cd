// The code that writes the text: each backend fills this interface for a kind
// of processor, and the entries of conversions.cpp call the one chosen for
// the process. What every backend shares is here too: the digit count and the
// text's length.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "grouped_int/config.h"
#include "grouped_int/detail/conversions.h"
#include "grouped_int/detail/separator_layout.h"
#include "grouped_int/grouping.h"

namespace grouped_int::detail {

// A backend's conversions, as conversions.h's buffer entries, with the plan
// always given.
using Utf8Writer = char* (*)(uint64_t magnitude, unsigned shape, char* first, char* last,
                             const Utf8SeparatorLayout& separator, const GroupingPlan& plan);
using Utf16Writer = char16_t* (*)(uint64_t magnitude, unsigned shape, char16_t* first,
                                  char16_t* last, char16_t separator, const GroupingPlan& plan);

struct Backend {
  const char* name;
  bool (*runs_here)();  // whether this processor has the instructions it takes
  Utf8Writer utf8;
  Utf16Writer utf16;
};

// Every processor's.
extern const Backend kScalarBackend;
#if GROUPED_INT_HAS_AVX512
// x86-64 with AVX-512 IFMA and VBMI.
extern const Backend kAvx512Backend;
#endif

// The digits of m, 1 to 20 (0 has one): the bit width picks a power of ten,
// and one comparison with it settles the count. Indexed by the leading zero
// bits, 64 minus the width, which saves a subtraction; those of m | 1, which
// has the digits of m and, without an instruction that counts the zeros of 0,
// takes no branch for it.
struct DigitsOfWidth {
  uint64_t threshold;  // the least magnitude of this width with one digit more
  uint32_t digits;     // of the least magnitude of this width
};

constexpr auto kDigitsOfWidth = [] {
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

GROUPED_INT_INLINE int DigitCount(uint64_t m) {
  const DigitsOfWidth& entry = kDigitsOfWidth[static_cast<size_t>(std::countl_zero(m | 1))];
  return static_cast<int>(entry.digits + (m >= entry.threshold ? 1u : 0u));
}

// The length of the text of `digits` digits, the sign in `shape` and separators
// of `width` units.
GROUPED_INT_INLINE size_t TextLength(int digits, unsigned shape, size_t width,
                                     const GroupingPlan& plan) {
  return (shape & kNegativeShape) + static_cast<size_t>(digits) +
         plan.separators[static_cast<size_t>(digits)] * width;
}

// The longest text of the shape's type: what a backend may write.
GROUPED_INT_INLINE size_t LongestTextOf(unsigned shape, size_t width, const GroupingPlan& plan) {
  return LongestText(TypeOfShape(shape), width, plan);
}

}  // namespace grouped_int::detail
