// Windows: the arguments from the UTF-16 command line; the separators from
// the user's locale settings.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "bench/command_line.h"
#include "bench/console_windows.h"

// main's own arguments are in the ANSI code page, which loses what it lacks.
std::vector<std::string> ProgramArguments(int /*argc*/, char** /*argv*/) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; wide != nullptr && i < count; ++i) {
    const std::wstring_view argument = wide[i];
    arguments.push_back(EncodeText(std::u16string(argument.begin(), argument.end()), CP_UTF8));
  }
  LocalFree(wide);
  return arguments;
}

std::vector<std::u16string_view> LocaleUsageLines() {
  return {
      u"The separators come from the user's locale settings, with the user's own",
      u"customisations; the output is in the console's code page, or in the ANSI",
      u"code page when it is redirected.",
  };
}
