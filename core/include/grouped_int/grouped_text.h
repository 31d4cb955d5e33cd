// Grouped decimal text of any integer up to 64 bits, signed or unsigned, with a
// thousands separator of the caller's: UTF-8 or UTF-16, into a string or into a
// buffer. No global state: the separator travels with the call.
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
// No loop over the digits and no division: the number of digits comes from the
// bit length, the groups of three from multiplications, each group and its
// separator from a table of 1,000 ready-made words, and the text from a fixed
// number of stores. The buffer call costs about the same in any order; the
// string call is fastest when the text keeps its length from value to value.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "grouped_int/config.h"
#include "grouped_int/detail/conversions.h"
#include "grouped_int/detail/grouping_conversions.h"
#include "grouped_int/detail/separator_layout.h"
#include "grouped_int/grouping.h"

namespace grouped_int {

class Utf8Separator;

namespace detail {
// The separator as the stores use it, for the calls below.
GROUPED_INT_INLINE constexpr const Utf8SeparatorLayout& LayoutOf(const Utf8Separator& separator);
}  // namespace detail

// A thousands separator for UTF-8 text: 0 to 4 bytes of valid UTF-8 ("," "'" ""
// or a no-break, thin or narrow no-break space), checked where it is made.
// One-byte separators take the fastest code; the others a call into the library.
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
inline constexpr size_t kMaxGroupedLength =
    detail::kLongestText<std::remove_cv_t<Int>, separator_width>;

// The longest grouped text of Int in `grouping`, with a separator of
// `separator_width` units: the 20 digits of a uint64_t take 9 separators in
// "\3\2", 19 in "\1".
// A buffer of this size takes every value, and the fastest code.
template <GroupedInteger Int>
constexpr size_t MaxGroupedLength(const Grouping& grouping, size_t separator_width = 1) {
  using Plain = std::remove_cv_t<Int>;
  constexpr int kDigits = detail::kMostDigits<Plain>;
  return static_cast<size_t>(kDigits) + (std::is_signed_v<Plain> ? 1 : 0) +
         grouping.separators(kDigits) * separator_width;
}

// The result of the UTF-16 buffer call, shaped like std::to_chars_result.
struct ToChars16Result {
  char16_t* ptr;
  std::errc ec;
  friend bool operator==(const ToChars16Result&, const ToChars16Result&) = default;
};

// The string calls compile to other code where the standard library has
// resize_and_overwrite (C++23): the inline namespace keeps the two apart when
// objects built both ways are linked into one program.
inline namespace GROUPED_INT_STRING_NAMESPACE {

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

}  // namespace GROUPED_INT_STRING_NAMESPACE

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

namespace detail {

// The end of the room that a call with a grouping may write: `last`, or the
// end of the longest text in the grouping where the room goes further, so
// that the code of another grouping (threes' for short numbers) never writes
// past what the caller was told. Null when the range is reversed.
template <typename Int, typename Char>
GROUPED_INT_INLINE Char* GroupedRoomEnd(Char* first, Char* last, const Grouping& grouping,
                                        size_t separator_width) {
  if (last < first) [[unlikely]]
    return nullptr;
  const size_t longest = MaxGroupedLength<Int>(grouping, separator_width);
  return static_cast<size_t>(last - first) > longest ? first + longest : last;
}

}  // namespace detail

// Defined here and always inlined, so that a loop of conversions compiles into
// one piece.

inline namespace GROUPED_INT_STRING_NAMESPACE {

template <GroupedInteger Int>
GROUPED_INT_INLINE void IntToGrouped(Int value, std::string& text, const Utf8Separator& separator) {
  using Plain = detail::FixedWidth<Int>;
  const detail::Utf8SeparatorLayout& layout = detail::LayoutOf(separator);
  const auto [negative, m] = detail::Split<Plain>(value);
  if (layout.width == 1) [[likely]] {
    detail::PutString<Plain>(negative, m, text, layout.leading_word);
  } else {
    detail::ConvertAnyWidth(static_cast<detail::Working<Plain>>(value), text, layout);
  }
}

template <GroupedInteger Int>
GROUPED_INT_INLINE void IntToGrouped(Int value, std::u16string& text, char16_t separator) {
  using Plain = detail::FixedWidth<Int>;
  const auto [negative, m] = detail::Split<Plain>(value);
  detail::PutString<Plain>(negative, m, text, detail::SeparatorWord(separator));
}

template <GroupedInteger Int>
GROUPED_INT_INLINE void IntToGrouped(Int value, std::string& text, const Utf8Separator& separator,
                                     const Grouping& grouping) {
  using Plain = detail::FixedWidth<Int>;
  const detail::Utf8SeparatorLayout& layout = detail::LayoutOf(separator);
  const auto [negative, m] = detail::Split<Plain>(value);
  if (layout.width == 1) [[likely]] {
    detail::PutGroupedString<Plain>(negative, m, text, layout.bytes[0], detail::LayoutOf(grouping));
  } else {
    detail::PutWideGroupedString<Plain>(value, negative, m, text, layout,
                                        detail::LayoutOf(grouping));
  }
}

template <GroupedInteger Int>
GROUPED_INT_INLINE void IntToGrouped(Int value, std::u16string& text, char16_t separator,
                                     const Grouping& grouping) {
  using Plain = detail::FixedWidth<Int>;
  const auto [negative, m] = detail::Split<Plain>(value);
  detail::PutGroupedString<Plain>(negative, m, text, separator, detail::LayoutOf(grouping));
}

}  // namespace GROUPED_INT_STRING_NAMESPACE

template <GroupedInteger Int>
GROUPED_INT_INLINE std::to_chars_result IntToGrouped(Int value, char* first, char* last,
                                                     const Utf8Separator& separator) {
  using Plain = detail::FixedWidth<Int>;
  if (last < first) [[unlikely]]
    return {last, std::errc::value_too_large};
  const detail::Utf8SeparatorLayout& layout = detail::LayoutOf(separator);
  char* end;
  if (layout.width == 1) [[likely]] {
    const auto [negative, m] = detail::Split<Plain>(value);
    end = detail::PutIntoRoom<Plain>(negative, m, first, last, layout.leading_word);
  } else {
    end = detail::ConvertAnyWidth(static_cast<detail::Working<Plain>>(value), first, last, layout);
  }
  if (end == nullptr) [[unlikely]]
    return {last, std::errc::value_too_large};
  return {end, std::errc{}};
}

template <GroupedInteger Int>
GROUPED_INT_INLINE ToChars16Result IntToGrouped(Int value, char16_t* first, char16_t* last,
                                                char16_t separator) {
  using Plain = detail::FixedWidth<Int>;
  if (last < first) [[unlikely]]
    return {last, std::errc::value_too_large};
  const auto [negative, m] = detail::Split<Plain>(value);
  char16_t* const end =
      detail::PutIntoRoom<Plain>(negative, m, first, last, detail::SeparatorWord(separator));
  if (end == nullptr) [[unlikely]]
    return {last, std::errc::value_too_large};
  return {end, std::errc{}};
}

template <GroupedInteger Int>
GROUPED_INT_INLINE std::to_chars_result IntToGrouped(Int value, char* first, char* last,
                                                     const Utf8Separator& separator,
                                                     const Grouping& grouping) {
  using Plain = detail::FixedWidth<Int>;
  const detail::Utf8SeparatorLayout& layout = detail::LayoutOf(separator);
  char* const room_end = detail::GroupedRoomEnd<Plain>(first, last, grouping, layout.width);
  if (room_end == nullptr) [[unlikely]]
    return {last, std::errc::value_too_large};
  const auto [negative, m] = detail::Split<Plain>(value);
  char* const end =
      layout.width == 1
          ? detail::PutGroupedIntoRoom<Plain>(negative, m, first, room_end, layout.bytes[0],
                                              detail::LayoutOf(grouping))
          : detail::PutWideGroupedIntoRoom<Plain>(value, negative, m, first, room_end, layout,
                                                  detail::LayoutOf(grouping));
  if (end == nullptr) [[unlikely]]
    return {last, std::errc::value_too_large};
  return {end, std::errc{}};
}

template <GroupedInteger Int>
GROUPED_INT_INLINE ToChars16Result IntToGrouped(Int value, char16_t* first, char16_t* last,
                                                char16_t separator, const Grouping& grouping) {
  using Plain = detail::FixedWidth<Int>;
  char16_t* const room_end = detail::GroupedRoomEnd<Plain>(first, last, grouping, 1);
  if (room_end == nullptr) [[unlikely]]
    return {last, std::errc::value_too_large};
  const auto [negative, m] = detail::Split<Plain>(value);
  char16_t* const end = detail::PutGroupedIntoRoom<Plain>(negative, m, first, room_end, separator,
                                                          detail::LayoutOf(grouping));
  if (end == nullptr) [[unlikely]]
    return {last, std::errc::value_too_large};
  return {end, std::errc{}};
}

}  // namespace grouped_int
