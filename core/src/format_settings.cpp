#include "grouped_int/format_settings.h"

#include "locale_rules.h"

namespace grouped_int {

char16_t detail::SeparatorFromSetting(std::u16string_view setting, char16_t fallback) {
  if (setting.empty()) return 0;
  return setting.size() == 1 ? setting[0] : fallback;
}

// "," and "." from constant initialization, so that code running before the
// locale is read (another global's initializer) sees the fallback, not code 0.
constinit TFormatSettings FormatSettings{FallbackThousandSeparator, FallbackDecimalSeparator};

namespace {

// Reads the user's locale during this file's dynamic initialization, before main().
[[maybe_unused]] const bool kUserSettingsRead = [] {
  FormatSettings = ReadUserFormatSettings();
  return true;
}();

}  // namespace

}  // namespace grouped_int
