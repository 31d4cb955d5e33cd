#include "grouped_int/format_settings.h"

#include "locale_rules.h"

namespace grouped_int {

char16_t detail::SeparatorFromSetting(std::u16string_view setting, char16_t fallback) {
  if (setting.empty()) return 0;
  return setting.size() == 1 ? setting[0] : fallback;
}

// "," and "." from constant initialization, so that code running before the
// locale is read sees the fallback, not code 0.
constinit TFormatSettings FormatSettings{kFallbackThousandSeparator, kFallbackDecimalSeparator};

bool detail::ReadFormatSettingsOnce() {
  // A local static: initialized once, by the first caller, even with threads.
  static const bool read = (FormatSettings = ReadUserFormatSettings(), true);
  return read;
}

}  // namespace grouped_int
