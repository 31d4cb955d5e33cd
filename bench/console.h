// Standard output as the report writes it: UTF-16 lines converted to the
// charset of the LC_CTYPE locale, each ended by LF. A terminal gets each line
// at once; a file or pipe goes through a 128-byte buffer written out whenever
// it is full and at the end. A failed write throws RunError.
#pragma once

#include <string>
#include <string_view>

inline constexpr size_t ConsoleBufferSize = 128;

struct Console {
  int fd = -1;
  bool line_at_once = false;  // a terminal
  int open_error = 0;         // errno if fd was not open for writing at start
  std::string charset;        // the text encoding of the output
  std::string pending;        // encoded bytes not written out yet
};

// Opens `fd` for the report with the given charset (or, if null, the charset
// of the LC_CTYPE locale the environment selects).
Console OpenConsole(int fd, const char* charset = nullptr);

void WriteLine(Console& console, std::u16string_view line);
void FlushConsole(Console& console);

// The charset of the LC_CTYPE locale selected by the environment; ASCII when
// that locale cannot be loaded.
std::string EnvironmentCharset();

// Converts UTF-16 text to `charset`. A character the charset cannot represent
// (and an unpaired surrogate) becomes "?"; code 0 becomes a NUL byte.
std::string EncodeText(std::u16string_view text, const char* charset);
