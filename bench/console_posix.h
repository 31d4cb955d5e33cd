// POSIX: standard output in the charset of the LC_CTYPE locale, LF line ends.
// A character device (a terminal, /dev/null, /dev/full) gets each line at once;
// files, pipes and sockets are buffered. A non-blocking output that is full
// for now is waited for, as a blocking one would be.
#pragma once

#include <string>
#include <string_view>

#include "bench/console.h"

// Opens descriptor `fd` for the report with the given charset (or, if null,
// the charset of the LC_CTYPE locale the environment selects).
Console OpenConsole(int fd, const char* charset = nullptr);

// The charset of the LC_CTYPE locale selected by the environment; ASCII when
// that locale cannot be loaded.
std::string EnvironmentCharset();

// Converts UTF-16 text to `charset`. A character the charset cannot represent
// (and an unpaired surrogate) becomes "?"; code 0 becomes a NUL byte.
std::string EncodeText(std::u16string_view text, const char* charset);
