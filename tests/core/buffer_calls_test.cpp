// The buffer calls: the room they need, and that they write only inside the
// room they are given.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "grouped_int/grouped_text.h"
#include "support/boundary_values.h"
#include "support/grouped_reference.h"
#include "tests/core/separators.h"

namespace {

using namespace grouped_int;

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
// the longest text.
template <typename Char, typename Int, typename Separator>
void CheckEveryRoomSize(Int value, const Separator& separator,
                        std::basic_string_view<Char> expected) {
  constexpr Char kCanary = Char(0x7E);
  // A stray write shows only if it falls within these 8 units on either side of the room.
  constexpr size_t kGuard = 8;
  // Starting at 0 makes the too-large branch run for every value, as even one digit does not fit
  // there; the upper bound allows for separators of 4 units.
  for (size_t room = 0; room <= kMaxGroupedLength<Int, 4> + 2; ++room) {
    std::vector<Char> buffer(kGuard + room + kGuard, kCanary);
    Char* const first = buffer.data() + kGuard;
    Char* const last = first + room;
    const auto [end, error] = IntToGrouped(value, first, last, separator);
    if (expected.size() <= room) {
      ASSERT_EQ(error, std::errc{}) << value << " in " << room;
      ASSERT_EQ(std::basic_string_view<Char>(first, end), expected) << value << " in " << room;
    } else {
      ASSERT_EQ(error, std::errc::value_too_large) << value << " in " << room;
      // On failure the end is the end of the room, as with std::to_chars; what the room then holds
      // is not checked.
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
  // Narrower types cannot hold 2^32, so they skip this. The values 4294967294 to 4294967298 are
  // added, and their negatives for a signed type.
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
      CheckEveryRoomSize<char>(value, Utf8Separator(separator), std::string_view(expected));
    }
    const std::u16string expected16 = GroupedReference(value, u'.');
    CheckEveryRoomSize<char16_t>(value, u'.', std::u16string_view(expected16));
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

}  // namespace
