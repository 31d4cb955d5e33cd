// printf-style formatting of report lines into UTF-16 text.
//   %s  a text, unchanged and whole
//   %d  an integer in plain decimal, without leading zeros or spaces
//   %f  fixed notation with two decimals, no thousands separator, and the
//       DecimalSeparator of the default format settings (left out when its code is 0)
//   %%  a percent sign
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

struct FormatArg {
  FormatArg(std::u16string_view text) : value(text) {}
  FormatArg(const std::u16string& text) : value(std::u16string_view(text)) {}
  FormatArg(int32_t number) : value(int64_t{number}) {}
  FormatArg(uint32_t number) : value(int64_t{number}) {}
  FormatArg(double number) : value(number) {}

  std::variant<std::u16string_view, int64_t, double> value;
};

// Throws std::invalid_argument when a placeholder does not match its argument
// or the counts differ.
std::u16string FormatText(std::u16string_view pattern, std::initializer_list<FormatArg> args);
