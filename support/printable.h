// Bytes from outside (a locale name, an argument, a separator) as they may go
// into a one-line message: bounded, and printable whatever they hold.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// Printable ASCII as it is, every other byte (a control character, a NUL,
// UTF-8), the quote and the backslash as \xNN, so that the text between quotes
// reads one way; after `most` bytes of `bytes`, "..." in place of the rest.
inline std::string Printable(std::string_view bytes, size_t most = 64) {
  std::string shown;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == most) return shown + "...";
    const auto code = static_cast<unsigned char>(bytes[i]);
    if (code >= 0x20 && code < 0x7F && code != '"' && code != '\\') {
      shown += bytes[i];
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(code));
      shown += escape;
    }
  }
  return shown;
}
