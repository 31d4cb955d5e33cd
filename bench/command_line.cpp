/*
 * Turns the program's arguments into a Command, or into a refusal whose message main prints, and
 * builds the help and version texts as UTF-16 lines. Nothing here writes output; the platform's
 * LocaleUsageLines supplies the middle of the help text.
 */
#include "bench/command_line.h"

#include "grouped_int/version.h"
#include "support/printable.h"

namespace {

// The argument shown bounded and printable: the message stays one short line.
CommandLine Refuse(std::string_view what, const std::string& argument) {
  return {Command::Refused, "grouped_int_bench: " + std::string(what) + " '" + Printable(argument) +
                                "'; see grouped_int_bench --help"};
}

}  // namespace

// The first argument is judged before the count, so "-x --help" is refused over "-x", and "--help
// -x" over "-x" as well.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return {};
  const std::string& first = arguments.front();
  if (first != "--help" && first != "--version") return Refuse("unknown argument", first);
  if (arguments.size() > 1) return Refuse("unexpected argument", arguments[1]);
  // Only the two known flags get this far, so whatever is not --help is --version.
  return {first == "--help" ? Command::Help : Command::Version, {}};
}

std::vector<std::u16string_view> UsageLines() {
  std::vector<std::u16string_view> lines = {
      u"Usage: grouped_int_bench [--help | --version]",
      u"",
      u"Times three runs of 32,212,255 conversions of 32-bit integers into decimal",
      u"text with thousands separators (1234567 -> 1,234,567), then prints the",
      u"separator's code, the run times in milliseconds and six sample conversions",
      u"with their lengths.",
      u"",
      u"  --help     print this text and exit",
      u"  --version  print the program's name and version and exit",
      u"",
  };
  // The views outlive this local vector because they point at string literals.
  const std::vector<std::u16string_view> locale = LocaleUsageLines();
  lines.insert(lines.end(), locale.begin(), locale.end());
  lines.insert(lines.end(),
               {
                   u"",
                   u"Exit status: 0 after a complete report or text, 1 when the run ends early",
                   u"(standard output cannot be written, or the clock fails), 2 for an argument",
                   u"it does not take.",
               });
  return lines;
}

std::vector<std::u16string_view> VersionLines() {
  // The literals join at compile time, so the macro must expand to a string literal.
  return {u"grouped_int_bench " GROUPED_INT_VERSION_STRING};
}
