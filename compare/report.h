// The comparison's results as Markdown tables and SVG bar charts: ns per
// conversion of each variant and its ratio to a baseline's (IntToGrouped's for
// the 32-bit sweep), from one run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ComparisonRow {
  std::string label;   // what was timed, e.g. "fmt \"{:L}\""
  std::string output;  // what it writes: "UTF-16" or "bytes"
  int64_t values_per_sweep = 0;
  double ns_per_conversion = 0;
  std::string fault;  // empty, or how its output is wrong: "wrong for negative values"
};

// Where and how the figures were taken, for the lines above the table and the chart.
struct ComparisonSetting {
  std::string cpu;
  std::string compiler;
  std::string libraries;  // the peers' library versions, e.g. "fmt 9.1.0, ICU 72.1"
  std::string load;       // load averages while it ran
  int repetitions = 1;    // the figures are medians when above 1
};

// The label of the row every ratio of the 32-bit sweep is taken against.
inline constexpr const char* BaselineLabel = "IntToGrouped";

// Rows fastest first, below a line of the setting, the ratio column relative to
// the `baseline_label` row; a row with a fault says so after its label.
std::string ComparisonTable(std::vector<ComparisonRow> rows, const ComparisonSetting& setting,
                            const std::string& baseline_label = BaselineLabel);

// The same table without the setting: a further sweep of the same run.
std::string ComparisonRowsTable(std::vector<ComparisonRow> rows, const std::string& baseline_label);

// A horizontal bar chart on a logarithmic scale, fastest first, under `title`;
// the baseline row's bar stands out, and a row with a fault gets a bar of its
// own colour and the fault after its figures.
std::string ComparisonChart(std::vector<ComparisonRow> rows, const ComparisonSetting& setting,
                            const std::string& title = "Grouped int32 to text",
                            const std::string& baseline_label = BaselineLabel);
