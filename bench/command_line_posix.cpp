// POSIX: the arguments as given; the separators and the charset from the
// environment's locale.
#include "bench/command_line.h"

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return {argv + 1, argv + argc};
}

std::vector<std::u16string_view> LocaleUsageLines() {
  return {
      u"The separators come from the numeric locale that LC_ALL, LC_NUMERIC or LANG",
      u"selects; the output is in the charset of the locale that LC_ALL, LC_CTYPE or",
      u"LANG selects.",
  };
}
