// The process-wide number format settings: the thousands separator that every
// grouped conversion inserts and the decimal separator of fixed-point output.
#pragma once

#include <string_view>

namespace grouped_int {

struct TFormatSettings {
  char16_t ThousandSeparator;  // code 0 when the locale has none
  char16_t DecimalSeparator;   // code 0 when the locale has none
};

// Used when a locale setting is longer than one UTF-16 code unit or cannot be read.
inline constexpr char16_t FallbackThousandSeparator = u',';
inline constexpr char16_t FallbackDecimalSeparator = u'.';

// The process-wide default, loaded from the user's LC_NUMERIC locale before main()
// runs. Readers look it up at every use, so an assignment takes effect at once.
extern TFormatSettings FormatSettings;

// Decodes one separator setting from the bytes a locale stores, in the locale's
// charset: exactly one UTF-16 code unit gives that unit, empty bytes give code 0,
// anything longer or undecodable gives `fallback`.
char16_t DecodeSeparator(std::string_view bytes, const char* charset, char16_t fallback);

// Reads the separators of the LC_NUMERIC locale selected by the environment
// (LC_ALL, LC_NUMERIC, LANG), decoded from that locale's own charset. A locale
// that cannot be loaded gives "," and ".".
TFormatSettings LoadFormatSettingsFromEnvironment();

}  // namespace grouped_int
