// A program that uses only the any-integer calls never reads the locale: not
// while it starts, whether the library is static or shared, and not later.
#include <gtest/gtest.h>

#include <string>

#include "grouped_int/grouped_int.h"

// The process-wide settings, named here without their header, which would
// read the locale into them.
namespace grouped_int {
struct TFormatSettings {
  char16_t ThousandSeparator;
  char16_t DecimalSeparator;
};
extern GROUPED_INT_API TFormatSettings FormatSettings;
}  // namespace grouped_int

namespace {

// ctest runs this under the C locale, whose thousands separator is code 0.
TEST(StatelessProgramTest, LeavesTheLocaleUnread) {
  std::string text;
  grouped_int::IntToGrouped(1234567, text, grouped_int::Utf8Separator("."));
  EXPECT_EQ(text, "1.234.567");
  EXPECT_EQ(int{grouped_int::FormatSettings.ThousandSeparator}, int{u','});
  EXPECT_EQ(int{grouped_int::FormatSettings.DecimalSeparator}, int{u'.'});
}

}  // namespace
