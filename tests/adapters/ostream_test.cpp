#include "grouped_int/ostream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <ios>
#include <sstream>
#include <string>
#include <string_view>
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

// As for a string: right unless std::left (std::internal too), the width counts
// bytes and is spent by the first item, and the number flags do not apply.
TEST(OstreamTest, PadsAsAString) {
  const Utf8Separator comma(",");
  const Utf8Separator narrow_space(u8"\u202F");
  const struct {
    std::ios_base::fmtflags flags;
    char fill;
    int64_t value;
    const Utf8Separator& separator;
    std::string_view text;  // of "value|value" with the width set once
  } cases[] = {
      {std::ios_base::fmtflags{}, ' ', -1234567, comma, "  -1,234,567|-1,234,567"},
      {std::ios_base::left, '*', -1234567, comma, "-1,234,567**|-1,234,567"},
      {std::ios_base::internal, '*', -1234567, comma, "**-1,234,567|-1,234,567"},
      {std::ios_base::hex | std::ios_base::showpos, '_', 65535, comma, "______65,535|65,535"},
      {std::ios_base::fmtflags{}, '_', 1234567, narrow_space,
       "1\u202F234\u202F567|1\u202F234\u202F567"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    out.flags(c.flags);
    out << std::setfill(c.fill) << std::setw(12) << Grouped(c.value, c.separator) << '|'
        << Grouped(c.value, c.separator);
    EXPECT_EQ(out.str(), c.text) << c.text;
  }
}

}  // namespace
