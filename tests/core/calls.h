// Each call of grouped_text.h compiled once for each type and encoding: inlined
// where it is used, as the calls are, the many uses in the tests would take
// long to build.
#pragma once

#include "grouped_int/grouped_text.h"

template <typename Int, typename Text, typename Separator>
GROUPED_INT_NOINLINE void Convert(Int value, Text& text, const Separator& separator) {
  grouped_int::IntToGrouped(value, text, separator);
}
template <typename Int, typename Text, typename Separator>
GROUPED_INT_NOINLINE void Convert(Int value, Text& text, const Separator& separator,
                                  const grouped_int::Grouping& grouping) {
  grouped_int::IntToGrouped(value, text, separator, grouping);
}
template <typename Int, typename Char, typename Separator>
GROUPED_INT_NOINLINE auto Convert(Int value, Char* first, Char* last, const Separator& separator) {
  return grouped_int::IntToGrouped(value, first, last, separator);
}
template <typename Int, typename Char, typename Separator>
GROUPED_INT_NOINLINE auto Convert(Int value, Char* first, Char* last, const Separator& separator,
                                  const grouped_int::Grouping& grouping) {
  return grouped_int::IntToGrouped(value, first, last, separator, grouping);
}
