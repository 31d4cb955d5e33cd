// Streams write a Grouped value as they write an integer: the width (counted in
// columns, not bytes) and the fill apply, right-aligned unless std::left, with
// std::internal padding after the sign, std::showpos for signed types; the
// width is then reset to 0. The text is always decimal: the base flags do not
// apply.
//
//   const grouped_int::Utf8Separator comma(",");
//   std::cout << std::setw(12) << grouped_int::Grouped(-1234567, comma);  // "  -1,234,567"
#pragma once

#include <cstddef>
#include <ios>
#include <iterator>
#include <ostream>
#include <string_view>
#include <type_traits>

#include "grouped_int/grouped.h"

namespace grouped_int {

template <GroupedInteger Int>
std::ostream& operator<<(std::ostream& out, const GroupedValue<Int>& grouped) {
  const std::ostream::sentry ready(out);
  if (!ready) return out;
  bool written = false;
  try {
    // As for an integer: a plus for signed types only (unsigned ones are printed with %u).
    const bool plus = std::is_signed_v<Int> && (out.flags() & std::ios_base::showpos) != 0;
    GroupedChars<Int> chars;
    const std::string_view text = WriteGrouped(grouped, chars, plus ? '+' : '\0');
    const std::streamsize width = out.width();
    if (width <= 0) {
      const auto size = static_cast<std::streamsize>(text.size());
      written = out.rdbuf()->sputn(text.data(), size) == size;
    } else {
      const std::ios_base::fmtflags adjust = out.flags() & std::ios_base::adjustfield;
      const detail::Align align = adjust == std::ios_base::left       ? detail::Align::kLeft
                                  : adjust == std::ios_base::internal ? detail::Align::kAfterSign
                                                                      : detail::Align::kRight;
      const char fill = out.fill();
      written = !detail::WritePadded(text, static_cast<size_t>(width), align, {&fill, 1},
                                     std::ostreambuf_iterator<char>(out))
                     .failed();
    }
    out.width(0);
  } catch (...) {
    // As the stream's own inserters do: badbit, and the exception passed on if
    // the stream throws on badbit.
    const bool pass_on = (out.exceptions() & std::ios_base::badbit) != 0;
    try {
      out.setstate(std::ios_base::badbit);
    } catch (const std::ios_base::failure&) {
    }
    if (pass_on) throw;
    return out;
  }
  if (!written) out.setstate(std::ios_base::badbit);
  return out;
}

}  // namespace grouped_int
