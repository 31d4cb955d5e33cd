// A value paired with its separator, for the formatting adapters:
// <grouped_int/fmt.h> (fmt), <grouped_int/ostream.h> (streams) and
// <grouped_int/std_format.h> (std::format). Each writes the grouped text into a
// buffer on the stack with the buffer call, then hands it on as a string, so
// that width, fill and alignment work as they do for strings.
//
//   const grouped_int::Utf8Separator comma(",");
//   fmt::format("{:>12}", grouped_int::Grouped(-1234567, comma));  // "  -1,234,567"
//   std::cout << grouped_int::Grouped(uint64_t{1} << 40, comma);   // 1,099,511,627,776
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "grouped_int/grouped_text.h"

namespace grouped_int {

// What Grouped returns. Holds a copy of the separator (16 bytes), so that it
// may outlive the separator it was made from.
template <GroupedInteger Int>
struct GroupedValue {
  Int value;
  Utf8Separator separator;
};

// `value` to be formatted with `separator` between its groups of three digits.
template <GroupedInteger Int>
constexpr GroupedValue<Int> Grouped(Int value, const Utf8Separator& separator) {
  return {value, separator};
}

// Room for the grouped text of any Int with any separator: 4 bytes each.
template <GroupedInteger Int>
using GroupedChars = std::array<char, kMaxGroupedLength<Int, 4>>;

// Writes the grouped text of `grouped` into `chars` and returns it.
template <GroupedInteger Int>
std::string_view WriteGrouped(const GroupedValue<Int>& grouped, GroupedChars<Int>& chars) {
  // The room takes every value with every separator: the call cannot fail.
  char* const end =
      IntToGrouped(grouped.value, chars.data(), chars.data() + chars.size(), grouped.separator).ptr;
  return {chars.data(), static_cast<size_t>(end - chars.data())};
}

}  // namespace grouped_int
