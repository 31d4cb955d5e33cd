// The independent reference that every conversion is checked against.
#include "support/grouped_reference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace {

TEST(GroupedReferenceTest, GivesTheKnownTexts) {
  EXPECT_EQ(GroupedReference(0, u','), u"0");
  EXPECT_EQ(GroupedReference(-7, u','), u"-7");
  EXPECT_EQ(GroupedReference(999, u','), u"999");
  EXPECT_EQ(GroupedReference(-1000, u','), u"-1,000");
  EXPECT_EQ(GroupedReference(123456, u','), u"123,456");
  EXPECT_EQ(GroupedReference(std::numeric_limits<int32_t>::min(), u','), u"-2,147,483,648");
  EXPECT_EQ(GroupedReference(std::numeric_limits<int32_t>::max(), 0xA0),
            u"2\u00A0147\u00A0483\u00A0647");
  // A zero separator is still inserted as a unit, giving five units; the expected text is a braced
  // list because a plain literal would end at the embedded zero.
  EXPECT_EQ(GroupedReference(1234, 0), (std::u16string{u'1', 0, u'2', u'3', u'4'}));
  // The magnitude, 9223372036854775808, is one more than int64_t can hold, so negating the value
  // in its own type would overflow.
  EXPECT_EQ(GroupedReference(std::numeric_limits<int64_t>::min(), u','),
            u"-9,223,372,036,854,775,808");
  EXPECT_EQ(GroupedReference(std::numeric_limits<uint64_t>::max(), u','),
            u"18,446,744,073,709,551,615");
  EXPECT_EQ(GroupedUtf8Reference(-1234567, "\u202F"), "-1\u202F234\u202F567");
  EXPECT_EQ(GroupedUtf8Reference(uint64_t{1000}, ""), "1000");
}

TEST(GroupedReferenceTest, TellsWellFormedUtf8) {
  for (const std::string_view bytes :
       {"", ",", "\u00A0", "\u202F", "\U0001F600", "\U0010FFFF", "\xEF\xBF\xBF", "a\u00A0"}) {
    EXPECT_TRUE(IsWellFormedUtf8(bytes)) << testing::PrintToString(std::string(bytes));
  }
  // In order: a lone continuation byte, overlong forms of U+007F and U+07FF, surrogate U+D800,
  // overlong U+FFFF, U+110000 just past the last code point, a lead byte beyond the range, two
  // truncated sequences, a lead followed by ASCII, and a byte UTF-8 never uses.
  for (const std::string_view bytes :
       {"\x80", "\xC1\xBF", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80", "\xC2", "\xE2\x80", "\xC2\x41", "\xFF"}) {
    EXPECT_FALSE(IsWellFormedUtf8(bytes)) << testing::PrintToString(std::string(bytes));
  }
}

}  // namespace
