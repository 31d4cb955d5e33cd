// The string calls of every integer type, UTF-8 and UTF-16, against the
// independent reference.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "grouped_int/grouped_text.h"
#include "support/boundary_values.h"
#include "support/grouped_reference.h"
#include "tests/core/separators.h"

namespace {

using namespace grouped_int;

template <typename Int>
std::string Utf8(Int value, std::string_view separator) {
  // The text starts empty here; the tests further down cover strings that already hold something.
  std::string text;
  IntToGrouped(value, text, Utf8Separator(separator));
  return text;
}

template <typename Int>
std::u16string Utf16(Int value, char16_t separator) {
  std::u16string text;
  IntToGrouped(value, text, separator);
  return text;
}

TEST(GroupedTextTest, ConvertsTheEndsOfEveryWidth) {
  // The magnitude of the lowest value, 2,147,483,648, does not fit in int32_t, so negating in the
  // signed type would overflow. The lowest int64_t below has the same edge.
  EXPECT_EQ(Utf8(std::numeric_limits<int32_t>::min(), ","), "-2,147,483,648");
  EXPECT_EQ(Utf8(std::numeric_limits<uint32_t>::max(), "\u202F"), "4\u202F294\u202F967\u202F295");
  EXPECT_EQ(Utf8(std::numeric_limits<int64_t>::min(), "'"), "-9'223'372'036'854'775'808");
  EXPECT_EQ(Utf8(std::numeric_limits<int64_t>::max(), ""), "9223372036854775807");
  EXPECT_EQ(Utf8(std::numeric_limits<uint64_t>::max(), "\u00A0"),
            "18\u00A0446\u00A0744\u00A0073\u00A0709\u00A0551\u00A0615");
  EXPECT_EQ(Utf8(uint64_t{0}, "\U0001F600"), "0");
  // A separator counts as one mark but four bytes: "-1", the four bytes and "234" make 9 bytes.
  EXPECT_EQ(Utf8(-1234, "\U0001F600"), "-1\U0001F600234");

  EXPECT_EQ(Utf16(std::numeric_limits<int32_t>::min(), u','), u"-2,147,483,648");
  EXPECT_EQ(Utf16(std::numeric_limits<uint32_t>::max(), u'.'), u"4.294.967.295");
  EXPECT_EQ(Utf16(std::numeric_limits<int64_t>::min(), 0x202F),
            u"-9\u202F223\u202F372\u202F036\u202F854\u202F775\u202F808");
  EXPECT_EQ(Utf16(std::numeric_limits<uint64_t>::max(), u','), u"18,446,744,073,709,551,615");
  // A separator of code 0 is written like any other unit and does not mean "none": the text has
  // six units. The expected string is built from a list, since a literal read as a pointer would
  // end at the 0.
  EXPECT_EQ(Utf16(int64_t{-1000}, 0), (std::u16string{u'-', u'1', 0, u'0', u'0', u'0'}));
}

// Every length, both signs and every separator width of each type, against the
// reference: the digit counts 1 to 20 meet every split of a four-digit chunk by a
// separator, and near each power of ten the high digits change.
template <typename Int>
void CheckAroundEveryPowerOfTen() {
  const std::vector<Int> values = BoundaryValues<Int>();
  // Both strings are reused for all values, so each conversion finds the text of the one before
  // it, often of another length, and must leave nothing of it behind.
  std::string text = "stale";
  std::u16string text16 = u"stale";
  for (const std::string_view separator : kSeparators) {
    const Utf8Separator utf8(separator);
    for (const Int value : values) {
      IntToGrouped(value, text, utf8);
      ASSERT_EQ(text, GroupedUtf8Reference(value, separator)) << value;
    }
  }
  for (const char16_t separator : {u',', char16_t{0xA0}, char16_t{0}}) {
    for (const Int value : values) {
      IntToGrouped(value, text16, separator);
      ASSERT_EQ(text16, GroupedReference(value, separator)) << value;
    }
  }
}

TEST(GroupedTextTest, MatchesTheReferenceAroundEveryPowerOfTen) {
  // A failed ASSERT leaves only the helper it stands in, so the other types are still checked.
  CheckAroundEveryPowerOfTen<int32_t>();
  CheckAroundEveryPowerOfTen<uint32_t>();
  CheckAroundEveryPowerOfTen<int64_t>();
  CheckAroundEveryPowerOfTen<uint64_t>();
}

TEST(GroupedTextTest, ReplacesWhateverTheTextHeld) {
  const Utf8Separator none("");
  std::string text = "a text longer than the sixteen bytes kept in the string itself";
  IntToGrouped(-5, text, none);
  EXPECT_EQ(text, "-5");
  // An empty separator before the last three digits: its word reaches the
  // terminating null, which must stay one.
  IntToGrouped(123456, text, none);
  EXPECT_EQ(text, "123456");
  EXPECT_EQ(text.c_str()[text.size()], '\0');
  IntToGrouped(uint64_t{18446744073709551615U}, text, Utf8Separator("\U0001F600"));
  // 20 digits and 6 separators of 4 bytes: 20 + 24 = 44.
  EXPECT_EQ(text.size(), 44u);
  // Shrinks the text from 44 bytes to 2, so a leftover tail would show.
  IntToGrouped(42, text, none);
  EXPECT_EQ(text, "42");

  std::u16string text16(100, u'x');
  IntToGrouped(int64_t{-1234567}, text16, u'.');
  EXPECT_EQ(text16, u"-1.234.567");
}

// A text of the result's length takes the digits in place; a text of any other
// length, past the longest too, is resized. Both must give the same text.
template <typename Int>
void CheckWhateverLengthTheTextHad() {
  const Utf8Separator comma(",");
  for (const Int value : BoundaryValues<Int>(1)) {
    const std::string expected = GroupedUtf8Reference(value, ",");
    const std::u16string expected16 = GroupedReference(value, u',');
    // The longest text here, 18,446,744,073,709,551,615, has 26 units, as has the lowest int64_t
    // with its sign. Lengths up to 40 therefore cover shorter, equal and longer strings for each
    // value.
    for (size_t length = 0; length <= 40; ++length) {
      std::string text(length, 'x');
      IntToGrouped(value, text, comma);
      // The unary plus promotes int8_t to int, so that a failure prints a number and not a
      // character.
      ASSERT_EQ(text, expected) << +value << " from " << length << " units";
      std::u16string text16(length, u'x');
      IntToGrouped(value, text16, u',');
      ASSERT_EQ(text16, expected16) << +value << " from " << length << " units";
    }
  }
}

TEST(GroupedTextTest, GivesTheSameTextWhateverLengthTheTextHad) {
  CheckWhateverLengthTheTextHad<int8_t>();
  CheckWhateverLengthTheTextHad<uint16_t>();
  CheckWhateverLengthTheTextHad<int32_t>();
  CheckWhateverLengthTheTextHad<uint32_t>();
  CheckWhateverLengthTheTextHad<int64_t>();
  CheckWhateverLengthTheTextHad<uint64_t>();
}

// A call that no overload accepts makes the concept false instead of stopping the build, which is
// what lets the test below assert that a type is refused. It asks about the UTF-8 string call
// only.
template <typename Int>
concept Groupable = requires(Int value, std::string& text, const Utf8Separator& separator) {
  IntToGrouped(value, text, separator);
};

TEST(GroupedTextTest, TakesEveryIntegerTypeButBoolAndCharacters) {
  static_assert(Groupable<short> && Groupable<unsigned short> && Groupable<long> &&
                Groupable<long long> && Groupable<unsigned long long> && Groupable<int8_t>);
  static_assert(!Groupable<bool> && !Groupable<char> && !Groupable<char16_t> &&
                !Groupable<wchar_t>);
  const Utf8Separator comma(",");
  std::string text;
  // The casts pick the narrow type: -32768 by itself is an int and would test that overload
  // instead.
  IntToGrouped(static_cast<short>(-32768), text, comma);
  EXPECT_EQ(text, "-32,768");
  IntToGrouped(static_cast<int8_t>(-128), text, comma);
  EXPECT_EQ(text, "-128");
  // Written as a subtraction because 9223372036854775808 does not fit in long long, and the minus
  // sign is applied only after the literal is read.
  IntToGrouped(-9223372036854775807LL - 1, text, comma);
  EXPECT_EQ(text, "-9,223,372,036,854,775,808");
  IntToGrouped(18446744073709551615ULL, text, comma);
  EXPECT_EQ(text, "18,446,744,073,709,551,615");
}

TEST(GroupedTextTest, LooksThroughConstAndVolatile) {
  static_assert(Groupable<const int> && Groupable<volatile uint64_t> &&
                Groupable<const volatile short>);
  static_assert(!Groupable<const bool> && !Groupable<volatile bool> && !Groupable<const char> &&
                !Groupable<const volatile char16_t> && !Groupable<const char8_t>);
  std::string text;
  const int32_t value = -1234;
  // Int is named because deduction from a by-value parameter drops const: a plain call would use
  // int32_t, not const int32_t.
  IntToGrouped<const int32_t>(value, text, Utf8Separator(","));
  EXPECT_EQ(text, "-1,234");
}

}  // namespace
