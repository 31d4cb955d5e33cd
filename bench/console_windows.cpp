// Windows: standard output in the console's output code page (a console) or
// the ANSI code page (anything else), CR LF line ends; the message of a run
// that ends early goes to standard error in the OEM code page.
#include "bench/console_windows.h"

#include <windows.h>

#include <string>

#include "bench/run_error.h"

std::string EncodeText(std::u16string_view text, unsigned code_page) {
  if (text.empty()) return {};
  const std::wstring wide(text.begin(), text.end());
  const int size = static_cast<int>(wide.size());
  std::string bytes(
      WideCharToMultiByte(code_page, 0, wide.data(), size, nullptr, 0, nullptr, nullptr), '\0');
  WideCharToMultiByte(code_page, 0, wide.data(), size, bytes.data(), static_cast<int>(bytes.size()),
                      nullptr, nullptr);
  return bytes;
}

namespace {

HANDLE Handle(const Console& console) {
  return reinterpret_cast<HANDLE>(console.handle);
}

// UTF-8 text, as RunError holds it, in UTF-16.
std::u16string FromUtf8(std::string_view text) {
  const int size = static_cast<int>(text.size());
  std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return {wide.begin(), wide.end()};
}

// The system's text for error code `error` in UTF-8, without its line end.
std::string SystemMessage(DWORD error) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::u16string message(buffer, buffer + length);
  LocalFree(buffer);
  message.erase(message.find_last_not_of(u"\r\n ") + 1);
  if (message.empty()) return "error " + std::to_string(error);
  return EncodeText(message, CP_UTF8);
}

}  // namespace

Console OpenConsole(void* handle) {
  Console console;
  console.handle = reinterpret_cast<intptr_t>(handle);
  const DWORD type = GetFileType(handle);
  if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) {
    console.open_error = static_cast<int>(GetLastError());
  }
  // A character device that is no console (NUL, a serial port) is written like a file.
  DWORD mode = 0;
  console.line_at_once = type == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode) != 0;
  console.encoding = std::to_string(console.line_at_once ? GetConsoleOutputCP() : GetACP());
  return console;
}

Console OpenStandardOutput() {
  return OpenConsole(GetStdHandle(STD_OUTPUT_HANDLE));
}

std::string EncodeLine(const Console& console, std::u16string_view line) {
  return EncodeText(line, std::stoul(console.encoding)) + "\r\n";
}

void WriteOut(Console& console, std::string& bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(Handle(console), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                   nullptr)) {
      ThrowWriteError(static_cast<int>(GetLastError()));
    }
    if (written == 0) ThrowWriteError(ERROR_WRITE_FAULT);  // would loop for ever
    bytes.erase(0, written);
  }
}

void ThrowWriteError(int error) {
  throw RunError("cannot write to standard output: " + SystemMessage(static_cast<DWORD>(error)));
}

void WriteErrorLine(std::string_view message) {
  const std::string line = EncodeText(FromUtf8(message), CP_OEMCP) + "\r\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written,
            nullptr);
}
