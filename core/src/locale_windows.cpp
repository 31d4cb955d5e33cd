// Windows: the user's separators from the user's default locale, with the
// user's own customisations.
#include "locale_windows.h"

#include <windows.h>

#include <iterator>
#include <string>

#include "grouped_int/format_settings.h"
#include "locale_rules.h"

namespace grouped_int {

char16_t detail::ReadLocaleSeparator(const wchar_t* locale, unsigned long type, char16_t fallback) {
  // Room for more than one unit, so that a longer setting shows as longer;
  // one too long even for this fails to read, which gives `fallback` as well.
  wchar_t setting[8];
  const int length = GetLocaleInfoEx(locale, type, setting, std::size(setting));
  if (length == 0) return fallback;
  const std::u16string units(setting, setting + length - 1);  // without the terminating NUL
  return detail::SeparatorFromSetting(units, fallback);
}

TFormatSettings ReadUserFormatSettings() {
  return {
      detail::ReadLocaleSeparator(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND,
                                  kFallbackThousandSeparator),
      detail::ReadLocaleSeparator(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL,
                                  kFallbackDecimalSeparator),
  };
}

}  // namespace grouped_int
