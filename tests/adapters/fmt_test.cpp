#include "grouped_int/fmt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <locale>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "support/boundary_values.h"
#include "support/grouped_reference.h"

namespace {

using grouped_int::Grouped;
using grouped_int::GroupedValue;
using grouped_int::Utf8Separator;

// One separator of each width, 0 to 4 bytes; "~" so that no "," comes from fmt.
const std::vector<std::string_view> kSeparators = {"", "~", "\u00A0", "\u202F", "\U0001F600"};

template <typename Int>
void CheckEveryLengthAndSeparator() {
  for (const std::string_view bytes : kSeparators) {
    const Utf8Separator separator(bytes);
    for (const Int value : BoundaryValues<Int>()) {
      // Between other text, so that a write at the start of fmt's buffer shows.
      ASSERT_EQ(fmt::format("<{}>", Grouped(value, separator)),
                fmt::format("<{}>", GroupedUtf8Reference(value, bytes)))
          << +value;
    }
  }
}

TEST(FmtTest, FormatsEveryIntegerTypeAsTheReference) {
  ForEachIntegerType([](auto zero) { CheckEveryLengthAndSeparator<decltype(zero)>(); });
}

// What fmt makes of `format` (under `locale` when given), or "refused".
template <typename... Args>
std::string FormatOrRefused(const std::locale* locale, std::string_view format,
                            const Args&... args) {
  try {
    return locale ? fmt::format(*locale, fmt::runtime(format), args...)
                  : fmt::format(fmt::runtime(format), args...);
  } catch (const fmt::format_error&) {
    return "refused";
  }
}

// `format` with fmt's "L" added: the locale's digit grouping for an integer.
std::string Localized(std::string_view format) {
  std::string localized(format);
  localized.insert(localized.size() - (localized.ends_with("d}") ? 2 : 1),
                   localized == "{}" ? ":L" : "L");
  return localized;
}

struct CommaEveryThreeDigits : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\3"; }
};

// An integer's options, with a width of 14 as the second argument where one
// takes it. fmt refuses a sign option for an unsigned integer.
const struct {
  std::string_view format;
  bool zeros;  // fmt 9 puts the zeros before the sign with "L": checked by hand below
} kIntegerFormats[] = {
    {"{}", false},       {"{:d}", false},    {"{:14}", false},   {"{:<14}", false},
    {"{:^14}", false},   {"{:>14}", false},  {"{:*^15}", false}, {"{:\u00B7<14}", false},
    {"{:+}", false},     {"{:-}", false},    {"{: }", false},    {"{:+14}", false},
    {"{: ^15d}", false}, {"{:3}", false},    {"{:{}}", false},   {"{0:<{1}}", false},
    {"{:014}", true},    {"{:+014d}", true}, {"{: 014}", true},  {"{:-03}", true},
};

// The same options give the same text as for the plain integer; with a ","
// separator, as for the integer with "L" under a "," grouping. Every length,
// both signs, every type.
template <typename Int>
void CheckIntegerOptions() {
  const Utf8Separator none(""), comma(",");
  const std::locale commas(std::locale::classic(), new CommaEveryThreeDigits);
  for (const auto& [format, zeros] : kIntegerFormats) {
    for (const Int value : BoundaryValues<Int>()) {
      ASSERT_EQ(FormatOrRefused(nullptr, format, Grouped(value, none), 14),
                FormatOrRefused(nullptr, format, value, 14))
          << format << ' ' << +value;
      if (zeros) continue;
      ASSERT_EQ(FormatOrRefused(nullptr, format, Grouped(value, comma), 14),
                FormatOrRefused(&commas, Localized(format), value, 14))
          << format << ' ' << +value;
    }
  }
}

TEST(FmtTest, TakesAnIntegersOptions) {
  ForEachIntegerType([](auto zero) { CheckIntegerOptions<decltype(zero)>(); });
}

