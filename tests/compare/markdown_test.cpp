#include "compare/markdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const ComparisonSetting kSetting{"Test CPU", "g++ 12", "fmt 9.1.0, ICU 72.1",
                                 "0.10",     5,        "backend avx512"};
const std::vector<std::string> kOrders = {"sorted", "random order"};
const std::vector<ComparisonRow> kRows = {
    {"ours", "UTF-8", 2097152, {2, 20}, ""},
    {"fmt \"{:L}\"", "bytes", 32768, {80, 90}, ""},
};

// A run filtered to some benchmarks leaves sets without a timed row: they get no
// heading. A real column's description goes between its title and its table,
// whose columns are its own orders.
TEST(MarkdownReportTest, PutsEachTimedSetsTableUnderItsTitleAfterTheSettingAndTheValues) {
  const std::vector<std::string> real_orders = {"sorted", "directory order"};
  const std::vector<SetResults> sets = {{"int32_t, 1 to 10 digits", kOrders, "", kRows, "", {}},
                                        {"int64_t, 7 to 19 digits", kOrders, "", {}, "", {}},
                                        {"last", real_orders, "Sizes of files.", kRows, "", {}}};
  const std::string report = MarkdownReport(kSetting, sets, "ours");
  const std::string table = ComparisonTable(kRows, kOrders, "ours");
  const std::string real_table = ComparisonTable(kRows, real_orders, "ours");
  EXPECT_TRUE(report.starts_with(SettingLine(kSetting) +
                                 ".\n\nEach set holds 2,097,152 values; the conversions that take "
                                 "tens of nanoseconds run 32,768 made the same way."))
      << report;
  EXPECT_TRUE(
      report.ends_with("Each table's ratios are to ours in the same order, unless it names "
                       "another row; rows fastest first in the second order.\n\n### "
                       "int32_t, 1 to 10 digits\n\n" +
                       table + "\n### last\n\nSizes of files.\n\n" + real_table))
      << report;
}

// A table of another grouping divides by its own row, says which, and lists its
// ratios below it.
TEST(MarkdownReportTest, GivesASetWithABaselineOfItsOwnItsRatiosAndNamesTheBaseline) {
  const std::vector<RowRatio> ratios = {{"ours", "fmt \"{:L}\"", true}};
  const std::vector<SetResults> sets = {
      {"grouped 3;2", kOrders, "Grouped as India does.", kRows, "fmt \"{:L}\"", ratios}};
  const std::string report = MarkdownReport(kSetting, sets, "ours");
  EXPECT_TRUE(report.ends_with(
      "### grouped 3;2\n\nGrouped as India does. The × columns are to fmt \"{:L}\" in the same "
      "order.\n\n" +
      ComparisonTable(kRows, kOrders, "fmt \"{:L}\"") +
      "\nEach against another row, in the same order:\n\n" + RatioTable(kRows, ratios, kOrders)))
      << report;
  EXPECT_NE(report.find("| fmt \"{:L}\" | bytes | 32,768 | 80 | 1.00 | 90 | 1.00 |"),
            std::string::npos)
      << report;
}

}  // namespace
