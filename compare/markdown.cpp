/*
 * Assembles the report as one string: the setting line, a paragraph on the values, then a section
 * for each set that has rows. A section runs from the title through the description and the main
 * table to the ratios. Its optional pieces bring their own blank lines, so leaving one out does
 * not disturb the Markdown around it.
 */
#include "compare/markdown.h"

#include <cstdint>

#include "compare/value_sets.h"

namespace {

// How the values are made, above the tables.
std::string ValuesParagraph(const std::string& baseline_label) {
  // The braces refuse a constant that does not fit int64_t, where a cast would change it silently.
  return "Each set holds " + WithCommas(int64_t{kValueCount}) +
         " values; the conversions that take tens of nanoseconds run " +
         WithCommas(int64_t{kSlowValueCount}) +
         " made the same way. Value i has the set's shortest digit count plus i modulo the "
         "number of digit counts, so every digit count comes up equally often; its magnitude is "
         "uniform among those of its digit count and its sign is random, both drawn from "
         "SplitMix64 with seed " +
         std::to_string(kValueSeed) +
         ", which then shuffles the set (Fisher–Yates, from the last element down). \"Random "
         "order\" converts the set as shuffled, \"sorted\" the same values in ascending order. "
         "The real columns are read from the machine's files, each described above its table, "
         "and converted as they list their values and sorted. Each table's ratios are to " +
         baseline_label +
         " in the same order, unless it names another row; rows fastest first in the second "
         "order.\n";
}

}  // namespace

std::string MarkdownReport(const ComparisonSetting& setting, const std::vector<SetResults>& sets,
                           const std::string& baseline_label) {
  std::string markdown = SettingLine(setting) + ".\n\n" + ValuesParagraph(baseline_label);
  for (const SetResults& set : sets) {
    // Skipped before the heading is written, so no title stands above an empty table.
    if (set.rows.empty()) continue;
    markdown += "\n### " + set.title + "\n\n";
    // The sentence added below appears just when the two labels differ, since the opening
    // paragraph already names the report's baseline.
    const std::string& baseline = set.baseline.empty() ? baseline_label : set.baseline;
    std::string above = set.description;
    if (baseline != baseline_label) {
      if (!above.empty()) above += " ";
      above += "The × columns are to " + baseline + " in the same order.";
    }
    if (!above.empty()) markdown += above + "\n\n";
    markdown += ComparisonTable(set.rows, set.orders, baseline);
    const std::string ratios = RatioTable(set.rows, set.ratios, set.orders);
    if (!ratios.empty()) markdown += "\nEach against another row, in the same order:\n\n" + ratios;
  }
  return markdown;
}
