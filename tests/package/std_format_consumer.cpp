// Compiled by consumer_test.cmake with the flags pkg-config gives: a Grouped
// value formatted by std::format where the standard library has <format>; where
// it has not, <grouped_int/std_format.h> must stop the build and say why.
#include <grouped_int/std_format.h>

#include <string>

std::string GroupedText() {
  return std::format("{:>12}", grouped_int::Grouped(-1234567, grouped_int::Utf8Separator(",")));
}
