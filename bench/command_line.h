// The program's command line: no argument runs the report, a lone --help or
// --version prints that text instead, and anything else is refused.
//
// command_line.cpp holds the parsing and the texts; command_line_posix.cpp and
// command_line_windows.cpp hold the platform's side, declared at the end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class Command { Report, Help, Version, Refused };

struct CommandLine {
  Command command = Command::Report;
  std::string error;  // when refused: the line for standard error, naming the argument
};

// The exit status of a refused command line (1 is a run that ended early).
inline constexpr int kRefusedStatus = 2;

// What `arguments`, those after the program's name, ask for.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text of --help and of --version, a line per element.
std::vector<std::u16string_view> UsageLines();
std::vector<std::u16string_view> VersionLines();

// The platform's side.

// The arguments after the program's name, in UTF-8 (on POSIX systems the
// bytes as given, which are the terminal's charset as stderr is).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The usage lines that say where the separators and the output's encoding
// come from.
std::vector<std::u16string_view> LocaleUsageLines();
