// A UTF-8 thousands separator checked and laid out as the conversions take it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "grouped_int/config.h"

namespace grouped_int::detail {

// Reports a separator that cannot be used: throws std::invalid_argument with a
// message that shows its bytes. Not constexpr, so that in a constant expression
// a bad separator stops the compilation there.
[[noreturn]] GROUPED_INT_API void RejectUtf8Separator(std::string_view utf8, const char* why);

// Whether `utf8` is a sequence of UTF-8 encoded code points, each in its
// shortest form, none a surrogate and none above U+10FFFF.
template <typename Byte>
constexpr bool IsUtf8(std::basic_string_view<Byte> utf8) {
  constexpr char32_t kShortestFrom[5] = {0, 0, 0x80, 0x800, 0x10000};
  for (size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length == 0 || lead >= 0xF8 || at + length > utf8.size()) return false;
    char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(utf8[at + i]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3Fu);
    }
    if (code < kShortestFrom[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    at += length;
  }
  return true;
}

// The separator's bytes, then zeros, and their number.
struct Utf8SeparatorLayout {
  std::array<char, 4> bytes{};
  uint32_t width = 0;  // 0 to 4 bytes
};

// Checks a separator and lays it out; `Byte` is char or char8_t.
template <typename Byte>
constexpr Utf8SeparatorLayout LayOutUtf8Separator(std::basic_string_view<Byte> utf8) {
  if (utf8.size() > 4) {
    RejectUtf8Separator(std::string(utf8.begin(), utf8.end()), "is longer than 4 bytes");
  }
  if (!IsUtf8(utf8)) {
    RejectUtf8Separator(std::string(utf8.begin(), utf8.end()), "is not valid UTF-8");
  }
  Utf8SeparatorLayout layout;
  layout.width = static_cast<uint32_t>(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) layout.bytes[i] = static_cast<char>(utf8[i]);
  return layout;
}

}  // namespace grouped_int::detail
