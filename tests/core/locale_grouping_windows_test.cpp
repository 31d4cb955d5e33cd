// The grouping of Windows locales, named and the user's with the user's own
// customisations, against GetNumberFormatEx.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>

#include "grouped_int/locale_grouping.h"
#include "support/boundary_values.h"

namespace {

using namespace grouped_int;

std::wstring Wide(const std::string& utf8) {
  std::wstring wide(utf8.size(), L'\0');
  const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                        wide.data(), static_cast<int>(wide.size()));
  wide.resize(static_cast<size_t>(units));
  return wide;
}

// What Windows writes for a magnitude with the locale's separator, grouped as
// NUMBERFMT's Grouping says, without decimals. The locale's own format is not
// used: Wine turns LOCALE_SGROUPING into that number by dropping the ';', so
// that "3;0" (threes all along, in Windows' documentation) groups only the
// last three digits there, and "3" (the last three only) groups in threes.
std::wstring NumberFormat(const wchar_t* locale, UINT grouping, uint64_t value) {
  const std::wstring digits = std::to_wstring(value);
  wchar_t separator[8];
  GetLocaleInfoEx(locale, LOCALE_STHOUSAND, separator, 8);
  wchar_t point[] = L".";
  NUMBERFMTW format{0, 1, grouping, point, separator, 1};  // no decimals, "0" for 0
  wchar_t text[128];
  const int length = GetNumberFormatEx(locale, 0, digits.c_str(), &format, text, 128);
  return length == 0 ? L"(failed)" : std::wstring(text, static_cast<size_t>(length - 1));
}

// NUMBERFMT's Grouping for a LOCALE_SGROUPING, as Windows documents both: the
// sizes as digits, a trailing 0 when the last size does not repeat.
struct GroupingSetting {
  const wchar_t* setting;
  UINT number;
};
constexpr GroupingSetting kSettings[] = {
    {L"3;0", 3}, {L"3;2;0", 32}, {L"3", 30}, {L"3;2", 320}, {L"0", 0}, {L"4;0", 4},
};

void ExpectNumberFormat(const wchar_t* locale, UINT grouping_number, const LocaleGrouping& grouping,
                        const std::string& what) {
  for (const uint64_t value : BoundaryValues<uint64_t>(3)) {
    std::string text;
    IntToGrouped(value, text, grouping.separator, grouping.grouping);
    ASSERT_EQ(Wide(text), NumberFormat(locale, grouping_number, value)) << what << ": " << value;
  }
}

UINT NumberOf(const std::wstring& setting) {
  const auto* known =
      std::find_if(std::begin(kSettings), std::end(kSettings),
                   [&](const GroupingSetting& each) { return setting == each.setting; });
  if (known != std::end(kSettings)) return known->number;
  ADD_FAILURE() << "a grouping setting the test does not know";
  return 0;
}

std::wstring UserSetting(LCTYPE type) {
  wchar_t setting[16];
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, setting, 16);
  return std::wstring(setting, static_cast<size_t>(length > 0 ? length - 1 : 0));
}

TEST(LocaleGroupingWindowsTest, NamedLocalesAsGetNumberFormatEx) {
  for (const char* name : {"hi-IN", "en-US", "de-DE", "zh-TW"}) {
    wchar_t setting[16];
    GetLocaleInfoEx(Wide(name).c_str(), LOCALE_SGROUPING, setting, 16);
    ExpectNumberFormat(Wide(name).c_str(), NumberOf(setting), ReadLocaleGrouping(name), name);
  }
  EXPECT_EQ(ReadLocaleGrouping("hi-IN").grouping, Grouping("\3\2"));
  EXPECT_THROW(ReadLocaleGrouping("xx-NO-SUCH"), std::runtime_error);
  // Windows reads a name up to a NUL: such a name names no locale.
  using namespace std::string_literals;
  EXPECT_THROW(ReadLocaleGrouping("fr-FR\0de-DE"s), std::runtime_error);
}

TEST(LocaleGroupingWindowsTest, TheUsersCustomisationsAsGetNumberFormatEx) {
  const std::wstring grouping = UserSetting(LOCALE_SGROUPING);
  const std::wstring separator = UserSetting(LOCALE_STHOUSAND);
  for (const GroupingSetting& customised : kSettings) {
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SGROUPING, customised.setting));
    ExpectNumberFormat(LOCALE_NAME_USER_DEFAULT, customised.number, ReadLocaleGrouping(),
                       "sGrouping " + std::to_string(customised.number));
  }
  // Two U+2009: 6 bytes in UTF-8, more than a Utf8Separator holds.
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, L"\u2009\u2009"));
  try {
    ReadLocaleGrouping();
    ADD_FAILURE() << "a separator of 6 bytes read";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("has 6 bytes"), std::string::npos) << error.what();
  }
  // Two characters: UTF-8 takes them, UTF-16 has no one unit for them.
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, L". "));
  const LocaleGrouping two = ReadLocaleGrouping();
  EXPECT_EQ(two.separator.view(), ". ");
  EXPECT_THROW(two.utf16_separator(), std::range_error);
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, L"\u00A0"));
  EXPECT_EQ(ReadLocaleGrouping().separator.view(), "\u00A0");
  ExpectNumberFormat(LOCALE_NAME_USER_DEFAULT, NumberOf(UserSetting(LOCALE_SGROUPING)),
                     ReadLocaleGrouping(), "sThousand U+00A0");
  SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SGROUPING, grouping.c_str());
  SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator.c_str());
}

}  // namespace
