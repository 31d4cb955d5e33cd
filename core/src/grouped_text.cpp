#include "grouped_int/grouped_text.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "support/printable.h"

namespace grouped_int {

void detail::RejectUtf8Separator(std::string_view utf8, const char* why) {
  throw std::invalid_argument("grouped_int::Utf8Separator: \"" + Printable(utf8) + "\" (" +
                              std::to_string(utf8.size()) + " bytes) " + why +
                              "; a thousands separator is 0 to 4 bytes of UTF-8");
}

void detail::RejectGrouping(int minimum_grouping_digits) {
  throw std::invalid_argument("grouped_int::Grouping: minimum_grouping_digits " +
                              std::to_string(minimum_grouping_digits) +
                              " is below 1; 1 groups every number long enough, 2 leaves "
                              "out numbers of one digit more than the first group");
}

namespace {

// Stores the separator to the left of `at` and returns where it starts.
char* PutSeparatorBefore(char* at, std::string_view separator) {
  at -= separator.size();
  std::memcpy(at, separator.data(), separator.size());
  return at;
}
char16_t* PutSeparatorBefore(char16_t* at, char16_t separator) {
  *--at = separator;
  return at;
}

// Digit by digit from the right, a separator in front of digit i where the
// grouping has a boundary at i and the number is long enough to be grouped.
template <typename Char, typename Separator>
size_t PutAnyGroupingText(uint64_t m, size_t negative, Char* end, Separator separator,
                          const detail::GroupingLayout& grouping) {
  const uint32_t boundaries = m < grouping.ungrouped_below ? 0 : grouping.boundaries;
  Char* at = end;
  for (int digit = 0;; ++digit) {
    if (digit != 0 && (boundaries >> digit & 1) != 0) at = PutSeparatorBefore(at, separator);
    *--at = static_cast<Char>('0' + m % 10);
    m /= 10;
    if (m == 0) break;
  }
  if (negative != 0) *--at = Char('-');
  return static_cast<size_t>(end - at);
}

// Room for the text of Int with the widest separator, and for the spare units
// in front of it that the stores below write.
template <typename Int>
constexpr size_t kAnyWidthScratch = detail::kLongestText<Int, 4> + 8;

// Stores the grouped text of a value, with a separator of any width, so that it
// ends at `end`, and returns its length. Groups go from the right: each stores
// "_ddd", its digits and a spare unit in front, then the separator's word
// "..ss", which ends where the digits start; spare units fall on what the next
// group stores. For 1234567 with the 2-byte U+00A0 (bytes A B):
//
//   "_567"         _ 5 6 7
//   "..AB"    . . A B 5 6 7
//   "_234"  . . _ 2 3 4 A B 5 6 7 ... and so on leftwards
template <typename Int>
size_t PutAnyWidth(Int value, char* end, const detail::Utf8SeparatorLayout& separator) {
  const auto [negative, m] = detail::Split<Int>(value);
  const int digits = detail::DigitCount(m);
  const size_t width = separator.width;
  const auto groups = detail::SplitIntoGroups<detail::kMostDigits<Int>>(m);
  const size_t group_count = detail::GroupCount(digits);
  char* group = end - 3;
  for (size_t i = 0; i < group_count; ++i, group -= 3 + width) {
    detail::StoreWord(group - 1, detail::kGroupWords<char>[groups[i]]);
    if (i + 1 < group_count) std::memcpy(group - 4, &separator.ending_word, 4);
  }
  const size_t length = detail::TextLength(digits, negative, width);
  if (negative != 0) end[-static_cast<ptrdiff_t>(length)] = '-';
  return length;
}

template <typename Int>
void AnyWidthToString(Int value, std::string& text, const detail::Utf8SeparatorLayout& separator) {
  char scratch[kAnyWidthScratch<Int>];
  char* const end = scratch + sizeof scratch;
  const size_t length = PutAnyWidth(value, end, separator);
  text.assign(end - length, length);
}

template <typename Int>
char* AnyWidthToRoom(Int value, char* first, const char* last,
                     const detail::Utf8SeparatorLayout& separator) {
  char scratch[kAnyWidthScratch<Int>];
  char* const end = scratch + sizeof scratch;
  const size_t length = PutAnyWidth(value, end, separator);
  if (length > static_cast<size_t>(last - first)) return nullptr;
  std::memcpy(first, end - length, length);
  return first + length;
}

}  // namespace

size_t detail::PutAnyGrouping(uint64_t m, size_t negative, char* end, std::string_view separator,
                              const GroupingLayout& grouping) {
  return PutAnyGroupingText(m, negative, end, separator, grouping);
}
size_t detail::PutAnyGrouping(uint64_t m, size_t negative, char16_t* end, char16_t separator,
                              const GroupingLayout& grouping) {
  return PutAnyGroupingText(m, negative, end, separator, grouping);
}

void detail::ConvertAnyWidth(int32_t value, std::string& text,
                             const Utf8SeparatorLayout& separator) {
  AnyWidthToString(value, text, separator);
}
void detail::ConvertAnyWidth(uint32_t value, std::string& text,
                             const Utf8SeparatorLayout& separator) {
  AnyWidthToString(value, text, separator);
}
void detail::ConvertAnyWidth(int64_t value, std::string& text,
                             const Utf8SeparatorLayout& separator) {
  AnyWidthToString(value, text, separator);
}
void detail::ConvertAnyWidth(uint64_t value, std::string& text,
                             const Utf8SeparatorLayout& separator) {
  AnyWidthToString(value, text, separator);
}
char* detail::ConvertAnyWidth(int32_t value, char* first, char* last,
                              const Utf8SeparatorLayout& separator) {
  return AnyWidthToRoom(value, first, last, separator);
}
char* detail::ConvertAnyWidth(uint32_t value, char* first, char* last,
                              const Utf8SeparatorLayout& separator) {
  return AnyWidthToRoom(value, first, last, separator);
}
char* detail::ConvertAnyWidth(int64_t value, char* first, char* last,
                              const Utf8SeparatorLayout& separator) {
  return AnyWidthToRoom(value, first, last, separator);
}
char* detail::ConvertAnyWidth(uint64_t value, char* first, char* last,
                              const Utf8SeparatorLayout& separator) {
  return AnyWidthToRoom(value, first, last, separator);
}

}  // namespace grouped_int
