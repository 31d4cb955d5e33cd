// The buffer calls: the room they need, that they write only inside the room
// they are given, and past the text no further than the longest text.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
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

// Sign, digits and separators all count: -2,147,483,648 is 11 units of sign and digits plus 3
// separators, 14. Both 64-bit types come to 26, as the sign of int64_t makes up for the twentieth
// digit of uint64_t.
TEST(GroupedTextTest, GivesTheLongestTextOfEachType) {
  static_assert(kMaxGroupedLength<int8_t> == 4 && kMaxGroupedLength<uint8_t> == 3);
  static_assert(kMaxGroupedLength<int16_t> == 7 && kMaxGroupedLength<uint16_t> == 6);
  static_assert(kMaxGroupedLength<int32_t> == 14 && kMaxGroupedLength<uint32_t> == 13);
  static_assert(kMaxGroupedLength<int64_t> == 26 && kMaxGroupedLength<uint64_t> == 26);
  // The second argument is the separator's length in units: six separators of 4 add 24 to the 20
  // of int64_t, and 0 leaves the bare 11 of int32_t.
  static_assert(kMaxGroupedLength<int64_t, 4> == 20 + 6 * 4 && kMaxGroupedLength<int32_t, 0> == 11);
  static_assert(kMaxGroupedLength<const int32_t> == 14);
}

// Canary units on both sides of the room: the call writes only inside it, and
// gives the text, or {last, value_too_large}, for every room size from 0 to past
// the longest text (`most`, threes' with the widest separator unless given).
template <typename Char, typename Int, typename Separator, typename... Grouping>
void CheckEveryRoomSize(Int value, const Separator& separator,
                        std::basic_string_view<Char> expected, size_t most,
                        const Grouping&... grouping) {
  constexpr Char kCanary = Char(0x7E);
  constexpr size_t kGuard = 8;
  for (size_t room = 0; room <= most + 2; ++room) {
    std::vector<Char> buffer(kGuard + room + kGuard, kCanary);
    Char* const first = buffer.data() + kGuard;
    Char* const last = first + room;
    const auto [end, error] = Convert(value, first, last, separator, grouping...);
    if (expected.size() <= room) {
      ASSERT_EQ(error, std::errc{}) << value << " in " << room;
      ASSERT_EQ(std::basic_string_view<Char>(first, end), expected) << value << " in " << room;
    } else {
      ASSERT_EQ(error, std::errc::value_too_large) << value << " in " << room;
      ASSERT_EQ(end, last) << value << " in " << room;
    }
    for (size_t i = 0; i < kGuard; ++i) {
      ASSERT_EQ(buffer[i], kCanary) << value << " in " << room;
      ASSERT_EQ(buffer[kGuard + room + i], kCanary) << value << " in " << room;
    }
  }
}

template <typename Int>
void CheckBuffersAroundEveryPowerOfTen() {
  std::vector<Int> values = BoundaryValues<Int>();
  if constexpr (sizeof(Int) == 8) {
    // Where a 64-bit magnitude leaves the 32-bit values' window for its own.
    for (int64_t near = (int64_t{1} << 32) - 2; near <= (int64_t{1} << 32) + 2; ++near) {
      values.push_back(static_cast<Int>(near));
      if constexpr (std::is_signed_v<Int>) values.push_back(static_cast<Int>(-near));
    }
  }
  for (const Int value : values) {
    for (const std::string_view separator : kSeparators) {
      const std::string expected = GroupedUtf8Reference(value, separator);
      CheckEveryRoomSize<char>(value, Utf8Separator(separator), std::string_view(expected),
                               kMaxGroupedLength<Int, 4>);
    }
    const std::u16string expected16 = GroupedReference(value, u'.');
    CheckEveryRoomSize<char16_t>(value, u'.', std::u16string_view(expected16),
                                 kMaxGroupedLength<Int>);
  }
}

TEST(GroupedBufferTest, WritesOnlyItsRoomAtEveryRoomSize) {
  CheckBuffersAroundEveryPowerOfTen<int8_t>();
  CheckBuffersAroundEveryPowerOfTen<uint16_t>();
  CheckBuffersAroundEveryPowerOfTen<int32_t>();
  CheckBuffersAroundEveryPowerOfTen<uint32_t>();
  CheckBuffersAroundEveryPowerOfTen<int64_t>();
  CheckBuffersAroundEveryPowerOfTen<uint64_t>();
}

// Groupings that no code names, groups longer than four digits, minimums, and
// the longest texts that the vector backend takes whole (64 bytes, 32 UTF-16
// units) and just past them: every room size, each type's ends and a few
// values between, every separator width.
TEST(GroupedBufferTest, WritesOnlyItsRoomAtEveryRoomSizeInEveryGrouping) {
  struct Case {
    std::string_view sizes;
    int minimum;
  };
  const Case cases[] = {
      {"\5"sv, 1}, {"\3\x7f"sv, 1},     {"\x13\x7f"sv, 1},     {"\1\2\3"sv, 1},
      {"\2"sv, 1}, {"\x14"sv, 1},       {"\3"sv, 2},           {"\1"sv, 2},
      {"\1"sv, 1}, {"\1\1\1\1\2"sv, 1}, {"\1\1\1\1\1\2"sv, 1},
  };
  const auto check = [&](auto type) {
    using Int = decltype(type);
    std::vector<Int> values = {
        std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max(), Int{0}, Int{7}, Int{99},
        static_cast<Int>(12345)};
    if constexpr (std::is_signed_v<Int>) values.push_back(Int{-1});
    for (const Case& c : cases) {
      const Grouping grouping(c.sizes, c.minimum);
      for (const Int value : values) {
        for (const std::string_view separator : kSeparators) {
          const std::string expected = GroupedUtf8Reference(value, separator, c.sizes, c.minimum);
          CheckEveryRoomSize<char>(value, Utf8Separator(separator), std::string_view(expected),
                                   MaxGroupedLength<Int>(grouping, separator.size()), grouping);
        }
        const std::u16string expected16 = GroupedReference(value, u'.', c.sizes, c.minimum);
        CheckEveryRoomSize<char16_t>(value, u'.', std::u16string_view(expected16),
                                     MaxGroupedLength<Int>(grouping), grouping);
      }
    }
  };
  check(int8_t{});
  check(uint16_t{});
  check(int32_t{});
  check(uint32_t{});
  check(int64_t{});
  check(uint64_t{});
}

