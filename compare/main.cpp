// grouped_int_compare: times IntToGrouped side by side with fmt, ICU, Qt (when
// built with it), snprintf, iostreams, std::to_chars and a floor on three sets
// of generated values (int32_t of 1 to 10 digits, int64_t of 7 to 19 digits and
// of 3 to 7 digits), each sorted and in random order, the int64_t values of 7 to
// 19 digits once more grouped as India groups them (3;2), and on two real
// columns (the sizes of the files under /usr, their inode numbers and link
// counts), each sorted and in directory order; on all but India's grouping,
// ParseGrouped reading the texts back beside std::from_chars, ICU and Qt too.
// Prints the figures as Markdown tables and, on request, writes them to a file
// and draws each set's chart (SVG).
//
//   grouped_int_compare [benchmark flags] [--markdown_out=FILE] [--svg_out=FILE]
//                       [--wide_svg_out=FILE] [--indian_svg_out=FILE]
//                       [--short_svg_out=FILE] [--files_svg_out=FILE]
//                       [--inodes_svg_out=FILE]
//   grouped_int_compare --check_only    checks every conversion's output, times nothing
//
// The sets are listed in value_sets.h, the rows of their tables in rows.cpp.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "compare/collecting_reporter.h"
#include "compare/command_line.h"
#include "compare/host.h"
#include "compare/markdown.h"
#include "compare/report.h"
#include "compare/rows.h"
#include "compare/set_run.h"
#include "compare/value_sets.h"
#include "grouped_int/cislice_table.h"
#include "grouped_int/grouped_int.h"

namespace {

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream file(path);
  file << text;
  file.close();
  if (file) return true;
  std::cerr << "grouped_int_compare: cannot write " << path << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string markdown_path = TakeFlag(argc, argv, "markdown_out");
  std::vector<std::string> svg_paths;  // for each set, in ForEachValueSet's order
  ForEachValueSet(
      [&](const auto& set) { svg_paths.push_back(TakeFlag(argc, argv, set.svg_flag)); });
  const bool check_only = TakeSwitch(argc, argv, "check_only");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;

  grouped_int::FillCisliceTable();
  grouped_int::FormatSettings.ThousandSeparator = u',';
  std::vector<std::unique_ptr<SetRun>> runs;
  ForEachValueSet([&](const auto& set) { runs.push_back(MakeSetRun(set)); });
  bool all_right = true;
  for (const auto& run : runs) all_right &= run->MakeAndCheck();
  if (!all_right) return 1;
  if (check_only) return 0;

  for (const auto& run : runs) run->Register();
  const std::string load_at_start = LoadAverage();
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const ComparisonSetting setting{CpuName(),
                                  CompilerName(),
                                  LibraryVersions(),
                                  load_at_start + " at start, " + LoadAverage() + " at end",
                                  reporter.repetitions(),
                                  BackendsInUse()};
  std::vector<SetResults> sets;
  sets.reserve(runs.size());
  std::transform(runs.begin(), runs.end(), std::back_inserter(sets),
                 [&](const auto& run) { return run->Results(reporter.ns()); });
  const std::string markdown = MarkdownReport(setting, sets, kBaselineLabel);
  std::cout << "\n" << markdown;
  bool written = true;
  if (!markdown_path.empty()) written &= WriteFile(markdown_path, markdown);
  for (size_t i = 0; i < sets.size(); ++i) {
    if (svg_paths[i].empty()) continue;
    const std::string title = "Grouped " + sets[i].title;
    written &= WriteFile(svg_paths[i], ComparisonChart(sets[i].rows, sets[i].orders, setting, title,
                                                       sets[i].baseline));
  }
  return written ? 0 : 1;
}
