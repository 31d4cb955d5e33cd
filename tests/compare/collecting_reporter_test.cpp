#include "compare/collecting_reporter.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using BenchmarkRun = benchmark::BenchmarkReporter::Run;

// A run of `name` that converted `items_per_second`, of `repetitions`; an
// aggregate when `aggregate` names one ("mean", "median").
BenchmarkRun MakeRun(const std::string& name, double items_per_second, int64_t repetitions,
                     const std::string& aggregate = "") {
  BenchmarkRun run;
  run.run_name.function_name = name;
  run.run_type = aggregate.empty() ? BenchmarkRun::RT_Iteration : BenchmarkRun::RT_Aggregate;
  run.aggregate_name = aggregate;
  run.repetitions = repetitions;
  run.counters["items_per_second"] =
      benchmark::Counter(items_per_second, benchmark::Counter::kIsRate);
  return run;
}

struct Case {
  const char* what;
  std::vector<std::vector<BenchmarkRun>> reports;  // one ReportRuns call each
  std::map<std::string, double> ns;
  int repetitions;
};

TEST(CollectingReporterTest, KeepsEachRunOrTheMedianOfItsRepetitionsAndSkipsErrors) {
  BenchmarkRun failed = MakeRun("int32/Snprintf/sorted", 1e7, 1);
  failed.error_occurred = true;
  // Repeated runs come with their aggregates, with or without
  // --benchmark_report_aggregates_only; the median is neither the mean nor the last run.
  const std::vector<BenchmarkRun> repeated = {
      MakeRun("int64/Utf8/sorted", 4e8, 3),
      MakeRun("int64/Utf8/sorted", 5e8, 3),
      MakeRun("int64/Utf8/sorted", 1e9, 3),
      MakeRun("int64/Utf8/sorted", 6e8, 3, "mean"),
      MakeRun("int64/Utf8/sorted", 5e8, 3, "median"),
      MakeRun("int64/Utf8/sorted", 1e8, 3, "stddev"),
  };
  const std::vector<Case> cases = {
      {"single runs",
       {{MakeRun("int32/Utf8/sorted", 5e8, 1)}, {failed}},
       {{"int32/Utf8/sorted", 2.0}},
       1},
      {"repeated", {repeated}, {{"int64/Utf8/sorted", 2.0}}, 3},
  };
  for (const Case& c : cases) {
    CollectingReporter reporter;
    std::ostringstream console;
    reporter.SetOutputStream(&console);
    reporter.SetErrorStream(&console);
    for (const std::vector<BenchmarkRun>& runs : c.reports) reporter.ReportRuns(runs);
    EXPECT_EQ(reporter.ns(), c.ns) << c.what;
    EXPECT_EQ(reporter.repetitions(), c.repetitions) << c.what;
  }
}

}  // namespace
