#include "locale_windows.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

using grouped_int::detail::ReadLocaleSeparator;

TEST(ReadLocaleSeparatorTest, NamedLocaleOrFallback) {
  const struct {
    const wchar_t* locale;
    unsigned long type;
    char16_t expected;
  } cases[] = {
      {L"de-DE", LOCALE_STHOUSAND, u'.'},
      {L"de-DE", LOCALE_SDECIMAL, u','},
      {L"en-US", LOCALE_STHOUSAND, u','},
      {L"en-US", LOCALE_SGROUPING, u'#'},       // "3;0": longer than one unit
      {L"en-US", LOCALE_SNATIVEDIGITS, u'#'},   // "0123456789": too long even to read
      {L"xx-NO-SUCH", LOCALE_STHOUSAND, u'#'},  // no such locale: the read fails
  };
  for (const auto& c : cases) {
    EXPECT_EQ(int{ReadLocaleSeparator(c.locale, c.type, u'#')}, int{c.expected});
  }
}

}  // namespace
