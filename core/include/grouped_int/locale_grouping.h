// The digit grouping of a locale for the calls of grouped_text.h: its thousands
// separator in UTF-8 and its Grouping, read from the user's locale, a named
// locale or a std::locale; the calls and Grouped with a LocaleGrouping.
//
//   const grouped_int::LocaleGrouping user = grouped_int::ReadLocaleGrouping();
//   std::string text;
//   grouped_int::IntToGrouped(1234567, text, user);
//   // "12,34,567" under en_IN, "1.234.567" under de_DE, "1234567" under pt_PT
//   char buffer[grouped_int::kMaxLocaleGroupedLength<int64_t>];  // any locale's longest
//
// Reading a locale takes the platform's locale data each time: read once and
// keep the value, which is plain data.
#pragma once

#include <cstddef>
#include <locale>
#include <string>
#include <string_view>
#include <type_traits>

#include "grouped_int/config.h"
#include "grouped_int/grouped.h"
#include "grouped_int/grouped_text.h"
#include "grouped_int/grouping.h"

namespace grouped_int {

struct LocaleGrouping {
  Utf8Separator separator{","};
  Grouping grouping;

  // The separator as one UTF-16 code unit, for the UTF-16 calls; code 0 for an
  // empty one. Throws std::range_error when it has none: a separator of more
  // than one code point (", " on Windows) or above U+FFFF (two units).
  GROUPED_INT_API char16_t utf16_separator() const;

  // Whether the two write the same text: the same grouping and the same
  // separator, or no grouping at all, whose separator is never written.
  friend bool operator==(const LocaleGrouping& a, const LocaleGrouping& b) {
    const bool never_grouped = a.grouping.separators(detail::kGroupingDigits) == 0;
    return a.grouping == b.grouping && (never_grouped || a.separator.view() == b.separator.view());
  }
};

// The longest grouped text of Int in `locale`'s grouping and separator, in code
// units of Char (UTF-8 bytes, or UTF-16 units, a separator being one): a buffer
// of this size takes every value in that locale.
template <GroupedInteger Int, typename Char = char>
constexpr size_t MaxGroupedLength(const LocaleGrouping& locale) {
  static_assert(std::is_same_v<Char, char> || std::is_same_v<Char, char16_t>);
  return MaxGroupedLength<Int>(locale.grouping,
                               std::is_same_v<Char, char> ? locale.separator.width() : 1);
}

// The longest grouped text of Int in any locale: in any grouping (a separator
// between every two digits at most) with a separator of 4 bytes. A buffer of
// this size takes every value in every locale: 92 bytes for int64_t.
template <GroupedInteger Int>
inline constexpr size_t kMaxLocaleGroupedLength = MaxGroupedLength<Int>(Grouping("\1"), 4);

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

namespace detail {

inline constexpr Grouping kUngrouped{""};

// The grouping of a locale's UTF-16 text: none where its separator is empty,
// so that, as in UTF-8, nothing stands between the groups (utf16_separator()
// gives code 0 for it, itself a unit).
constexpr const Grouping& Utf16GroupingOf(const LocaleGrouping& locale) {
  return locale.separator.view().empty() ? kUngrouped : locale.grouping;
}

}  // namespace detail

// The calls of grouped_text.h and Grouped with a locale's separator and
// grouping. The UTF-16 ones take locale.utf16_separator() at each call, and
// throw its std::range_error where the separator is not one code unit; an
// empty separator writes the digits alone, as in UTF-8.
template <GroupedInteger Int>
void IntToGrouped(Int value, std::string& text, const LocaleGrouping& locale) {
  IntToGrouped(value, text, locale.separator, locale.grouping);
}
template <GroupedInteger Int>
void IntToGrouped(Int value, std::u16string& text, const LocaleGrouping& locale) {
  IntToGrouped(value, text, locale.utf16_separator(), detail::Utf16GroupingOf(locale));
}

template <GroupedInteger Int>
std::to_chars_result IntToGrouped(Int value, char* first, char* last,
                                  const LocaleGrouping& locale) {
  return IntToGrouped(value, first, last, locale.separator, locale.grouping);
}
template <GroupedInteger Int>
ToChars16Result IntToGrouped(Int value, char16_t* first, char16_t* last,
                             const LocaleGrouping& locale) {
  return IntToGrouped(value, first, last, locale.utf16_separator(),
                      detail::Utf16GroupingOf(locale));
}

template <GroupedInteger Int>
constexpr GroupedValue<Int> Grouped(Int value, const LocaleGrouping& locale) {
  return {value, locale.separator, locale.grouping};
}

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
