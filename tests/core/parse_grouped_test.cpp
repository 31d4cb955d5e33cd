// ParseGrouped: where each mode takes a separator and where it stops, its
// errors as std::from_chars gives them, and every value each call writes read
// back to itself, in every type, grouping, separator and encoding.
#include "grouped_int/parse_grouped.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "support/boundary_values.h"
#include "support/grouped_reference.h"
#include "support/printable.h"
#include "tests/core/separators.h"

namespace {

using namespace grouped_int;

constexpr int64_t kUnchanged = -42;

struct ParseCase {
  std::string_view text;
  std::string_view sizes;  // the grouping
  ParseMode mode;
  std::errc ec;
  size_t stop;  // where ptr points
  int64_t value;
};

constexpr std::errc kOk{};
constexpr std::errc kInvalid = std::errc::invalid_argument;
constexpr std::errc kRange = std::errc::result_out_of_range;
constexpr ParseMode kStrict = ParseMode::kStrict;
constexpr ParseMode kLenient = ParseMode::kLenient;

// Each case in UTF-8 with "," and in UTF-16 with u',': the same stop and value.
TEST(ParseGroupedTest, WhereEachModeTakesSeparators) {
  const ParseCase cases[] = {
      // Threes, as written, without separators, with text after the number.
      {"1,234,567", "\3", kStrict, kOk, 9, 1234567},
      {"1234567", "\3", kStrict, kOk, 7, 1234567},
      {"-1,234 apples", "\3", kStrict, kOk, 6, -1234},
      {"12,345.5", "\3", kStrict, kOk, 6, 12345},
      {"0,001", "\3", kStrict, kOk, 5, 1},  // leading zeros are digits of the text
      {"-0", "\3", kStrict, kOk, 2, 0},
      // Strict: the first place where the text leaves the grouping.
      {"1234,567", "\3", kStrict, kInvalid, 1, kUnchanged},   // one missing before "234"
      {"1,23,4567", "\3", kStrict, kInvalid, 4, kUnchanged},  // one where threes put none
      {"1,234,56", "\3", kStrict, kInvalid, 1, kUnchanged},
      {"12,34,567", "\3", kStrict, kInvalid, 1, kUnchanged},
      {"123,4567", "\4", kStrict, kOk, 8, 1234567},
      {"1,234,567", "\4", kStrict, kInvalid, 1, kUnchanged},
      {"12,34,567", "\3\2", kStrict, kOk, 9, 1234567},
      {"1,234,567", "\3\2", kStrict, kInvalid, 1, kUnchanged},
      {"123,456,789,012", "\3\2", kStrict, kInvalid, 1, kUnchanged},
      {"1,234", "", kStrict, kInvalid, 1, kUnchanged},  // no grouping: no separator anywhere
      {"1234", "", kStrict, kOk, 4, 1234},
      {"1234,567", "\3\x7f", kStrict, kOk, 8, 1234567},  // the last three digits only
      {"1,234,567", "\3\x7f", kStrict, kInvalid, 1, kUnchanged},
      // Both modes: a separator needs a digit after it.
      {"1,234,", "\3", kStrict, kInvalid, 5, kUnchanged},
      {"1,234,", "\3", kLenient, kInvalid, 5, kUnchanged},
      {"1,,234", "\3", kStrict, kInvalid, 1, kUnchanged},
      {"1,,234", "\3", kLenient, kInvalid, 1, kUnchanged},
      {"1, 234", "\3", kLenient, kInvalid, 1, kUnchanged},
      // Lenient: between any two digits.
      {"1234,567", "\3", kLenient, kOk, 8, 1234567},
      {"1,23,4567", "\3", kLenient, kOk, 9, 1234567},
      {"1,2,3", "", kLenient, kOk, 5, 123},
      // No digit to start: nothing read.
      {",123", "\3", kStrict, kInvalid, 0, kUnchanged},
      {"-,123", "\3", kLenient, kInvalid, 0, kUnchanged},
      {"-", "\3", kStrict, kInvalid, 0, kUnchanged},
      {"", "\3", kStrict, kInvalid, 0, kUnchanged},
      {"+1", "\3", kStrict, kInvalid, 0, kUnchanged},
      {" 1", "\3", kStrict, kInvalid, 0, kUnchanged},
      // Out of range: every digit read, the value kept.
      {"9,223,372,036,854,775,807", "\3", kStrict, kOk, 25, INT64_MAX},
      {"-9,223,372,036,854,775,808", "\3", kStrict, kOk, 26, INT64_MIN},
      {"9,223,372,036,854,775,808", "\3", kStrict, kRange, 25, kUnchanged},
      {"-9,223,372,036,854,775,809", "\3", kLenient, kRange, 26, kUnchanged},
      {"184467440737095516150,1", "\3", kLenient, kRange, 23, kUnchanged},
      // Misplaced separators come before the range.
      {"99,999,999,999,999,999,9999", "\3", kStrict, kInvalid, 2, kUnchanged},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" in \"" << Printable(c.sizes) << "\", "
                                    << (c.mode == kStrict ? "strict" : "lenient"));
    const Grouping grouping(c.sizes);
    int64_t value = kUnchanged;
    const auto result = ParseGrouped(c.text.data(), c.text.data() + c.text.size(), value,
                                     Utf8Separator(","), grouping, c.mode);
    EXPECT_EQ(result.ec, c.ec);
    EXPECT_EQ(result.ptr - c.text.data(), static_cast<ptrdiff_t>(c.stop));
    EXPECT_EQ(value, c.value);

    const std::u16string text16(c.text.begin(), c.text.end());
    int64_t value16 = kUnchanged;
    const auto result16 =
        ParseGrouped(text16.data(), text16.data() + text16.size(), value16, u',', grouping, c.mode);
    EXPECT_EQ(result16.ec, c.ec);
    EXPECT_EQ(result16.ptr - text16.data(), static_cast<ptrdiff_t>(c.stop));
    EXPECT_EQ(value16, c.value);
  }
}

