// Grouped decimal conversion of 32-bit integers into UTF-16 text:
// 1234567 becomes "1,234,567" with the thousands separator of the default
// format settings. Digits come from a table of ready-made four-digit groups.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/format_settings.h"

// The four decimal digits of a number 0 to 9999 as UTF-16 digit codes,
// thousands digit first: 7 is {'0','0','0','7'}.
struct alignas(8) Cislice {
  char16_t digit[4];
};

inline constexpr int CisliceCount = 10000;

// Entry i holds the digits of i. Filled once before the first conversion and
// read-only afterwards; empty before the fill and after the release.
extern std::vector<Cislice> CisliceTable;

void FillCisliceTable();
void ReleaseCisliceTable();

// Replaces Text with the decimal digits of Value grouped in threes by
// FormatSettings.ThousandSeparator, with a leading '-' for negative values.
// Needs a filled CisliceTable. Covers the whole int32_t range.
inline void IntToGrouped(int32_t Value, std::u16string& Text);

// The conversion is defined here, and always inlined, so that a loop of
// conversions compiles into one piece: when the text already has the result's
// length (the usual case when converting many numbers into one text), a
// conversion is a few dozen instructions with no call and no stack frame.
namespace grouped_int_detail {

// Gives the text `length` units, then converts `value` into it. Out of line:
// the length changes only when the number of digits or the sign does.
void ResizeAndConvert(int32_t value, std::u16string& text, size_t length);

// The end of the text's storage when the text already holds `Sign + length`
// units, with the '-' of a negative value stored at its start. Otherwise
// null, after resizing the text and converting `value` into it.
template <size_t Sign>
inline char16_t* TextEnd(int32_t value, std::u16string& text, size_t length) {
  if (text.size() != Sign + length) [[unlikely]] {
    ResizeAndConvert(value, text, Sign + length);
    return nullptr;
  }
  char16_t* const begin = text.data();
  if constexpr (Sign == 1) {
    // One 4-byte store of an immediate; the digits stored next overwrite the 0.
    constexpr char16_t kMinus[2] = {u'-', 0};
    std::memcpy(begin, kMinus, sizeof kMinus);
  }
  return begin + Sign + length;
}

// m / 10000 for every magnitude (m up to 2^31) as a multiply and a shift, as
// compilers divide by a constant, but with a multiplier, ceil(2^44 / 10^4),
// that fits an instruction's immediate operand. Exact below 3,150,469,999.
inline uint64_t Div10000(uint64_t m) {
  return (m * 1759218605u) >> 44;
}

// Copies `count` digits of `group`, from digit `first` on, to `to`: a move of
// 2, 4 or 8 bytes (4 + 2 for three digits).
inline void CopyDigits(char16_t* to, const Cislice& group, int first, int count) {
  std::memcpy(to, group.digit + first, count * sizeof(char16_t));
}

// Every separator is stored over a digit that a wider store put there first.
// Two narrow stores side by side would invite the compiler to merge them with
// a shift and an or, which costs more than the store it saves.

// Stores "d0 S d1 d2 d3" (a group below a thousands boundary) in the five
// units before `end`: the four digits, again one unit on, then S over d0.
inline void PutLowGroup(char16_t* end, const Cislice& group, char16_t separator) {
  CopyDigits(end - 5, group, 0, 4);
  CopyDigits(end - 4, group, 0, 4);
  end[-4] = separator;
}

// Stores "d0 d1 S d2 d3" (the group from 10^4 to 10^8) in the five units
// before `end`: the four digits one unit in, then d0 d1 and S over them.
inline void PutMiddleGroup(char16_t* end, const Cislice& group, char16_t separator) {
  CopyDigits(end - 4, group, 0, 4);
  CopyDigits(end - 5, group, 0, 2);
  end[-3] = separator;
}

// Writes the grouped digits of `value`, with a '-' in front when `Sign` is 1
// (`value` negative). One straight-line case per magnitude m; L, M, H are the
// low, middle and high four-digit groups and Q = m / 10000. Each group is
// copied out of the table once (Cislice(...)), so that the stores into the
// text cannot make the compiler read the table again.
template <size_t Sign>
[[gnu::always_inline]] inline void PutGrouped(int32_t value, std::u16string& text) {
  // Negated in unsigned arithmetic, so that INT32_MIN has its true magnitude.
  const uint64_t m = Sign == 1 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  const Cislice* table = CisliceTable.data();
  const char16_t separator = FormatSettings.ThousandSeparator;
  // Most int32_t values have nine or ten digits: laying those cases out on
  // the straight path saves taken jumps.
  if (m >= 1000000000) [[likely]] {  // H.2 S H.3 M.0 M.1 S M.2 M.3 L.0 S L.1 L.2 L.3
    char16_t* const end = TextEnd<Sign>(value, text, 13);
    if (end == nullptr) return;
    const uint64_t q = Div10000(m);
    PutLowGroup(end, Cislice(table[m - q * 10000]), separator);
    PutMiddleGroup(end - 5, Cislice(table[q - Div10000(q) * 10000]), separator);
    const Cislice high = table[Div10000(q)];
    CopyDigits(end - 13, high, 2, 2);
    CopyDigits(end - 12, high, 2, 2);
    end[-12] = separator;
  } else if (m >= 100000000) [[likely]] {  // H.3 M.0 M.1 S M.2 M.3 L.0 S L.1 L.2 L.3
    char16_t* const end = TextEnd<Sign>(value, text, 11);
    if (end == nullptr) return;
    const uint64_t q = Div10000(m);
    PutLowGroup(end, Cislice(table[m - q * 10000]), separator);
    PutMiddleGroup(end - 5, Cislice(table[q - Div10000(q) * 10000]), separator);
    end[-11] = table[Div10000(q)].digit[3];
  } else if (m >= 10000000) {  // Q.0 Q.1 S Q.2 Q.3 L.0 S L.1 L.2 L.3
    char16_t* const end = TextEnd<Sign>(value, text, 10);
    if (end == nullptr) return;
    const uint64_t q = Div10000(m);
    PutLowGroup(end, Cislice(table[m - q * 10000]), separator);
    PutMiddleGroup(end - 5, Cislice(table[q]), separator);
  } else if (m >= 1000000) {  // Q.1 S Q.2 Q.3 L.0 S L.1 L.2 L.3
    char16_t* const end = TextEnd<Sign>(value, text, 9);
    if (end == nullptr) return;
    const uint64_t q = Div10000(m);
    PutLowGroup(end, Cislice(table[m - q * 10000]), separator);
    const Cislice high = table[q];
    CopyDigits(end - 8, high, 1, 3);
    CopyDigits(end - 9, high, 1, 2);
    end[-8] = separator;
  } else if (m >= 100000) {  // Q.2 Q.3 L.0 S L.1 L.2 L.3
    char16_t* const end = TextEnd<Sign>(value, text, 7);
    if (end == nullptr) return;
    const uint64_t q = Div10000(m);
    PutLowGroup(end, Cislice(table[m - q * 10000]), separator);
    CopyDigits(end - 7, table[q], 2, 2);
  } else if (m >= 10000) {  // Q.3 L.0 S L.1 L.2 L.3
    char16_t* const end = TextEnd<Sign>(value, text, 6);
    if (end == nullptr) return;
    const uint64_t q = Div10000(m);
    PutLowGroup(end, Cislice(table[m - q * 10000]), separator);
    end[-6] = table[q].digit[3];
  } else if (m >= 1000) {  // m.0 S m.1 m.2 m.3
    char16_t* const end = TextEnd<Sign>(value, text, 5);
    if (end == nullptr) return;
    PutLowGroup(end, Cislice(table[m]), separator);
  } else if (m >= 100) {  // m.1 m.2 m.3
    char16_t* const end = TextEnd<Sign>(value, text, 3);
    if (end == nullptr) return;
    CopyDigits(end - 3, table[m], 1, 3);
  } else if (m >= 10) {  // m.2 m.3
    char16_t* const end = TextEnd<Sign>(value, text, 2);
    if (end == nullptr) return;
    CopyDigits(end - 2, table[m], 2, 2);
  } else {
    char16_t* const end = TextEnd<Sign>(value, text, 1);
    if (end == nullptr) return;
    end[-1] = static_cast<char16_t>(u'0' + m);
  }
}

}  // namespace grouped_int_detail

[[gnu::always_inline]] inline void IntToGrouped(int32_t Value, std::u16string& Text) {
  if (Value < 0) {
    grouped_int_detail::PutGrouped<1>(Value, Text);
  } else {
    grouped_int_detail::PutGrouped<0>(Value, Text);
  }
}
