// Grouped decimal text of any integer up to 64 bits, signed or unsigned, with a
// thousands separator of the caller's: UTF-8 or UTF-16, into a string or into a
// buffer, in threes or in any Grouping. The separator and the grouping travel
// with the call: the only state the calls share is the choice of code for the
// processor, made once per process (grouped_int/backends.h).
//
//   const grouped_int::Utf8Separator comma(",");   // checked here, once
//   std::string text;                              // reused by every call
//   grouped_int::IntToGrouped(int64_t{-1234567}, text, comma);       // "-1,234,567"
//   std::u16string text16;
//   grouped_int::IntToGrouped(uint32_t{4294967295}, text16, u'\'');  // u"4'294'967'295"
//
//   char buffer[grouped_int::kMaxGroupedLength<int64_t>];  // 26: "-9,223,372,036,854,775,808"
//   auto [end, error] = grouped_int::IntToGrouped(int64_t{1234}, buffer, std::end(buffer), comma);
//   // std::string_view(buffer, end) == "1,234"; error == std::errc{}
//
// Each call here maps its type to a magnitude and a sign and calls one of four
// conversions compiled into the library, which write the text with the fastest
// code the processor has (docs/design.md).
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "grouped_int/config.h"
#include "grouped_int/detail/conversions.h"
#include "grouped_int/detail/separator_layout.h"
#include "grouped_int/grouping.h"

namespace grouped_int {

class Utf8Separator;

namespace detail {
// The separator as the conversions take it, for the calls below.
GROUPED_INT_INLINE constexpr const Utf8SeparatorLayout& LayoutOf(const Utf8Separator& separator);
}  // namespace detail

// A thousands separator for UTF-8 text: 0 to 4 bytes of valid UTF-8 ("," "'" ""
// or a no-break, thin or narrow no-break space), checked where it is made.
class Utf8Separator {
 public:
  // Throws std::invalid_argument when `utf8` has more than 4 bytes or is not
  // valid UTF-8; in a constant expression, such a separator does not compile.
  constexpr explicit Utf8Separator(std::string_view utf8)
      : layout_(detail::LayOutUtf8Separator(utf8)) {}
  constexpr explicit Utf8Separator(std::u8string_view utf8)
      : layout_(detail::LayOutUtf8Separator(utf8)) {}

  // The separator's bytes.
  constexpr std::string_view view() const { return {layout_.bytes.data(), layout_.width}; }

  // The number of its bytes, 0 to 4: what kMaxGroupedLength<Int, width> takes
  // to size a buffer for it.
  constexpr size_t width() const { return layout_.width; }

 private:
  friend constexpr const detail::Utf8SeparatorLayout& detail::LayoutOf(
      const Utf8Separator& separator);

