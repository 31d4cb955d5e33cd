// std::format formats a Grouped value as it formats an integer, where the
// standard library has std::format (__cpp_lib_format), with the options of
// <grouped_int/fmt.h>: right-aligned, fill and alignment, sign (for unsigned
// types too, as std::format's own), zero padding and a width in columns, fixed
// or from an argument ("{:{}}"). Precision, '#', 'L' and a type but 'd' are a
// format_error, at compile time for a literal format. Where the standard
// library has no std::format (libstdc++ before 13, say), including this header
// is an error that names the adapters to use instead; code built with and
// without std::format includes it only where <version> defines __cpp_lib_format.
//
//   const grouped_int::Utf8Separator comma(",");
//   std::format("{:12}", grouped_int::Grouped(-1234567, comma));  // "  -1,234,567"
#pragma once

#include <version>

#ifndef __cpp_lib_format
#error "<grouped_int/std_format.h> needs <format>, which this standard library does not have"
#error "format grouped_int::Grouped with <grouped_int/fmt.h> or <grouped_int/ostream.h> instead"
#error "grouped_int::Grouped is declared in <grouped_int/grouped.h>, which grouped_int.h includes"
#else

#include <cstddef>
#include <format>
#include <string_view>

#include "grouped_int/grouped.h"

template <grouped_int::GroupedInteger Int>
struct std::formatter<grouped_int::GroupedValue<Int>, char> {
  constexpr auto parse(std::format_parse_context& context) {
    return grouped_int::detail::ParseFormatOptions<std::format_error>(context, options_, true);
  }

  template <typename FormatContext>
  auto format(const grouped_int::GroupedValue<Int>& grouped, FormatContext& context) const {
    grouped_int::GroupedChars<Int> chars;
    const std::string_view text = grouped_int::WriteGrouped(grouped, chars, options_.plus);
    const size_t width = options_.width_from_argument() ? WidthFromArgument(context)
                                                        : static_cast<size_t>(options_.width);
    if (width == 0) return WriteText(text, context);
    return grouped_int::detail::WritePadded(
        text, width, options_.align, {options_.fill.data(), options_.fill_size}, context.out());
  }

 private:
  // The text as it is, through a string formatter without options: the
  // library's own copy into its output.
  template <typename FormatContext>
  static auto WriteText(std::string_view text, FormatContext& context) {
    return std::formatter<std::string_view>().format(text, context);
  }

  template <typename FormatContext>
  size_t WidthFromArgument(FormatContext& context) const {
    const auto argument = context.arg(static_cast<size_t>(options_.width_argument));
    if (!argument) throw std::format_error("the width's argument is missing");
    const grouped_int::detail::WidthArgument<std::format_error> width{};
#if __cpp_lib_format >= 202306L  // C++26 deprecates visit_format_arg
    return static_cast<size_t>(argument.visit(width));
#else
    return static_cast<size_t>(std::visit_format_arg(width, argument));
#endif
  }

  grouped_int::detail::FormatOptions options_;
};

#endif
