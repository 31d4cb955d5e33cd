// The code that writes the text: each backend fills this interface for a kind
// of processor, and the entries of conversions.cpp and columns.cpp call the
// one chosen for the process. What every backend shares is here too: the text's length, and
// the column loop's plan.
#pragma once

#include <array>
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

// The units of one store of 64 bytes: what a column's quick value may write
// past the most it takes.
template <typename Char>
inline constexpr size_t kStoreUnits = 64 / sizeof(Char);

// Calls visit(Int{}) for the integer type of a column's shape, as a generic
// lambda takes it, and returns what it returns.
template <typename Visit>
GROUPED_INT_INLINE auto WithValueType(unsigned shape, Visit visit) {
  const IntegerType type = TypeOfShape(shape);
  switch (type.digits) {
    case 3:
      return type.is_signed ? visit(int8_t{}) : visit(uint8_t{});
    case 5:
      return type.is_signed ? visit(int16_t{}) : visit(uint16_t{});
    case 10:
      return type.is_signed ? visit(int32_t{}) : visit(uint32_t{});
    case 19:
      return visit(int64_t{});
    default:
      return visit(uint64_t{});
  }
}

// A column layout as the backends write it, in the units of the text.
template <typename Char>
struct ColumnPlan {
  // Whole copies of the fill, as many as one store of 64 bytes takes.
  alignas(64) std::array<Char, 64 / sizeof(Char)> fills{};
  std::array<Char, 4> delimiter{};  // then zeros
  size_t delimiter_units = 0;
  size_t fill_units = 0;  // of one copy
  size_t fills_per_store = 0;
  size_t width = 0;  // of a cell, in columns
  size_t separator_units = 0;
  size_t separator_columns = 0;
  bool cells = false;
  bool left = false;
  // Quoted as CSV has it, and some text may hold the delimiter or a '"'.
  bool quote = false;
  // The most units that one value takes, its delimiter included.
  size_t most_units = 0;
};

// A backend's column writers: as many of the values, whole with their
// delimiters, as fit [first, last), which does not come before first.
using Utf8ColumnWriter = ColumnEnd<char> (*)(const ColumnValues& values, char* first, char* last,
                                             const Utf8SeparatorLayout& separator,
                                             const GroupingPlan& plan,
                                             const ColumnPlan<char>& column);
using Utf16ColumnWriter = ColumnEnd<char16_t> (*)(const ColumnValues& values, char16_t* first,
                                                  char16_t* last, char16_t separator,
                                                  const GroupingPlan& plan,
                                                  const ColumnPlan<char16_t>& column);

struct Backend {
  const char* name;
  bool (*runs_here)();  // whether this processor has the instructions it takes
  Utf8Writer utf8;
  Utf16Writer utf16;
  Utf8ColumnWriter utf8_column;
  Utf16ColumnWriter utf16_column;
};

// The backend that the conversions use, chosen on the first call.
const Backend& ChosenBackend();

// Every processor's.
extern const Backend kScalarBackend;
#if GROUPED_INT_HAS_AVX512
// x86-64 with AVX-512 IFMA and VBMI.
extern const Backend kAvx512Backend;
#endif

// The longest text of the shape's type: what a backend may write.
GROUPED_INT_INLINE size_t LongestTextOf(unsigned shape, size_t width, const GroupingPlan& plan) {
  return LongestText(TypeOfShape(shape), width, plan);
}

}  // namespace grouped_int::detail
