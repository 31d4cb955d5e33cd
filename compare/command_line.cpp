/*
 * Looks up a named flag in argv and removes its first occurrence by shifting the later arguments
 * down; a repeated flag stays in place.
 */
#include "compare/command_line.h"

namespace {

// Removes argv[i], so that Google Benchmark does not see our own flags.
void EraseArg(int& argc, char** argv, int i) {
  for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
  --argc;
}

}  // namespace

std::string TakeFlag(int& argc, char** argv, std::string_view name) {
  const std::string prefix = "--" + std::string(name) + "=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // The strict ">" leaves a flag with nothing after its "=" in argv, so an empty result means
    // that nothing was taken.
    if (arg.size() > prefix.size() && arg.starts_with(prefix)) {
      std::string value(arg.substr(prefix.size()));
      EraseArg(argc, argv, i);
      return value;
    }
  }
  return {};
}

bool TakeSwitch(int& argc, char** argv, std::string_view name) {
  const std::string flag = "--" + std::string(name);
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == flag) {
      EraseArg(argc, argv, i);
      return true;
    }
  }
  return false;
}
