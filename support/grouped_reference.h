// The independent reference for grouped conversion, shared by the unit test,
// the exhaustive test and the fuzz target. It shares no code with core/:
// std::to_chars gives the decimal digits, a plain loop puts the separator
// before every third digit from the right, and each char is widened to UTF-16.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

// Room for the longest int64_t: "-9,223,372,036,854,775,808" is 26 units.
using GroupedReferenceBuffer = std::array<char16_t, 32>;

// Writes the grouped text of `value` into `out` and returns its length in units.
// Allocates nothing, so that the exhaustive test can call it for every value.
inline size_t GroupedReferenceInto(int64_t value, char16_t separator, GroupedReferenceBuffer& out) {
  std::array<char, 24> digits{};
  const char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  const char* const first = digits.data() + (value < 0 ? 1 : 0);
  size_t length = 0;
  if (value < 0) out[length++] = u'-';
  for (const char* d = first; d != end; ++d) {
    if (d != first && (end - d) % 3 == 0) out[length++] = separator;
    out[length++] = static_cast<char16_t>(*d);
  }
  return length;
}

// The grouped text of `value` as a string.
inline std::u16string GroupedReference(int64_t value, char16_t separator) {
  GroupedReferenceBuffer buffer{};
  return {buffer.data(), GroupedReferenceInto(value, separator, buffer)};
}
