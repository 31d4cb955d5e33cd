// Windows: the user's separators from the user's default locale, with the
// user's own customisations.
#include "locale_windows.h"

#include <windows.h>

#include <iterator>
#include <stdexcept>
#include <string>

#include "grouped_int/format_settings.h"
#include "grouped_int/locale_grouping.h"
#include "locale_rules.h"
#include "support/printable.h"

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

namespace {

std::string Narrow(const wchar_t* text, int units) {
  const int bytes =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, utf8.data(), bytes, nullptr,
                      nullptr);
  return utf8;
}

[[noreturn]] void FailSeparator(std::string_view locale, const std::string& why) {
  throw std::runtime_error("grouped_int: the thousands separator of the locale \"" +
                           Printable(locale) + "\" " + why);
}

// A locale setting as text, without its terminating NUL; throws when it cannot be read.
std::wstring ReadSetting(const wchar_t* locale, LCTYPE type, std::string_view name) {
  const int length = GetLocaleInfoEx(locale, type, nullptr, 0);
  std::wstring setting(static_cast<size_t>(length > 0 ? length : 1), L'\0');
  if (length <= 0 || GetLocaleInfoEx(locale, type, setting.data(), length) != length) {
    throw std::runtime_error("grouped_int: the locale \"" + Printable(name) +
                             "\" gives no digit grouping");
  }
  setting.resize(static_cast<size_t>(length - 1));
  return setting;
}

LocaleGrouping ReadWindowsLocale(const wchar_t* locale, std::string_view name) {
  const std::wstring separator_units = ReadSetting(locale, LOCALE_STHOUSAND, name);
  const std::string separator =
      Narrow(separator_units.data(), static_cast<int>(separator_units.size()));
  if (separator.empty() != separator_units.empty()) FailSeparator(name, "is not valid UTF-16");
  if (separator.size() > 4) {
    FailSeparator(name, "has " + std::to_string(separator.size()) +
                            " bytes in UTF-8; a Utf8Separator takes at most 4");
  }
  const std::wstring grouping = ReadSetting(locale, LOCALE_SGROUPING, name);
  // No separator, no grouping: the UTF-16 calls would otherwise put code 0
  // between the groups.
  const std::string sizes =
      detail::GroupingFromWindows(Narrow(grouping.data(), static_cast<int>(grouping.size())));
  return {Utf8Separator(separator), Grouping(separator.empty() ? "" : sizes)};
}

}  // namespace

LocaleGrouping ReadLocaleGrouping() {
  return ReadWindowsLocale(LOCALE_NAME_USER_DEFAULT, "the user's default locale");
}

LocaleGrouping ReadLocaleGrouping(std::string_view name) {
  const std::string owned(name);
  const int units =
      MultiByteToWideChar(CP_UTF8, 0, owned.data(), static_cast<int>(owned.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(units > 0 ? units : 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, owned.data(), static_cast<int>(owned.size()), wide.data(), units);
  // Windows would read the name up to a NUL: "fr-FR\0x" is no locale.
  if (owned.empty() || units <= 0 || owned.find('\0') != std::string::npos ||
      !IsValidLocaleName(wide.c_str())) {
    detail::RejectLocaleName(name);
  }
  return ReadWindowsLocale(wide.c_str(), owned);
}

}  // namespace grouped_int
