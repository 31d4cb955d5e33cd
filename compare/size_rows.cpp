// The rows whose timed loops are compiled for size: this file is built with
// -Os (compare/CMakeLists.txt), as a program optimised for size builds its
// loops of conversions.
#include <string>

#include "compare/conversions.h"
#include "compare/rows.h"

template <typename Int>
std::vector<Row<Int>> RowsBuiltForSize() {
  using enum Speed;
  std::vector<Row<Int>> rows;
  rows.push_back(MakeRow<BuiltForSize<GroupedUtf8Conversion<Int>>>(
      "Utf8Os", std::string(kBaselineLabel) + ", built with -Os", "UTF-8", kFast));
  rows.push_back(MakeRow<BuiltForSize<GroupedUtf8BufferConversion<Int>>>(
      "Utf8BufferOs", "IntToGrouped, Utf8Separator \",\", into char[], built with -Os", "UTF-8",
      kFast));
  return rows;
}

template std::vector<Row<int32_t>> RowsBuiltForSize<int32_t>();
template std::vector<Row<int64_t>> RowsBuiltForSize<int64_t>();
