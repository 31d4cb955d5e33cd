// Standard output as the report writes it: each UTF-16 line converted to the
// output's encoding and ended by the platform's line end. A console gets each
// line at once; a file or pipe goes through a 128-byte buffer written out
// whenever it is full and at the end. A failed write throws RunError.
//
// console.cpp holds the buffering; console_posix.cpp and console_windows.cpp
// hold the platform's side, declared at the end of this header.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr size_t kConsoleBufferSize = 128;

struct Console {
  intptr_t handle = -1;       // the file descriptor (POSIX) or HANDLE (Windows)
  bool line_at_once = false;  // a console
  int open_error = 0;         // the platform's error code when it cannot be written at all
  std::string encoding;       // the output's encoding, as the platform names it
  std::string pending;        // encoded bytes not written out yet
};

void WriteLine(Console& console, std::u16string_view line);
void FlushConsole(Console& console);

// The platform's side.

// Standard output, ready for the report.
Console OpenStandardOutput();

// `line` in the console's encoding, followed by the platform's line end.
std::string EncodeLine(const Console& console, std::u16string_view line);

// Writes `bytes` out from the front, removing each part once it is written, so
// that after a failure `bytes` holds exactly what did not go out. Throws RunError.
void WriteOut(Console& console, std::string& bytes);

// Throws RunError for the platform's error code `error`.
[[noreturn]] void ThrowWriteError(int error);

// Writes one line to standard error: the message of a run that ends early,
// given in UTF-8 (a RunError's text).
void WriteErrorLine(std::string_view message);
