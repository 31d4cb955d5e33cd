// The rules every platform's locale reading follows: for one separator setting
// of the program's, and for a locale name that names none.
#pragma once

#include <string>
#include <string_view>

namespace grouped_int::detail {

// A setting of exactly one UTF-16 code unit gives that unit, an empty setting
// gives code 0, and anything longer gives `fallback`.
inline char16_t SeparatorFromSetting(std::u16string_view setting, char16_t fallback) {
  if (setting.empty()) return 0;
  return setting.size() == 1 ? setting[0] : fallback;
}

// Throws std::runtime_error saying that there is no locale `name`, shown bounded
// and printable.
[[noreturn]] void RejectLocaleName(std::string_view name);

}  // namespace grouped_int::detail
