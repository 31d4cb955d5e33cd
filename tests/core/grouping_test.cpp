// Groupings other than threes: what a Grouping means, its misuse, the room a
// text takes, and every call of every integer type in every grouping against
// the independent reference.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "grouped_int/grouped_text.h"
#include "grouped_int/grouping.h"
#include "support/boundary_values.h"
#include "support/grouped_reference.h"
#include "tests/core/calls.h"
#include "tests/core/separators.h"

namespace {

using namespace grouped_int;
using namespace std::string_view_literals;

// The groupings of real locales (glibc, Windows, CLDR), then others that take
// the general code.
struct GroupingCase {
  std::string_view sizes;
  int minimum;
};
const GroupingCase kGroupings[] = {
    {"\3"sv, 1},       {"\3\2"sv, 1},     {"\4"sv, 1},     {""sv, 1},     {"\3\x7f"sv, 1},
    {"\3\2\x7f"sv, 1}, {"\2\2\2\3"sv, 1}, {"\3"sv, 2},     {"\3\2"sv, 2}, {"\4"sv, 2},
    {"\1"sv, 1},       {"\3\3\1"sv, 1},   {"\x13"sv, 1},   {"\x14"sv, 1}, {"\3\0\2"sv, 1},
    {"\xff"sv, 1},     {"\3\xff\2"sv, 1}, {"\2\x7f"sv, 3}, {"\3"sv, 18},  {"\3"sv, 17},
};

template <typename Int>
std::string Utf8(Int value, std::string_view separator, const Grouping& grouping) {
  std::string text = "stale text longer than any";
  IntToGrouped(value, text, Utf8Separator(separator), grouping);
  return text;
}

TEST(GroupingTest, GroupsAsNumpunctAndIcuDo) {
  const struct {
    int64_t value;
    Grouping grouping;
    std::string_view expected;
  } cases[] = {
      {123456789, Grouping("\3\2"), "12,34,56,789"},      // India
      {-123456789, Grouping("\4"), "-1,2345,6789"},       // Taiwan
      {123456789, Grouping(""), "123456789"},             // Portugal
      {1234567, Grouping("\3\x7f"), "1234,567"},          // Windows' "3"
      {123456789, Grouping("\2\2\2\3"), "123,45,67,89"},  // unm_US
      {1234, Grouping("\3", 2), "1234"},                  // Spain, min2
      {12345, Grouping("\3", 2), "12,345"},
      {-1234567, Grouping("\3", 2), "-1,234,567"},
      {123456, Grouping("\3\2", 2), "1,23,456"},
      {1234, Grouping("\3\2", 2), "1234"},
      {1234, Grouping("\3\0\2"sv), "1,234"},  // 0 ends the grouping
      {1234567, Grouping("\3\0\2"sv), "1234,567"},
      {1234567, Grouping("\3\xff"), "1234,567"},  // so does a negative size
      {99, Grouping("\1"), "9,9"},
      {0, Grouping("\1"), "0"},
      {std::numeric_limits<int64_t>::min(), Grouping("\3\2"), "-92,23,37,20,36,85,47,75,808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8(c.value, ",", c.grouping), c.expected) << c.value;
  }
}

TEST(GroupingTest, RefusesAMinimumBelowOne) {
  for (const int minimum : {0, -1, std::numeric_limits<int>::min()}) {
    try {
      Grouping("\3", minimum);
      ADD_FAILURE() << minimum;
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(
          std::string(error.what()).find("minimum_grouping_digits " + std::to_string(minimum)),
          std::string::npos)
          << error.what();
    }
  }
}

TEST(GroupingTest, KeepsTheSizesThatApplyAndComparesByEffect) {
  static_assert(Grouping("\3\2\2\2").sizes() == "\3\2\2\2");
  // CHAR_MAX ends a grouping: 127 where char is signed, 255 where not.
  constexpr char kThreesOnce[] = {'\3', CHAR_MAX};
  constexpr char kEnd[] = {CHAR_MAX};
  static_assert(Grouping("\3\0\2"sv).sizes() == std::string_view(kThreesOnce, 2));
  static_assert(Grouping(std::string_view(kEnd, 1)).sizes().empty() &&
                Grouping("\0"sv).sizes().empty());
  EXPECT_EQ(Grouping(std::string(30, '\1')).sizes(), std::string(20, '\1'));
  static_assert(Grouping("\3", 2).minimum_grouping_digits() == 2);
  static_assert(Grouping() == Grouping("\3") && Grouping("\3\3") == Grouping("\3"));
  static_assert(Grouping("") == Grouping("\x7f") && Grouping("\3\0\2"sv) == Grouping("\3\x7f"));
  static_assert(Grouping("\3") != Grouping("\3\x7f") && Grouping("\3", 2) != Grouping("\3"));
  // No value has the 3 + 18 digits that a minimum of 18 asks for.
  static_assert(Grouping("\3", 18) == Grouping(""));
}

TEST(GroupingTest, SizesTheLongestText) {
  static_assert(MaxGroupedLength<int64_t>(Grouping("\3\2")) == 1 + 19 + 8);
  static_assert(MaxGroupedLength<uint64_t>(Grouping("\3\2")) == 20 + 9);
  static_assert(MaxGroupedLength<uint64_t>(Grouping("\1"), 4) == 20 + 19 * 4);
  static_assert(MaxGroupedLength<int32_t>(Grouping("\4")) == 1 + 10 + 2);
  static_assert(MaxGroupedLength<int32_t>(Grouping("")) == 11);
  static_assert(MaxGroupedLength<int64_t>(Grouping(), 4) == kMaxGroupedLength<int64_t, 4>);
  static_assert(MaxGroupedLength<const uint16_t>(Grouping("\3\2")) == 5 + 1);
}

// Values where texts change shape: the type's boundaries, the 32-bit values'
// window of 64-bit types, a random sample above it, and a sample across the
// 32-bit range.
template <typename Int>
std::vector<Int> ValuesOf() {
  std::vector<Int> values = BoundaryValues<Int>(3);
  if constexpr (sizeof(Int) == 8) {
    for (int64_t near = (int64_t{1} << 32) - 2; near <= (int64_t{1} << 32) + 2; ++near) {
      values.push_back(static_cast<Int>(near));
      if constexpr (std::is_signed_v<Int>) values.push_back(static_cast<Int>(-near));
    }
    // Every digit count above 32 bits with digits of every kind, not only the
    // boundaries' nines and zeros.
    std::mt19937_64 random(20261217);
    for (int i = 0; i < 1000; ++i) values.push_back(static_cast<Int>(random() >> (i % 32)));
  }
  if constexpr (sizeof(Int) >= 4) {
    for (int64_t v = std::numeric_limits<int32_t>::min(); v <= std::numeric_limits<uint32_t>::max();
         v += 999983) {
      values.push_back(static_cast<Int>(v));
    }
  }
  return values;
}

// Every call against the reference: the strings from another length, from the
// same length, and from the previous value's text; the buffers exactly as long as the text,
// one unit shorter (value_too_large, nothing written), and as long as
// MaxGroupedLength (the fast path).
template <typename Int>
void CheckEveryCall(const GroupingCase& c) {
  const Grouping grouping(c.sizes, c.minimum);
  std::string reused;  // the text of the value before
  std::u16string reused16;
  for (const Int value : ValuesOf<Int>()) {
    for (const std::string_view separator_bytes : kSeparators) {
      const Utf8Separator separator(separator_bytes);
      const std::string expected = GroupedUtf8Reference(value, separator_bytes, c.sizes, c.minimum);
      std::string text = "stale";
      Convert(value, text, separator, grouping);
      ASSERT_EQ(text, expected) << value;
      // Again into the text of the same length, and into one of another value's.
      Convert(value, text, separator, grouping);
      ASSERT_EQ(text, expected) << value;
      Convert(value, reused, separator, grouping);
      ASSERT_EQ(reused, expected) << value;
      std::vector<char> room(MaxGroupedLength<Int>(grouping, separator.width()) + 1, '~');
      auto result = Convert(value, room.data(), room.data() + room.size() - 1, separator, grouping);
      ASSERT_EQ(std::string_view(room.data(), result.ptr), expected) << value;
      ASSERT_EQ(room.back(), '~') << value;
      std::vector<char> exact(expected.size() + 1, '~');
      result = Convert(value, exact.data(), exact.data() + expected.size(), separator, grouping);
      ASSERT_EQ(std::string_view(exact.data(), result.ptr), expected) << value;
      ASSERT_EQ(exact.back(), '~') << value;
      exact.assign(expected.size(), '~');
      result =
          Convert(value, exact.data(), exact.data() + expected.size() - 1, separator, grouping);
      ASSERT_EQ(result.ec, std::errc::value_too_large) << value;
      ASSERT_EQ(result.ptr, exact.data() + expected.size() - 1) << value;
      ASSERT_EQ(exact, std::vector<char>(expected.size(), '~')) << value;
    }
    for (const char16_t separator : {u',', u'\u202F', char16_t{0}}) {
      const std::u16string expected = GroupedReference(value, separator, c.sizes, c.minimum);
      std::u16string text = u"stale";
      Convert(value, text, separator, grouping);
      ASSERT_EQ(text, expected) << value;
      Convert(value, text, separator, grouping);
      ASSERT_EQ(text, expected) << value;
      Convert(value, reused16, separator, grouping);
      ASSERT_EQ(reused16, expected) << value;
      std::vector<char16_t> room(MaxGroupedLength<Int>(grouping), u'~');
      auto result = Convert(value, room.data(), room.data() + room.size(), separator, grouping);
      ASSERT_EQ(std::u16string_view(room.data(), result.ptr), expected) << value;
      std::vector<char16_t> exact(expected.size() + 1, u'~');
      result = Convert(value, exact.data(), exact.data() + expected.size(), separator, grouping);
      ASSERT_EQ(std::u16string_view(exact.data(), result.ptr), expected) << value;
      ASSERT_EQ(exact.back(), u'~') << value;
      result =
          Convert(value, exact.data(), exact.data() + expected.size() - 1, separator, grouping);
      ASSERT_EQ(result.ec, std::errc::value_too_large) << value;
    }
  }
}

class EveryGrouping : public testing::TestWithParam<GroupingCase> {};

TEST_P(EveryGrouping, EveryCallOfEveryTypeMatchesTheReference) {
  ForEachIntegerType([](auto zero) {
    using Int = decltype(zero);
    CheckEveryCall<Int>(GetParam());
    if (testing::Test::HasFatalFailure()) FAIL() << "in a type of " << sizeof(Int) << " bytes";
  });
}

INSTANTIATE_TEST_SUITE_P(Groupings, EveryGrouping, testing::ValuesIn(kGroupings));

TEST(GroupingTest, AConstantGroupingFoldsIntoTheCall) {
  constexpr Grouping kIndian("\3\2");
  char buffer[MaxGroupedLength<int64_t>(kIndian)];
  const auto [end, error] =
      IntToGrouped(int64_t{-1234567890}, buffer, std::end(buffer), Utf8Separator(","), kIndian);
  EXPECT_EQ(error, std::errc{});
  EXPECT_EQ(std::string_view(buffer, end), "-1,23,45,67,890");
}

}  // namespace
