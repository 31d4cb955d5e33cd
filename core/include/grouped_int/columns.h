// Whole columns of integers in one call, and the widths a table needs: each
// value's grouped text followed by a delimiter ("\n", ",", "\t"), quoted as CSV
// quotes where the text holds the delimiter, or aligned in cells of a width in
// terminal columns; appended to a string, or written into a buffer as far as
// whole values fit.
//
//   const grouped_int::LocaleGrouping user = grouped_int::ReadLocaleGrouping();
//   const std::vector<int64_t> sizes = ...;
//   std::string out;
//   // Each size right-aligned in a cell as wide as the widest, one per line:
//   grouped_int::IntsToGrouped(sizes, out, user, grouped_int::ColumnLayout::Cells());
//   // "1,234\n    5\n" for {1234, 5}; with a comma and quotes: "\"1,234\",5,"
//   grouped_int::IntsToGrouped(sizes, out, user, grouped_int::ColumnLayout::Delimited(",", true));
//
//   grouped_int::GroupedColumns(int64_t{-1234567}, user);  // 10 columns, with any one-column
//   separator
//
// A column costs one call into the library, which writes every value with the
// fastest code the processor has (docs/design.md).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "grouped_int/config.h"
#include "grouped_int/detail/conversions.h"
#include "grouped_int/detail/separator_layout.h"
#include "grouped_int/grouped.h"
#include "grouped_int/grouped_text.h"
#include "grouped_int/grouping.h"
#include "grouped_int/locale_grouping.h"

namespace grouped_int {

namespace detail {
// Report a layout that cannot be used: throw std::invalid_argument. Not
// constexpr, so that in a constant expression a bad layout does not compile.
[[noreturn]] GROUPED_INT_API void RejectColumnText(std::string_view text, const char* why);
[[noreturn]] GROUPED_INT_API void RejectCellWidth(size_t width);

// The bytes of the UTF-8 sequence that `lead` starts.
constexpr size_t Utf8Length(unsigned char lead) {
  return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}
}  // namespace detail

// ---- Widths ----

// The length of the grouped text of `value` in code units: UTF-8 bytes with a
// Utf8Separator, UTF-16 units with a char16_t one. What IntToGrouped writes.
template <GroupedInteger Int>
constexpr size_t GroupedLength(Int value, const Utf8Separator& separator);
template <GroupedInteger Int>
constexpr size_t GroupedLength(Int value, char16_t separator);
template <GroupedInteger Int>
constexpr size_t GroupedLength(Int value, const Utf8Separator& separator, const Grouping& grouping);
template <GroupedInteger Int>
constexpr size_t GroupedLength(Int value, char16_t separator, const Grouping& grouping);
// In UTF-8, with the locale's separator and grouping. (In UTF-16:
// GroupedLength(value, locale.utf16_separator(), locale.grouping), where the
// separator is not empty.)
template <GroupedInteger Int>
constexpr size_t GroupedLength(Int value, const LocaleGrouping& locale);

// The width of the grouped text of `value` in terminal columns, as the
// formatting adapters count it: one for each digit and for the sign, and for
// each separator its code points, an East Asian wide one as two (U+202F counts
// one).
template <GroupedInteger Int>
constexpr size_t GroupedColumns(Int value, const Utf8Separator& separator);
template <GroupedInteger Int>
constexpr size_t GroupedColumns(Int value, char16_t separator);
template <GroupedInteger Int>
constexpr size_t GroupedColumns(Int value, const Utf8Separator& separator,
                                const Grouping& grouping);
template <GroupedInteger Int>
constexpr size_t GroupedColumns(Int value, char16_t separator, const Grouping& grouping);
template <GroupedInteger Int>
constexpr size_t GroupedColumns(Int value, const LocaleGrouping& locale);

// The integer ranges the column calls take: contiguous and sized, of a
// GroupedInteger (std::span, std::vector, std::array, a built-in array).
template <typename Values>
concept GroupedIntegers = std::ranges::contiguous_range<Values> &&
    std::ranges::sized_range<Values> && GroupedInteger<std::ranges::range_value_t<Values>>;

// The width of the widest value of `values` in columns, as GroupedColumns
// counts it; 0 when there is none. What cells of width 0 take.
template <GroupedIntegers Values>
size_t ColumnWidth(const Values& values, const Utf8Separator& separator);
template <GroupedIntegers Values>
size_t ColumnWidth(const Values& values, char16_t separator);
template <GroupedIntegers Values>
size_t ColumnWidth(const Values& values, const Utf8Separator& separator, const Grouping& grouping);
template <GroupedIntegers Values>
size_t ColumnWidth(const Values& values, char16_t separator, const Grouping& grouping);
template <GroupedIntegers Values>
size_t ColumnWidth(const Values& values, const LocaleGrouping& locale);

// ---- Layouts ----

enum class CellAlign : unsigned char { kRight, kLeft };

// How the column calls lay out each value's text. Checked where it is made: an
// invalid one throws std::invalid_argument, and in a constant expression does
// not compile.
class ColumnLayout {
 public:
  // The widest cell a layout takes, in columns.
  static constexpr size_t kMostCellColumns = 65535;

