#include "compare/value_sets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Every platform must make the same values: the generator's published outputs.
TEST(ValueSetsTest, SplitMix64GivesItsReferenceOutputs) {
  SplitMix64 random{0};
  EXPECT_EQ(random(), 0xE220A8397B1DCDAFu);
  EXPECT_EQ(random(), 0x6E789E6AA1B965F4u);
  EXPECT_EQ(random(), 0x06C45D188009454Fu);
}

TEST(ValueSetsTest, ShuffleGivesAPermutation) {
  std::vector<int> values(1000);
  std::iota(values.begin(), values.end(), 0);
  SplitMix64 random{kValueSeed};
  Shuffle(values, random);
  EXPECT_FALSE(std::is_sorted(values.begin(), values.end()));
  EXPECT_NE(values.back(), 999);
  std::sort(values.begin(), values.end());
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(values[static_cast<size_t>(i)], i);
}

int DigitCount(int64_t value) {
  const std::string text = std::to_string(value);
  return static_cast<int>(text.size()) - (value < 0 ? 1 : 0);
}

template <typename Int>
void ExpectEvenlySpread(int first_digits, int last_digits) {
  const size_t count = 6500;  // a multiple of 10, 13 and 5 digit counts
  const std::vector<Int> values = ShuffledValues<Int>(count, first_digits, last_digits);
  std::map<int, size_t> per_digit_count;
  size_t negative = 0;
  for (const Int value : values) {
    ++per_digit_count[DigitCount(value)];
    negative += value < 0 ? 1 : 0;
  }
  const size_t digit_counts = static_cast<size_t>(last_digits) - first_digits + 1;
  ASSERT_EQ(per_digit_count.size(), digit_counts);
  EXPECT_EQ(per_digit_count.begin()->first, first_digits);
  for (const auto& [digits, seen] : per_digit_count) {
    EXPECT_EQ(seen, count / digit_counts) << digits << " digits";
  }
  EXPECT_NEAR(static_cast<double>(negative) / count, 0.5, 0.05);
  EXPECT_FALSE(std::is_sorted(values.begin(), values.end()));
  EXPECT_EQ(ShuffledValues<Int>(count, first_digits, last_digits), values);  // the same every run
}

TEST(ValueSetsTest, SpreadsEachSetEvenlyOverItsDigitCountsWithRandomSigns) {
  ExpectEvenlySpread<int32_t>(1, 10);
  ExpectEvenlySpread<int64_t>(7, 19);
  ExpectEvenlySpread<int64_t>(3, 7);
}

TEST(ValueSetsTest, LargestMagnitudesStopAtTheTypesMaximum) {
  EXPECT_EQ(LargestOfDigits<int32_t>(10), 2147483647u);
  EXPECT_EQ(LargestOfDigits<int32_t>(9), 999999999u);
  EXPECT_EQ(LargestOfDigits<int64_t>(19), 9223372036854775807u);
  EXPECT_EQ(SmallestOfDigits(1), 0u);
  EXPECT_EQ(SmallestOfDigits(19), 1000000000000000000u);
}

TEST(ValueSetsTest, SortedHoldsTheSameValuesAscending) {
  const std::vector<int64_t> shuffled = ShuffledValues<int64_t>(500, 3, 7);
  const std::vector<int64_t> sorted = Sorted(shuffled);
  EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
  EXPECT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), shuffled.begin()));
}

// Sets are told apart by the prefix of their benchmarks' names and by the flag
// that names their chart's file: two sets that shared either would mix their
// figures or their charts.
TEST(ValueSetsTest, EachSetHasANameAndAChartFlagOfItsOwn) {
  std::set<std::string> names, flags;
  size_t sets = 0;
  ForEachValueSet([&](const auto& set) {
    ++sets;
    names.insert(set.name);
    flags.insert(set.svg_flag);
    EXPECT_EQ(set.values(100).size(), 100u) << set.name;
  });
  EXPECT_EQ(names.size(), sets);
  EXPECT_EQ(flags.size(), sets);
}

// The table of India's grouping times the very values of the int64 table, so
// that its figures compare with that table's.
TEST(ValueSetsTest, IndianGroupingConvertsTheInt64Values) {
  std::vector<std::vector<int64_t>> int64, indian;
  ForEachValueSet([&](const auto& set) {
    if constexpr (std::is_same_v<decltype(set.values(0)), std::vector<int64_t>>) {
      if (set.name == std::string("int64")) int64.push_back(set.values(1000));
      if (set.rows == TableRows::kIndian) indian.push_back(set.values(1000));
    }
  });
  ASSERT_EQ(int64.size(), 1u);
  ASSERT_EQ(indian.size(), 1u);
  EXPECT_EQ(indian[0], int64[0]);
}

}  // namespace
