// POSIX: the user's separators from the LC_NUMERIC locale the environment selects.
#include "locale_posix.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <string>

#include "grouped_int/format_settings.h"
#include "locale_rules.h"
#include "platform/locale_charset_posix.h"

namespace grouped_int {

namespace {

constexpr TFormatSettings kFallbackSettings{kFallbackThousandSeparator, kFallbackDecimalSeparator};

}  // namespace

char16_t detail::DecodeSeparator(std::string_view bytes, const char* charset, char16_t fallback) {
  if (bytes.empty()) return 0;
  iconv_t decoder = iconv_open("UTF-16LE", charset);
  if (decoder == reinterpret_cast<iconv_t>(-1)) return fallback;

  std::string input(bytes);
  char* in = input.data();
  size_t in_left = input.size();
  unsigned char utf16[8];  // room for more than one unit, so that a longer value shows
  char* out = reinterpret_cast<char*>(utf16);
  size_t out_left = sizeof utf16;
  size_t converted = iconv(decoder, &in, &in_left, &out, &out_left);
  // A stateful charset may still hold a pending shift sequence.
  if (converted != static_cast<size_t>(-1))
    converted = iconv(decoder, nullptr, nullptr, &out, &out_left);
  iconv_close(decoder);
  if (converted == static_cast<size_t>(-1) || in_left != 0) return fallback;

  std::u16string units;
  for (size_t i = 0; i + 1 < sizeof utf16 - out_left; i += 2) {
    units.push_back(static_cast<char16_t>(utf16[i] | utf16[i + 1] << 8));
  }
  return detail::SeparatorFromSetting(units, fallback);
}

TFormatSettings ReadUserFormatSettings() {
  locale_t numeric = newlocale(LC_NUMERIC_MASK, "", nullptr);
  if (numeric == nullptr) return kFallbackSettings;

  // The separators are in the charset of the LC_NUMERIC locale's own LC_CTYPE.
  const std::string charset =
      platform::LocaleCharset(nl_langinfo_l(_NL_LOCALE_NAME(LC_NUMERIC), numeric));
  TFormatSettings settings = kFallbackSettings;
  if (!charset.empty()) {
    settings.ThousandSeparator = detail::DecodeSeparator(
        nl_langinfo_l(THOUSEP, numeric), charset.c_str(), kFallbackThousandSeparator);
    settings.DecimalSeparator = detail::DecodeSeparator(nl_langinfo_l(RADIXCHAR, numeric),
                                                        charset.c_str(), kFallbackDecimalSeparator);
  }
  freelocale(numeric);
  return settings;
}

}  // namespace grouped_int
