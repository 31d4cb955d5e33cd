/*
 * Checks the two-argument int32_t conversion, which takes its separator from the global
 * FormatSettings, and two pieces beside it: the table of four-digit texts and a division by 10000.
 * The fixture sets the separator and fills the table before each of its tests, so tests that
 * convert must use it. Expected texts are written out for chosen values, and come from
 * GroupedReference around the digit-count boundaries.
 */
#include "grouped_int/cislice_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "support/boundary_values.h"
#include "support/grouped_reference.h"

namespace {

using namespace grouped_int;

std::u16string Grouped(int32_t value) {
  std::u16string text;
  IntToGrouped(value, text);
  return text;
}

class GroupedIntTest : public ::testing::Test {
 protected:
  // Settings and table are global and outlive a test. The settings are saved before they are
  // changed, so that TearDown can put them back, and the table is filled each time because one
  // test empties it.
  void SetUp() override {
    saved_ = FormatSettings;
    FormatSettings.ThousandSeparator = u',';
    FillCisliceTable();
  }
  void TearDown() override { FormatSettings = saved_; }

 private:
  TFormatSettings saved_{};
};

TEST_F(GroupedIntTest, TableHoldsTheFourDigitsOfEveryIndex) {
  ASSERT_EQ(CisliceTable.size(), 10000u);
  for (int i = 0; i < kCisliceCount; ++i) {
    const char16_t* d = CisliceTable[i].digit;
    // The sum below would let a wrong digit through on its own: 0, 0, 0 and the character after 9
    // also add up to 10.
    for (int k = 0; k < 4; ++k) ASSERT_TRUE(d[k] >= u'0' && d[k] <= u'9') << i;
    ASSERT_EQ(1000 * (d[0] - u'0') + 100 * (d[1] - u'0') + 10 * (d[2] - u'0') + (d[3] - u'0'), i);
  }
  EXPECT_EQ(std::u16string(CisliceTable[7].digit, 4), u"0007");
  EXPECT_EQ(std::u16string(CisliceTable[1234].digit, 4), u"1234");
}

// The multiply-and-shift stands in for a division: check it where the
// quotient steps, across the whole range of magnitudes.
TEST(Div10000Test, MatchesDivisionAtEveryStepUpTo2To31) {
  constexpr uint64_t kLargestMagnitude = uint64_t{1} << 31;
  for (uint64_t step = 0; step <= kLargestMagnitude; step += 10000) {
    // The quotient changes only at multiples of 10000, and a multiply-and-shift never falls as its
    // input grows, so both ends of a block vouch for all between: 10000 and 19999 must both give
    // 1.
    for (uint64_t m : {step, step + 9999}) {
      if (m > kLargestMagnitude) continue;
      ASSERT_EQ(grouped_int::detail::Div10000(m), m / 10000) << m;
    }
  }
  // The last block, from 2147480000, is cut short by the limit, so its upper end is checked here.
  EXPECT_EQ(grouped_int::detail::Div10000(kLargestMagnitude), 214748u);
}

TEST_F(GroupedIntTest, ReleaseEmptiesTheTable) {
  ReleaseCisliceTable();
  EXPECT_TRUE(CisliceTable.empty());
}

TEST_F(GroupedIntTest, ConvertsEveryMagnitudeClass) {
  const struct {
    int32_t value;
    std::u16string text;
  } cases[] = {
      {0, u"0"},
      {9, u"9"},
      {-9, u"-9"},
      {10, u"10"},
      {99, u"99"},
      {100, u"100"},
      {-999, u"-999"},
      {1000, u"1,000"},
      {-1000, u"-1,000"},
      {9999, u"9,999"},
      {10000, u"10,000"},
      {99999, u"99,999"},
      {100000, u"100,000"},
      {999999, u"999,999"},
      {1000000, u"1,000,000"},
      {-9999999, u"-9,999,999"},
      {10000000, u"10,000,000"},
      {99999999, u"99,999,999"},
      {100000000, u"100,000,000"},
      {-100000000, u"-100,000,000"},
      {-123456789, u"-123,456,789"},
      {999999999, u"999,999,999"},
      {1000000000, u"1,000,000,000"},
      {2147483647, u"2,147,483,647"},
      {-2147483647, u"-2,147,483,647"},
      {std::numeric_limits<int32_t>::min(), u"-2,147,483,648"},
  };
  for (const auto& c : cases) EXPECT_EQ(Grouped(c.value), c.text) << c.value;
}

TEST_F(GroupedIntTest, StoresAnySeparatorCodeUnit) {
  FormatSettings.ThousandSeparator = 0xA0;
  EXPECT_EQ(Grouped(-1234567), u"-1\u00A0234\u00A0567");

  FormatSettings.ThousandSeparator = 0;
  // Built unit by unit, as a string made from a plain literal would end at the first zero.
  const std::u16string expected{u'1', 0, u'2', u'3', u'4', 0, u'5', u'6', u'7'};
  EXPECT_EQ(Grouped(1234567), expected);
}

TEST_F(GroupedIntTest, SeparatorChangeShowsInTheNextCall) {
  std::u16string text;
  IntToGrouped(1234567, text);
  EXPECT_EQ(text, u"1,234,567");
  FormatSettings.ThousandSeparator = u'.';
  IntToGrouped(1234567, text);
  EXPECT_EQ(text, u"1.234.567");
}

TEST_F(GroupedIntTest, ReplacesWhateverTheTextHeld) {
  std::u16string text = u"a string longer than any grouped number";
  IntToGrouped(-5, text);
  EXPECT_EQ(text, u"-5");
  IntToGrouped(-2147483647, text);
  EXPECT_EQ(text, u"-2,147,483,647");
  IntToGrouped(42, text);
  EXPECT_EQ(text, u"42");
}

TEST_F(GroupedIntTest, MatchesReferenceAroundEveryDigitCountBoundary) {
  const char16_t separators[] = {u',', 0xA0, 0};
  const std::vector<int32_t> values = BoundaryValues<int32_t>();
  // Kept across all calls, so each conversion also has to replace the text before it.
  std::u16string text = u"stale";
  for (char16_t separator : separators) {
    FormatSettings.ThousandSeparator = separator;
    for (const int32_t value : values) {
      IntToGrouped(value, text);
      ASSERT_EQ(text, GroupedReference(value, separator)) << value << " sep " << int{separator};
    }
  }
}

}  // namespace
