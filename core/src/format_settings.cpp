#include "grouped_int/format_settings.h"

#include "locale_rules.h"

namespace grouped_int {

char16_t detail::SeparatorFromSetting(std::u16string_view setting, char16_t fallback) {
  if (setting.empty()) return 0;
  return setting.size() == 1 ? setting[0] : fallback;
}

TFormatSettings FormatSettings = ReadUserFormatSettings();

}  // namespace grouped_int
