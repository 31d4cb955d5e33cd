#include "grouped_int/format_settings.h"

namespace grouped_int {

// "," and "." from constant initialization, so that code running before the
// locale is read sees the fallback, not code 0.
constinit TFormatSettings FormatSettings{kFallbackThousandSeparator, kFallbackDecimalSeparator};

bool detail::ReadFormatSettingsOnce() {
  // A local static: initialized once, by the first caller, even with threads.
  static const bool read = (FormatSettings = ReadUserFormatSettings(), true);
  return read;
}

}  // namespace grouped_int