  detail::Utf8SeparatorLayout layout_;
};

// The integer types the conversions take: the standard integer types of up to
// 64 bits, signed and unsigned, const or volatile or not, but not bool and not
// the character types.
template <typename T>
concept GroupedInteger = std::integral<std::remove_cv_t<T>> && sizeof(T) <= 8 &&
                         !std::same_as<std::remove_cv_t<T>, bool> &&
                         !std::same_as<std::remove_cv_t<T>, char> &&
                         !std::same_as<std::remove_cv_t<T>, wchar_t> &&
                         !std::same_as<std::remove_cv_t<T>, char8_t> &&
                         !std::same_as<std::remove_cv_t<T>, char16_t> &&
                         !std::same_as<std::remove_cv_t<T>, char32_t>;

// The longest grouped text of Int, in code units, with a separator of
// `separator_width` units (a UTF-8 separator's bytes; 1 in UTF-16): a buffer of
// this size takes every value, and the fastest code.
template <GroupedInteger Int, size_t separator_width = 1>
inline constexpr size_t kMaxGroupedLength = detail::LongestText(
    detail::TypeOf<std::remove_cv_t<Int>>(), separator_width, detail::kThreesPlan);

// The longest grouped text of Int in `grouping`, with a separator of
// `separator_width` units: the 20 digits of a uint64_t take 9 separators in
// "\3\2", 19 in "\1". A buffer of this size takes every value, and the
// fastest code.
template <GroupedInteger Int>
constexpr size_t MaxGroupedLength(const Grouping& grouping, size_t separator_width = 1) {
  return detail::LongestText(detail::TypeOf<std::remove_cv_t<Int>>(), separator_width,
                             detail::PlanOf(grouping));
}

// The result of the UTF-16 buffer call, shaped like std::to_chars_result.
struct ToChars16Result {
  char16_t* ptr;
  std::errc ec;
  friend bool operator==(const ToChars16Result&, const ToChars16Result&) = default;
};

// Replaces `text` with the decimal digits of `value` grouped in threes by
// `separator`, with a leading '-' for negative values, in UTF-8.
template <GroupedInteger Int>
void IntToGrouped(Int value, std::string& text, const Utf8Separator& separator);

// The same in UTF-16, with a separator of one code unit, stored as it is.
template <GroupedInteger Int>
void IntToGrouped(Int value, std::u16string& text, char16_t separator);

// The same with the digits grouped as `grouping` says.
template <GroupedInteger Int>
void IntToGrouped(Int value, std::string& text, const Utf8Separator& separator,
                  const Grouping& grouping);
template <GroupedInteger Int>
void IntToGrouped(Int value, std::u16string& text, char16_t separator, const Grouping& grouping);

// Writes the grouped text of `value` into [first, last), as std::to_chars does:
// returns {end of the text, std::errc{}}, or {last, std::errc::value_too_large}
// when it does not fit or when last comes before first. Nothing outside
// [first, last) is written, but the units after the text may be overwritten up
// to first + kMaxGroupedLength<Int, separator.width()>, the longest text, and
// never further. No terminating null.
template <GroupedInteger Int>
std::to_chars_result IntToGrouped(Int value, char* first, char* last,
                                  const Utf8Separator& separator);

// The same in UTF-16, with a separator of one code unit.
template <GroupedInteger Int>
ToChars16Result IntToGrouped(Int value, char16_t* first, char16_t* last, char16_t separator);

// The same with the digits grouped as `grouping` says: the units after the
// text may be overwritten up to first + MaxGroupedLength<Int>(grouping,
// separator width), the longest text in that grouping, and never further.
template <GroupedInteger Int>
std::to_chars_result IntToGrouped(Int value, char* first, char* last,
                                  const Utf8Separator& separator, const Grouping& grouping);
template <GroupedInteger Int>
ToChars16Result IntToGrouped(Int value, char16_t* first, char16_t* last, char16_t separator,
                             const Grouping& grouping);

// End of public API.

GROUPED_INT_INLINE constexpr const detail::Utf8SeparatorLayout& detail::LayoutOf(
    const Utf8Separator& separator) {
  return separator.layout_;
}

// Each call is a few instructions where it is made: the value's sign and
// magnitude, and a call into the library.

template <GroupedInteger Int>
GROUPED_INT_INLINE void IntToGrouped(Int value, std::string& text, const Utf8Separator& separator) {
  const detail::Magnitude m = detail::MagnitudeOf(value);
  detail::ToUtf8String(m.value, m.shape, text, detail::LayoutOf(separator), nullptr);
}

template <GroupedInteger Int>
GROUPED_INT_INLINE void IntToGrouped(Int value, std::u16string& text, char16_t separator) {
  const detail::Magnitude m = detail::MagnitudeOf(value);
  detail::ToUtf16String(m.value, m.shape, text, separator, nullptr);
}

template <GroupedInteger Int>
GROUPED_INT_INLINE void IntToGrouped(Int value, std::string& text, const Utf8Separator& separator,
                                     const Grouping& grouping) {
  const detail::Magnitude m = detail::MagnitudeOf(value);
  detail::ToUtf8String(m.value, m.shape, text, detail::LayoutOf(separator),
                       &detail::PlanOf(grouping));
}

template <GroupedInteger Int>
GROUPED_INT_INLINE void IntToGrouped(Int value, std::u16string& text, char16_t separator,
                                     const Grouping& grouping) {
  const detail::Magnitude m = detail::MagnitudeOf(value);
  detail::ToUtf16String(m.value, m.shape, text, separator, &detail::PlanOf(grouping));
}

template <GroupedInteger Int>
GROUPED_INT_INLINE std::to_chars_result IntToGrouped(Int value, char* first, char* last,
                                                     const Utf8Separator& separator) {
  const detail::Magnitude m = detail::MagnitudeOf(value);
  char* const end =
      detail::ToUtf8(m.value, m.shape, first, last, detail::LayoutOf(separator), nullptr);
  if (end == nullptr) [[unlikely]]
    return {last, std::errc::value_too_large};
  return {end, std::errc{}};
}

template <GroupedInteger Int>
GROUPED_INT_INLINE ToChars16Result IntToGrouped(Int value, char16_t* first, char16_t* last,
                                                char16_t separator) {
  const detail::Magnitude m = detail::MagnitudeOf(value);
  char16_t* const end = detail::ToUtf16(m.value, m.shape, first, last, separator, nullptr);
  if (end == nullptr) [[unlikely]]
    return {last, std::errc::value_too_large};
  return {end, std::errc{}};
}

template <GroupedInteger Int>
GROUPED_INT_INLINE std::to_chars_result IntToGrouped(Int value, char* first, char* last,
                                                     const Utf8Separator& separator,
                                                     const Grouping& grouping) {
  const detail::Magnitude m = detail::MagnitudeOf(value);
  char* const end = detail::ToUtf8(m.value, m.shape, first, last, detail::LayoutOf(separator),
                                   &detail::PlanOf(grouping));
  if (end == nullptr) [[unlikely]]
    return {last, std::errc::value_too_large};
  return {end, std::errc{}};
}

template <GroupedInteger Int>
GROUPED_INT_INLINE ToChars16Result IntToGrouped(Int value, char16_t* first, char16_t* last,
                                                char16_t separator, const Grouping& grouping) {
  const detail::Magnitude m = detail::MagnitudeOf(value);
  char16_t* const end =
      detail::ToUtf16(m.value, m.shape, first, last, separator, &detail::PlanOf(grouping));
  if (end == nullptr) [[unlikely]]
    return {last, std::errc::value_too_large};
  return {end, std::errc{}};
}

}  // namespace grouped_int
