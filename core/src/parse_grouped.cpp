// The readers of parse_grouped.h: one pass over the digits and separators that
// keeps where each separator stood, then, in strict mode, one comparison with
// the places the grouping gives the digit count.
#include "grouped_int/parse_grouped.h"

#include <cstddef>
#include <cstdint>
#include <system_error>

namespace grouped_int::detail {

namespace {

template <typename Char>
struct SeparatorUnits {
  const Char* units;
  size_t count;  // 0 to 4
};

template <typename Char>
bool IsDigit(Char unit) {
  return static_cast<unsigned>(unit) - '0' < 10u;
}

// Whether the separator stands at `at`. Looked for only where a digit is not,
// so that one starting with a digit is never read.
template <typename Char>
bool SeparatorAt(const Char* at, const Char* last, const SeparatorUnits<Char>& separator) {
  if (static_cast<size_t>(last - at) < separator.count) return false;
  for (size_t unit = 0; unit < separator.count; ++unit) {
    if (at[unit] != separator.units[unit]) return false;
  }
  return true;
}

// The places of a grouping's separators for a number of any digit count, the
// plan's up to 20 digits and its sizes beyond.
class Boundaries {
 public:
  explicit Boundaries(const GroupingPlan& plan) : plan_(plan) {}

  // Bit b set: a separator between the b lowest digits and the rest, in the
  // text of a number of `digits` digits (at most kGroupingDigits).
  uint64_t Mask(size_t digits) const {
    if (plan_.separators[digits] == 0) return 0;
    return plan_.boundaries & ((uint64_t{1} << digits) - 1);
  }

  // Whether a number of `digits` digits has a separator in front of its `b`
  // lowest digits (0 < b < digits).
  bool At(size_t digits, size_t b) const {
    if (digits <= kGroupingDigits) return (Mask(digits) >> b & 1) != 0;
    // Beyond the plan: the first group's digits and the minimum group a
    // number; the sizes run on, the last repeating unless one ends them.
    const size_t counted = Counted();
    if (counted == 0 || digits < Size(0) + plan_.minimum) return false;
    size_t at = 0;
    for (size_t group = 0; group < counted; ++group) {
      at += Size(group);
      if (at >= b) return at == b;
    }
    if (counted != plan_.sizes_length) return false;  // ended
    return (b - at) % Size(counted - 1) == 0;
  }

 private:
  size_t Counted() const {
    const bool marked = plan_.sizes_length != 0 && plan_.sizes[plan_.sizes_length - 1] == CHAR_MAX;
    return plan_.sizes_length - (marked ? 1u : 0u);
  }
  size_t Size(size_t group) const { return static_cast<unsigned char>(plan_.sizes[group]); }

  const GroupingPlan& plan_;
};

// In strict mode, the first place, from the left, where the separators of a
// number of `digits` digits leave the grouping: the separator the grouping
// has no place for, or the digit in front of which its separator is missing;
// null where there is none.
template <typename Char>
const Char* FirstDeparture(const Char* at, size_t digits, const SeparatorUnits<Char>& separator,
                           const Boundaries& boundaries) {
  ++at;  // the first digit: no separator stands in front of it
  for (size_t read = 1; read < digits; ++read) {
    const bool found = !IsDigit(*at);
    if (found != boundaries.At(digits, digits - read)) return at;
    at += found ? separator.count + 1 : 1;
  }
  return nullptr;
}

// The largest magnitude that takes one more digit, and the digit it takes
// most.
constexpr uint64_t kMostTenth = UINT64_MAX / 10;
constexpr unsigned kMostLastDigit = UINT64_MAX % 10;

// The magnitude of the number read in [at, end), its separators skipped
// whole (a unit that is no digit starts one), where it fits 64 bits: for a
// number of 20 digits or more, which a plain sum may wrap.
template <typename Char>
bool CheckedMagnitude(const Char* at, const Char* end, const SeparatorUnits<Char>& separator,
                      uint64_t& magnitude) {
  magnitude = 0;
  while (at != end) {
    if (!IsDigit(*at)) {
      at += separator.count;
      continue;
    }
    const auto digit = static_cast<unsigned>(*at++) - '0';
    if (magnitude > kMostTenth || (magnitude == kMostTenth && digit > kMostLastDigit)) return false;
    magnitude = magnitude * 10 + digit;
  }
  return true;
}

template <typename Char>
ParsedMagnitude<Char> Parse(const Char* first, const Char* last,
                            const SeparatorUnits<Char>& separator, const GroupingPlan& plan,
                            ParseMode mode, bool is_signed) {
  const Char* at = first;
  const bool negative = is_signed && at != last && *at == '-';
  if (negative) ++at;
  if (at == last || !IsDigit(*at)) return {first, std::errc::invalid_argument, false, 0};
  const Char* const digits_start = at;

  uint64_t magnitude = 0;
  size_t digits = 0;
  // Bit b set: a separator in front of the last b digits read, while fewer
  // than 64 are read; shifted by each run of digits.
  uint64_t separators = 0;
  bool any_separator = false;
  for (;;) {
    // Each unit read once: its value from '0' is the digit, or 10 and more.
    // The sum wraps only past 19 digits, which are read again below.
    const Char* const run = at;
    unsigned digit = static_cast<unsigned>(*at) - '0';
    do {
      magnitude = magnitude * 10 + digit;
      ++at;
    } while (at != last && (digit = static_cast<unsigned>(*at) - '0') < 10u);
    const auto run_length = static_cast<size_t>(at - run);
    digits += run_length;
    separators = run_length < 64 ? separators << run_length : 0;

    if (separator.count == 0 || !SeparatorAt(at, last, separator)) break;
    const Char* const next = at + separator.count;
    if (next == last || !IsDigit(*next)) return {at, std::errc::invalid_argument, false, 0};
    separators |= 1;
    any_separator = true;
    at = next;
  }

  if (mode == ParseMode::kStrict && any_separator) {
    const Boundaries boundaries(plan);
    if (digits > kGroupingDigits || separators != boundaries.Mask(digits)) {
      const Char* const departure = FirstDeparture(digits_start, digits, separator, boundaries);
      if (departure != nullptr) return {departure, std::errc::invalid_argument, false, 0};
    }
  }
  if (digits >= kGroupingDigits && !CheckedMagnitude(digits_start, at, separator, magnitude))
      [[unlikely]] {
    return {at, std::errc::result_out_of_range, false, 0};
  }
  return {at, std::errc{}, negative, magnitude};
}

}  // namespace

// A range whose last comes before its first holds no number, as the writers
// take no room from one.
ParsedMagnitude<char> ParseUtf8(const char* first, const char* last,
                                const Utf8SeparatorLayout& separator, const GroupingPlan* plan,
                                ParseMode mode, bool is_signed) {
  const SeparatorUnits<char> units{separator.bytes.data(), separator.width};
  return Parse(first, last < first ? first : last, units, plan != nullptr ? *plan : kThreesPlan,
               mode, is_signed);
}

ParsedMagnitude<char16_t> ParseUtf16(const char16_t* first, const char16_t* last,
                                     char16_t separator, const GroupingPlan* plan, ParseMode mode,
                                     bool is_signed) {
  const SeparatorUnits<char16_t> units{&separator, 1};
  return Parse(first, last < first ? first : last, units, plan != nullptr ? *plan : kThreesPlan,
               mode, is_signed);
}

}  // namespace grouped_int::detail
