// The independent reference for reading grouped text, for the fuzz target of
// ParseGrouped. It shares no code with core/: the text is cut into a sign, its
// digits and the separators between them (each matched unit by unit), the
// places the grouping gives the separators come from a walk of its sizes from
// the right, and the value is checked against the type's limit as decimal text
// before it is computed, so that a number of any length is read.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

// What ParseGrouped must return: where its ptr points, as an offset into the
// text, its error, and the value it sets (only without an error).
template <typename Int>
struct ParseReferenceResult {
  size_t end;
  std::errc ec;
  Int value;
};

// The places of the separators in a number of `digits` digits, each as the
// count of digits to its right, in increasing order, for `sizes` in the
// encoding of std::numpunct::grouping() and `minimum` grouping digits.
inline std::vector<size_t> SeparatorPlaces(size_t digits, std::string_view sizes, int minimum) {
  const auto ends = [](char size) { return size <= 0 || size == CHAR_MAX; };
  std::vector<size_t> places;
  if (sizes.empty() || ends(sizes[0])) return places;
  if (digits < static_cast<size_t>(sizes[0]) + static_cast<size_t>(minimum)) return places;
  size_t covered = 0;
  for (size_t i = 0;; ++i) {
    const char size = sizes[std::min(i, sizes.size() - 1)];  // the last repeats
    if (ends(size)) break;
    covered += static_cast<size_t>(size);
    if (covered >= digits) break;
    places.push_back(covered);
  }
  return places;
}

// Reads `text` as ParseGrouped does, with `separator` (empty: none) and the
// grouping of `sizes` and `minimum`, strictly or leniently.
template <typename Int, typename Char>
ParseReferenceResult<Int> ParseReference(std::basic_string_view<Char> text,
                                         std::basic_string_view<Char> separator,
                                         std::string_view sizes, int minimum, bool strict) {
  const auto is_digit = [](Char unit) { return unit >= Char('0') && unit <= Char('9'); };
  if (!separator.empty() && is_digit(separator[0])) separator = {};
  const ParseReferenceResult<Int> invalid_at_first{0, std::errc::invalid_argument, Int{}};

  size_t at = 0;
  const bool negative = std::is_signed_v<Int> && !text.empty() && text[0] == Char('-');
  if (negative) at = 1;
  if (at == text.size() || !is_digit(text[at])) return invalid_at_first;

  // The digits, where each stands in the text, and where the separator in
  // front of it stands (npos: none).
  constexpr size_t kNone = std::string::npos;
  std::string digits;
  std::vector<size_t> digit_at;
  std::vector<size_t> separator_at;
  size_t separator_before = kNone;
  for (;;) {
    digits += static_cast<char>('0' + (text[at] - Char('0')));
    digit_at.push_back(at);
    separator_at.push_back(separator_before);
    separator_before = kNone;
    ++at;
    if (at < text.size() && is_digit(text[at])) continue;
    if (separator.empty() || text.substr(at, separator.size()) != separator) break;
    const size_t next = at + separator.size();
    if (next == text.size() || !is_digit(text[next])) {
      return {at, std::errc::invalid_argument, Int{}};
    }
    separator_before = at;
    at = next;
  }

  const bool separated = std::any_of(separator_at.begin(), separator_at.end(),
                                     [](size_t place) { return place != kNone; });
  if (strict && separated) {
    const std::vector<size_t> places = SeparatorPlaces(digits.size(), sizes, minimum);
    for (size_t k = 1; k < digits.size(); ++k) {
      const bool belongs = std::binary_search(places.begin(), places.end(), digits.size() - k);
      if (separator_at[k] != kNone && !belongs) {
        return {separator_at[k], std::errc::invalid_argument, Int{}};
      }
      if (separator_at[k] == kNone && belongs) {
        return {digit_at[k], std::errc::invalid_argument, Int{}};
      }
    }
  }

  // The magnitude against the largest of its sign, as decimal text: the longer
  // is the greater, and of the same length, the later in order.
  const std::string magnitude =
      digits.substr(std::min(digits.find_first_not_of('0'), digits.size() - 1));
  const auto most = static_cast<uint64_t>(std::numeric_limits<Int>::max()) + (negative ? 1 : 0);
  const std::string limit = std::to_string(most);
  if (magnitude.size() > limit.size() || (magnitude.size() == limit.size() && magnitude > limit)) {
    return {at, std::errc::result_out_of_range, Int{}};
  }
  const uint64_t value = std::stoull(magnitude);
  if (!negative) return {at, std::errc{}, static_cast<Int>(value)};
  // -value as -(value - 1) - 1, which does not overflow at the minimum.
  const auto below = value == 0 ? int64_t{0} : -static_cast<int64_t>(value - 1) - 1;
  return {at, std::errc{}, static_cast<Int>(below)};
}
