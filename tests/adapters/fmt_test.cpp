#include "grouped_int/fmt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "support/boundary_values.h"
#include "support/grouped_reference.h"

namespace {

using grouped_int::Grouped;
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

// As for a string: left by default, and the width counts characters, not bytes.
TEST(FmtTest, PadsAndAlignsAsAString) {
  const Utf8Separator comma(",");
  const Utf8Separator narrow_space(u8"\u202F");
  const struct {
    const char* format;
    int64_t value;
    const Utf8Separator& separator;
    std::string_view text;
  } cases[] = {
      {"{:>12}", -1234567, comma, "  -1,234,567"},
      {"{:12}", -1234567, comma, "-1,234,567  "},
      {"{:*^15}", -1234567, comma, "**-1,234,567***"},
      {"{:_<7}", 1234, comma, "1,234__"},
      {"{:>3}", -1234567, comma, "-1,234,567"},
      {"{:>11}", 1234567, narrow_space, "  1\u202F234\u202F567"},
      {"{:\u00B7^13}", 1234567, narrow_space, "\u00B7\u00B71\u202F234\u202F567\u00B7\u00B7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fmt::format(fmt::runtime(c.format), Grouped(c.value, c.separator)), c.text)
        << c.format;
  }
  EXPECT_EQ(fmt::format("{:>{}}", Grouped(uint64_t{1} << 40, comma), 20), "   1,099,511,627,776");
}

TEST(FmtTest, AppendsToAMemoryBuffer) {
  const Utf8Separator comma(",");
  fmt::memory_buffer buffer;
  fmt::format_to(fmt::appender(buffer), "{} bytes",
                 Grouped(int64_t{-9223372036854775807} - 1, comma));
  fmt::format_to(std::back_inserter(buffer), ", {:>6}", Grouped(uint16_t{65535}, comma));
  EXPECT_EQ(fmt::to_string(buffer), "-9,223,372,036,854,775,808 bytes, 65,535");
}

}  // namespace
