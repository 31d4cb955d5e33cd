// The digit grouping of a locale for the calls of grouped_text.h: its thousands
// separator in UTF-8 and its Grouping, read from the user's locale, a named
// locale or a std::locale.
//
//   const grouped_int::LocaleGrouping user = grouped_int::ReadLocaleGrouping();
//   std::string text;
//   grouped_int::IntToGrouped(1234567, text, user.separator, user.grouping);
//   // "12,34,567" under en_IN, "1.234.567" under de_DE, "1234567" under pt_PT
//
// Reading a locale takes the platform's locale data each time: read once and
// keep the value, which is plain data.
#pragma once

#include <locale>
#include <string>
#include <string_view>

#include "grouped_int/config.h"
#include "grouped_int/grouped_text.h"
#include "grouped_int/grouping.h"

namespace grouped_int {

struct LocaleGrouping {
  Utf8Separator separator{","};
  Grouping grouping;

  // The separator as one UTF-16 code unit, for the UTF-16 calls. Throws
  // std::range_error when it takes two (a code point above U+FFFF).
  GROUPED_INT_API char16_t utf16_separator() const;

  friend bool operator==(const LocaleGrouping& a, const LocaleGrouping& b) {
    return a.separator.view() == b.separator.view() && a.grouping == b.grouping;
  }
};

// The user's locale: on POSIX systems the LC_NUMERIC locale the environment
// selects (LC_ALL, LC_NUMERIC, LANG), its separator decoded from that locale's
// charset; on Windows the user's default locale with the user's own
// customisations. When the environment names a locale that is not installed,
// the C locale's: no separator, no grouping, as printf then has. Throws
// std::runtime_error when the separator is longer than a Utf8Separator takes
// (4 bytes) or cannot be decoded.
GROUPED_INT_API LocaleGrouping ReadLocaleGrouping();

// A locale by name: "en_IN.UTF-8" on POSIX systems, "hi-IN" on Windows. Throws
// std::runtime_error, naming it, when there is no such locale, and as above.
GROUPED_INT_API LocaleGrouping ReadLocaleGrouping(std::string_view name);

// The grouping of a std::locale's numpunct facet: the separator from
// std::numpunct<wchar_t>, so that one of several bytes (U+202F in fr_FR.UTF-8)
// survives, which std::numpunct<char> cuts to its first byte. Throws
// std::runtime_error when the separator is not a code point that UTF-8 encodes.
GROUPED_INT_API LocaleGrouping LocaleGroupingOf(const std::locale& locale);

// End of public API.

namespace detail {

// A grouping as C's localeconv() and nl_langinfo(GROUPING) give it, where a 0
// after the first size repeats the size before it, in the std::numpunct
// encoding that Grouping takes, where the last size repeats.
GROUPED_INT_API std::string GroupingFromC(std::string_view c_grouping);

// A grouping as Windows' LOCALE_SGROUPING gives it ("3;2;0", "3", "0"), where
// a trailing 0 repeats the size before it, in the std::numpunct encoding.
GROUPED_INT_API std::string GroupingFromWindows(std::string_view setting);

// `code`'s UTF-8 bytes as a separator; throws std::runtime_error naming `where`
// when it is not a code point that UTF-8 encodes.
GROUPED_INT_API Utf8Separator SeparatorOfCodePoint(char32_t code, std::string_view where);

}  // namespace detail

}  // namespace grouped_int
