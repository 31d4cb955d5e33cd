// Locales made with localedef for the tests and the comparison: en_US with its
// LC_NUMERIC separators overridden. Built once into a folder of the build tree
// (kept between runs) and selected with LOCPATH and LC_ALL.
#pragma once

#include <string>
#include <vector>

// The folder that holds these locales, generated on first use:
//   comma.UTF-8            thousands ","        decimal "."
//   nbsp.UTF-8             thousands U+00A0     decimal "."
//   nbsp.ISO-8859-1        thousands U+00A0     decimal "."   (charset ISO-8859-1)
//   decimal_comma.UTF-8    thousands "."        decimal ","
//   no_separator.UTF-8     thousands ""         decimal "."
//   wide_separator.UTF-8   thousands U+10100 (two UTF-16 units)  decimal "."
//   no_decimal.UTF-8       thousands ","        decimal ""
//   numeric_only.UTF-8     nbsp.UTF-8's LC_NUMERIC, and no other category
// and, with glibc's own LC_NUMERIC of that name, each of GlibcNumericLocales().
const std::string& GeneratedLocaleDir();

// The names ("en_IN.UTF-8") of the locales above that hold a glibc locale's
// LC_NUMERIC: every one whose grouping is not threes, and some that group in
// threes or not at all.
std::vector<std::string> GlibcNumericLocales();