template <typename Int>
std::from_chars_result Parse(std::string_view text, Int& value, std::string_view separator,
                             const Grouping& grouping = Grouping(), ParseMode mode = kStrict) {
  return ParseGrouped(text.data(), text.data() + text.size(), value, Utf8Separator(separator),
                      grouping, mode);
}

// How far a call read, or -1 where it failed.
template <typename Int = int64_t>
ptrdiff_t ReadLength(std::string_view text, std::string_view separator,
                     const Grouping& grouping = Grouping(), ParseMode mode = kStrict) {
  Int value{};
  const auto result = Parse(text, value, separator, grouping, mode);
  return result.ec == kOk ? result.ptr - text.data() : -1;
}

// A range that ends before it starts holds no number, and is not read.
TEST(ParseGroupedTest, ReversedRange) {
  const std::string_view text = "1,234";
  int64_t value = kUnchanged;
  const auto result = ParseGrouped(text.data() + 3, text.data(), value, Utf8Separator(","));
  EXPECT_EQ(result.ec, kInvalid);
  EXPECT_EQ(result.ptr, text.data() + 3);
  const std::u16string text16 = u"1,234";
  const auto result16 = ParseGrouped(text16.data() + 3, text16.data(), value, u',');
  EXPECT_EQ(result16.ec, kInvalid);
  EXPECT_EQ(result16.ptr, text16.data() + 3);
  EXPECT_EQ(value, kUnchanged);
}

TEST(ParseGroupedTest, MinimumGroupingDigits) {
  const Grouping min2("\3", 2);
  EXPECT_EQ(ReadLength("1234", ",", min2), 4);
  EXPECT_EQ(ReadLength("1,234", ",", min2), -1);  // too short to take one
  EXPECT_EQ(ReadLength("12,345", ",", min2), 6);
  EXPECT_EQ(ReadLength("1,234", ",", min2, kLenient), 5);
  EXPECT_EQ(ReadLength("1,23,456", ",", Grouping("\3\2", 2)), 8);
}

// Separators of several bytes match whole, and only themselves.
TEST(ParseGroupedTest, SeparatorsOfSeveralBytes) {
  EXPECT_EQ(ReadLength("1\u202F234\u202F567", "\u202F"), 13);
  EXPECT_EQ(ReadLength("1\u00A0234", "\u00A0"), 6);
  EXPECT_EQ(ReadLength("1 234", "\u00A0"), 1);         // a plain space is not a no-break space
  EXPECT_EQ(ReadLength("1\u00A0234", " "), 1);         // nor the other way round
  EXPECT_EQ(ReadLength("1\u2009234", "\u202F"), 1);    // same lead bytes, another code point
  EXPECT_EQ(ReadLength("1234\xE2\x80", "\u202F"), 4);  // cut short at the end: not a separator
  EXPECT_EQ(ReadLength("1\U0001F600234", "\U0001F600"), 8);
  EXPECT_EQ(ReadLength("1. 234", ". "), 6);
  EXPECT_EQ(ReadLength("1.234", ". "), 1);  // the first byte of a separator is not one
  EXPECT_EQ(ReadLength("1,234", ""), 1);    // an empty separator reads digits only
  EXPECT_EQ(ReadLength("1234", ""), 4);
  EXPECT_EQ(ReadLength("1'234", "'"), 5);
  EXPECT_EQ(ReadLength("-1-234", "-"), 6);
  EXPECT_EQ(ReadLength("15234", "5"), 5);  // one that starts with a digit is never read

  // Digits inside a separator are the separator's, past 19 digits too.
  const Utf8Separator with_digits("x55");
  std::string text;
  IntToGrouped(UINT64_MAX, text, with_digits);
  uint64_t value = 0;
  EXPECT_EQ(Parse(text, value, "x55").ptr, text.data() + text.size());
  EXPECT_EQ(value, UINT64_MAX);
}

