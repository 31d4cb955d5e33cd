/*
 * Encodes lines, then writes them at once or gathers them in `pending` until it fills or is
 * flushed.
 */
#include "bench/console.h"

void WriteLine(Console& console, std::u16string_view line) {
  if (console.open_error != 0) ThrowWriteError(console.open_error);
  std::string bytes = EncodeLine(console, line);
  if (console.line_at_once) {
    WriteOut(console, bytes);
    return;
  }
  // A 300-byte line on an empty buffer makes two 128-byte writes and leaves 44 bytes pending.
  for (char byte : bytes) {
    console.pending.push_back(byte);
    if (console.pending.size() == kConsoleBufferSize) WriteOut(console, console.pending);
  }
}

void FlushConsole(Console& console) {
  if (!console.pending.empty()) WriteOut(console, console.pending);
}
