/*
 * Checks how DecodeSeparator turns a locale's separator bytes and charset name into one UTF-16
 * code unit, with a table of cases run through one loop.
 */
#include "locale_posix.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using grouped_int::detail::DecodeSeparator;

TEST(DecodeSeparatorTest, OneCodeUnitOrEmptyOrFallback) {
  using namespace std::string_view_literals;
  // The fallback '#' occurs in none of the inputs, so it cannot pass for a decoded byte. The sv
  // suffix keeps the NUL case one byte long, distinct from the empty one.
  const struct {
    const char* what;
    std::string_view bytes;
    const char* charset;
    char16_t expected;
  } cases[] = {
      {"one ASCII byte", "'"sv, "UTF-8", u'\''},
      {"U+00A0 in UTF-8", "\xC2\xA0"sv, "UTF-8", 0xA0},
      {"U+00A0 in ISO-8859-1", "\xA0"sv, "ISO-8859-1", 0xA0},
      {"U+202F in UTF-8", "\xE2\x80\xAF"sv, "UTF-8", 0x202F},
      {"a NUL byte", "\0"sv, "UTF-8", 0},
      {"empty", ""sv, "UTF-8", 0},
      {"two characters", ",,"sv, "UTF-8", u'#'},
      {"non-BMP character (two units)", "\xF0\x9F\x98\x80"sv, "UTF-8", u'#'},
      {"invalid UTF-8", "\xC3"sv, "UTF-8", u'#'},
      {"stray continuation byte", "\x80"sv, "UTF-8", u'#'},
      {"byte undefined in ASCII", "\xA0"sv, "ANSI_X3.4-1968", u'#'},
      {"unknown charset", ","sv, "NO-SUCH-CHARSET", u'#'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(int{DecodeSeparator(c.bytes, c.charset, u'#')}, int{c.expected}) << c.what;
  }
}

}  // namespace
