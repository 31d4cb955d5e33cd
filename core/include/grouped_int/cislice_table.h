// The benchmark program's conversion: a signed 32-bit integer into UTF-16 text
// grouped in threes by the process-wide FormatSettings.ThousandSeparator, with
// the digits copied out of CisliceTable, a table of ready-made four-digit
// groups that FillCisliceTable() fills. 1234567 becomes u"1,234,567".
//
//   grouped_int::FillCisliceTable();            // once, before the first conversion
//   std::u16string text;                        // reused: no allocation when the length holds
//   grouped_int::IntToGrouped(-1234567, text);  // u"-1,234,567" under a "," locale
//
// For any other integer type, UTF-8 text or a separator of the caller's, with no
// table and no process-wide state, see grouped_text.h.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "grouped_int/config.h"
#include "grouped_int/format_settings.h"

namespace grouped_int {

// The four decimal digits of a number 0 to 9999 as UTF-16 digit codes,
// thousands digit first: 7 is {'0','0','0','7'}.
struct alignas(8) Cislice {
  char16_t digit[4];
};

inline constexpr int kCisliceCount = 10000;
// The former name, kept for code written against it.
// NOLINTNEXTLINE(readability-identifier-naming)
[[deprecated("use kCisliceCount")]] inline constexpr int CisliceCount = kCisliceCount;

// Entry i holds the digits of i. Filled once before the first conversion and
// read-only afterwards; empty before the fill and after the release.
extern GROUPED_INT_API std::vector<Cislice> CisliceTable;

GROUPED_INT_API void FillCisliceTable();
GROUPED_INT_API void ReleaseCisliceTable();

// Replaces `text` with the decimal digits of `value` grouped in threes by
// FormatSettings.ThousandSeparator, with a leading '-' for negative values.
// Needs a filled CisliceTable: call FillCisliceTable() first. Covers the whole
// int32_t range.
inline void IntToGrouped(int32_t value, std::u16string& text);

namespace detail {
template <typename>
inline constexpr bool kNotInt32 = false;
}  // namespace detail

// Any other type would be converted to int32_t without a word, and a 64-bit
// size or an unsigned count above 2^31 would come out as another number: every
// type but int32_t stops the compilation here.
template <typename Int>
requires(!std::is_same_v<Int, int32_t>) void IntToGrouped(Int /*value*/, std::u16string& /*text*/) {
  static_assert(detail::kNotInt32<Int>,
                "grouped_int::IntToGrouped(value, text) converts int32_t only, with the "
                "process-wide separator; for any other integer type pass the separator: "
                "IntToGrouped(value, text, u',') (see <grouped_int/grouped_text.h>)");
}

// End of public API.

}  // namespace grouped_int

#include "grouped_int/detail/cislice_stores.h"

namespace grouped_int {

// Defined here and always inlined, so that a loop of conversions compiles into
// one piece: when the text already has the result's length (the usual case when
// converting many numbers into one text), a conversion is a few dozen
// instructions with no call and no stack frame.
GROUPED_INT_INLINE void IntToGrouped(int32_t value, std::u16string& text) {
#ifndef NDEBUG
  // Without the table every digit would be read through a null pointer. A
  // build with assertions says so; an optimised one spends nothing on it.
  if (CisliceTable.empty()) detail::TableNotFilled();
#endif
  if (value < 0) {
    detail::PutGrouped<1>(value, text);
  } else {
    detail::PutGrouped<0>(value, text);
  }
}

}  // namespace grouped_int