TEST(ParseGroupedTest, SignsAsFromChars) {
  ForEachIntegerType([](auto zero) {
    using Int = decltype(zero);
    SCOPED_TRACE(typeid(Int).name());
    Int value = 7;
    const auto result = Parse("-1", value, ",");
    if constexpr (std::is_signed_v<Int>) {
      EXPECT_EQ(result.ec, kOk);
      EXPECT_EQ(value, Int{-1});
    } else {
      EXPECT_EQ(result.ec, kInvalid);  // as std::from_chars refuses it
      EXPECT_EQ(value, Int{7});
    }
  });
}

// `digits` grouped in threes by ",".
std::string InThrees(std::string_view digits) {
  std::string text;
  for (size_t at = 0; at < digits.size(); ++at) {
    if (at != 0 && (digits.size() - at) % 3 == 0) text += ',';
    text += digits[at];
  }
  return text;
}

// The decimal digits of one more than `digits`.
std::string PlusOne(std::string digits) {
  size_t at = digits.size();
  while (at > 0 && digits[at - 1] == '9') digits[--at] = '0';
  if (at == 0) return "1" + digits;
  ++digits[at - 1];
  return digits;
}

// Each type's ends and one past them: the value, or result_out_of_range with
// every digit read and the value kept.
TEST(ParseGroupedTest, EveryTypeAtItsEnds) {
  ForEachIntegerType([](auto zero) {
    using Int = decltype(zero);
    SCOPED_TRACE(typeid(Int).name());
    const auto check = [](const std::string& text, bool fits, Int expected) {
      SCOPED_TRACE(text);
      Int value = 7;
      const auto result = Parse(text, value, ",");
      EXPECT_EQ(result.ptr, text.data() + text.size());
      EXPECT_EQ(result.ec, fits ? kOk : kRange);
      EXPECT_EQ(value, fits ? expected : Int{7});
    };
    constexpr Int kMost = std::numeric_limits<Int>::max(), kLeast = std::numeric_limits<Int>::min();
    const std::string most = std::to_string(kMost);
    check(InThrees(most), true, kMost);
    check(InThrees(PlusOne(most)), false, 0);
    if constexpr (std::is_signed_v<Int>) {
      const std::string least = std::to_string(kLeast).substr(1);
      check("-" + InThrees(least), true, kLeast);
      check("-" + InThrees(PlusOne(least)), false, 0);
    }
  });
}

// A megabyte of digits: read to the end, as std::from_chars reads it.
TEST(ParseGroupedTest, LongTexts) {
  const std::string zeros = std::string(1 << 20, '0') + "42";
  uint64_t value = 7;
  EXPECT_EQ(Parse(zeros, value, ",").ptr, zeros.data() + zeros.size());
  EXPECT_EQ(value, 42u);
  const std::string ones(1 << 20, '1');
  auto result = Parse(ones, value, ",");
  EXPECT_EQ(result.ec, kRange);
  EXPECT_EQ(result.ptr, ones.data() + ones.size());
  EXPECT_EQ(value, 42u);

  // Threes all along, zeros in front: the grouping holds beyond 20 digits.
  std::string grouped = "0";
  for (int group = 0; group < 100000; ++group) grouped += ",000";
  grouped.back() = '1';  // "0,000,...,001"
  value = 7;
  result = Parse(grouped, value, ",");
  EXPECT_EQ(result.ec, kOk);
  EXPECT_EQ(value, 1u);
  EXPECT_EQ(Parse("1" + grouped.substr(1), value, ",").ec, kRange);
  EXPECT_EQ(ReadLength(grouped, ",", Grouping("\4")), -1);
  EXPECT_EQ(ReadLength(grouped, ",", Grouping("\3\2")), -1);
  EXPECT_EQ(ReadLength(grouped, ",", Grouping("\3\x7f")), -1);
  // One separator moved a digit to the right, far in: the digit in front of
  // which it is missing.
  std::string misplaced = grouped;
  const size_t moved = misplaced.size() / 2 / 4 * 4 + 1;  // a separator's place
  misplaced.replace(moved, 4, "0,00");
  value = 7;
  result = Parse(misplaced, value, ",");
  EXPECT_EQ(result.ec, kInvalid);
  EXPECT_EQ(result.ptr, misplaced.data() + moved);
  EXPECT_EQ(value, 7u);
}

