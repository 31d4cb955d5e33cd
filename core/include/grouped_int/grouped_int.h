// grouped_int: integers into decimal text with their digits grouped, 1234567 as
// "1,234,567". This header holds the library's API for any integer up to 64
// bits, UTF-8 or UTF-16, with a separator and a grouping of the caller's
// (grouped_text.h, grouping.h), and the value that the formatting adapters take
// (grouped.h). Nothing in it reads the locale or keeps state.
//
// Included on their own:
//   <grouped_int/locale_grouping.h>
//       the separator and grouping of the user's locale, a named locale or a
//       std::locale, for the calls above;
//   <grouped_int/columns.h>
//       whole columns of integers in one call, and the widths a table needs;
//   <grouped_int/parse_grouped.h>
//       grouped text read back into integers, as std::from_chars reads digits;
//   <grouped_int/fmt.h>, <grouped_int/ostream.h>, <grouped_int/std_format.h>
//       Grouped(value, separator) for fmt, streams and std::format;
//   <grouped_int/cislice_table.h>
//       the benchmark program's int32_t to UTF-16 conversion, with its table of
//       four-digit groups and the process-wide separator read from the user's
//       locale at start-up (format_settings.h).
#pragma once

#include "grouped_int/config.h"
#include "grouped_int/grouped.h"
#include "grouped_int/grouped_text.h"
#include "grouped_int/grouping.h"
