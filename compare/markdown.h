// The comparison's Markdown report: where the figures were taken, how the
// values are made, and each set's table under its title.
#pragma once

#include <string>
#include <vector>

#include "compare/report.h"

// The rows of one value set's table.
struct SetResults {
  std::string title;
  std::vector<std::string> orders;  // of the table's columns
  std::string description;          // of its values, when they are not a plain generated set
  std::vector<ComparisonRow> rows;
  std::string baseline;          // the row its × columns divide by; empty: the report's
  std::vector<RowRatio> ratios;  // listed below its table (RatioTable)
};

// The setting line, how the values are made, and the table of each set that
// has a timed row (ComparisonTable), then its ratios, if any; the tables'
// ratios are to `baseline_label`'s row, or to the set's own baseline, which
// the set's heading names.
std::string MarkdownReport(const ComparisonSetting& setting, const std::vector<SetResults>& sets,
                           const std::string& baseline_label);
