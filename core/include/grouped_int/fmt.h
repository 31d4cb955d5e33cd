// fmt formats a Grouped value as it formats an integer: right-aligned, with
// fill and alignment ("{:*^15}"), sign ("{:+}", signed types only), zero
// padding ("{:012}") and a width in columns, fixed or from an argument
// ("{:{}}"). What has no meaning for grouped decimal text (precision, '#', 'L',
// a type but 'd') is a format_error, at compile time for a literal format.
// Needs fmt; nothing else in the library includes this header.
//
//   const grouped_int::Utf8Separator comma(",");
//   fmt::format("{}", grouped_int::Grouped(-1234567, comma));     // "-1,234,567"
//   fmt::format("{:+12}", grouped_int::Grouped(1234567, comma));  // "  +1,234,567"
#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "grouped_int/grouped.h"

template <grouped_int::GroupedInteger Int>
struct fmt::formatter<grouped_int::GroupedValue<Int>> {
  template <typename ParseContext>
  constexpr auto parse(ParseContext& context) -> decltype(context.begin()) {
    return grouped_int::detail::ParseFormatOptions<fmt::format_error>(context, options_,
                                                                      std::is_signed_v<Int>);
  }

  template <typename FormatContext>
  auto format(const grouped_int::GroupedValue<Int>& grouped, FormatContext& context) const
      -> decltype(context.out()) {
    grouped_int::GroupedChars<Int> chars;
    const std::string_view text = grouped_int::WriteGrouped(grouped, chars, options_.plus);
    const size_t width = options_.width_from_argument() ? WidthFromArgument(context)
                                                        : static_cast<size_t>(options_.width);
    if (width == 0) return WriteText(text, context);
    return grouped_int::detail::WritePadded(
        text, width, options_.align, {options_.fill.data(), options_.fill_size}, context.out());
  }

 private:
  // The text as it is. Where the output is fmt's own growing buffer (every
  // format, format_to and print), copied straight into it, exactly its length:
  // fmt's buffer append is a call, of about 50 instructions for 20 bytes.
  // Elsewhere, and where the buffer cannot take it all (format_to_n's end),
  // through a string formatter without options, which folds into fmt's copy.
  // (The buffer call cannot write into the output itself: its fast path writes
  // past the text, and the output may be the caller's array.)
  template <typename FormatContext>
  static auto WriteText(std::string_view text, FormatContext& context) -> decltype(context.out()) {
    auto out = context.out();
    // fmt's own (undocumented) way to the buffer behind its appender: this
    // function up to fmt 10, a friend of the appender, found by its argument,
    // from fmt 11 on. Where neither takes `out`, the copy below.
    using fmt::detail::get_container;
    if constexpr (requires { get_container(out).try_resize(text.size()); }) {
      auto& buffer = get_container(out);
      const size_t size = buffer.size();
      buffer.try_reserve(size + text.size());
      if (buffer.capacity() - size >= text.size()) [[likely]] {
        std::memcpy(buffer.data() + size, text.data(), text.size());
        buffer.try_resize(size + text.size());
        return out;
      }
    }
    return fmt::formatter<fmt::string_view>().format({text.data(), text.size()}, context);
  }

  template <typename FormatContext>
  size_t WidthFromArgument(FormatContext& context) const {
    const auto argument =
        options_.width_name.empty()
            ? context.arg(options_.width_argument)
            : context.arg(fmt::string_view(options_.width_name.data(), options_.width_name.size()));
    if (!argument) throw fmt::format_error("the width's argument is missing");
    const grouped_int::detail::WidthArgument<fmt::format_error> width{};
#if FMT_VERSION >= 110000  // where visit_format_arg is deprecated
    return static_cast<size_t>(argument.visit(width));
#else
    return static_cast<size_t>(fmt::visit_format_arg(width, argument));
#endif
  }

  grouped_int::detail::FormatOptions options_;
};
