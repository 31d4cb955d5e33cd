// The values the comparison converts: sets of integers spread evenly over a
// range of digit counts, with random signs, made from a fixed seed so that
// every platform and every run converts the same values, and real columns read
// from this machine's files. Each set is timed twice: shuffled (or, for a real
// column, as it lists its values) and sorted ascending, the same values in the
// order that predicts every branch. Generator and shuffle are written out
// here (not std::mt19937 with std::shuffle, whose shuffle differs between
// standard libraries) so that the values are the same everywhere. The sets
// themselves are listed at the end, in ForEachValueSet.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

// The seed of every set, given in the report.
inline constexpr uint64_t kValueSeed = 17;

// SplitMix64 (Steele, Lea and Flood): 64 random bits per call.
struct SplitMix64 {
  uint64_t state;

  uint64_t operator()() {
    uint64_t z = (state += 0x9E3779B97F4A7C15);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
  }

  // A number in [0, bound), bound > 0; the bias of the modulo (below 2^-40 for
  // the bounds used here) does not matter for timing.
  uint64_t Below(uint64_t bound) { return (*this)() % bound; }
};

// Fisher–Yates: each element swaps with one at or before it, drawn from `random`.
template <typename T>
void Shuffle(std::vector<T>& values, SplitMix64& random) {
  for (size_t i = values.size(); i > 1; --i) {
    std::swap(values[i - 1], values[random.Below(i)]);
  }
}

constexpr uint64_t PowerOfTen(int exponent) {
  uint64_t power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

// The smallest and the largest magnitude of `digits` digits (1 to 19) that Int holds.
constexpr uint64_t SmallestOfDigits(int digits) {
  return digits == 1 ? 0 : PowerOfTen(digits - 1);
}
template <typename Int>
constexpr uint64_t LargestOfDigits(int digits) {
  const auto largest = static_cast<uint64_t>(std::numeric_limits<Int>::max());
  return digits == 19 ? largest : std::min(PowerOfTen(digits) - 1, largest);
}

// `count` values in random order: value i has first_digits + i % (number of
// digit counts) digits, so that every digit count comes up equally often, a
// magnitude uniform among those of its digit count and a random sign.
template <typename Int>
std::vector<Int> ShuffledValues(size_t count, int first_digits, int last_digits,
                                uint64_t seed = kValueSeed) {
  SplitMix64 random{seed};
  const int digit_counts = last_digits - first_digits + 1;
  std::vector<Int> values(count);
  for (size_t i = 0; i < count; ++i) {
    const int digits = first_digits + static_cast<int>(i % static_cast<size_t>(digit_counts));
    const uint64_t low = SmallestOfDigits(digits);
    const uint64_t magnitude = low + random.Below(LargestOfDigits<Int>(digits) - low + 1);
    const bool negative = (random() & 1) != 0;
    const auto value = static_cast<Int>(magnitude);
    values[i] = negative ? static_cast<Int>(-value) : value;
  }
  Shuffle(values, random);
  return values;
}

// The same values sorted ascending.
template <typename Int>
std::vector<Int> Sorted(std::vector<Int> values) {
  std::sort(values.begin(), values.end());
  return values;
}

// Every set holds this many values for the fast conversions and, made the same
// way, kSlowValueCount for those that take tens of nanoseconds: a run short
// enough to repeat. Figures are per conversion either way.
inline constexpr size_t kValueCount = size_t{1} << 21;
inline constexpr size_t kSlowValueCount = size_t{1} << 15;

// The rows of a set's table (compare/rows.cpp): IntToGrouped and its peers
// grouping in threes, or grouping as India does, three digits then twos.
enum class TableRows { kThrees, kIndian };

// A set of Int values, with a table and a chart of its own.
template <typename Int>
struct ValueSet {
  const char* name;      // prefix of its benchmarks' names
  const char* title;     // of its table and chart
  const char* svg_flag;  // the flag that names its chart's file
  // `count` values in the order the set gives them: shuffled, or as a real
  // column lists them.
  std::function<std::vector<Int>(size_t count)> values;
  // The name of that order: "random order", or the real column's.
  const char* given_order = "random order";
  // Where its values come from, below its table's title: for a real column, or
  // for a table of another grouping.
  std::function<std::string()> description = nullptr;
  TableRows rows = TableRows::kThrees;
};

// ShuffledValues of first_digits to last_digits digits, as a set's values.
template <typename Int, int first_digits, int last_digits>
std::vector<Int> OfDigits(size_t count) {
  return ShuffledValues<Int>(count, first_digits, last_digits);
}

// What the table of India's grouping converts, above it.
inline std::string IndianGroupingDescription() {
  return "The values of int64_t, 7 to 19 digits, grouped as India groups them, three digits "
         "then twos with \",\" (-12,34,56,789): IntToGrouped with Grouping \"\\3\\2\", a "
         "numpunct facet of that grouping, glibc's en_IN, ICU's en-IN and Qt's en_IN.";
}

// The real columns, read when they are first asked for (real_columns.h).
std::vector<int64_t> FileSizes(size_t count);
std::string FileSizesDescription();
std::vector<int64_t> InodesAndLinkCounts(size_t count);
std::string InodesAndLinkCountsDescription();

// Calls visit(set) for every set, in the report's order.
template <typename Visit>
void ForEachValueSet(Visit visit) {
  visit(ValueSet<int32_t>{"int32", "int32_t, 1 to 10 digits", "svg_out", OfDigits<int32_t, 1, 10>});
  visit(ValueSet<int64_t>{"int64", "int64_t, 7 to 19 digits", "wide_svg_out",
                          OfDigits<int64_t, 7, 19>});
  visit(ValueSet<int64_t>{"int64indian", "int64_t, 7 to 19 digits, Indian grouping 3;2",
                          "indian_svg_out", OfDigits<int64_t, 7, 19>, "random order",
                          IndianGroupingDescription, TableRows::kIndian});
  visit(ValueSet<int64_t>{"int64short", "int64_t, 3 to 7 digits", "short_svg_out",
                          OfDigits<int64_t, 3, 7>});
  visit(ValueSet<int64_t>{"files", "File sizes under /usr (int64_t)", "files_svg_out", FileSizes,
                          "directory order", FileSizesDescription});
  visit(ValueSet<int64_t>{"inodes", "Inode numbers and link counts under /usr (int64_t)",
                          "inodes_svg_out", InodesAndLinkCounts, "directory order",
                          InodesAndLinkCountsDescription});
}

// The orders a set is timed in, in its table's and its chart's order: sorted
// ascending, then as the set gives its values.
template <typename Int>
std::vector<std::string> OrdersOf(const ValueSet<Int>& set) {
  return {"sorted", set.given_order};
}

// `count` of a set's values in each of OrdersOf(set).
template <typename Int>
std::vector<std::vector<Int>> InBothOrders(const ValueSet<Int>& set, size_t count) {
  std::vector<Int> given = set.values(count);
  std::vector<Int> sorted = Sorted(given);
  return {std::move(sorted), std::move(given)};
}
