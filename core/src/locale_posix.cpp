// POSIX: the user's separators from the LC_NUMERIC locale the environment selects.
#include "locale_posix.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <stdexcept>
#include <string>

#include "grouped_int/format_settings.h"
#include "grouped_int/locale_grouping.h"
#include "locale_rules.h"
#include "support/printable.h"

namespace grouped_int {

namespace {

constexpr TFormatSettings kFallbackSettings{kFallbackThousandSeparator, kFallbackDecimalSeparator};

}  // namespace

char16_t detail::DecodeSeparator(std::string_view bytes, const char* charset, char16_t fallback) {
  // Returns before iconv_open, so a locale without a separator gives code 0 even when iconv does
  // not know its charset.
  if (bytes.empty()) return 0;
  iconv_t decoder = iconv_open("UTF-16LE", charset);
  if (decoder == reinterpret_cast<iconv_t>(-1)) return fallback;

  std::string input(bytes);
  char* in = input.data();
  size_t in_left = input.size();
  // A value of more than four units does not fit: iconv then fails, which gives the fallback as
  // well.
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
  // The bytes written come in pairs, low byte first, as UTF-16LE names the order and so adds no
  // byte order mark. U+202F arrives as 2F 20 and becomes 0x2F | 0x20 << 8 = 0x202F.
  for (size_t i = 0; i + 1 < sizeof utf16 - out_left; i += 2) {
    units.push_back(static_cast<char16_t>(utf16[i] | utf16[i + 1] << 8));
  }
  return detail::SeparatorFromSetting(units, fallback);
}

TFormatSettings ReadUserFormatSettings() {
  locale_t numeric = newlocale(LC_NUMERIC_MASK, "", nullptr);
  if (numeric == nullptr) return kFallbackSettings;

  // The separators are in the charset that the LC_NUMERIC category was made in.
  const std::string charset = nl_langinfo_l(_NL_NUMERIC_CODESET, numeric);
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

namespace {

[[noreturn]] void FailSeparator(std::string_view locale, const std::string& why) {
  throw std::runtime_error("grouped_int: the thousands separator of the locale \"" +
                           Printable(locale) + "\" " + why);
}

// `bytes` in `charset` as UTF-8; throws, naming the locale, when iconv cannot
// convert them.
std::string ToUtf8(std::string_view bytes, const std::string& charset, std::string_view locale) {
  if (bytes.empty()) return {};
  // iconv would take "" for the calling thread's charset, which need not be the locale's.
  if (charset.empty()) FailSeparator(locale, "cannot be decoded: the locale names no charset");
  const auto fail = [locale] { FailSeparator(locale, "cannot be decoded from its charset"); };
  iconv_t decoder = iconv_open("UTF-8", charset.c_str());
  if (decoder == reinterpret_cast<iconv_t>(-1)) fail();
  std::string input(bytes);
  char* in = input.data();
  size_t in_left = input.size();
  char utf8[32];
  char* out = utf8;
  size_t out_left = sizeof utf8;
  size_t converted = iconv(decoder, &in, &in_left, &out, &out_left);
  if (converted != static_cast<size_t>(-1))
    converted = iconv(decoder, nullptr, nullptr, &out, &out_left);
  iconv_close(decoder);
  if (converted == static_cast<size_t>(-1) || in_left != 0) fail();
  return {utf8, sizeof utf8 - out_left};
}

LocaleGrouping ReadNumericLocale(locale_t numeric, std::string_view name) {
  // The charset that the LC_NUMERIC category itself was made in: the locale's
  // LC_CTYPE may be missing, or another locale's.
  const std::string charset = nl_langinfo_l(_NL_NUMERIC_CODESET, numeric);
  const std::string separator = ToUtf8(nl_langinfo_l(THOUSEP, numeric), charset, name);
  if (separator.size() > 4) {
    FailSeparator(name, "has " + std::to_string(separator.size()) +
                            " bytes in UTF-8; a Utf8Separator takes at most 4");
  }
  // No separator, no grouping: printf groups nothing then, and the UTF-16 calls
  // would otherwise put code 0 between the groups.
  const std::string sizes = detail::GroupingFromC(nl_langinfo_l(GROUPING, numeric));
  return {Utf8Separator(separator), Grouping(separator.empty() ? "" : sizes)};
}

// Takes ownership of `numeric` and frees it whether reading succeeds or throws; the caller must
// not use it afterwards.
LocaleGrouping ReadLocaleGroupingFreeing(locale_t numeric, std::string_view name) {
  try {
    LocaleGrouping grouping = ReadNumericLocale(numeric, name);
    freelocale(numeric);
    return grouping;
  } catch (...) {
    freelocale(numeric);
    throw;
  }
}

}  // namespace

LocaleGrouping ReadLocaleGrouping() {
  locale_t numeric = newlocale(LC_NUMERIC_MASK, "", nullptr);
  if (numeric == nullptr) return {Utf8Separator(""), Grouping("")};
  // The name may point into the locale object itself, which is why it is freed only once the
  // result or the error message, which copies the name, is complete.
  return ReadLocaleGroupingFreeing(numeric, nl_langinfo_l(_NL_LOCALE_NAME(LC_NUMERIC), numeric));
}

LocaleGrouping ReadLocaleGrouping(std::string_view name) {
  const std::string owned(name);
  // newlocale would read the name up to a NUL: "fr_FR.UTF-8\0x" is no locale.
  locale_t numeric = owned.find('\0') != std::string::npos
                         ? nullptr
                         : newlocale(LC_NUMERIC_MASK, owned.c_str(), nullptr);
  if (numeric == nullptr) detail::RejectLocaleName(name);
  return ReadLocaleGroupingFreeing(numeric, owned);
}

}  // namespace grouped_int