TEST(GroupedBufferTest, IsShapedLikeToChars) {
  char buffer[kMaxGroupedLength<int64_t>];
  // Compiles only if the char call returns std::to_chars_result or something that converts to it.
  const std::to_chars_result result =
      IntToGrouped(int64_t{-1234567}, std::begin(buffer), std::end(buffer), Utf8Separator(","));
  EXPECT_EQ(std::string_view(buffer, result.ptr), "-1,234,567");
  // 12,345 needs six units, so four are too few and the end returned is the end of the buffer.
  char16_t buffer16[4];
  const ToChars16Result too_small =
      IntToGrouped(12345, std::begin(buffer16), std::end(buffer16), u',');
  EXPECT_EQ(too_small, (ToChars16Result{std::end(buffer16), std::errc::value_too_large}));
}

// A room much longer than the text: the call may write past the text up to
// `longest` units from `first` (kMaxGroupedLength, MaxGroupedLength) and not a
// unit further. A reversed range: {last, value_too_large}, nothing written.
template <typename Char, typename Int, typename Separator, typename... Grouping>
void CheckWritesNoFurtherThan(size_t longest, std::basic_string_view<Char> expected, Int value,
                              const Separator& separator, const Grouping&... grouping) {
  constexpr Char kCanary = Char(0x7E);
  std::vector<Char> room(longest + 40, kCanary);
  const auto result =
      Convert(value, room.data(), room.data() + room.size(), separator, grouping...);
  ASSERT_EQ(result.ec, std::errc{}) << value;
  ASSERT_EQ(std::basic_string_view<Char>(room.data(), result.ptr), expected) << value;
  for (size_t i = longest; i < room.size(); ++i) {
    ASSERT_EQ(room[i], kCanary) << value << ": unit " << i << " written, past " << longest;
  }
  std::vector<Char> reversed(64, kCanary);
  Char* const first = reversed.data() + 40;
  Char* const last = reversed.data() + 20;
  const auto refused = Convert(value, first, last, separator, grouping...);
  ASSERT_EQ(refused.ec, std::errc::value_too_large) << value;
  ASSERT_EQ(refused.ptr, last) << value;
  ASSERT_EQ(reversed, std::vector<Char>(64, kCanary)) << value;
}

struct GroupingCase {
  std::string_view sizes;
  int minimum;
};
// Groupings with fewer separators than threes (their longest text is shorter
// than threes'), more, and minimums that leave short numbers ungrouped.
const GroupingCase kBoundGroupings[] = {
    {"\3"sv, 1}, {"\3\2"sv, 1}, {"\4"sv, 1}, {""sv, 1},    {"\3\x7f"sv, 1}, {"\2\2\2\3"sv, 1},
    {"\1"sv, 1}, {"\3"sv, 2},   {"\4"sv, 3}, {"\3"sv, 18}, {"\2\x7f"sv, 3},
};

template <typename Int>
void CheckTheBoundOfEveryCall() {
  for (const Int value : BoundaryValues<Int>()) {
    for (const std::string_view bytes : kSeparators) {
      const Utf8Separator separator(bytes);
      // kMaxGroupedLength<Int, width>, for the width known at run time.
      CheckWritesNoFurtherThan<char>(MaxGroupedLength<Int>(Grouping(), separator.width()),
                                     GroupedUtf8Reference(value, bytes), value, separator);
      for (const GroupingCase& c : kBoundGroupings) {
        const Grouping grouping(c.sizes, c.minimum);
        CheckWritesNoFurtherThan<char>(MaxGroupedLength<Int>(grouping, separator.width()),
                                       GroupedUtf8Reference(value, bytes, c.sizes, c.minimum),
                                       value, separator, grouping);
      }
    }
    CheckWritesNoFurtherThan<char16_t>(kMaxGroupedLength<Int>, GroupedReference(value, u'.'), value,
                                       u'.');
    for (const GroupingCase& c : kBoundGroupings) {
      const Grouping grouping(c.sizes, c.minimum);
      CheckWritesNoFurtherThan<char16_t>(MaxGroupedLength<Int>(grouping),
                                         GroupedReference(value, u'.', c.sizes, c.minimum), value,
                                         u'.', grouping);
    }
  }
}

TEST(GroupedBufferTest, WritesNoFurtherThanTheLongestTextAndNothingIntoAReversedRange) {
  ForEachIntegerType([](auto zero) {
    CheckTheBoundOfEveryCall<decltype(zero)>();
    if (testing::Test::HasFatalFailure()) FAIL() << "in a type of " << sizeof(zero) << " bytes";
  });
}

}  // namespace
