// How the digits of a number are grouped: Grouping, in the encoding that
// std::numpunct::grouping() and C's localeconv() use, with ICU's minimum
// grouping digits. "\3" groups in threes (1,234,567), "\3\2" three then twos
// (12,34,567, India), "\4" fours (123,4567, Taiwan), "" not at all.
//
//   constexpr grouped_int::Grouping kIndian("\3\2");
//   constexpr grouped_int::Grouping kSpanish("\3", 2);  // 1234, but 12.345
//
// The calls of grouped_text.h take one after the separator; those without one
// group in threes. Every grouping is data to the conversions: a Grouping holds
// its plan, worked out once where it is made (at compile time when it is
// constexpr), and the same code writes any plan.
#pragma once

#include <array>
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

// What a layout holds at each place of a text: a digit, a unit of the
// separator or the sign, each as a code that tells the vector backends where
// they keep it: the digits in the first byte of each 64-bit lane of two
// registers, 0 to 7 in the second register (codes 64 up), 8 to 15 in the first
// (codes 0 up), 16 to 19 in the second byte of the first's lanes; the
// separator and the sign in the bytes after digit 0's.
constexpr uint8_t DigitCode(int digit) {  // digit 0 the units
  return static_cast<uint8_t>(digit < 8    ? 64 + 8 * digit
                              : digit < 16 ? 8 * (digit - 8)
                                           : 8 * (digit - 16) + 1);
}
constexpr uint8_t SeparatorCode(size_t unit) {
  return static_cast<uint8_t>(65 + unit);
}
inline constexpr uint8_t kSignCode = 69;
inline constexpr size_t kLayoutUnits = 64;
inline constexpr size_t kMostSeparatorUnits = 4;

// A grouping as the conversions write it.
struct GroupingPlan {
  // For separators of w units (1 to 4), the layout at (w - 1) * kLayoutUnits
  // holds the codes of the last kLayoutUnits units of the longest magnitude's
  // text, all of its separators in place, in the text's order and ending at
  // the layout's end: a shorter number's text is the last of it, from
  // kLayoutUnits - length on. Places before the longest text hold a digit's
  // code. Aligned, so that each is one line of the cache; a last line after
  // them lets a read of kLayoutUnits codes start at any place of any layout.
  alignas(64) std::array<uint8_t, (kMostSeparatorUnits + 1) * kLayoutUnits> layouts{};
  // The sizes up to the first that ends the grouping (kept, as CHAR_MAX), or
  // up to the one that covers the 20th digit.
  std::array<char, kGroupingDigits + 1> sizes{};
  uint8_t sizes_length = 0;
  uint8_t minimum = 1;
  // Bit i set: a separator between the i lowest digits and the rest (1 to 19).
  uint32_t boundaries = 0;
  // The separators in the text of a number of d digits (0 to 20), the minimum
  // grouping digits applied.
  std::array<uint8_t, kGroupingDigits + 1> separators{};
  // The digits of group k, counted from the right; the last group takes
  // whatever digits are left.
  std::array<uint8_t, kGroupingDigits> group_sizes{};
};

constexpr bool EndsGrouping(char size) {
  return size <= 0 || size == CHAR_MAX;  // char may be signed or not
}

