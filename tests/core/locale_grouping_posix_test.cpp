// The grouping of glibc's locales, read by name, from the environment and from
// a std::locale, against glibc's printf("%'lld") and an imbued stream.
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "grouped_int/locale_grouping.h"
#include "support/boundary_values.h"
#include "support/locales.h"

namespace {

using namespace grouped_int;

class LocaleGroupingTest : public testing::Test {
 protected:
  void SetUp() override { setenv("LOCPATH", GeneratedLocaleDir().c_str(), 1); }
  void TearDown() override {
    std::setlocale(LC_ALL, "C");
    unsetenv("LC_ALL");
  }
};

std::string Utf8Of(const std::wstring& text) {
  std::string utf8;
  for (const wchar_t unit : text) {
    const auto code = static_cast<uint32_t>(static_cast<std::make_unsigned_t<wchar_t>>(unit));
    if (code < 0x80) {
      utf8 += static_cast<char>(code);
    } else if (code < 0x800) {
      utf8 += {static_cast<char>(0xC0 | code >> 6), static_cast<char>(0x80 | (code & 0x3F))};
    } else if (code < 0x10000) {
      utf8 += {static_cast<char>(0xE0 | code >> 12), static_cast<char>(0x80 | (code >> 6 & 0x3F)),
               static_cast<char>(0x80 | (code & 0x3F))};
    } else {
      utf8 +=
          {static_cast<char>(0xF0 | code >> 18), static_cast<char>(0x80 | (code >> 12 & 0x3F)),
           static_cast<char>(0x80 | (code >> 6 & 0x3F)), static_cast<char>(0x80 | (code & 0x3F))};
    }
  }
  return utf8;
}

std::string Text(int64_t value, const LocaleGrouping& grouping) {
  std::string text;
  IntToGrouped(value, text, grouping.separator, grouping.grouping);
  return text;
}

TEST_F(LocaleGroupingTest, GivesTheTextsOfPrintfAndOfAnImbuedStream) {
  for (const std::string& name : GlibcNumericLocales()) {
    const LocaleGrouping read = ReadLocaleGrouping(name);
    const std::locale locale(name);
    const LocaleGrouping of = LocaleGroupingOf(locale);
    // Without grouping, numpunct has "," where the locale has no separator.
    if (read.grouping != Grouping("")) {
      EXPECT_EQ(read, of) << name;
    }
    ASSERT_NE(std::setlocale(LC_NUMERIC, name.c_str()), nullptr) << name;
    std::wostringstream stream;
    stream.imbue(locale);
    for (const int64_t value : BoundaryValues<int64_t>(3)) {
      char printed[64];
      std::snprintf(printed, sizeof printed, "%'lld", static_cast<long long>(value));
      stream.str(L"");
      stream << value;
      ASSERT_EQ(Text(value, read), printed) << name << ": " << value;
      ASSERT_EQ(Text(value, of), Utf8Of(stream.str())) << name << ": " << value;
    }
  }
}

TEST_F(LocaleGroupingTest, ReadsTheLocaleTheEnvironmentSelects) {
  setenv("LC_ALL", "en_IN.UTF-8", 1);
  const LocaleGrouping user = ReadLocaleGrouping();
  EXPECT_EQ(user, ReadLocaleGrouping("en_IN.UTF-8"));
  EXPECT_EQ(Text(-123456789, user), "-12,34,56,789");
  // A locale that is not installed: the C locale's, as printf then has.
  setenv("LC_ALL", "xx_NO_SUCH.UTF-8", 1);
  EXPECT_EQ(ReadLocaleGrouping(), (LocaleGrouping{Utf8Separator(""), Grouping("")}));
}

TEST_F(LocaleGroupingTest, SaysWhatItCannotRead) {
  const auto message_of = [](const std::string& name) -> std::string {
    try {
      ReadLocaleGrouping(name);
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    return "no error";
  };
  // glibc's separators are one character, which UTF-8 always fits into the 4
  // bytes of a Utf8Separator; Windows' may be longer (its test).
  EXPECT_NE(message_of("xx_NO_SUCH.UTF-8").find("no locale \"xx_NO_SUCH.UTF-8\""),
            std::string::npos);
  // newlocale reads a name up to its first NUL: such a name names no locale.
  using namespace std::string_literals;
  for (const std::string& name : {"fr_FR.UTF-8\0de_DE"s, "C\0garbage"s, "\0"s}) {
    EXPECT_NE(message_of(name).find("there is no locale"), std::string::npos) << name.size();
  }
  EXPECT_NE(message_of("C\0garbage"s).find("\"C\\x00garbage\""), std::string::npos);
  // A name of any length is shown in a bounded, printable form.
  const std::string message = message_of(std::string(100000, 'x') + "\x80");
  EXPECT_LT(message.size(), 200u);
  EXPECT_NE(message.find("xxx...\""), std::string::npos) << message;
}

TEST_F(LocaleGroupingTest, DecodesTheSeparatorFromTheLocalesCharset) {
  EXPECT_EQ(ReadLocaleGrouping("nbsp.ISO-8859-1").separator.view(), "\u00A0");
  EXPECT_EQ(ReadLocaleGrouping("fr_FR.UTF-8").separator.view(), "\u202F");
  EXPECT_EQ(ReadLocaleGrouping("fr_FR.UTF-8").utf16_separator(), u'\u202F');
  EXPECT_EQ(ReadLocaleGrouping("C").separator.view(), "");
  EXPECT_EQ(ReadLocaleGrouping("C").utf16_separator(), 0);
  // No separator, no grouping, so that the UTF-16 calls put no code 0 in.
  EXPECT_EQ(ReadLocaleGrouping("no_separator.UTF-8"),
            (LocaleGrouping{Utf8Separator(""), Grouping("")}));
  EXPECT_THROW(ReadLocaleGrouping("wide_separator.UTF-8").utf16_separator(), std::range_error);
}

TEST_F(LocaleGroupingTest, DecodesFromTheLocalesOwnCharsetWhateverTheCallersIs) {
  // The caller's characters in ISO-8859-1, the locale's in UTF-8 and its LC_CTYPE
  // missing: its U+00A0 is two bytes of UTF-8, not two characters of Latin-1.
  ASSERT_NE(std::setlocale(LC_CTYPE, "nbsp.ISO-8859-1"), nullptr);
  EXPECT_EQ(ReadLocaleGrouping("numeric_only.UTF-8").separator.view(), "\u00A0");
  EXPECT_EQ(ReadLocaleGrouping("nbsp.ISO-8859-1").separator.view(), "\u00A0");
  setenv("LC_ALL", "numeric_only.UTF-8", 1);
  EXPECT_EQ(ReadLocaleGrouping().separator.view(), "\u00A0");
}

}  // namespace
