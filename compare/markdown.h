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
  std::string description;          // of a real column's values; empty for a generated set
  std::vector<ComparisonRow> rows;
};

// The setting line, how the values are made, and the table of each set that
// has a timed row (ComparisonTable); the tables' ratios are to `baseline_label`'s row.
std::string MarkdownReport(const ComparisonSetting& setting, const std::vector<SetResults>& sets,
                           const std::string& baseline_label);