constexpr GroupingPlan PlanGrouping(std::string_view sizes, int minimum_grouping_digits) {
  if (minimum_grouping_digits < 1) RejectGrouping(minimum_grouping_digits);
  GroupingPlan plan;
  // The sizes that apply.
  int covered = 0;
  for (const char size : sizes) {
    if (EndsGrouping(size)) {
      // One end marker, so that "\3\x7f" (the last three digits only) differs
      // from "\3" (threes all along).
      if (plan.sizes_length != 0) plan.sizes[plan.sizes_length++] = CHAR_MAX;
      break;
    }
    plan.sizes[plan.sizes_length++] = size;
    covered += static_cast<unsigned char>(size);
    if (covered >= kGroupingDigits) break;
  }
  const bool marked = plan.sizes_length != 0 && plan.sizes[plan.sizes_length - 1] == CHAR_MAX;
  const size_t counted = plan.sizes_length - (marked ? 1u : 0u);
  const bool ended = marked || counted == 0;  // the digits left of the sizes stay together
  // The groups from the right: the sizes, then the last size again, or where
  // the grouping ends, one group of what is left.
  int at = 0;
  for (size_t group = 0; group < plan.group_sizes.size(); ++group) {
    const int size = group < counted ? static_cast<unsigned char>(plan.sizes[group])
                     : ended         ? kGroupingDigits
                                     : static_cast<unsigned char>(plan.sizes[counted - 1]);
    plan.group_sizes[group] = static_cast<uint8_t>(size < kGroupingDigits ? size : kGroupingDigits);
    at += size;
    if (at >= kGroupingDigits) break;
    plan.boundaries |= uint32_t{1} << at;
  }
  plan.minimum = static_cast<uint8_t>(
      minimum_grouping_digits < kGroupingDigits ? minimum_grouping_digits : kGroupingDigits);

  // The minimum counts from the first boundary: a number needs the first
  // group's digits and `minimum` more to take a separator. A running count of
  // the boundaries below each digit count rather than a popcount each: where
  // the processor has no popcount instruction, std::popcount is a library call.
  int first = kGroupingDigits + 1;
  for (int b = kGroupingDigits - 1; b >= 1; --b) {
    if ((plan.boundaries >> b & 1) != 0) first = b;
  }
  const int grouped_from = first + plan.minimum;
  uint8_t boundaries_below = 0;
  for (int digits = 0; digits <= kGroupingDigits; ++digits) {
    plan.separators[static_cast<size_t>(digits)] = digits < grouped_from ? 0 : boundaries_below;
    boundaries_below = static_cast<uint8_t>(boundaries_below + (plan.boundaries >> digits & 1));
  }
  if (grouped_from > kGroupingDigits) plan.boundaries = 0;  // no value has enough digits

  // The layouts, from the end: digit 0, then each digit and the separator in
  // front of it where a boundary lies, its units last to first.
  for (size_t w = 1; w <= kMostSeparatorUnits; ++w) {
    const size_t start = (w - 1) * kLayoutUnits;
    size_t place = start + kLayoutUnits;
    for (int digit = 0; digit < kGroupingDigits && place != start; ++digit) {
      if ((plan.boundaries >> digit & 1) != 0) {
        for (size_t unit = w; unit-- > 0 && place != start;) {
          plan.layouts[--place] = SeparatorCode(unit);
        }
      }
      if (place != start) plan.layouts[--place] = DigitCode(digit);
    }
    while (place != start) plan.layouts[--place] = DigitCode(kGroupingDigits - 1);
  }
  return plan;
}

// Threes, planned once at compile time: a default Grouping copies it.
inline constexpr GroupingPlan kThreesPlan = PlanGrouping("\3", 1);

}  // namespace detail

class Grouping;
namespace detail {
GROUPED_INT_INLINE constexpr const GroupingPlan& PlanOf(const Grouping& grouping);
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
  constexpr Grouping() : plan_(detail::kThreesPlan) {}
  constexpr explicit Grouping(std::string_view sizes, int minimum_grouping_digits = 1)
      : plan_(detail::PlanGrouping(sizes, minimum_grouping_digits)) {}

  // The sizes as they apply: cut after the one that ends the grouping (shown
  // as CHAR_MAX) or after the one that reaches the 20th digit.
  constexpr std::string_view sizes() const { return {plan_.sizes.data(), plan_.sizes_length}; }
  constexpr int minimum_grouping_digits() const { return plan_.minimum; }

  // The number of separators in the text of a number of `digits` digits (1 to 20).
  constexpr size_t separators(int digits) const {
    return plan_.separators[static_cast<size_t>(digits)];
  }

  // Whether the two group every number alike ("\3" and "\3\3" do).
  friend constexpr bool operator==(const Grouping& a, const Grouping& b) {
    return a.plan_.boundaries == b.plan_.boundaries && a.plan_.separators == b.plan_.separators;
  }

 private:
  friend constexpr const detail::GroupingPlan& detail::PlanOf(const Grouping& grouping);

  detail::GroupingPlan plan_;
};

GROUPED_INT_INLINE constexpr const detail::GroupingPlan& detail::PlanOf(const Grouping& grouping) {
  return grouping.plan_;
}

}  // namespace grouped_int
