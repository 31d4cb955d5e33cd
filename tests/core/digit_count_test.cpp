// The digit count and the text length that every backend takes, at every edge.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "backend.h"
#include "grouped_int/grouped_text.h"
#include "grouped_int/grouping.h"
#include "support/boundary_values.h"

namespace {

using namespace grouped_int;

TEST(DigitCountTest, CountsEveryLengthAtItsEdges) {
  EXPECT_EQ(detail::DigitCount(0), 1);
  EXPECT_EQ(detail::DigitCount(std::numeric_limits<uint64_t>::max()), 20);
  // Every power of ten and its neighbours, and every bit width at both ends,
  // where the estimate from the bit width changes.
  for (const uint64_t m : BoundaryValues<uint64_t>(1)) {
    ASSERT_EQ(detail::DigitCount(m), static_cast<int>(std::to_string(m).size())) << m;
  }
  for (int bits = 1; bits < 64; ++bits) {
    const uint64_t low = uint64_t{1} << bits;
    for (const uint64_t m : {low - 1, low, low + (low - 1)}) {
      ASSERT_EQ(detail::DigitCount(m), static_cast<int>(std::to_string(m).size())) << m;
    }
  }
}

TEST(DigitCountTest, TheLengthCountsSignDigitsAndSeparators) {
  const Grouping grouping("\3\2");
  const detail::GroupingPlan& indian = detail::PlanOf(grouping);
  EXPECT_EQ(detail::TextLength(9, detail::kNegativeShape, 3, indian), 1 + 9 + 3 * 3u);
  EXPECT_EQ(detail::TextLength(3, 0, 1, indian), 3u);
  EXPECT_EQ(detail::LongestTextOf(detail::ShapeOf(detail::TypeOf<int64_t>()), 1, indian),
            MaxGroupedLength<int64_t>(Grouping("\3\2")));
}

}  // namespace
