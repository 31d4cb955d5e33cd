// The digit count and the text length, without a branch, at every edge.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "grouped_int/grouped_text.h"
#include "support/boundary_values.h"

namespace {

using namespace grouped_int;

// The text's length from the bit width's table, against the digit count.
template <typename Magnitude>
void CheckTextLength(Magnitude m) {
  ASSERT_EQ(detail::UnsignedTextLength(m), detail::TextLength(detail::DigitCount(m), 0, 1)) << m;
}

TEST(DigitCountTest, CountsEveryLengthAtItsEdges) {
  EXPECT_EQ(detail::DigitCount(uint32_t{0}), 1);
  EXPECT_EQ(detail::DigitCount(std::numeric_limits<uint32_t>::max()), 10);
  EXPECT_EQ(detail::DigitCount(std::numeric_limits<uint64_t>::max()), 20);
  uint64_t power = 10;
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
    ASSERT_EQ(detail::DigitCount(low), static_cast<int>(std::to_string(low).size()));
    ASSERT_EQ(detail::DigitCount(low - 1), static_cast<int>(std::to_string(low - 1).size()));
  }
  // The length table's steps: every power of ten and bit width, both ends.
  for (const uint64_t m : BoundaryValues<uint64_t>(1)) {
    CheckTextLength(m);
    if (m <= std::numeric_limits<uint32_t>::max()) CheckTextLength(static_cast<uint32_t>(m));
  }
  for (int bits = 0; bits < 64; ++bits) {
    const uint64_t low = uint64_t{1} << bits;
    CheckTextLength(low);
    CheckTextLength(low + (low - 1));
    if (bits < 32) {
      CheckTextLength(static_cast<uint32_t>(low));
      CheckTextLength(static_cast<uint32_t>(low + (low - 1)));
    }
  }
}

}  // namespace
