// A program that reads and sets the format settings in its globals' initializers,
// linked as programs usually are: its own objects before the static library.
#include <gtest/gtest.h>

#include <string>

#include "grouped_int/cislice_table.h"

namespace {

using namespace grouped_int;

// Ordinary globals: they are initialized after the library has read the
// user's locale, whatever the link order.
const TFormatSettings kSettingsSeenByAnInitializer = FormatSettings;
const bool kSeparatorChosenByAnInitializer = [] {
  FormatSettings.ThousandSeparator = u'_';
  return true;
}();

// ctest runs this under a locale whose separators differ from "," and "."
// (which FormatSettings holds before the locale is read) and from "_".
TEST(StartupSettingsTest, InitializersSeeTheLocaleAndKeepTheirChoice) {
  const TFormatSettings user = ReadUserFormatSettings();
  ASSERT_NE(int{user.ThousandSeparator}, int{kFallbackThousandSeparator}) << "locale under test";
  EXPECT_EQ(int{kSettingsSeenByAnInitializer.ThousandSeparator}, int{user.ThousandSeparator});
  EXPECT_EQ(int{kSettingsSeenByAnInitializer.DecimalSeparator}, int{user.DecimalSeparator});

  ASSERT_TRUE(kSeparatorChosenByAnInitializer);
  EXPECT_EQ(int{FormatSettings.ThousandSeparator}, int{u'_'});
  FillCisliceTable();
  std::u16string text;
  IntToGrouped(-1234567, text);
  EXPECT_EQ(text, u"-1_234_567");
  ReleaseCisliceTable();
}

}  // namespace
