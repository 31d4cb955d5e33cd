#include "grouped_int/ostream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <ios>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "support/boundary_values.h"
#include "support/grouped_reference.h"

namespace {

using grouped_int::Grouped;
using grouped_int::Utf8Separator;

const std::vector<std::string_view> kSeparators = {"", "~", "\u00A0", "\u202F", "\U0001F600"};

template <typename Int>
void CheckEveryLengthAndSeparator() {
  for (const std::string_view bytes : kSeparators) {
    const Utf8Separator separator(bytes);
    for (const Int value : BoundaryValues<Int>()) {
      // Between other text, so that a write at the start of the stream's buffer shows.
      std::ostringstream out, expected;
      out << '<' << Grouped(value, separator) << '>';
      expected << '<' << GroupedUtf8Reference(value, bytes) << '>';
      ASSERT_EQ(out.str(), expected.str()) << +value;
    }
  }
}

TEST(OstreamTest, WritesEveryIntegerTypeAsTheReference) {
  ForEachIntegerType([](auto zero) { CheckEveryLengthAndSeparator<decltype(zero)>(); });
}

struct CommaEveryThreeDigits : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\3"; }
};

// "value|value" with the flags, fill and width set once, with `write` writing the value.
template <typename Write>
std::string WriteTwice(std::ios_base::fmtflags flags, char fill, int width, const Write& write,
                       const std::locale& locale = std::locale::classic()) {
  std::ostringstream out;
  out.imbue(locale);
  out.flags(flags);
  out << std::setfill(fill) << std::setw(width);
  write(out);
  out << '|';
  write(out);
  return out.str();
}

// A stream writes a Grouped value as the plain integer, flags, fill and width
// alike (the width spent by the first); with a "," separator, as the integer
// under a "," grouping. Every length, both signs, every type: showpos shows a
// plus for signed types only.
template <typename Int>
void CheckIntegerFlags() {
  using Wide = std::conditional_t<std::is_signed_v<Int>, long long, unsigned long long>;
  const Utf8Separator none(""), comma(",");
  const std::locale commas(std::locale::classic(), new CommaEveryThreeDigits);
  const std::ios_base::fmtflags kFlags[] = {
      std::ios_base::dec,
      std::ios_base::left,
      std::ios_base::right,
      std::ios_base::internal,
      std::ios_base::showpos,
      std::ios_base::showpos | std::ios_base::left,
      std::ios_base::showpos | std::ios_base::internal,
  };
  for (const std::ios_base::fmtflags flags : kFlags) {
    for (const int width : {0, 3, 16}) {
      for (const Int value : BoundaryValues<Int>()) {
        const auto plain = [value](std::ostream& out) { out << static_cast<Wide>(value); };
        ASSERT_EQ(
            WriteTwice(flags, '*', width, [&](std::ostream& out) { out << Grouped(value, none); }),
            WriteTwice(flags, '*', width, plain))
            << flags << ' ' << width << ' ' << +value;
        ASSERT_EQ(
            WriteTwice(flags, '*', width, [&](std::ostream& out) { out << Grouped(value, comma); }),
            WriteTwice(flags, '*', width, plain, commas))
            << flags << ' ' << width << ' ' << +value;
      }
    }
  }
}

TEST(OstreamTest, TakesAnIntegersFlags) {
  ForEachIntegerType([](auto zero) { CheckIntegerFlags<decltype(zero)>(); });
}

// Always decimal text: the base flags do not apply.
TEST(OstreamTest, IgnoresTheBase) {
  std::ostringstream out;
  out << std::hex << std::showbase << std::uppercase << Grouped(65535, Utf8Separator(","));
  EXPECT_EQ(out.str(), "65,535");
}

size_t CodePoints(std::string_view utf8) {
  // Every byte but a continuation byte (10xxxxxx) starts a code point.
  return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  }));
}

// A column of sizes with a narrow no-break space, 3 bytes each, lines up: the
// width counts code points, as fmt does, and a wide one (U+FF0C FULLWIDTH
// COMMA) as two columns.
TEST(OstreamTest, LinesUpAColumnWithNarrowNoBreakSpaces) {
  const Utf8Separator narrow_space(u8"\u202F");
  for (const int64_t size : {int64_t{7}, int64_t{-4096}, int64_t{1234567}, int64_t{-9876543210}}) {
    std::ostringstream line;
    line << std::setw(15) << Grouped(size, narrow_space) << '|';
    EXPECT_EQ(CodePoints(line.str()), 16u) << line.str();
  }
  std::ostringstream lines;
  lines << std::setw(8) << Grouped(-4096, narrow_space) << '|' << std::left << std::setw(12)
        << Grouped(1234567, Utf8Separator("\uFF0C")) << '|';
  EXPECT_EQ(lines.str(), "  -4\u202F096|1\uFF0C234\uFF0C567 |");
}

// A stream buffer that takes nothing: it reports each write failed, or throws.
class RefusingBuffer : public std::streambuf {
 public:
  explicit RefusingBuffer(bool throws) : throws_(throws) {}

 protected:
  int_type overflow(int_type /*character*/) override {
    if (throws_) throw std::runtime_error("refused");
    return traits_type::eof();
  }

 private:
  bool throws_;
};

// As the stream's own inserters: a failed write sets badbit; so does an
// exception, which goes on only if the stream throws on badbit.
TEST(OstreamTest, SetsBadbitWhenTheWriteFails) {
  const Utf8Separator comma(",");
  const struct {
    bool throws;
    int width;
    std::ios_base::iostate exceptions;
  } cases[] = {
      {false, 0, std::ios_base::goodbit},
      {false, 12, std::ios_base::goodbit},
      {true, 0, std::ios_base::goodbit},
      {true, 12, std::ios_base::badbit},
  };
  for (const auto& c : cases) {
    RefusingBuffer buffer(c.throws);
    std::ostream out(&buffer);
    out.exceptions(c.exceptions);
    out << std::setw(c.width);
    if (c.exceptions == std::ios_base::badbit) {
      EXPECT_THROW(out << Grouped(-1234567, comma), std::runtime_error);
    } else {
      EXPECT_NO_THROW(out << Grouped(-1234567, comma));
    }
    EXPECT_TRUE(out.bad()) << c.throws << ' ' << c.width;
  }
}

}  // namespace
