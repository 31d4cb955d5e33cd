// The encodings of a grouping that C and Windows give, in numpunct's.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "grouped_int/locale_grouping.h"

namespace {

using namespace grouped_int::detail;
using namespace std::string_view_literals;

TEST(GroupingEncodingTest, CsZeroRepeatsTheSizeBeforeIt) {
  const struct {
    std::string_view c;
    std::string_view numpunct;
  } cases[] = {
      {"\3\3"sv, "\3\3"sv},
      {"\3\0"sv, "\3"sv},
      {"\3\2"sv, "\3\2"sv},
      {"\0\0"sv, ""sv},
      {""sv, ""sv},
      {"\x7f"sv, "\x7f"sv},
      {"\xff"sv, "\xff"sv},
      {"\2\2\2\3"sv, "\2\2\2\3"sv},
      {"\3\x7f\2"sv, "\3\x7f"sv},
  };
  for (const auto& c : cases) EXPECT_EQ(GroupingFromC(c.c), c.numpunct);
}

TEST(GroupingEncodingTest, WindowsTrailingZeroRepeatsTheSizeBeforeIt) {
  const struct {
    std::string_view windows;
    std::string_view numpunct;
  } cases[] = {
      {"3;0", "\3"}, {"3;2;0", "\3\2"}, {"3", "\3\x7f"}, {"3;2", "\3\2\x7f"}, {"0", ""},
      {"0;0", ""},   {"", ""},          {"4;0", "\4"},   {"12;0", "\x0c"},    {"3;x", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GroupingFromWindows(c.windows), c.numpunct) << c.windows;
}

TEST(LocaleGroupingOfTest, TakesTheClassicLocalesNumpunct) {
  const grouped_int::LocaleGrouping classic = grouped_int::LocaleGroupingOf(std::locale::classic());
  EXPECT_EQ(classic.separator.view(), ",");
  EXPECT_EQ(classic.grouping, grouped_int::Grouping(""));
}

}  // namespace
