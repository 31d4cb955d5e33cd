// The process-wide number format settings of the benchmark program's conversion
// (cislice_table.h): the thousands separator that it inserts, and the decimal
// separator of the program's fixed-point output. Read from the user's locale at
// start-up in every program that includes this header, and only there: the
// calls of grouped_text.h take their separator with the call and never read the
// locale.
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

// The process-wide default. It holds "," and "." until the user's locale is
// read, once, at start-up: before the initializer of any global that is defined
// after the inclusion of this header, so that such initializers see the user's
// separators and may set their own. Code that runs earlier still (a
// constructor given a priority) sees "," and ".", and what it sets is replaced
// by the locale's. Readers look it up at every use, so an assignment takes
// effect at once.
extern GROUPED_INT_API TFormatSettings FormatSettings;

// Reads the user's separators as the platform gives them: on POSIX systems the
// LC_NUMERIC locale the environment selects (LC_ALL, LC_NUMERIC, LANG), decoded
// from that locale's own charset; on Windows the user's default locale with the
// user's own customisations. A setting of one UTF-16 code unit gives that unit,
// an empty one code 0; a longer one, or a locale that cannot be read, gives ","
// and ".".
GROUPED_INT_API TFormatSettings ReadUserFormatSettings();

// End of public API.

namespace detail {

// Sets FormatSettings from ReadUserFormatSettings() the first time it is
// called in the process (a program and a DLL may both call it), and does
// nothing afterwards.
GROUPED_INT_API bool ReadFormatSettingsOnce();

#ifndef GROUPED_INT_BUILDING_LIBRARY
// The read at start-up. An inline variable is initialized before every global
// that any file defines after including it, in whichever order the files are
// linked, and the program's own files hold it, not the library: linked
// statically or shared, the read happens at the same point, and only in
// programs that include this header.
inline const bool kFormatSettingsRead = ReadFormatSettingsOnce();
#endif

}  // namespace detail

}  // namespace grouped_int
