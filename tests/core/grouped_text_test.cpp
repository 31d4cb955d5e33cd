/*
 * Runs IntToGrouped, which writes an integer with a separator between groups of three digits, into
 * strings and into bounded buffers, as UTF-8 and as UTF-16. Expected texts are either literals,
 * for the ends of the types and special cases, or come from the reference functions, for the lists
 * that BoundaryValues returns. The templated Check helpers hold the loops and the tests
 * instantiate them type by type; a failed ASSERT leaves only the helper it is in, so the next type
 * still runs. The last tests go below the calls, to the digit count, the length table and the
 * group words they are built on.
 */
#include "grouped_int/grouped_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "support/boundary_values.h"
#include "support/grouped_reference.h"

namespace {

using namespace grouped_int;

// Separators of every width, 0 to 4 bytes.
const std::vector<std::string_view> kSeparators = {
    "",  ",",      "\u00A0", "\u202F", "\U0001F600",  // width 0 to 4
    "'", "\u2009", ". ",
};

// The string starts empty here, so these calls always have to grow it; other starting lengths have
// a test of their own further down.
template <typename Int>
std::string Utf8(Int value, std::string_view separator) {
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

TEST(Utf8SeparatorTest, TakesUpToFourBytesOfUtf8) {
  for (const std::string_view separator : kSeparators) {
    // The comparison covers length and bytes, so the empty separator must come back as an empty
    // view and the emoji as all four bytes.
    EXPECT_EQ(Utf8Separator(separator).view(), separator);
  }
  EXPECT_EQ(Utf8Separator(u8"\u202F").view(), "\u202F");
  // Being a static_assert, this also requires the constructor and view() to work in constant
  // expressions.
  static_assert(Utf8Separator(u8"\u00A0").view() == "\u00A0");
}

TEST(Utf8SeparatorTest, RejectsLongOrMalformedSeparatorsWithAClearMessage) {
  // Each message is a fragment to search for, not the whole text. Bytes outside ASCII are expected
  // as \x escapes while ASCII stays readable, so the bytes C2 2C appear as "\xC2," in the message.
  const struct {
    std::string_view bytes;
    const char* message;
  } cases[] = {
      {"abcde", "\"abcde\" (5 bytes) is longer than 4 bytes"},
      {"\u00A0\u00A0\u00A0", "\"\\xC2\\xA0\\xC2\\xA0\\xC2\\xA0\" (6 bytes) is longer than 4 bytes"},
      {"\x80", "\"\\x80\" (1 bytes) is not valid UTF-8"},
      {"\xE2\x80", "\"\\xE2\\x80\" (2 bytes) is not valid UTF-8"},           // cut short
      {"\xC0\xAC", "\"\\xC0\\xAC\" (2 bytes) is not valid UTF-8"},           // "," too long
      {"\xED\xA0\x80", "\"\\xED\\xA0\\x80\" (3 bytes) is not valid UTF-8"},  // a surrogate
      {"\xF4\x90\x80\x80", "(4 bytes) is not valid UTF-8"},                  // above U+10FFFF
      {"\xC2,", "\"\\xC2,\" (2 bytes) is not valid UTF-8"},
      {"\xFF", "is not valid UTF-8"},
  };
  for (const auto& c : cases) {
    try {
      const Utf8Separator separator(c.bytes);
      // Reached only if the constructor did not throw. ADD_FAILURE records that and lets the
      // remaining cases run, where a fatal failure would end the test.
      ADD_FAILURE() << "took " << c.message;
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string_view(error.what()).find(c.message), std::string_view::npos)
          << error.what();
      EXPECT_NE(std::string_view(error.what()).find("grouped_int::Utf8Separator"),
                std::string_view::npos);
    }
  }
  EXPECT_THROW(Utf8Separator(u8"\u00A0\u00A0\u00A0"), std::invalid_argument);
}

// The check of the bytes against the reference's table of well-formed UTF-8, for
// every sequence of up to three bytes and every four-byte one made of a lead byte
// from F0 up and the edges of the byte ranges.
TEST(Utf8SeparatorTest, AcceptsExactlyWellFormedUtf8) {
  // An ASSERT needs a function returning void and leaves only that function, so a mismatch ends
  // this one check and the loops go on. The cast through unsigned char keeps a byte such as 0x80
  // from being printed sign-extended where char is signed.
  auto check = [](std::string_view bytes) {
    ASSERT_EQ(detail::IsUtf8(bytes), IsWellFormedUtf8(bytes))
        << "bytes " << std::hex << static_cast<unsigned>(static_cast<unsigned char>(bytes[0]))
        << " .. (" << bytes.size() << ")";
  };
  // One buffer serves all three lengths: its prefixes of one and two bytes are checked as soon as
  // they change, which gives 256 + 65,536 + 16,777,216 sequences without repeats.
  std::string bytes(3, '\0');
  for (int b0 = 0; b0 < 256; ++b0) {
    bytes[0] = static_cast<char>(b0);
    check(std::string_view(bytes).substr(0, 1));
    for (int b1 = 0; b1 < 256; ++b1) {
      bytes[1] = static_cast<char>(b1);
      check(std::string_view(bytes).substr(0, 2));
      for (int b2 = 0; b2 < 256; ++b2) {
        bytes[2] = static_cast<char>(b2);
        check(bytes);
      }
    }
  }
  // All four-byte sequences would be far too many, so the later bytes take only values on either
  // side of a range limit: 0x7F and 0x80, or 0xBF and 0xC0, around the continuation bytes, and
  // 0x8F and 0x90 where F0 and F4 narrow the second byte. That leaves 16 * 10 * 10 * 10 = 16,000
  // sequences.
  const int kEdges[] = {0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
  for (int lead = 0xF0; lead < 0x100; ++lead) {
    for (const int b1 : kEdges) {
      for (const int b2 : kEdges) {
        for (const int b3 : kEdges) {
          const char four[] = {static_cast<char>(lead), static_cast<char>(b1),
                               static_cast<char>(b2), static_cast<char>(b3)};
          // The length is passed because the array has no terminating null and may itself contain
          // zero bytes.
          check(std::string_view(four, 4));
        }
      }
    }
  }
}

TEST(GroupedTextTest, ConvertsTheEndsOfEveryWidth) {
  EXPECT_EQ(Utf8(std::numeric_limits<int32_t>::min(), ","), "-2,147,483,648");
  EXPECT_EQ(Utf8(std::numeric_limits<uint32_t>::max(), "\u202F"), "4\u202F294\u202F967\u202F295");
  EXPECT_EQ(Utf8(std::numeric_limits<int64_t>::min(), "'"), "-9'223'372'036'854'775'808");
  EXPECT_EQ(Utf8(std::numeric_limits<int64_t>::max(), ""), "9223372036854775807");
  EXPECT_EQ(Utf8(std::numeric_limits<uint64_t>::max(), "\u00A0"),
            "18\u00A0446\u00A0744\u00A0073\u00A0709\u00A0551\u00A0615");
  // A single group takes no separator, so even a four-byte one must leave no trace in "0".
  EXPECT_EQ(Utf8(uint64_t{0}, "\U0001F600"), "0");
  EXPECT_EQ(Utf8(-1234, "\U0001F600"), "-1\U0001F600234");

  EXPECT_EQ(Utf16(std::numeric_limits<int32_t>::min(), u','), u"-2,147,483,648");
  EXPECT_EQ(Utf16(std::numeric_limits<uint32_t>::max(), u'.'), u"4.294.967.295");
  EXPECT_EQ(Utf16(std::numeric_limits<int64_t>::min(), 0x202F),
            u"-9\u202F223\u202F372\u202F036\u202F854\u202F775\u202F808");
  EXPECT_EQ(Utf16(std::numeric_limits<uint64_t>::max(), u','), u"18,446,744,073,709,551,615");
  // Separator 0 is an ordinary code unit here, not "no separator": the result has six units. The
  // expected string is built from a list so that the zero counts as an element instead of ending a
  // literal.
  EXPECT_EQ(Utf16(int64_t{-1000}, 0), (std::u16string{u'-', u'1', 0, u'0', u'0', u'0'}));
}

// Every length, both signs and every separator width of each type, against the
// reference: the digit counts 1 to 20 meet every split of a four-digit chunk by a
// separator, and near each power of ten the high digits change.
template <typename Int>
void CheckAroundEveryPowerOfTen() {
  const std::vector<Int> values = BoundaryValues<Int>();
  // Both strings live across the loops, so after the first call each conversion overwrites the
  // text of the value before it, often of another length.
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
  // 20 digits and 6 separators of 4 bytes make 20 + 24 = 44.
  EXPECT_EQ(text.size(), 44u);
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
    // With a one-unit separator the longest text is 26 units, so 0 to 40 meets every result's own
    // length once and has shorter and longer strings around it.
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

// True when the string call compiles for Int; nothing is run. A refused type gives false only if
// the call drops out during overload resolution, as an error inside a function body would stop the
// build.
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
  IntToGrouped(static_cast<short>(-32768), text, comma);
  EXPECT_EQ(text, "-32,768");
  IntToGrouped(static_cast<int8_t>(-128), text, comma);
  EXPECT_EQ(text, "-128");
  // The minimum is computed because 9223372036854775808, without its sign, does not fit a long
  // long literal.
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
  // The type is spelled out to keep its const: deduction for a by-value parameter would drop it
  // and test plain int32_t again.
  IntToGrouped<const int32_t>(value, text, Utf8Separator(","));
  EXPECT_EQ(text, "-1,234");
}

TEST(GroupedTextTest, GivesTheLongestTextOfEachType) {
  static_assert(kMaxGroupedLength<int8_t> == 4 && kMaxGroupedLength<uint8_t> == 3);
  static_assert(kMaxGroupedLength<int16_t> == 7 && kMaxGroupedLength<uint16_t> == 6);
  static_assert(kMaxGroupedLength<int32_t> == 14 && kMaxGroupedLength<uint32_t> == 13);
  // Both come to 26 by different sums: a sign, 19 digits and 6 separators for int64_t, 20 digits
  // and 6 separators for uint64_t.
  static_assert(kMaxGroupedLength<int64_t> == 26 && kMaxGroupedLength<uint64_t> == 26);
  static_assert(kMaxGroupedLength<int64_t, 4> == 20 + 6 * 4 && kMaxGroupedLength<int32_t, 0> == 11);
  static_assert(kMaxGroupedLength<const int32_t> == 14);
}

// Canary units on both sides of the room: the call writes only inside it, and
// gives the text, or {last, value_too_large}, for every room size from 0 to past
// the longest text.
template <typename Char, typename Int, typename Separator>
void CheckEveryRoomSize(Int value, const Separator& separator,
                        std::basic_string_view<Char> expected) {
  // 0x7E is no digit, sign or part of a separator used here, so a text unit written outside the
  // room changes a canary.
  constexpr Char kCanary = Char(0x7E);
  constexpr size_t kGuard = 8;
  // The limit assumes four-unit separators whatever the caller passes, so for int64_t the rooms
  // run from 0 to 46, past the longest text of either encoding.
  for (size_t room = 0; room <= kMaxGroupedLength<Int, 4> + 2; ++room) {
    // A new buffer for each size puts the rear canaries directly at last, where a write even one
    // unit too far shows.
    std::vector<Char> buffer(kGuard + room + kGuard, kCanary);
    Char* const first = buffer.data() + kGuard;
    Char* const last = first + room;
    const auto [end, error] = IntToGrouped(value, first, last, separator);
    // A room of exactly the text's length must succeed, as no terminating null is asked for.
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
  // Only 64-bit types can hold these values; in a narrower one the casts would wrap to unrelated
  // numbers.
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
    // Outside the separator loop, since the UTF-16 separator is fixed and repeating it for each
    // UTF-8 one would add nothing.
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
  const std::to_chars_result result =
      IntToGrouped(int64_t{-1234567}, std::begin(buffer), std::end(buffer), Utf8Separator(","));
  // ptr is one past the last character, so the view is made from two pointers and needs no null in
  // the buffer.
  EXPECT_EQ(std::string_view(buffer, result.ptr), "-1,234,567");
  // "12,345" needs six units and the array has four, so the call must report value_too_large with
  // ptr at the end.
  char16_t buffer16[4];
  const ToChars16Result too_small =
      IntToGrouped(12345, std::begin(buffer16), std::end(buffer16), u',');
  EXPECT_EQ(too_small, (ToChars16Result{std::end(buffer16), std::errc::value_too_large}));
}

// The text's length from the bit width's table, against the digit count.
template <typename Magnitude>
void CheckTextLength(Magnitude m) {
  ASSERT_EQ(detail::UnsignedTextLength(m), detail::TextLength(detail::DigitCount(m), 0, 1)) << m;
}

TEST(DigitCountTest, CountsEveryLengthAtItsEdges) {
  // Zero is written as "0", so it counts as one digit although it has no significant bits.
  EXPECT_EQ(detail::DigitCount(uint32_t{0}), 1);
  EXPECT_EQ(detail::DigitCount(std::numeric_limits<uint32_t>::max()), 10);
  EXPECT_EQ(detail::DigitCount(std::numeric_limits<uint64_t>::max()), 20);
  uint64_t power = 10;
  // power is 10^(digits - 1) throughout: at digits = 2 the checks see 1 and 9 with one digit and
  // 10 with two. The last round uses 10^19, the largest power of ten in 64 bits; the
  // multiplication after it wraps, which is defined for unsigned types, and its result is not
  // used.
  for (int digits = 2; digits <= 20; ++digits, power *= 10) {
    ASSERT_EQ(detail::DigitCount(power / 10), digits - 1) << power;
    ASSERT_EQ(detail::DigitCount(power - 1), digits - 1) << power;
    if (digits < 20) {
      ASSERT_EQ(detail::DigitCount(power), digits) << power;
    }
  }
  // Every bit length, where the estimate from the bit count changes.
  for (int bits = 1; bits < 64; ++bits) {
    const uint64_t low = uint64_t{1} << bits;
    // The length of std::to_string's output is a count made independently of DigitCount. At bits =
    // 10 both 1024 and 1023 must give 4.
    ASSERT_EQ(detail::DigitCount(low), static_cast<int>(std::to_string(low).size()));
    ASSERT_EQ(detail::DigitCount(low - 1), static_cast<int>(std::to_string(low - 1).size()));
  }
  // The length table's steps: every power of ten and bit width, both ends.
  for (const uint64_t m : BoundaryValues<uint64_t>(1)) {
    CheckTextLength(m);
    // The 32-bit instantiation is checked separately, and only for values that fit, because the
    // cast would turn larger ones into different numbers.
    if (m <= std::numeric_limits<uint32_t>::max()) CheckTextLength(static_cast<uint32_t>(m));
  }
  for (int bits = 0; bits < 64; ++bits) {
    const uint64_t low = uint64_t{1} << bits;
    CheckTextLength(low);
    // low + (low - 1) is the largest value of the same bit width, for example 8 + 7 = 15 at bits =
    // 3, and at bits = 63 it reaches the 64-bit maximum without overflow.
    CheckTextLength(low + (low - 1));
    if (bits < 32) {
      CheckTextLength(static_cast<uint32_t>(low));
      CheckTextLength(static_cast<uint32_t>(low + (low - 1)));
    }
  }
}

TEST(GroupWordsTest, HoldTheThreeDigitsOfEveryIndexAfterAFreeUnit) {
  for (size_t g = 0; g < 1000; ++g) {
    char narrow[4];
    char16_t wide[4];
    std::memcpy(narrow, &detail::kGroupWords<char>[g], sizeof narrow);
    std::memcpy(wide, &detail::kGroupWords<char16_t>[g], sizeof wide);
    // Room for three digits and the null that snprintf adds; no index below 1000 needs more.
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03zu", g);
    // The first unit must be zero in both encodings, with the digits in units 1 to 3: entry 42
    // holds 0, '0', '4', '2'.
    ASSERT_EQ(narrow[0], 0);
    ASSERT_EQ(wide[0], 0);
    for (size_t k = 0; k < 3; ++k) {
      ASSERT_EQ(narrow[k + 1], digits[k]) << g;
      ASSERT_EQ(wide[k + 1], static_cast<char16_t>(digits[k])) << g;
    }
  }
}

}  // namespace
