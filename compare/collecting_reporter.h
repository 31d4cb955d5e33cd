// The console reporter that also keeps each benchmark's ns per conversion, for
// the tables.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Collects the runs (the medians, when repeated) while the console reporter shows them.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      repetitions_ = static_cast<int>(run.repetitions);
      const bool wanted =
          repetitions_ > 1 ? run.aggregate_name == "median" : run.run_type == Run::RT_Iteration;
      if (wanted && !run.error_occurred) ns_[run.run_name.function_name] = NsPerConversion(run);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  int repetitions() const { return repetitions_; }
  // By benchmark name.
  const std::map<std::string, double>& ns() const { return ns_; }

 private:
  static double NsPerConversion(const Run& run) {
    return 1e9 / run.counters.at("items_per_second").value;
  }

  int repetitions_ = 1;
  std::map<std::string, double> ns_;
};
