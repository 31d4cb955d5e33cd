// How the digits of a number are grouped: Grouping, in the encoding that
// std::numpunct::grouping() and C's localeconv() use, with ICU's minimum
// grouping digits. "\3" groups in threes (1,234,567), "\3\2" three then twos
// (12,34,567, India), "\4" fours (123,4567, Taiwan), "" not at all.
//
//   constexpr grouped_int::Grouping kIndian("\3\2");
//   constexpr grouped_int::Grouping kSpanish("\3", 2);  // 1234, but 12.345
//
// The calls of grouped_text.h take one after the separator; those without one
// group in threes.
#pragma once

#include <array>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "grouped_int/config.h"

namespace grouped_int {

namespace detail {

// Reports a grouping that cannot be used: throws std::invalid_argument. Not
// constexpr, so that in a constant expression a bad grouping does not compile.
[[noreturn]] GROUPED_INT_API void RejectGrouping(int minimum_grouping_digits);

// No integer type up to 64 bits has more digits.
inline constexpr int kGroupingDigits = 20;

// The groupings that have code of their own; the others take a general one.
enum class GroupingKind : uint8_t { kThrees, kThreeThenTwos, kFours, kNone, kOther };

// A grouping as the conversions use it, decoded once.
struct GroupingLayout {
  // The sizes up to the first that ends the grouping (kept, as CHAR_MAX), or
  // up to the one that covers the 20th digit.
  std::array<char, kGroupingDigits + 1> sizes{};
  uint8_t sizes_length = 0;
  uint8_t minimum = 1;
  GroupingKind kind = GroupingKind::kNone;
  // Bit i set: a separator between the i lowest digits and the rest (1 to 19).
  uint32_t boundaries = 0;
  // The separators in the text of a number of d digits (0 to 20), the minimum
  // grouping digits applied.
  std::array<uint8_t, kGroupingDigits + 1> separators{};
  // Magnitudes below this take no separator because of the minimum grouping
  // digits, though the sizes would give them one; 0 when there are none such.
  uint64_t ungrouped_below = 0;
  // Magnitudes below this have the text that threes give them (below 100,000
  // in "\3\2", 1,000 in "\4"): they take threes' code, the fastest.
  uint64_t as_threes_below = 0;
};

constexpr bool EndsGrouping(char size) {
  return size <= 0 || size == CHAR_MAX;  // char may be signed or not
}

constexpr uint32_t BoundariesOf(std::string_view sizes) {
  uint32_t boundaries = 0;
  int at = 0;
  for (size_t i = 0;; i = i + 1 < sizes.size() ? i + 1 : i) {
    if (sizes.empty() || EndsGrouping(sizes[i])) break;
    at += static_cast<unsigned char>(sizes[i]);
    if (at >= kGroupingDigits) break;
    boundaries |= uint32_t{1} << at;
  }
  return boundaries;
}

constexpr GroupingLayout LayOutGrouping(std::string_view sizes, int minimum_grouping_digits) {
  if (minimum_grouping_digits < 1) RejectGrouping(minimum_grouping_digits);
  GroupingLayout layout;
  int covered = 0;
  for (const char size : sizes) {
    if (EndsGrouping(size)) {
      // One end marker, so that "\3\x7f" (the last three digits only) differs
      // from "\3" (threes all along).
      if (layout.sizes_length != 0) layout.sizes[layout.sizes_length++] = CHAR_MAX;
      break;
    }
    layout.sizes[layout.sizes_length++] = size;
    covered += static_cast<unsigned char>(size);
    if (covered >= kGroupingDigits) break;
  }
  const std::string_view kept(layout.sizes.data(), layout.sizes_length);
  layout.boundaries = BoundariesOf(kept);
  layout.minimum = static_cast<uint8_t>(
      minimum_grouping_digits < kGroupingDigits ? minimum_grouping_digits : kGroupingDigits);

  // The minimum counts from the first boundary: a number needs the first
  // group's digits and `minimum` more to take a separator.
  const int first =
      layout.boundaries == 0 ? kGroupingDigits + 1 : std::countr_zero(layout.boundaries);
  const int grouped_from = first + layout.minimum;
  // A running count of the boundaries below each digit count rather than a
  // popcount each: where the processor has no popcount instruction, std::popcount
  // is a library call, and a Grouping made at run time would take 21 of them.
  uint8_t boundaries_below = 0;
  for (int digits = 0; digits <= kGroupingDigits; ++digits) {
    layout.separators[static_cast<size_t>(digits)] = digits < grouped_from ? 0 : boundaries_below;
    boundaries_below = static_cast<uint8_t>(boundaries_below + (layout.boundaries >> digits & 1));
  }
  if (grouped_from > kGroupingDigits) {
    layout.boundaries = 0;  // no value has enough digits to be grouped
  } else if (layout.minimum > 1) {
    // The smallest magnitude of `grouped_from` digits.
    uint64_t power = 1;
    for (int i = 1; i < grouped_from; ++i) power *= 10;
    layout.ungrouped_below = power;
  }

  constexpr uint32_t kThrees = BoundariesOf("\3");
  // A number's text is threes' where it has threes' separators, as many and at
  // the same places: up to the first digit count that has not.
  layout.as_threes_below = UINT64_MAX;
  uint64_t power = 1;
  for (int digits = 1; digits <= kGroupingDigits; ++digits) {
    const uint32_t below = (uint32_t{1} << digits) - 1;
    const auto count = static_cast<uint8_t>((digits - 1) / 3);
    if (layout.separators[static_cast<size_t>(digits)] != count ||
        (count != 0 && (layout.boundaries & below) != (kThrees & below))) {
      layout.as_threes_below = power;
      break;
    }
    if (digits < kGroupingDigits) power *= 10;
  }
  constexpr uint32_t kThreeThenTwos = BoundariesOf("\3\2");
  constexpr uint32_t kFours = BoundariesOf("\4");
  layout.kind = layout.boundaries == kThrees          ? GroupingKind::kThrees
                : layout.boundaries == kThreeThenTwos ? GroupingKind::kThreeThenTwos
                : layout.boundaries == kFours         ? GroupingKind::kFours
                : layout.boundaries == 0              ? GroupingKind::kNone
                                                      : GroupingKind::kOther;
  return layout;
}

// Threes, laid out once at compile time: a default Grouping copies it rather
// than decoding "\3" where it is made (Grouped(value, separator) makes one for
// every value it formats).
inline constexpr GroupingLayout kThreesLayout = LayOutGrouping("\3", 1);

}  // namespace detail

class Grouping;
namespace detail {
GROUPED_INT_INLINE constexpr const GroupingLayout& LayoutOf(const Grouping& grouping);
}  // namespace detail

// The sizes of the groups of digits, as std::numpunct::grouping() gives them:
// sizes[0] is the size of the group of the lowest digits, sizes[1] of the next,
// and the last size repeats; a size of 0, a negative one or CHAR_MAX ends the
// grouping (the digits to its left stay together). So "\3\x7f" groups only the
// last three digits (Windows' "3"). Sizes beyond the 20 digits of the longest
// value never apply.
//
// With `minimum_grouping_digits` 2, as ICU's UNUM_GROUPING_MIN2 and the CLDR
// data of Spanish or Polish ask, a number takes no separator at all until it
// has the first group's digits and two more: 1234 but 12,345. 1 (the default)
// groups every number long enough. Throws std::invalid_argument when it is
// below 1; in a constant expression, such a grouping does not compile.
class Grouping {
 public:
  // Threes, as the calls without a grouping have it.
  constexpr Grouping() : layout_(detail::kThreesLayout) {}
  constexpr explicit Grouping(std::string_view sizes, int minimum_grouping_digits = 1)
      : layout_(detail::LayOutGrouping(sizes, minimum_grouping_digits)) {}

  // The sizes as they apply: cut after the one that ends the grouping (shown
  // as CHAR_MAX) or after the one that reaches the 20th digit.
  constexpr std::string_view sizes() const { return {layout_.sizes.data(), layout_.sizes_length}; }
  constexpr int minimum_grouping_digits() const { return layout_.minimum; }

  // The number of separators in the text of a number of `digits` digits (1 to 20).
  constexpr size_t separators(int digits) const {
    return layout_.separators[static_cast<size_t>(digits)];
  }

  // Whether the two group every number alike ("\3" and "\3\3" do).
  friend constexpr bool operator==(const Grouping& a, const Grouping& b) {
    return a.layout_.boundaries == b.layout_.boundaries &&
           a.layout_.separators == b.layout_.separators;
  }

 private:
  friend constexpr const detail::GroupingLayout& detail::LayoutOf(const Grouping& grouping);

  detail::GroupingLayout layout_;
};

GROUPED_INT_INLINE constexpr const detail::GroupingLayout& detail::LayoutOf(
    const Grouping& grouping) {
  return grouping.layout_;
}

}  // namespace grouped_int
