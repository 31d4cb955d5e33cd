// The independent reference for grouped conversion, shared by the unit tests,
// the exhaustive test, the fuzz target and the comparison. It shares no code with
// core/: std::to_chars gives the decimal digits, a plain loop puts the separator
// before every third digit from the right (or where a grouping's sizes say),
// and each char is widened to UTF-16 or the separator's UTF-8 bytes are copied in.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// Room for the longest 64-bit text: "-9,223,372,036,854,775,808" and
// "18,446,744,073,709,551,615" are 26 units.
using GroupedReferenceBuffer = std::array<char16_t, 32>;

// Writes the grouped text of `value` (any integer type up to 64 bits) into `out`
// and returns its length in units. Allocates nothing, so that the exhaustive test
// can call it for every value.
template <typename Int>
size_t GroupedReferenceInto(Int value, char16_t separator, GroupedReferenceBuffer& out) {
  std::array<char, 24> digits{};
  const char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  const char* const first = digits.data() + (digits[0] == '-' ? 1 : 0);
  size_t length = 0;
  if (first != digits.data()) out[length++] = u'-';
  for (const char* d = first; d != end; ++d) {
    if (d != first && (end - d) % 3 == 0) out[length++] = separator;
    out[length++] = static_cast<char16_t>(*d);
  }
  return length;
}

// The grouped text of `value` as a string.
template <typename Int>
std::u16string GroupedReference(Int value, char16_t separator) {
  GroupedReferenceBuffer buffer{};
  return {buffer.data(), GroupedReferenceInto(value, separator, buffer)};
}

// Room for the longest 64-bit text in UTF-8 with a separator of up to 4 bytes.
using GroupedUtf8ReferenceBuffer = std::array<char, 64>;

// The grouped text of `value` in UTF-8, with `separator`'s bytes (at most 4) as
// they are, written into `out`; returns its length in bytes.
template <typename Int>
size_t GroupedUtf8ReferenceInto(Int value, std::string_view separator,
                                GroupedUtf8ReferenceBuffer& out) {
  GroupedReferenceBuffer units{};
  const size_t length = GroupedReferenceInto(value, u',', units);
  size_t bytes = 0;
  for (size_t i = 0; i < length; ++i) {
    if (units[i] == u',') {
      for (const char byte : separator) out[bytes++] = byte;
    } else {
      out[bytes++] = static_cast<char>(units[i]);
    }
  }
  return bytes;
}

// The same as a string.
template <typename Int>
std::string GroupedUtf8Reference(Int value, std::string_view separator) {
  GroupedUtf8ReferenceBuffer buffer{};
  return {buffer.data(), GroupedUtf8ReferenceInto(value, separator, buffer)};
}

// ---- Any grouping ----
//
// Where the separators go, by the meaning std::numpunct::grouping() gives its
// string: sizes[i] digits in the i-th group from the right, the last size
// repeated, a size of 0, a negative one or CHAR_MAX leaving the rest of the
// digits in one group. With `minimum` 2 (ICU's min2), a number of fewer digits
// than the first size plus 2 has no separator. Returns the text with '\x01'
// where a separator goes.
template <typename Int>
std::string GroupedPattern(Int value, std::string_view sizes, int minimum) {
  std::array<char, 24> chars{};
  const char* const end = std::to_chars(chars.data(), chars.data() + chars.size(), value).ptr;
  const bool negative = chars[0] == '-';
  const std::string digits(static_cast<const char*>(chars.data()) + (negative ? 1 : 0), end);
  const auto size_at = [sizes](size_t i) {
    return static_cast<int>(sizes[i < sizes.size() ? i : sizes.size() - 1]);
  };
  const auto ends = [](int size) { return size <= 0 || size == CHAR_MAX; };
  // Boundaries counted in digits from the right.
  std::vector<size_t> boundaries;
  size_t covered = 0;
  for (size_t i = 0; !sizes.empty() && !ends(size_at(i)); ++i) {
    covered += static_cast<size_t>(size_at(i));
    if (covered >= digits.size()) break;
    boundaries.push_back(covered);
  }
  if (!sizes.empty() && !ends(size_at(0)) &&
      static_cast<int>(digits.size()) < size_at(0) + minimum) {
    boundaries.clear();
  }
  std::string text = negative ? "-" : "";
  for (size_t k = 0; k < digits.size(); ++k) {
    const size_t to_the_right = digits.size() - k;
    if (k != 0 &&
        std::find(boundaries.begin(), boundaries.end(), to_the_right) != boundaries.end()) {
      text += '\x01';
    }
    text += digits[k];
  }
  return text;
}

// The grouped text in UTF-8 with the separator's bytes.
template <typename Int>
std::string GroupedUtf8Reference(Int value, std::string_view separator, std::string_view sizes,
                                 int minimum = 1) {
  std::string text;
  for (const char unit : GroupedPattern(value, sizes, minimum)) {
    if (unit == '\x01') {
      text += separator;
    } else {
      text += unit;
    }
  }
  return text;
}

// The grouped text in UTF-16 with a separator of one unit.
template <typename Int>
std::u16string GroupedReference(Int value, char16_t separator, std::string_view sizes,
                                int minimum = 1) {
  std::u16string text;
  for (const char unit : GroupedPattern(value, sizes, minimum)) {
    text += unit == '\x01' ? separator : static_cast<char16_t>(unit);
  }
  return text;
}

// Whether `bytes` is well-formed UTF-8, by the table of well-formed byte sequences
// of the Unicode Standard (section 3.9, table 3-7): the lead byte gives the range
// of the byte after it, the bytes after that are 80..BF.
inline bool IsWellFormedUtf8(std::string_view bytes) {
  struct Sequence {
    unsigned char lead_low, lead_high;  // lead bytes of this kind
    unsigned char second_low, second_high;
    size_t length;
  };
  constexpr Sequence kSequences[] = {
      {0x00, 0x7F, 0, 0, 1},       {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3},
      {0xE1, 0xEC, 0x80, 0xBF, 3}, {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3},
      {0xF0, 0xF0, 0x90, 0xBF, 4}, {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
  };
  size_t at = 0;
  while (at < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const Sequence* const kind = std::find_if(
        std::begin(kSequences), std::end(kSequences),
        [lead](const Sequence& s) { return lead >= s.lead_low && lead <= s.lead_high; });
    if (kind == std::end(kSequences) || at + kind->length > bytes.size()) return false;
    for (size_t k = 1; k < kind->length; ++k) {
      const auto byte = static_cast<unsigned char>(bytes[at + k]);
      const bool in_range = k == 1 ? byte >= kind->second_low && byte <= kind->second_high
                                   : byte >= 0x80 && byte <= 0xBF;
      if (!in_range) return false;
    }
    at += kind->length;
  }
  return true;
}

// `utf8`, valid UTF-8, as UTF-16 code units: a column's delimiter or fill.
inline std::u16string Utf16FromUtf8(std::string_view utf8) {
  std::u16string units;
  for (size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (size_t i = 1; i < length; ++i)
      code = code << 6 | (static_cast<unsigned char>(utf8[at + i]) & 0x3Fu);
    if (code >= 0x10000) {
      units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      units += static_cast<char16_t>(code);
    }
    at += length;
  }
  return units;
}
