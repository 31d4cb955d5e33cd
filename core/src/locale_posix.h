// POSIX: separators decoded from the bytes a locale stores, in its own charset.
#pragma once

#include <string_view>

namespace grouped_int::detail {

// Decodes one separator setting from the bytes a locale stores, in the locale's
// charset: exactly one UTF-16 code unit gives that unit, empty bytes give code 0,
// anything longer or undecodable gives `fallback`.
char16_t DecodeSeparator(std::string_view bytes, const char* charset, char16_t fallback);

}  // namespace grouped_int::detail
