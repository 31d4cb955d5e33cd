// fmt formats a Grouped value as it formats a string: width, fill and alignment
// apply ("{:>12}", "{:*^15}"), precision cuts the text. Needs fmt; nothing else
// in the library includes this header.
//
//   const grouped_int::Utf8Separator comma(",");
//   fmt::format("{}", grouped_int::Grouped(-1234567, comma));  // "-1,234,567"
#pragma once

#include <fmt/format.h>

#include "grouped_int/grouped.h"

template <grouped_int::GroupedInteger Int>
struct fmt::formatter<grouped_int::GroupedValue<Int>> : fmt::formatter<fmt::string_view> {
  // The text goes from a buffer on the stack straight into fmt's output, padded
  // by the string formatter.
  template <typename FormatContext>
  auto format(const grouped_int::GroupedValue<Int>& grouped, FormatContext& context) const
      -> decltype(context.out()) {
    grouped_int::GroupedChars<Int> chars;
    const std::string_view text = grouped_int::WriteGrouped(grouped, chars);
    return fmt::formatter<fmt::string_view>::format({text.data(), text.size()}, context);
  }
};
