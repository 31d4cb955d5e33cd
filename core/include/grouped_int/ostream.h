// Streams write a Grouped value as they write a string: the stream's width,
// fill and adjustment apply.
//
//   const grouped_int::Utf8Separator comma(",");
//   std::cout << std::setw(12) << grouped_int::Grouped(-1234567, comma);  // "  -1,234,567"
#pragma once

#include <ostream>
#include <string_view>

#include "grouped_int/grouped.h"

namespace grouped_int {

template <GroupedInteger Int>
std::ostream& operator<<(std::ostream& out, const GroupedValue<Int>& grouped) {
  GroupedChars<Int> chars;
  return out << WriteGrouped(grouped, chars);
}

}  // namespace grouped_int