  // Each text followed by `delimiter`, 0 to 4 bytes of UTF-8. With `quote`, as
  // CSV (RFC 4180) has it: a text that holds a '"', a comma, a line break or
  // the delimiter is written in double quotes, each '"' in it doubled
  // ("\"1,234\"" with a comma for both).
  static constexpr ColumnLayout Delimited(std::string_view delimiter = "\n", bool quote = false) {
    ColumnLayout layout;
    layout.delimiter_ = CheckedDelimiter(delimiter);
    layout.quote_ = quote;
    return layout;
  }

  // Each text in a cell of `width` columns, aligned right or left with copies
  // of `fill` (one code point, counted as one column, as fmt and std::format
  // count a fill) and followed by `delimiter`. A text wider than the cell is
  // written whole. Width 0: as wide as the widest value of the call's values.
  static constexpr ColumnLayout Cells(size_t width = 0, std::string_view delimiter = "\n",
                                      CellAlign align = CellAlign::kRight,
                                      std::string_view fill = " ") {
    if (width > kMostCellColumns) detail::RejectCellWidth(width);
    ColumnLayout layout;
    layout.delimiter_ = CheckedDelimiter(delimiter);
    layout.cells_ = true;
    layout.width_ = static_cast<uint32_t>(width);
    layout.align_ = align;
    if (fill.empty() || fill.size() > 4 || !detail::IsUtf8(fill) ||
        detail::Utf8Length(static_cast<unsigned char>(fill[0])) != fill.size()) {
      detail::RejectColumnText(fill, "is not one code point of UTF-8, as a fill must be");
    }
    layout.fill_ = detail::LayOutUtf8Separator(fill);
    return layout;
  }

  constexpr std::string_view delimiter() const {
    return {delimiter_.bytes.data(), delimiter_.width};
  }
  constexpr bool quotes() const { return quote_; }
  constexpr bool cells() const { return cells_; }
  constexpr size_t width() const { return width_; }
  constexpr CellAlign align() const { return align_; }
  constexpr std::string_view fill() const { return {fill_.bytes.data(), fill_.width}; }

 private:
  static constexpr detail::Utf8SeparatorLayout CheckedDelimiter(std::string_view delimiter) {
    if (delimiter.size() > 4 || !detail::IsUtf8(delimiter)) {
      detail::RejectColumnText(delimiter, "is not 0 to 4 bytes of UTF-8, as a delimiter must be");
    }
    return detail::LayOutUtf8Separator(delimiter);
  }

