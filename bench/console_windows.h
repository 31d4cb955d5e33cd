// Windows: standard output in the console's output code page (a console, each
// line at once) or the ANSI code page (a file, pipe or other device, through
// the buffer), CR LF line ends.
#pragma once

#include <string>
#include <string_view>

#include "bench/console.h"

// Opens `handle` (a HANDLE) for the report. A handle that is not open fails
// at the first line.
Console OpenConsole(void* handle);

// Converts UTF-16 text to code page `code_page` as WideCharToMultiByte does:
// a character the code page cannot represent gets its default substitution;
// code 0 becomes a NUL byte.
std::string EncodeText(std::u16string_view text, unsigned code_page);
