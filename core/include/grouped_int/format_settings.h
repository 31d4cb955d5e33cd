// The process-wide number format settings: the thousands separator that every
// grouped conversion inserts and the decimal separator of fixed-point output.
#pragma once

#include "grouped_int/config.h"

namespace grouped_int {

struct TFormatSettings {
  char16_t ThousandSeparator;  // code 0 when the locale has none
  char16_t DecimalSeparator;   // code 0 when the locale has none
};

// Used when a locale setting is longer than one UTF-16 code unit or cannot be read.
inline constexpr char16_t kFallbackThousandSeparator = u',';
inline constexpr char16_t kFallbackDecimalSeparator = u'.';

// The process-wide default, loaded from the user's locale at start-up before
// the program's globals are initialized, so that their initializers see it and
// may set it. Code that runs earlier still (an initializer given a priority of
// its own) sees "," and ".". Readers look it up at every use, so an assignment
// takes effect at once.
extern GROUPED_INT_API TFormatSettings FormatSettings;

// Reads the user's separators as the platform gives them: on POSIX systems the
// LC_NUMERIC locale the environment selects (LC_ALL, LC_NUMERIC, LANG), decoded
// from that locale's own charset; on Windows the user's default locale with the
// user's own customisations. A setting of one UTF-16 code unit gives that unit,
// an empty one code 0; a longer one, or a locale that cannot be read, gives ","
// and ".".
GROUPED_INT_API TFormatSettings ReadUserFormatSettings();

}  // namespace grouped_int
