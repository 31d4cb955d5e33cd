#include "grouped_int/grouped_text.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace grouped_int {

void detail::RejectUtf8Separator(std::string_view utf8, const char* why) {
  // The bytes as the source would spell them: printable ASCII as it is, the rest as \xNN.
  std::string shown;
  for (const char byte : utf8) {
    const auto code = static_cast<unsigned char>(byte);
    if (code >= 0x20 && code < 0x7F && byte != '"' && byte != '\\') {
      shown += byte;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", code);
      shown += escape;
    }
  }
  throw std::invalid_argument("grouped_int::Utf8Separator: \"" + shown + "\" (" +
                              std::to_string(utf8.size()) + " bytes) " + why +
                              "; a thousands separator is 0 to 4 bytes of UTF-8");
}

void detail::ConvertAnyWidth(int32_t value, std::string& text, const Utf8Separator& separator) {
  Convert<kAnyWidth>(value, text, &separator);
}

void detail::ConvertAnyWidth(uint32_t value, std::string& text, const Utf8Separator& separator) {
  Convert<kAnyWidth>(value, text, &separator);
}

void detail::ConvertAnyWidth(int64_t value, std::string& text, const Utf8Separator& separator) {
  Convert<kAnyWidth>(value, text, &separator);
}

void detail::ConvertAnyWidth(uint64_t value, std::string& text, const Utf8Separator& separator) {
  Convert<kAnyWidth>(value, text, &separator);
}

}  // namespace grouped_int
