// The stores behind cislice_table.h's IntToGrouped: a fixed tree of comparisons
// picks the number of digits, and each length has its own straight-line code
// that copies the digits out of CisliceTable. Included at the end of
// cislice_table.h, whose declarations it uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "grouped_int/config.h"
#include "grouped_int/format_settings.h"

namespace grouped_int::detail {

// Gives the text `length` units, then converts `value` into it. Out of line:
// the length changes only when the number of digits or the sign does.
GROUPED_INT_API void ResizeAndConvert(int32_t value, std::u16string& text, size_t length);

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
  std::memcpy(to, group.digit + first, static_cast<size_t>(count) * sizeof(char16_t));
}

// Every separator is stored over a digit that a wider store put there first.
// Two narrow stores side by side would invite the compiler to merge them with
// a shift and an or, which costs more than the store it saves. Each separator
// store reads FormatSettings.ThousandSeparator afresh; the compiler keeps the
// value in a register where it can prove that no store in between changed it.

// Stores "d0 S d1 d2 d3" (a group below a thousands boundary) in the five
// units before `end`: the four digits, again one unit on, then S over d0.
inline void PutLowGroup(char16_t* end, const Cislice& group) {
  CopyDigits(end - 5, group, 0, 4);
  CopyDigits(end - 4, group, 0, 4);
  end[-4] = FormatSettings.ThousandSeparator;
}

// Stores "d0 d1 S d2 d3" (the group from 10^4 to 10^8) in the five units
// before `end`: the four digits one unit in, then d0 d1 and S over them.
inline void PutMiddleGroup(char16_t* end, const Cislice& group) {
  CopyDigits(end - 4, group, 0, 4);
  CopyDigits(end - 5, group, 0, 2);
  end[-3] = FormatSettings.ThousandSeparator;
}

// Stores the `Digits` digits of magnitude `m`, grouped, in the units before
// `end`: one straight-line case per length. L, M, H are the low, middle and
// high four-digit groups and Q = m / 10000. Each group is copied out of the
// table once (Cislice(...)), so that the stores into the text cannot make the
// compiler read the table again.
template <int Digits>
GROUPED_INT_INLINE void PutDigits(char16_t* end, uint64_t m, const Cislice* table) {
  if constexpr (Digits == 10) {  // H.2 S H.3 M.0 M.1 S M.2 M.3 L.0 S L.1 L.2 L.3
    const uint64_t q = Div10000(m);
    PutLowGroup(end, Cislice(table[m - q * 10000]));
    PutMiddleGroup(end - 5, Cislice(table[q - Div10000(q) * 10000]));
    const Cislice high = table[Div10000(q)];
    CopyDigits(end - 13, high, 2, 2);
    CopyDigits(end - 12, high, 2, 2);
    end[-12] = FormatSettings.ThousandSeparator;
  } else if constexpr (Digits == 9) {  // H.3 M.0 M.1 S M.2 M.3 L.0 S L.1 L.2 L.3
    const uint64_t q = Div10000(m);
    PutLowGroup(end, Cislice(table[m - q * 10000]));
    PutMiddleGroup(end - 5, Cislice(table[q - Div10000(q) * 10000]));
    end[-11] = table[Div10000(q)].digit[3];
  } else if constexpr (Digits == 8) {  // Q.0 Q.1 S Q.2 Q.3 L.0 S L.1 L.2 L.3
    const uint64_t q = Div10000(m);
    PutLowGroup(end, Cislice(table[m - q * 10000]));
    PutMiddleGroup(end - 5, Cislice(table[q]));
  } else if constexpr (Digits == 7) {  // Q.1 S Q.2 Q.3 L.0 S L.1 L.2 L.3
    const uint64_t q = Div10000(m);
    PutLowGroup(end, Cislice(table[m - q * 10000]));
    const Cislice high = table[q];
    CopyDigits(end - 8, high, 1, 3);
    CopyDigits(end - 9, high, 1, 2);
    end[-8] = FormatSettings.ThousandSeparator;
  } else if constexpr (Digits == 6) {  // Q.2 Q.3 L.0 S L.1 L.2 L.3
    const uint64_t q = Div10000(m);
    PutLowGroup(end, Cislice(table[m - q * 10000]));
    CopyDigits(end - 7, table[q], 2, 2);
  } else if constexpr (Digits == 5) {  // Q.3 L.0 S L.1 L.2 L.3
    const uint64_t q = Div10000(m);
    PutLowGroup(end, Cislice(table[m - q * 10000]));
    end[-6] = table[q].digit[3];
  } else if constexpr (Digits == 4) {  // m.0 S m.1 m.2 m.3
    PutLowGroup(end, Cislice(table[m]));
  } else if constexpr (Digits == 3) {  // m.1 m.2 m.3
    CopyDigits(end - 3, table[m], 1, 3);
  } else if constexpr (Digits == 2) {  // m.2 m.3
    CopyDigits(end - 2, table[m], 2, 2);
  } else {
    end[-1] = static_cast<char16_t>(u'0' + m);
  }
}

// The text's length for `Digits` digits: one separator per three digits.
template <int Digits>
inline constexpr size_t kGroupedLength = Digits + (Digits - 1) / 3;

// Converts magnitude `m` of `Digits` digits into the text, with a '-' in
// front when `Sign` is 1 (`value` negative).
template <size_t Sign, int Digits>
GROUPED_INT_INLINE void Put(int32_t value, uint64_t m, std::u16string& text) {
  char16_t* const end = TextEnd<Sign>(value, text, kGroupedLength<Digits>);
  if (end != nullptr) [[likely]] {
    PutDigits<Digits>(end, m, CisliceTable.data());
  }
}

// Picks the number of digits of `value`'s magnitude by a fixed tree of
// comparisons; `Sign` is 1 for a negative value.
template <size_t Sign>
GROUPED_INT_INLINE void PutGrouped(int32_t value, std::u16string& text) {
  // Negated in unsigned arithmetic, so that INT32_MIN has its true magnitude.
  const uint64_t m = Sign == 1 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  // Most int32_t values have nine or ten digits: laying those cases out on
  // the straight path saves taken jumps.
  if (m >= 1000000000) [[likely]] {
    Put<Sign, 10>(value, m, text);
  } else if (m >= 100000000) [[likely]] {
    Put<Sign, 9>(value, m, text);
  } else if (m >= 10000000) {
    Put<Sign, 8>(value, m, text);
  } else if (m >= 1000000) {
    Put<Sign, 7>(value, m, text);
  } else if (m >= 100000) {
    Put<Sign, 6>(value, m, text);
  } else if (m >= 10000) {
    Put<Sign, 5>(value, m, text);
  } else if (m >= 1000) {
    Put<Sign, 4>(value, m, text);
  } else if (m >= 100) {
    Put<Sign, 3>(value, m, text);
  } else if (m >= 10) {
    Put<Sign, 2>(value, m, text);
  } else {
    Put<Sign, 1>(value, m, text);
  }
}

// Stops the program with a message that says to fill the table first.
[[noreturn]] GROUPED_INT_API void TableNotFilled();

}  // namespace grouped_int::detail