  detail::Utf8SeparatorLayout delimiter_{};
  detail::Utf8SeparatorLayout fill_{};
  uint32_t width_ = 0;
  bool cells_ = false;
  bool quote_ = false;
  CellAlign align_ = CellAlign::kRight;
};

// ---- The column calls ----

// The result of a column call into a buffer: the end of what it wrote and how
// many values it took, each whole with its delimiter; ec is
// std::errc::value_too_large when the room ran out before the last value
// (call again from ptr with the values after `count`), as it is when last
// comes before first.
template <typename Char>
struct ColumnResult {
  Char* ptr;
  std::errc ec;
  size_t count;
  friend bool operator==(const ColumnResult&, const ColumnResult&) = default;
};

// Appends the grouped text of each of `values`, laid out as `layout` says, to
// `text`: UTF-8 with a Utf8Separator, UTF-16 with a char16_t one (the
// delimiter and the fill in UTF-16 too).
template <GroupedIntegers Values>
void IntsToGrouped(const Values& values, std::string& text, const Utf8Separator& separator,
                   const ColumnLayout& layout);
template <GroupedIntegers Values>
void IntsToGrouped(const Values& values, std::string& text, const Utf8Separator& separator,
                   const Grouping& grouping, const ColumnLayout& layout);
template <GroupedIntegers Values>
void IntsToGrouped(const Values& values, std::string& text, const LocaleGrouping& locale,
                   const ColumnLayout& layout);
template <GroupedIntegers Values>
void IntsToGrouped(const Values& values, std::u16string& text, char16_t separator,
                   const ColumnLayout& layout);
template <GroupedIntegers Values>
void IntsToGrouped(const Values& values, std::u16string& text, char16_t separator,
                   const Grouping& grouping, const ColumnLayout& layout);
template <GroupedIntegers Values>
void IntsToGrouped(const Values& values, std::u16string& text, const LocaleGrouping& locale,
                   const ColumnLayout& layout);

// The same into [first, last), as far as whole values fit. Nothing outside
// [first, last) is written; past the end returned, what the range holds may
// have been overwritten. The values must not lie in the output (nor, for the
// string calls, in the string).
template <GroupedIntegers Values>
ColumnResult<char> IntsToGrouped(const Values& values, char* first, char* last,
                                 const Utf8Separator& separator, const ColumnLayout& layout);
template <GroupedIntegers Values>
ColumnResult<char> IntsToGrouped(const Values& values, char* first, char* last,
                                 const Utf8Separator& separator, const Grouping& grouping,
                                 const ColumnLayout& layout);
template <GroupedIntegers Values>
ColumnResult<char> IntsToGrouped(const Values& values, char* first, char* last,
                                 const LocaleGrouping& locale, const ColumnLayout& layout);
template <GroupedIntegers Values>
ColumnResult<char16_t> IntsToGrouped(const Values& values, char16_t* first, char16_t* last,
                                     char16_t separator, const ColumnLayout& layout);
template <GroupedIntegers Values>
ColumnResult<char16_t> IntsToGrouped(const Values& values, char16_t* first, char16_t* last,
                                     char16_t separator, const Grouping& grouping,
                                     const ColumnLayout& layout);
template <GroupedIntegers Values>
ColumnResult<char16_t> IntsToGrouped(const Values& values, char16_t* first, char16_t* last,
                                     const LocaleGrouping& locale, const ColumnLayout& layout);

// End of public API.

namespace detail {

template <GroupedIntegers Values>
GROUPED_INT_INLINE ColumnValues ColumnOf(const Values& values) {
  using Int = std::remove_cv_t<std::ranges::range_value_t<Values>>;
  return {std::ranges::data(values), static_cast<size_t>(std::ranges::size(values)),
          ShapeOf(TypeOf<Int>())};
}

// The entries. Into a buffer: the end of the whole values that fit (`first`
// when last comes before first) and their number. Into a string: appended.
GROUPED_INT_API ColumnEnd<char> ColumnToUtf8(const ColumnValues& values, char* first, char* last,
                                             const Utf8SeparatorLayout& separator,
                                             const GroupingPlan* plan, const ColumnLayout& layout);
GROUPED_INT_API ColumnEnd<char16_t> ColumnToUtf16(const ColumnValues& values, char16_t* first,
                                                  char16_t* last, char16_t separator,
                                                  const GroupingPlan* plan,
                                                  const ColumnLayout& layout);
GROUPED_INT_API void ColumnToUtf8String(const ColumnValues& values, std::string& text,
                                        const Utf8SeparatorLayout& separator,
                                        const GroupingPlan* plan, const ColumnLayout& layout);
GROUPED_INT_API void ColumnToUtf16String(const ColumnValues& values, std::u16string& text,
                                         char16_t separator, const GroupingPlan* plan,
                                         const ColumnLayout& layout);
// The widest value's columns, each separator counting `separator_columns`.
GROUPED_INT_API size_t WidestColumns(const ColumnValues& values, size_t separator_columns,
                                     const GroupingPlan& plan);

// The columns of one UTF-16 separator unit, as Columns counts a code point.
constexpr size_t Utf16SeparatorColumns(char16_t separator) {
  return IsWide(separator) ? 2 : 1;
}

// The text's units, or columns, with a separator of `width` of them.
template <typename Int>
GROUPED_INT_INLINE constexpr size_t TextUnits(Int value, size_t width, const GroupingPlan& plan) {
  const Magnitude m = MagnitudeOf(value);
  return TextLength(DigitCount(m.value), m.shape, width, plan);
}

template <typename Char>
GROUPED_INT_INLINE ColumnResult<Char> ColumnResultOf(Char* end, size_t taken, size_t count) {
  return {end, taken == count ? std::errc{} : std::errc::value_too_large, taken};
}

}  // namespace detail

// Without a grouping, threes' plan itself: a default Grouping would copy it.

template <GroupedInteger Int>
constexpr size_t GroupedLength(Int value, const Utf8Separator& separator) {
  return detail::TextUnits(value, separator.width(), detail::kThreesPlan);
}
template <GroupedInteger Int>
constexpr size_t GroupedLength(Int value, char16_t /*separator*/) {
  return detail::TextUnits(value, 1, detail::kThreesPlan);
}
template <GroupedInteger Int>
constexpr size_t GroupedLength(Int value, const Utf8Separator& separator,
                               const Grouping& grouping) {
  return detail::TextUnits(value, separator.width(), detail::PlanOf(grouping));
}
template <GroupedInteger Int>
constexpr size_t GroupedLength(Int value, char16_t /*separator*/, const Grouping& grouping) {
  return detail::TextUnits(value, 1, detail::PlanOf(grouping));
}
template <GroupedInteger Int>
constexpr size_t GroupedLength(Int value, const LocaleGrouping& locale) {
  return GroupedLength(value, locale.separator, locale.grouping);
}

template <GroupedInteger Int>
constexpr size_t GroupedColumns(Int value, const Utf8Separator& separator) {
  return detail::TextUnits(value, detail::Columns(separator.view()), detail::kThreesPlan);
}
template <GroupedInteger Int>
constexpr size_t GroupedColumns(Int value, char16_t separator) {
  return detail::TextUnits(value, detail::Utf16SeparatorColumns(separator), detail::kThreesPlan);
}
template <GroupedInteger Int>
constexpr size_t GroupedColumns(Int value, const Utf8Separator& separator,
                                const Grouping& grouping) {
  return detail::TextUnits(value, detail::Columns(separator.view()), detail::PlanOf(grouping));
}
template <GroupedInteger Int>
constexpr size_t GroupedColumns(Int value, char16_t separator, const Grouping& grouping) {
  return detail::TextUnits(value, detail::Utf16SeparatorColumns(separator),
                           detail::PlanOf(grouping));
}
template <GroupedInteger Int>
constexpr size_t GroupedColumns(Int value, const LocaleGrouping& locale) {
  return GroupedColumns(value, locale.separator, locale.grouping);
}

template <GroupedIntegers Values>
size_t ColumnWidth(const Values& values, const Utf8Separator& separator) {
  return detail::WidestColumns(detail::ColumnOf(values), detail::Columns(separator.view()),
                               detail::kThreesPlan);
}
template <GroupedIntegers Values>
size_t ColumnWidth(const Values& values, char16_t separator) {
  return detail::WidestColumns(detail::ColumnOf(values), detail::Utf16SeparatorColumns(separator),
                               detail::kThreesPlan);
}
template <GroupedIntegers Values>
size_t ColumnWidth(const Values& values, const Utf8Separator& separator, const Grouping& grouping) {
  return detail::WidestColumns(detail::ColumnOf(values), detail::Columns(separator.view()),
                               detail::PlanOf(grouping));
}
template <GroupedIntegers Values>
size_t ColumnWidth(const Values& values, char16_t separator, const Grouping& grouping) {
  return detail::WidestColumns(detail::ColumnOf(values), detail::Utf16SeparatorColumns(separator),
                               detail::PlanOf(grouping));
}
template <GroupedIntegers Values>
size_t ColumnWidth(const Values& values, const LocaleGrouping& locale) {
  return ColumnWidth(values, locale.separator, locale.grouping);
}

template <GroupedIntegers Values>
void IntsToGrouped(const Values& values, std::string& text, const Utf8Separator& separator,
                   const ColumnLayout& layout) {
  detail::ColumnToUtf8String(detail::ColumnOf(values), text, detail::LayoutOf(separator), nullptr,
                             layout);
}
template <GroupedIntegers Values>
void IntsToGrouped(const Values& values, std::string& text, const Utf8Separator& separator,
                   const Grouping& grouping, const ColumnLayout& layout) {
  detail::ColumnToUtf8String(detail::ColumnOf(values), text, detail::LayoutOf(separator),
                             &detail::PlanOf(grouping), layout);
}
template <GroupedIntegers Values>
void IntsToGrouped(const Values& values, std::string& text, const LocaleGrouping& locale,
                   const ColumnLayout& layout) {
  IntsToGrouped(values, text, locale.separator, locale.grouping, layout);
}
template <GroupedIntegers Values>
void IntsToGrouped(const Values& values, std::u16string& text, char16_t separator,
                   const ColumnLayout& layout) {
  detail::ColumnToUtf16String(detail::ColumnOf(values), text, separator, nullptr, layout);
}
template <GroupedIntegers Values>
void IntsToGrouped(const Values& values, std::u16string& text, char16_t separator,
                   const Grouping& grouping, const ColumnLayout& layout) {
  detail::ColumnToUtf16String(detail::ColumnOf(values), text, separator, &detail::PlanOf(grouping),
                              layout);
}
template <GroupedIntegers Values>
void IntsToGrouped(const Values& values, std::u16string& text, const LocaleGrouping& locale,
                   const ColumnLayout& layout) {
  IntsToGrouped(values, text, locale.utf16_separator(), detail::Utf16GroupingOf(locale), layout);
}

template <GroupedIntegers Values>
ColumnResult<char> IntsToGrouped(const Values& values, char* first, char* last,
                                 const Utf8Separator& separator, const ColumnLayout& layout) {
  const detail::ColumnValues column = detail::ColumnOf(values);
  const auto [end, taken] =
      detail::ColumnToUtf8(column, first, last, detail::LayoutOf(separator), nullptr, layout);
  return detail::ColumnResultOf(end, taken, column.count);
}
template <GroupedIntegers Values>
ColumnResult<char> IntsToGrouped(const Values& values, char* first, char* last,
                                 const Utf8Separator& separator, const Grouping& grouping,
                                 const ColumnLayout& layout) {
  const detail::ColumnValues column = detail::ColumnOf(values);
  const auto [end, taken] = detail::ColumnToUtf8(column, first, last, detail::LayoutOf(separator),
                                                 &detail::PlanOf(grouping), layout);
  return detail::ColumnResultOf(end, taken, column.count);
}
template <GroupedIntegers Values>
ColumnResult<char> IntsToGrouped(const Values& values, char* first, char* last,
                                 const LocaleGrouping& locale, const ColumnLayout& layout) {
  return IntsToGrouped(values, first, last, locale.separator, locale.grouping, layout);
}
template <GroupedIntegers Values>
ColumnResult<char16_t> IntsToGrouped(const Values& values, char16_t* first, char16_t* last,
                                     char16_t separator, const ColumnLayout& layout) {
  const detail::ColumnValues column = detail::ColumnOf(values);
  const auto [end, taken] = detail::ColumnToUtf16(column, first, last, separator, nullptr, layout);
  return detail::ColumnResultOf(end, taken, column.count);
}
template <GroupedIntegers Values>
ColumnResult<char16_t> IntsToGrouped(const Values& values, char16_t* first, char16_t* last,
                                     char16_t separator, const Grouping& grouping,
                                     const ColumnLayout& layout) {
  const detail::ColumnValues column = detail::ColumnOf(values);
  const auto [end, taken] =
      detail::ColumnToUtf16(column, first, last, separator, &detail::PlanOf(grouping), layout);
  return detail::ColumnResultOf(end, taken, column.count);
}
template <GroupedIntegers Values>
ColumnResult<char16_t> IntsToGrouped(const Values& values, char16_t* first, char16_t* last,
                                     const LocaleGrouping& locale, const ColumnLayout& layout) {
  return IntsToGrouped(values, first, last, locale.utf16_separator(),
                       detail::Utf16GroupingOf(locale), layout);
}

}  // namespace grouped_int
