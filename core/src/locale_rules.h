// The rule every platform's locale reading follows for one separator setting.
#pragma once

#include <string_view>

namespace grouped_int::detail {

// A setting of exactly one UTF-16 code unit gives that unit, an empty setting
// gives code 0, and anything longer gives `fallback`.
inline char16_t SeparatorFromSetting(std::u16string_view setting, char16_t fallback) {
  if (setting.empty()) return 0;
  return setting.size() == 1 ? setting[0] : fallback;
}

}  // namespace grouped_int::detail
