// The encodings of a grouping that C and Windows give, in numpunct's.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>

#include "grouped_int/locale_grouping.h"

namespace {

using namespace grouped_int::detail;
using namespace std::string_literals;
using namespace std::string_view_literals;

// The size that ends a grouping: 127 where char is signed, 255 where not.
constexpr char kEnd = CHAR_MAX;

TEST(GroupingEncodingTest, CsZeroRepeatsTheSizeBeforeIt) {
  const struct {
    std::string c;
    std::string numpunct;
  } cases[] = {
      {"\3\3", "\3\3"},
      {"\3\0"s, "\3"},
      {"\3\2", "\3\2"},
      {"\0\0"s, ""},
      {"", ""},
      {{kEnd}, {kEnd}},
      {"\xff", "\xff"},  // CHAR_MAX or negative, as char is unsigned or not: an end either way
      {"\2\2\2\3", "\2\2\2\3"},
      {{'\3', kEnd, '\2'}, {'\3', kEnd}},
  };
  for (const auto& c : cases) EXPECT_EQ(GroupingFromC(c.c), c.numpunct);
}

TEST(GroupingEncodingTest, WindowsTrailingZeroRepeatsTheSizeBeforeIt) {
  const struct {
    std::string_view windows;
    std::string numpunct;
  } cases[] = {
      {"3;0", "\3"},
      {"3;2;0", "\3\2"},
      {"3", {'\3', kEnd}},
      {"3;2", {'\3', '\2', kEnd}},
      {"0", ""},
      {"0;0", ""},
      {"", ""},
      {"4;0", "\4"},
      {"12;0", "\x0c"},
      {"3;x", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GroupingFromWindows(c.windows), c.numpunct) << c.windows;
}

TEST(LocaleGroupingOfTest, TakesTheClassicLocalesNumpunct) {
  const grouped_int::LocaleGrouping classic = grouped_int::LocaleGroupingOf(std::locale::classic());
  EXPECT_EQ(classic.separator.view(), ",");
  EXPECT_EQ(classic.grouping, grouped_int::Grouping(""));
}

}  // namespace
