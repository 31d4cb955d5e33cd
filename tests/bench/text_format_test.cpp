/*
 * Checks the small formatter behind the report lines: %s, %d, %f and %% filled from a list of
 * typed arguments, and std::invalid_argument when list and format disagree. The decimal separator
 * comes from the global FormatSettings.
 */
#include "bench/text_format.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "grouped_int/format_settings.h"

namespace {

using namespace grouped_int;

class TextFormatTest : public ::testing::Test {
 protected:
  // The tests change the global settings, so each one puts them back for whatever runs next.
  void SetUp() override { saved_ = FormatSettings; }
  void TearDown() override { FormatSettings = saved_; }

 private:
  TFormatSettings saved_{};
};

TEST_F(TextFormatTest, FormatsReportLines) {
  FormatSettings.DecimalSeparator = u'.';
  EXPECT_EQ(FormatText(u"%s, %d", {std::u16string_view(u"-1,234"), int32_t{6}}), u"-1,234, 6");
  EXPECT_EQ(FormatText(u"Autor: Berovin,  kompilator:%f", {23.0}),
            u"Autor: Berovin,  kompilator:23.00");
  EXPECT_EQ(FormatText(u"[%d] [%d] 100%%", {uint32_t{4294967295u}, int32_t{-7}}),
            u"[4294967295] [-7] 100%");
  // 1234567.125 is an exact tie in binary and goes to the even digit, .12; the double nearest
  // -0.005 lies just beyond the tie, so it gives -0.01.
  EXPECT_EQ(FormatText(u"%f %f", {1234567.125, -0.005}), u"1234567.12 -0.01");
}

TEST_F(TextFormatTest, FixedNotationUsesTheDecimalSeparator) {
  FormatSettings.DecimalSeparator = u',';
  EXPECT_EQ(FormatText(u"%f", {23.0}), u"23,00");
  FormatSettings.DecimalSeparator = 0;  // the locale has none: left out
  EXPECT_EQ(FormatText(u"%f", {23.0}), u"2300");
}

TEST_F(TextFormatTest, RejectsMismatchedArguments) {
  EXPECT_THROW(FormatText(u"%d", {}), std::invalid_argument);
  EXPECT_THROW(FormatText(u"%d", {23.0}), std::invalid_argument);
  EXPECT_THROW(FormatText(u"x", {int32_t{1}}), std::invalid_argument);
  EXPECT_THROW(FormatText(u"%q", {int32_t{1}}), std::invalid_argument);
}

}  // namespace
