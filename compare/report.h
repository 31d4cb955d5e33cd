// The comparison's results as Markdown tables and SVG bar charts: for each
// conversion its ns per conversion in each order of the values and the ratio to
// a baseline row's time in the same order, from one run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ComparisonRow {
  std::string label;   // what was timed, e.g. "fmt \"{:L}\""
  std::string output;  // what it writes: "UTF-16" or "bytes"
  int64_t values_per_run = 0;
  std::vector<double> ns;  // per conversion in each order, NaN where it was not timed
  std::string fault;       // empty, or how its output is wrong: "wrong for negative values"
};

// A ratio of two rows' times, by their labels, for the lines below a table:
// `row`'s time over `other`'s, or, when `times_faster`, `other`'s over `row`'s
// (how many times faster `row` is).
struct RowRatio {
  std::string row;
  std::string other;
  bool times_faster = false;
};

// Where and how the figures were taken, for the line above the tables and the charts.
struct ComparisonSetting {
  std::string cpu;
  std::string compiler;
  std::string libraries;  // the peers' library versions, e.g. "fmt 9.1.0, ICU 72.1"
  std::string load;       // load averages while it ran
  int repetitions = 1;    // the figures are medians when above 1
  std::string backends;   // the library's backend in use, and those this processor lacks
};

// A count as the report writes it: 2097152 as "2,097,152". Written out here,
// apart from the library that the report times.
std::string WithCommas(int64_t n);

// "CPU, compiler, libraries, load average …, median of N runs".
std::string SettingLine(const ComparisonSetting& setting);

// Rows fastest first in the last of `orders` (e.g. "sorted", "random order"),
// two columns for each order: ns per conversion, and the ratio to the
// `baseline_label` row's time in that order. A row with a fault says so after its label.
std::string ComparisonTable(std::vector<ComparisonRow> rows, const std::vector<std::string>& orders,
                            const std::string& baseline_label);

// A line for each ratio whose two rows are both in `rows`, a column for each
// order: "1.20× the time" or "18× faster" (a speed-up looked for where the
// row is slower is its time, "2.50× the time"); a dash where either was not
// timed in that order. Empty when no ratio has both rows.
std::string RatioTable(const std::vector<ComparisonRow>& rows, const std::vector<RowRatio>& ratios,
                       const std::vector<std::string>& orders);

// A horizontal bar chart on a logarithmic scale under `title`, rows in the
// table's order, a bar for each order in its own shade; the baseline row's bars
// stand out, and a row with a fault gets bars of their own colour and the fault
// after its figures. Its width fits the longest label and figures.
std::string ComparisonChart(std::vector<ComparisonRow> rows, const std::vector<std::string>& orders,
                            const ComparisonSetting& setting, const std::string& title,
                            const std::string& baseline_label);
