// The exhaustive check's own parts: the counter that makes its expected texts,
// its quick comparison and its sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/grouped_reference.h"
#include "tests/exhaustive/exhaustive_support.h"

namespace {

using namespace exhaustive;

TEST(GroupedCounterTest, MatchesTheReferenceAtEveryStep) {
#ifdef GROUPED_INT_EXHAUSTIVE_SAMPLE_ONLY
  GTEST_SKIP() << "the counter serves only the whole-range check, which this build skips";
#else
  // Code 0 is a separator like any other here: the views carry their length, so a zero unit
  // doesn't end the text.
  for (const char16_t separator : {u',', char16_t{0}}) {
    // The ranges cross the steps where the text grows and the counter resets, such as 999,999 to
    // 1,000,000 and 999,999,999 to 1,000,000,000, and reach 2^31 and 2^32 - 1.
    for (const auto& [first, last] : {std::pair<int64_t, int64_t>{0, 1100000},
                                      {999990000, 1000010000},
                                      {kInt32Max - 1000000, kInt32Max + 1},
                                      {(int64_t{1} << 32) - 1000000, (int64_t{1} << 32) - 1}}) {
      GroupedCounter counter(first, separator);
      for (int64_t m = first; m <= last; ++m, counter.Increment()) {
        ASSERT_EQ(counter.text(), GroupedReference(m, separator)) << m;
        // Zero is left out because the counter puts a '-' in front of every magnitude, so
        // negative() would give "-0".
        if (m >= 1) {
          ASSERT_EQ(counter.negative(), GroupedReference(-m, separator)) << m;
        }
        if (separator == u',') {
          ASSERT_EQ(counter.utf8(), GroupedUtf8Reference(m, ",")) << m;
        }
      }
    }
  }
#endif
}

TEST(SameUnitsTest, SeesADifferenceInAnyUnitOfAnyLength) {
  // One to 16 UTF-16 units make 2 to 32 bytes, which reaches every fixed width. Five units are 10
  // bytes: two 8-byte compares, of bytes 0 to 7 and 2 to 9.
  for (size_t length = 1; length <= 16; ++length) {
    const std::u16string text(length, u'5');
    for (size_t at = 0; at < length; ++at) {
      std::u16string other = text;
      other[at] = u'6';
      ASSERT_FALSE(SameUnits(text.data(), other.data(), length)) << length << " " << at;
      std::string narrow(length * 2, '5');
      std::string narrow_other = narrow;
      // The odd byte of the pair differs here; on a little-endian machine the UTF-16 case changes
      // only the even one.
      narrow_other[at * 2 + 1] = '6';
      ASSERT_FALSE(SameUnits(narrow.data(), narrow_other.data(), length * 2))
          << length << " " << at;
    }
    ASSERT_TRUE(SameUnits(text.data(), std::u16string(text).data(), length));
  }
}

TEST(SampleTest, HoldsTheBoundariesAndTheStride) {
  const std::vector<int32_t> values = SampleValues(kSampleStride);
  for (const int64_t value :
       {kInt32Min, kInt32Min + 3, kInt32Max - 3, kInt32Max, int64_t{-3}, int64_t{3}, int64_t{997},
        int64_t{1003}, int64_t{-999999997}, int64_t{-1000000003}, int64_t{1000000003}}) {
    EXPECT_NE(std::find(values.begin(), values.end(), value), values.end()) << value;
  }
  // Strictly greater, since the stride loop also takes the bottom value itself.
  EXPECT_GT(values.size(), static_cast<size_t>((kInt32Max - kInt32Min) / kSampleStride));
}

}  // namespace
