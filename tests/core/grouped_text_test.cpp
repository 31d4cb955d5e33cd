#include "grouped_int/grouped_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/grouped_reference.h"

namespace {

using namespace grouped_int;

// Separators of every width, 0 to 4 bytes.
const std::vector<std::string_view> kSeparators = {
    "",  ",",      "\u00A0", "\u202F", "\U0001F600",  // width 0 to 4
    "'", "\u2009", ". ",
};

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
    EXPECT_EQ(Utf8Separator(separator).view(), separator);
  }
  EXPECT_EQ(Utf8Separator(u8"\u202F").view(), "\u202F");
  static_assert(Utf8Separator(u8"\u00A0").view() == "\u00A0");
}

TEST(Utf8SeparatorTest, RejectsLongOrMalformedSeparatorsWithAClearMessage) {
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
  auto check = [](std::string_view bytes) {
    ASSERT_EQ(detail::IsUtf8(bytes), IsWellFormedUtf8(bytes))
        << "bytes " << std::hex << static_cast<unsigned>(static_cast<unsigned char>(bytes[0]))
        << " .. (" << bytes.size() << ")";
  };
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
  const int kEdges[] = {0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
  for (int lead = 0xF0; lead < 0x100; ++lead) {
    for (const int b1 : kEdges) {
      for (const int b2 : kEdges) {
        for (const int b3 : kEdges) {
          const char four[] = {static_cast<char>(lead), static_cast<char>(b1),
                               static_cast<char>(b2), static_cast<char>(b3)};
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
  EXPECT_EQ(Utf8(uint64_t{0}, "\U0001F600"), "0");
  EXPECT_EQ(Utf8(-1234, "\U0001F600"), "-1\U0001F600234");

  EXPECT_EQ(Utf16(std::numeric_limits<int32_t>::min(), u','), u"-2,147,483,648");
  EXPECT_EQ(Utf16(std::numeric_limits<uint32_t>::max(), u'.'), u"4.294.967.295");
  EXPECT_EQ(Utf16(std::numeric_limits<int64_t>::min(), 0x202F),
            u"-9\u202F223\u202F372\u202F036\u202F854\u202F775\u202F808");
  EXPECT_EQ(Utf16(std::numeric_limits<uint64_t>::max(), u','), u"18,446,744,073,709,551,615");
  EXPECT_EQ(Utf16(int64_t{-1000}, 0), (std::u16string{u'-', u'1', 0, u'0', u'0', u'0'}));
}

// Every length, both signs and every separator width of each type, against the
// reference: the digit counts 1 to 20 meet every split of a four-digit chunk by a
// separator, and near each power of ten the high digits change.
template <typename Int>
void CheckAroundEveryPowerOfTen() {
  std::vector<Int> values = {std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()};
  for (uint64_t power = 1;; power *= 10) {
    for (uint64_t near = power - 1; near <= power + 1; ++near) {
      if (near > static_cast<uint64_t>(std::numeric_limits<Int>::max())) continue;
      values.push_back(static_cast<Int>(near));
      if constexpr (std::is_signed_v<Int>) values.push_back(static_cast<Int>(0 - near));
    }
    if (power > std::numeric_limits<uint64_t>::max() / 10) break;
  }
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
  EXPECT_EQ(text.size(), 44u);
  IntToGrouped(42, text, none);
  EXPECT_EQ(text, "42");

  std::u16string text16(100, u'x');
  IntToGrouped(int64_t{-1234567}, text16, u'.');
  EXPECT_EQ(text16, u"-1.234.567");
}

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
  IntToGrouped(-9223372036854775807LL - 1, text, comma);
  EXPECT_EQ(text, "-9,223,372,036,854,775,808");
  IntToGrouped(18446744073709551615ULL, text, comma);
  EXPECT_EQ(text, "18,446,744,073,709,551,615");
}

TEST(DigitGroupsTest, HoldTheFourDigitsOfEveryIndex) {
  for (int i = 0; i < 10000; ++i) {
    const auto& narrow = detail::kDigitGroups<char>[i].digit;
    const auto& wide = detail::kDigitGroups<char16_t>[i].digit;
    for (int k = 0; k < 4; ++k) ASSERT_EQ(wide[k], static_cast<char16_t>(narrow[k])) << i;
    ASSERT_EQ(std::stoi(std::string(narrow, 4)), i);
  }
  EXPECT_EQ(std::string(detail::kDigitGroups<char>[7].digit, 4), "0007");
}

// The multiply-and-shift quotients stand in for divisions: check each where the
// quotient steps, over all of its range or, for 64 bits, at both ends of it.
TEST(QuotientTest, Quotient10000MatchesDivisionAtEveryStepOf32Bits) {
  for (uint64_t step = 0; step <= std::numeric_limits<uint32_t>::max(); step += 10000) {
    for (const uint64_t m : {step, step + 9999}) {
      if (m > std::numeric_limits<uint32_t>::max()) continue;
      ASSERT_EQ(detail::Quotient10000(static_cast<uint32_t>(m)), m / 10000) << m;
    }
  }
  for (uint32_t m = 0; m < 100000000; m += 9999) {
    ASSERT_EQ(detail::SmallQuotient10000(m), m / 10000) << m;
    ASSERT_EQ(detail::SmallQuotient10000(m + 1), (m + 1) / 10000) << m + 1;
  }
}

TEST(QuotientTest, Quotient100000000MatchesDivisionAtItsStepsAndAtRandom) {
  constexpr uint64_t kDivisor = 100000000;
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  auto check = [](uint64_t m) { ASSERT_EQ(detail::Quotient100000000(m), m / kDivisor) << m; };
  for (uint64_t q = 0; q < (uint64_t{1} << 22); ++q) {
    check(q * kDivisor);
    check(q * kDivisor + kDivisor - 1);
  }
  // The top of the range, where the product's error is largest.
  for (uint64_t q = kMax / kDivisor; q > kMax / kDivisor - (uint64_t{1} << 22); --q) {
    check(q * kDivisor - 1);
    check(q * kDivisor);
  }
  check(kMax);
  std::mt19937_64 random(12);
  for (int i = 0; i < 1000000; ++i) check(random());
}

#ifdef __SIZEOF_INT128__
TEST(QuotientTest, PortableMulHighMatchesTheWideProduct) {
  std::mt19937_64 random(34);
  const uint64_t edges[] = {0, 1, 0xFFFFFFFF, uint64_t{1} << 32, ~uint64_t{0}};
  for (const uint64_t a : edges) {
    for (const uint64_t b : edges) {
      ASSERT_EQ(detail::MulHigh64Portable(a, b),
                static_cast<uint64_t>(static_cast<unsigned __int128>(a) * b >> 64));
    }
  }
  for (int i = 0; i < 1000000; ++i) {
    const uint64_t a = random(), b = random();
    ASSERT_EQ(detail::MulHigh64Portable(a, b),
              static_cast<uint64_t>(static_cast<unsigned __int128>(a) * b >> 64))
        << a << " * " << b;
  }
}
#endif

}  // namespace