// The width counts columns as fmt counts them in a string: one for each code
// point, two for a wide one (U+FF0C FULLWIDTH COMMA, an emoji), whatever the bytes.
TEST(FmtTest, CountsTheWidthAsFmtCountsAString) {
  for (const std::string_view bytes :
       {",", "\u00A0", "\u202F", "\uFF0C", "\U0001F600", "\u00A0'"}) {
    const Utf8Separator separator(bytes);
    for (const int64_t value :
         {int64_t{7}, int64_t{-1234}, int64_t{1234567}, int64_t{-9876543210}}) {
      const std::string text = GroupedUtf8Reference(value, bytes);
      for (const std::string_view format : {"{:>20}", "{:<20}", "{:*^21}", "{:>11}"}) {
        EXPECT_EQ(fmt::format(fmt::runtime(format), Grouped(value, separator)),
                  fmt::format(fmt::runtime(format), text))
            << format << ' ' << text;
      }
    }
  }
}

size_t CodePoints(std::string_view utf8) {
  // Every byte but a continuation byte (10xxxxxx) starts a code point.
  return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  }));
}

// A column of sizes with a narrow no-break space, 3 bytes each, lines up.
TEST(FmtTest, LinesUpAColumnWithNarrowNoBreakSpaces) {
  const Utf8Separator narrow_space(u8"\u202F");
  for (const int64_t size : {int64_t{7}, int64_t{-4096}, int64_t{1234567}, int64_t{-9876543210}}) {
    const std::string line = fmt::format("{:>15}|", Grouped(size, narrow_space));
    EXPECT_EQ(CodePoints(line), 16u) << line;
  }
  EXPECT_EQ(fmt::format("{:>15}|", Grouped(int64_t{-9876543210}, narrow_space)),
            " -9\u202F876\u202F543\u202F210|");
}

// Zero padding by hand: fmt 9 gets it wrong with "L".
TEST(FmtTest, PadsWithZerosAfterTheSignUnlessAligned) {
  const Utf8Separator comma(","), narrow_space(u8"\u202F");
  const struct {
    const char* format;
    int64_t value;
    const Utf8Separator& separator;
    std::string_view text;
  } cases[] = {
      {"{:012}", -1234567, comma, "-001,234,567"},
      {"{:+012}", 1234567, comma, "+001,234,567"},
      {"{: 012}", 1234567, comma, " 001,234,567"},
      {"{:012}", 1234567, comma, "0001,234,567"},
      {"{:08}", -1234567, comma, "-1,234,567"},
      {"{:012}", -1234567, narrow_space, "-001\u202F234\u202F567"},
      {"{:<012}", -1234567, comma, "-1,234,567  "},
      {"{:*>012}", -1234567, comma, "**-1,234,567"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fmt::format(fmt::runtime(c.format), Grouped(c.value, c.separator)), c.text)
        << c.format;
  }
}

TEST(FmtTest, TakesTheWidthFromAnArgument) {
  const Utf8Separator comma(",");
  const auto value = Grouped(uint64_t{1} << 40, comma);
  EXPECT_EQ(fmt::format("{:{}}", value, 20), "   1,099,511,627,776");
  EXPECT_EQ(fmt::format("{0:*<{1}}|{0:>{2}}", value, 18u, int64_t{4}),
            "1,099,511,627,776*|1,099,511,627,776");
  EXPECT_EQ(fmt::format("{:^{width}}", value, fmt::arg("width", 19)), " 1,099,511,627,776 ");
  // A column of sizes with names after them; the width's argument checked at
  // run time too.
  EXPECT_EQ(fmt::format("{:>{}}  {}", value, 20, "some/path"), "   1,099,511,627,776  some/path");
  EXPECT_EQ(fmt::format(fmt::runtime("{:>{}}  {}"), value, 20, "x"), "   1,099,511,627,776  x");
}

