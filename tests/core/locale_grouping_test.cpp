// LocaleGrouping as plain data: its UTF-16 separator, its equality, the room its
// texts take and the calls that take it; the encodings of a grouping that C
// and Windows give, in numpunct's.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "grouped_int/columns.h"
#include "grouped_int/locale_grouping.h"
#include "grouped_int/ostream.h"
#include "grouped_int/parse_grouped.h"

namespace {

using namespace grouped_int::detail;
using namespace std::string_literals;
using namespace std::string_view_literals;

// The size that ends a grouping: 127 where char is signed, 255 where not.
constexpr char kEnd = CHAR_MAX;

// Both encodings list group sizes from the right. In C's, a 0 after a size means "repeat it",
// which numpunct says by simply ending the string, so "\3\0" becomes "\3"; a 0 with no size before
// it leaves no grouping. An end size stays, and whatever follows it is dropped.
TEST(GroupingEncodingTest, CsZeroRepeatsTheSizeBeforeIt) {
  const struct {
    // A std::string with the s suffix on its literals keeps an embedded 0; built from a plain
    // "\3\0" it would stop there and repeat the "\3" case.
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

// Windows has the opposite default: without a trailing 0 the last size does not repeat, so "3"
// needs kEnd appended while "3;0" is just "\3". Sizes are decimal numbers, not single digits
// ("12;0" gives 0x0c), and a setting that does not parse, such as "3;x", gives no grouping at all.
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
  // The separator is kept although the empty grouping means it is not written.
  EXPECT_EQ(classic.separator.view(), ",");
  EXPECT_EQ(classic.grouping, grouped_int::Grouping(""));
}

using grouped_int::Grouping;
using grouped_int::LocaleGrouping;
using grouped_int::Utf8Separator;

// The limit is one UTF-16 unit, not one byte: U+202F takes three bytes in UTF-8 and still passes.
// An empty separator gives 0 rather than an error.
TEST(LocaleGroupingValueTest, GivesOneUtf16UnitOrSaysWhyNot) {
  const struct {
    std::string_view utf8;
    char16_t unit;
  } units[] = {{"", 0}, {",", u','}, {"\u00A0", 0xA0}, {"\u202F", 0x202F}, {"\u2019", 0x2019}};
  for (const auto& c : units) {
    // The inner parentheses keep the comma between the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(int{(LocaleGrouping{Utf8Separator(c.utf8), Grouping()}.utf16_separator())},
              int{c.unit})
        << c.utf8;
  }
  const struct {
    std::string_view utf8;
    const char* why;
  } refused[] = {
      {", ", "\", \" is more than one code point"},
      {". ", "\". \" is more than one code point"},
      {"''", "\"''\" is more than one code point"},
      {"abc", "\"abc\" is more than one code point"},
      {"abcd", "\"abcd\" is more than one code point"},
      {"\u00A0,", "\"\\xC2\\xA0,\" is more than one code point"},
      {"\U0001F600", "\"\\xF0\\x9F\\x98\\x80\" is above U+FFFF"},
  };
  for (const auto& c : refused) {
    try {
      LocaleGrouping{Utf8Separator(c.utf8), Grouping()}.utf16_separator();
      ADD_FAILURE() << c.utf8;
    } catch (const std::range_error& error) {
      // EXPECT_THROW would check only the type; the search also checks that the message quotes the
      // separator, with non-ASCII bytes as hex escapes, and gives the right reason.
      EXPECT_NE(std::string_view(error.what()).find(c.why), std::string_view::npos) << error.what();
    }
  }
}

TEST(LocaleGroupingValueTest, IsEqualWhereItWritesTheSameText) {
  // The C locale as numpunct gives it and as nl_langinfo does: no grouping.
  EXPECT_EQ((LocaleGrouping{Utf8Separator(","), Grouping("")}),
            (LocaleGrouping{Utf8Separator(""), Grouping("")}));
  // With a minimum of 18 digits before the first separator, threes need 18 + 3 = 21 digits, and a
  // 64-bit value has at most 20, so no separator is ever written.
  EXPECT_EQ((LocaleGrouping{Utf8Separator("."), Grouping("\3", 18)}),
            (LocaleGrouping{Utf8Separator(","), Grouping("")}));
  EXPECT_NE((LocaleGrouping{Utf8Separator(","), Grouping()}),
            (LocaleGrouping{Utf8Separator(""), Grouping()}));
  EXPECT_NE((LocaleGrouping{Utf8Separator(","), Grouping("\3\2")}), LocaleGrouping{});
}

TEST(LocaleGroupingValueTest, SizesABufferForEveryValueOfTheLocale) {
  const LocaleGrouping swiss{Utf8Separator("\u2019"), Grouping()};  // 3 bytes
  const LocaleGrouping indian{Utf8Separator(","), Grouping("\3\2")};
  static_assert(grouped_int::MaxGroupedLength<int64_t>(LocaleGrouping{}) == 26);
  // 20 is the sign and 19 digits; threes put 6 separators among 19 digits, at 3 bytes each in
  // UTF-8 but one unit each in UTF-16.
  EXPECT_EQ(grouped_int::MaxGroupedLength<int64_t>(swiss), 20u + 6 * 3);
  EXPECT_EQ((grouped_int::MaxGroupedLength<int64_t, char16_t>(swiss)), 26u);
  // After the last three digits, 16 remain in 8 pairs, so 8 separators: 20 + 8.
  EXPECT_EQ(grouped_int::MaxGroupedLength<int64_t>(indian), 28u);
  // The worst case of any locale: groups of one digit, so 18 separators among 19 digits, each of
  // up to 4 bytes. Unsigned values have no sign but a 20th digit, hence 19 separators.
  static_assert(grouped_int::kMaxLocaleGroupedLength<int64_t> == 20 + 18 * 4);
  static_assert(grouped_int::kMaxLocaleGroupedLength<uint64_t> == 20 + 19 * 4);
  for (const LocaleGrouping& locale : {swiss, indian}) {
    std::string room(grouped_int::MaxGroupedLength<int64_t>(locale), '\0');
    // The minimum has both the sign and all 19 digits, so it must fill the room exactly: a bound
    // one too small would fail, one too large would leave end short.
    const auto [end, error] = grouped_int::IntToGrouped(
        std::numeric_limits<int64_t>::min(), room.data(), room.data() + room.size(), locale);
    EXPECT_EQ(error, std::errc{});
    EXPECT_EQ(end, room.data() + room.size());
  }
}

TEST(LocaleGroupingValueTest, EveryCallTakesItAsOneArgument) {
  const LocaleGrouping indian{Utf8Separator("\u00A0"), Grouping("\3\2")};
  std::string text;
  grouped_int::IntToGrouped(-1234567, text, indian);
  EXPECT_EQ(text, "-12\u00A034\u00A0567");
  std::u16string text16;
  grouped_int::IntToGrouped(-1234567, text16, indian);
  EXPECT_EQ(text16, u"-12\u00A034\u00A0567");
  char buffer[grouped_int::kMaxLocaleGroupedLength<int>];
  const auto result =
      grouped_int::IntToGrouped(1234567, std::begin(buffer), std::end(buffer), indian);
  // The buffer starts uninitialised, so the text's end comes from ptr.
  EXPECT_EQ(std::string_view(buffer, result.ptr), "12\u00A034\u00A0567");
  char16_t buffer16[grouped_int::kMaxLocaleGroupedLength<int>];
  const auto result16 =
      grouped_int::IntToGrouped(1234567, std::begin(buffer16), std::end(buffer16), indian);
  EXPECT_EQ(std::u16string_view(buffer16, result16.ptr), u"12\u00A034\u00A0567");
  std::ostringstream stream;
  stream << grouped_int::Grouped(uint64_t{1234567}, indian);
  EXPECT_EQ(stream.str(), "12\u00A034\u00A0567");
  // No UTF-16 unit for a separator of two code points: an error, never a wrong unit.
  const LocaleGrouping two{Utf8Separator(". "), Grouping()};
  EXPECT_THROW(grouped_int::IntToGrouped(1234, text16, two), std::range_error);
  EXPECT_THROW(grouped_int::IntToGrouped(1234, std::begin(buffer16), std::end(buffer16), two),
               std::range_error);
}

// An empty separator with a grouping: the digits alone in UTF-16 as in UTF-8,
// never a unit of code 0 between the groups, and they read back.
TEST(LocaleGroupingValueTest, AnEmptySeparatorWritesTheDigitsAloneInBothEncodings) {
  const LocaleGrouping none{Utf8Separator(""), Grouping("\3\2")};
  std::string text;
  grouped_int::IntToGrouped(-1234567, text, none);
  EXPECT_EQ(text, "-1234567");
  std::u16string text16;
  grouped_int::IntToGrouped(-1234567, text16, none);
  EXPECT_EQ(text16, u"-1234567");
  char16_t buffer16[grouped_int::kMaxLocaleGroupedLength<int>];
  const auto result16 =
      grouped_int::IntToGrouped(1234567, std::begin(buffer16), std::end(buffer16), none);
  EXPECT_EQ(std::u16string_view(buffer16, result16.ptr), u"1234567");
  const std::vector<int> values = {1234567, -1000};
  const grouped_int::ColumnLayout lines = grouped_int::ColumnLayout::Delimited("\n");
  std::u16string column16;
  // The delimiter follows the last value too. Together the two lines take 14 units, which is why
  // the buffer sized for a single int can hold them below.
  grouped_int::IntsToGrouped(values, column16, none, lines);
  EXPECT_EQ(column16, u"1234567\n-1000\n");
  const auto column_result =
      grouped_int::IntsToGrouped(values, std::begin(buffer16), std::end(buffer16), none, lines);
  EXPECT_EQ(std::u16string_view(buffer16, column_result.ptr), column16);

  for (const auto mode : {grouped_int::ParseMode::kStrict, grouped_int::ParseMode::kLenient}) {
    // Reset for each mode, so that the second cannot pass on the first one's result.
    int value = 0;
    EXPECT_EQ(
        grouped_int::ParseGrouped(text16.data(), text16.data() + text16.size(), value, none, mode),
        (grouped_int::FromChars16Result{text16.data() + text16.size(), std::errc{}}));
    EXPECT_EQ(value, -1234567);
    // Built in pieces because in one literal "\0345" would be read as the octal escape \034 and a
    // 5.
    std::u16string nul = u"12";
    nul += u'\0';
    nul += u"345";
    // An empty separator's unit is 0, yet a 0 in the text must not count as a separator: reading
    // stops at offset 2 with 12, even in lenient mode, instead of going on to 12345.
    EXPECT_EQ(grouped_int::ParseGrouped(nul.data(), nul.data() + nul.size(), value, none, mode),
              (grouped_int::FromChars16Result{nul.data() + 2, std::errc{}}));
    EXPECT_EQ(value, 12);
  }
}

}  // namespace
