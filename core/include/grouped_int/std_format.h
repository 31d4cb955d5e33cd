// std::format formats a Grouped value as it formats a string, where the
// standard library has std::format (__cpp_lib_format): width, fill and
// alignment apply. Elsewhere this header declares nothing.
//
//   const grouped_int::Utf8Separator comma(",");
//   std::format("{:>12}", grouped_int::Grouped(-1234567, comma));  // "  -1,234,567"
#pragma once

#include <version>

#ifdef __cpp_lib_format

#include <format>
#include <string_view>

#include "grouped_int/grouped.h"

template <grouped_int::GroupedInteger Int>
struct std::formatter<grouped_int::GroupedValue<Int>> : std::formatter<std::string_view> {
  template <typename FormatContext>
  auto format(const grouped_int::GroupedValue<Int>& grouped, FormatContext& context) const {
    grouped_int::GroupedChars<Int> chars;
    return std::formatter<std::string_view>::format(grouped_int::WriteGrouped(grouped, chars),
                                                    context);
  }
};

#endif