// What has no meaning for grouped decimal text, and widths fmt would refuse
// for an integer, are a format_error that says why.
TEST(FmtTest, RefusesWhatAnIntegerOrGroupedTextCannotTake) {
  const Utf8Separator comma(",");
  const auto value = Grouped(-1234567, comma);
  const struct {
    std::string_view format;
    std::string_view why;
  } cases[] = {
      {"{:.3}", "precision"},
      {"{:#}", "'#'"},
      {"{:L}", "'L'"},
      {"{:x}", "type"},
      {"{:>12s}", "type"},
      {"{:{<12}", "fill"},
      {"{:12?}", "options are"},
      {"{:99999999999}", "too big"},
      {"{:{-}}", "width's argument"},
      {"{:{}}", "not an integer"},  // the width's argument below is a string
      {"{0:{2}}", "missing"},
  };
  for (const auto& c : cases) {
    try {
      (void)fmt::format(fmt::runtime(c.format), value, "x");
      ADD_FAILURE() << c.format << " formatted";
    } catch (const fmt::format_error& error) {
      EXPECT_NE(std::string_view(error.what()).find(c.why), std::string_view::npos)
          << c.format << ": " << error.what();
    }
  }
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:+}"), Grouped(5u, comma)), fmt::format_error);
  EXPECT_THROW((void)fmt::format("{:{}}", value, -1), fmt::format_error);
  EXPECT_THROW((void)fmt::format("{:{}}", value, int64_t{1} << 31), fmt::format_error);
}

// Whether fmt takes `format` (a lambda's result) for arguments of types Args
// when it checks a literal format at compile time.
template <typename... Args, typename Format>
constexpr bool CompilesWith(Format /*format*/) {
  return requires {
    typename std::integral_constant<bool, (fmt::format_string<Args...>(Format{}()), true)>;
  };
}

using Signed = GroupedValue<int>;
using Unsigned = GroupedValue<unsigned>;
static_assert(CompilesWith<Signed>([] { return "{:*^+012d}"; }));
static_assert(CompilesWith<Signed, int>([] { return "{:{}}"; }));
static_assert(!CompilesWith<Signed>([] { return "{:.3}"; }));
static_assert(!CompilesWith<Signed>([] { return "{:#}"; }));
static_assert(!CompilesWith<Signed>([] { return "{:L}"; }));
static_assert(!CompilesWith<Signed>([] { return "{:x}"; }));
static_assert(!CompilesWith<Signed, const char*>([] { return "{:{}}"; }));
static_assert(!CompilesWith<Unsigned>([] { return "{:+}"; }));

// Into fmt's buffer, a string, a count, and a caller's arrays, which fmt may not fill past
// the text or the size given.
TEST(FmtTest, WritesIntoEveryOutputAndNoFurther) {
  const Utf8Separator comma(",");
  fmt::memory_buffer buffer;
  fmt::format_to(fmt::appender(buffer), "{} bytes",
                 Grouped(int64_t{-9223372036854775807} - 1, comma));
  fmt::format_to(std::back_inserter(buffer), ", {:>6}", Grouped(uint16_t{65535}, comma));
  EXPECT_EQ(fmt::to_string(buffer), "-9,223,372,036,854,775,808 bytes, 65,535");

  std::string text = "size ";
  fmt::format_to(std::back_inserter(text), "{}", Grouped(1234567, comma));
  EXPECT_EQ(text, "size 1,234,567");
  EXPECT_EQ(fmt::formatted_size("{}", Grouped(-1234567, comma)), 10u);

  // format_to_n's buffer is the array itself, 5 chars of it here: nothing goes past them.
  std::array<char, 32> chars;
  chars.fill('#');
  const auto result = fmt::format_to_n(chars.data(), 5, "{}", Grouped(-1234567, comma));
  EXPECT_EQ(result.size, 10u);
  EXPECT_EQ(std::string_view(chars.data(), chars.size()), "-1,23###########################");

  // format_to's array is assumed to hold the text, and no more.
  chars.fill('#');
  const char* end = fmt::format_to(chars.data(), "{}|", Grouped(-1234567, comma));
  EXPECT_EQ(std::string_view(chars.data(), 14), "-1,234,567|###");
  EXPECT_EQ(end - chars.data(), 11);
}

}  // namespace
