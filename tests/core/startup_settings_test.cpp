// A program that reads and sets the format settings while it starts, linked as
// programs usually are: its own objects before the library.
#include <gtest/gtest.h>

#include <string>

#include "grouped_int/cislice_table.h"

namespace {

using namespace grouped_int;

// Ordinary globals, defined after the header: they are initialized after the
// user's locale has been read, whatever the link order and whether the library
// is static or shared.
const TFormatSettings kSettingsSeenByAnInitializer = FormatSettings;
const bool kSeparatorChosenByAnInitializer = [] {
  FormatSettings.ThousandSeparator = u'_';
  return true;
}();

TFormatSettings settings_seen_before_the_initializers{};

// Code that runs before every ordinary initializer: it sees the fallback, and
// what it sets is replaced when the locale is read.
[[gnu::constructor(101)]] void SetTheDecimalSeparatorFirstOfAll() {
  settings_seen_before_the_initializers = FormatSettings;
  FormatSettings.DecimalSeparator = u'#';
}

// ctest runs this under a locale whose separators differ from "," and "."
// (which FormatSettings holds before the locale is read) and from "_" and "#".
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

TEST(StartupSettingsTest, WhatIsSetBeforeTheLocaleIsReadIsReplaced) {
  EXPECT_EQ(int{settings_seen_before_the_initializers.ThousandSeparator},
            int{kFallbackThousandSeparator});
  EXPECT_EQ(int{settings_seen_before_the_initializers.DecimalSeparator},
            int{kFallbackDecimalSeparator});
  EXPECT_EQ(int{FormatSettings.DecimalSeparator}, int{ReadUserFormatSettings().DecimalSeparator});
}

}  // namespace
