// Grouped text back to integers: ParseGrouped, std::from_chars for numbers
// with their digits grouped ("1,234,567", "12,34,567", "1 234 567"), UTF-8 or
// UTF-16, with a separator and grouping of the caller's or a locale's. Strict
// by default: separators only where the grouping puts them, or none at all.
//
//   const grouped_int::Utf8Separator comma(",");
//   const std::string_view text = "1,234,567";
//   int64_t value = 0;
//   auto [end, error] = grouped_int::ParseGrouped(text.data(), text.data() + text.size(), value,
//                                                 comma);
//   // value == 1234567, end == text.data() + 9, error == std::errc{}
//   // "1234567" reads too; "1234,567" and "1,23,4567" give std::errc::invalid_argument
//   // with end at the first place where the text leaves the grouping
//
// Each call maps its type to a sign and a limit and calls one of two readers
// compiled into the library.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <system_error>
#include <type_traits>

#include "grouped_int/config.h"
#include "grouped_int/detail/separator_layout.h"
#include "grouped_int/grouped_text.h"
#include "grouped_int/grouping.h"
#include "grouped_int/locale_grouping.h"

namespace grouped_int {

// Where the separators may stand.
enum class ParseMode : unsigned char {
  // Where the grouping puts them for the number's digit count, its minimum
  // grouping digits applied, every one of them; or none at all.
  kStrict,
  // Between any two digits, one at a time.
  kLenient,
};

// The result of the UTF-16 calls, shaped like std::from_chars_result.
struct FromChars16Result {
  const char16_t* ptr;
  std::errc ec;
  friend bool operator==(const FromChars16Result&, const FromChars16Result&) = default;
};

// The integer types ParseGrouped writes: a GroupedInteger that is neither
// const nor volatile, as std::from_chars takes.
template <typename T>
concept ParsedInteger = GroupedInteger<T> && std::is_same_v<T, std::remove_cv_t<T>>;

// Reads a decimal integer from [first, last) as std::from_chars does, with
// its digits grouped by `separator` in threes: an optional '-' for a signed
// type (no '+', no leading space), then digits with separators between them.
// Returns {the end of the number, std::errc{}} and sets `value`; otherwise
// leaves `value` as it was and returns
//   - {first, std::errc::invalid_argument} when no digit starts the text
//     (after the '-'), or last comes before first;
//   - {at, std::errc::invalid_argument} when a separator stands where it may
//     not: first at the separator that no digit follows ("1,234,", "1,,234"),
//     then, in strict mode, at the first place where the separators leave the
//     grouping: a separator where it puts none ("1,23,4567" at ",4567"), or
//     the digit in front of which one is missing ("1234,567" at "234,567");
//   - {the end of the number, std::errc::result_out_of_range} when the value
//     does not fit Int; every digit is read, however many.
// A separator that starts with a digit is never read as one; with an empty
// separator, only digits are read.
template <ParsedInteger Int>
std::from_chars_result ParseGrouped(const char* first, const char* last, Int& value,
                                    const Utf8Separator& separator,
                                    ParseMode mode = ParseMode::kStrict);

// The same in UTF-16, with a separator of one code unit, read as it is.
template <ParsedInteger Int>
FromChars16Result ParseGrouped(const char16_t* first, const char16_t* last, Int& value,
                               char16_t separator, ParseMode mode = ParseMode::kStrict);

// The same with the digits grouped as `grouping` says.
template <ParsedInteger Int>
std::from_chars_result ParseGrouped(const char* first, const char* last, Int& value,
                                    const Utf8Separator& separator, const Grouping& grouping,
                                    ParseMode mode = ParseMode::kStrict);
template <ParsedInteger Int>
FromChars16Result ParseGrouped(const char16_t* first, const char16_t* last, Int& value,
                               char16_t separator, const Grouping& grouping,
                               ParseMode mode = ParseMode::kStrict);

// With a locale's separator and grouping. In UTF-16 the separator is
// locale.utf16_separator(), which throws std::range_error where it is not one
// code unit; an empty one reads digits only, as in UTF-8 and as the UTF-16
// writers write them.
template <ParsedInteger Int>
std::from_chars_result ParseGrouped(const char* first, const char* last, Int& value,
                                    const LocaleGrouping& locale,
                                    ParseMode mode = ParseMode::kStrict);
template <ParsedInteger Int>
FromChars16Result ParseGrouped(const char16_t* first, const char16_t* last, Int& value,
                               const LocaleGrouping& locale, ParseMode mode = ParseMode::kStrict);

// End of public API.

namespace detail {

// What a reader found: the end of the number, or where it failed, and the
// magnitude and sign it read. ec is result_out_of_range for a magnitude above
// UINT64_MAX.
template <typename Char>
struct ParsedMagnitude {
  const Char* ptr;
  std::errc ec;
  bool negative;
  uint64_t magnitude;
};

// The readers. `plan` null is threes; `is_signed` lets a '-' start the
// number.
GROUPED_INT_API ParsedMagnitude<char> ParseUtf8(const char* first, const char* last,
                                                const Utf8SeparatorLayout& separator,
                                                const GroupingPlan* plan, ParseMode mode,
                                                bool is_signed);
GROUPED_INT_API ParsedMagnitude<char16_t> ParseUtf16(const char16_t* first, const char16_t* last,
                                                     char16_t separator, const GroupingPlan* plan,
                                                     ParseMode mode, bool is_signed);

// Sets `value` from what a reader found where it fits Int; returns the error.
template <typename Int, typename Char>
GROUPED_INT_INLINE std::errc TakeParsed(const ParsedMagnitude<Char>& parsed, Int& value) {
  if (parsed.ec != std::errc{}) return parsed.ec;
  // The largest magnitude of the sign read: one more for a negative value.
  const uint64_t most =
      static_cast<uint64_t>(std::numeric_limits<Int>::max()) + (parsed.negative ? 1u : 0u);
  if (parsed.magnitude > most) return std::errc::result_out_of_range;
  // Modular: the magnitude of the minimum wraps to it.
  value = static_cast<Int>(parsed.negative ? 0 - parsed.magnitude : parsed.magnitude);
  return std::errc{};
}

template <typename Int, typename Char>
GROUPED_INT_INLINE auto ParseResult(const ParsedMagnitude<Char>& parsed, Int& value) {
  const std::errc ec = TakeParsed(parsed, value);
  if constexpr (std::is_same_v<Char, char>) {
    return std::from_chars_result{parsed.ptr, ec};
  } else {
    return FromChars16Result{parsed.ptr, ec};
  }
}

}  // namespace detail

template <ParsedInteger Int>
GROUPED_INT_INLINE std::from_chars_result ParseGrouped(const char* first, const char* last,
                                                       Int& value, const Utf8Separator& separator,
                                                       ParseMode mode) {
  return detail::ParseResult(detail::ParseUtf8(first, last, detail::LayoutOf(separator), nullptr,
                                               mode, std::is_signed_v<Int>),
                             value);
}

template <ParsedInteger Int>
GROUPED_INT_INLINE FromChars16Result ParseGrouped(const char16_t* first, const char16_t* last,
                                                  Int& value, char16_t separator, ParseMode mode) {
  return detail::ParseResult(
      detail::ParseUtf16(first, last, separator, nullptr, mode, std::is_signed_v<Int>), value);
}

template <ParsedInteger Int>
GROUPED_INT_INLINE std::from_chars_result ParseGrouped(const char* first, const char* last,
                                                       Int& value, const Utf8Separator& separator,
                                                       const Grouping& grouping, ParseMode mode) {
  return detail::ParseResult(
      detail::ParseUtf8(first, last, detail::LayoutOf(separator), &detail::PlanOf(grouping), mode,
                        std::is_signed_v<Int>),
      value);
}

template <ParsedInteger Int>
GROUPED_INT_INLINE FromChars16Result ParseGrouped(const char16_t* first, const char16_t* last,
                                                  Int& value, char16_t separator,
                                                  const Grouping& grouping, ParseMode mode) {
  return detail::ParseResult(detail::ParseUtf16(first, last, separator, &detail::PlanOf(grouping),
                                                mode, std::is_signed_v<Int>),
                             value);
}

template <ParsedInteger Int>
std::from_chars_result ParseGrouped(const char* first, const char* last, Int& value,
                                    const LocaleGrouping& locale, ParseMode mode) {
  return ParseGrouped(first, last, value, locale.separator, locale.grouping, mode);
}

template <ParsedInteger Int>
FromChars16Result ParseGrouped(const char16_t* first, const char16_t* last, Int& value,
                               const LocaleGrouping& locale, ParseMode mode) {
  // For an empty separator a digit, which is never read as one.
  const char16_t separator = locale.separator.view().empty() ? u'0' : locale.utf16_separator();
  return ParseGrouped(first, last, value, separator, detail::Utf16GroupingOf(locale), mode);
}

}  // namespace grouped_int