TEST(ParseGroupedTest, LocaleGrouping) {
  const LocaleGrouping indian{Utf8Separator(","), Grouping("\3\2")};
  const std::string_view text = "-12,34,567";
  int32_t value = 0;
  EXPECT_EQ(ParseGrouped(text.data(), text.data() + text.size(), value, indian).ec, kOk);
  EXPECT_EQ(value, -1234567);
  const std::u16string text16 = u"12\u202F34\u202F567";
  const LocaleGrouping narrow{Utf8Separator("\u202F"), Grouping("\3\2")};
  EXPECT_EQ(ParseGrouped(text16.data(), text16.data() + text16.size(), value, narrow).ptr,
            text16.data() + text16.size());
  EXPECT_EQ(value, 1234567);

  // An empty separator: the digits alone in UTF-16 too, as written.
  const LocaleGrouping none{Utf8Separator(""), Grouping("\3")};
  std::u16string written;
  IntToGrouped(1234, written, none);
  EXPECT_EQ(written, u"1234");
  EXPECT_EQ(ParseGrouped(written.data(), written.data() + written.size(), value, none).ptr,
            written.data() + written.size());
  EXPECT_EQ(value, 1234);

  const LocaleGrouping two_units{Utf8Separator(". "), Grouping("\3")};
  EXPECT_THROW(ParseGrouped(text16.data(), text16.data() + text16.size(), value, two_units),
               std::range_error);
}

// What each call writes, read back strictly to itself, with the end of the
// text: the boundary values of every type, and a random 64-bit sample, in
// every grouping and separator, both encodings.
TEST(ParseGroupedTest, EveryWrittenValueReadsBack) {
  const std::vector<Grouping> groupings = {Grouping(),           Grouping("\3\2"),   Grouping("\4"),
                                           Grouping(""),         Grouping("\3\x7f"), Grouping("\1"),
                                           Grouping("\2\2\2\3"), Grouping("\3", 2)};
  std::mt19937_64 random(12345);
  ForEachIntegerType([&](auto zero) {
    using Int = decltype(zero);
    SCOPED_TRACE(typeid(Int).name());
    std::vector<Int> values = BoundaryValues<Int>(3);
    for (int i = 0; i < 2000; ++i) {
      values.push_back(static_cast<Int>(random() >> (random() % 64)));
    }
    std::string text;
    std::u16string text16;
    for (const Grouping& grouping : groupings) {
      for (const std::string_view separator_bytes : kSeparators) {
        const Utf8Separator separator(separator_bytes);
        const char16_t unit = separator_bytes.empty() ? u'\0' : Utf16FromUtf8(separator_bytes)[0];
        for (const Int value : values) {
          IntToGrouped(value, text, separator, grouping);
          Int read = 0;
          auto result =
              ParseGrouped(text.data(), text.data() + text.size(), read, separator, grouping);
          ASSERT_TRUE(result.ec == kOk && result.ptr == text.data() + text.size() && read == value)
              << '"' << Printable(text) << "\" in \"" << Printable(grouping.sizes()) << '"';
          // Lenient takes whatever strict takes.
          read = 0;
          result = ParseGrouped(text.data(), text.data() + text.size(), read, separator, grouping,
                                kLenient);
          ASSERT_TRUE(result.ptr == text.data() + text.size() && read == value) << text;

          IntToGrouped(value, text16, unit, grouping);
          read = 0;
          const auto result16 =
              ParseGrouped(text16.data(), text16.data() + text16.size(), read, unit, grouping);
          ASSERT_TRUE(result16.ec == kOk && result16.ptr == text16.data() + text16.size() &&
                      read == value)
              << Printable(text) << " in UTF-16";
        }
      }
    }
  });
}

}  // namespace
