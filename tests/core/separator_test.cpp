// Utf8Separator: what it takes, what it refuses and how it says so.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "grouped_int/grouped_text.h"
#include "support/grouped_reference.h"
#include "tests/core/separators.h"

namespace {

using namespace grouped_int;

TEST(Utf8SeparatorTest, TakesUpToFourBytesOfUtf8) {
  for (const std::string_view separator : kSeparators) {
    EXPECT_EQ(Utf8Separator(separator).view(), separator);
    EXPECT_EQ(Utf8Separator(separator).width(), separator.size());
  }
  EXPECT_EQ(Utf8Separator(u8"\u202F").view(), "\u202F");
  // Being a static_assert, this also requires that the char8_t constructor and view() work in a
  // constant expression.
  static_assert(Utf8Separator(u8"\u00A0").view() == "\u00A0");
}

TEST(Utf8SeparatorTest, RejectsLongOrMalformedSeparatorsWithAClearMessage) {
  // Each message is looked for as a part of what(), so a case may give only the end of it. Bytes
  // outside ASCII appear as \xNN, while a printable one such as the comma after C2 stays as it is.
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
      // Reached only if the constructor did not throw; the failure is recorded and the loop goes
      // on with the next case.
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
  // The ASSERT returns from the lambda only, so the loops carry on after a mismatch.
  auto check = [](std::string_view bytes) {
    ASSERT_EQ(detail::IsUtf8(bytes), IsWellFormedUtf8(bytes))
        << "bytes " << std::hex << static_cast<unsigned>(static_cast<unsigned char>(bytes[0]))
        << " .. (" << bytes.size() << ")";
  };
  // One buffer serves all three lengths: each prefix is checked as soon as its last byte is set,
  // before the deeper loop runs. That makes 256 + 65,536 + 16,777,216 checks.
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
  // The values on both sides of each border where a second byte's range can change: F0 needs at
  // least 90 there, F4 at most 8F. With 16 lead bytes this gives 16 * 1000 sequences.
  const int kEdges[] = {0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
  for (int lead = 0xF0; lead < 0x100; ++lead) {
    for (const int b1 : kEdges) {
      for (const int b2 : kEdges) {
        for (const int b3 : kEdges) {
          const char four[] = {static_cast<char>(lead), static_cast<char>(b1),
                               static_cast<char>(b2), static_cast<char>(b3)};
          // The array has no terminating null and may hold 00 bytes, so the length must be given.
          check(std::string_view(four, 4));
        }
      }
    }
  }
}

}  // namespace
