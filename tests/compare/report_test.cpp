#include "compare/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const ComparisonSetting kSetting{"Test CPU", "g++ 12", "fmt 9.1.0, ICU 72.1", "0.10", 5};

const std::vector<ComparisonRow> kRows = {
    {"fmt \"{:L}\"", "bytes", 332086, 80, ""},
    {"IntToGrouped", "UTF-16", 32212255, 1.6, ""},
    {"fmt::group_digits", "bytes", 332086, 64, "wrong for negative values"},
    {"floor: fixed 13-unit text", "UTF-16", 32212255, 0.64, ""},
};

TEST(ComparisonTableTest, ListsFastestFirstWithRatiosToIntToGroupedAndFaultsMarked) {
  EXPECT_EQ(ComparisonTable(kRows, kSetting),
            "Test CPU, g++ 12, fmt 9.1.0, ICU 72.1, load average 0.10, median of 5 runs.\n"
            "\n"
            "| conversion | writes | values per sweep | ns per conversion | × IntToGrouped |\n"
            "|---|---|--:|--:|--:|\n"
            "| floor: fixed 13-unit text | UTF-16 | 32,212,255 | 0.64 | 0.40 |\n"
            "| IntToGrouped | UTF-16 | 32,212,255 | 1.60 | 1.00 |\n"
            "| fmt::group_digits (**wrong for negative values**) | bytes | 332,086 | 64 | 40 |\n"
            "| fmt \"{:L}\" | bytes | 332,086 | 80 | 50 |\n");
}

TEST(ComparisonChartTest, DrawsOneEscapedBarPerRowOnALogScaleAndFaultsMarked) {
  const std::string svg = ComparisonChart(kRows, kSetting);
  EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
  EXPECT_NE(svg.find("fmt &quot;{:L}&quot;"), std::string::npos);
  EXPECT_EQ(svg.find("fmt \"{:L}\""), std::string::npos);
  // Decade grid lines from 0.1 ns to 100 ns around the figures.
  EXPECT_NE(svg.find(">0.1 ns<"), std::string::npos);
  EXPECT_NE(svg.find(">100 ns<"), std::string::npos);
  size_t bars = 0;
  for (size_t at = svg.find("<rect x="); at != std::string::npos;
       at = svg.find("<rect x=", at + 1)) {
    ++bars;
  }
  EXPECT_EQ(bars, kRows.size());
  EXPECT_NE(svg.find("50×)"), std::string::npos);
  // The faulty row: a grey bar, and its fault after its figures.
  EXPECT_NE(svg.find("fill=\"#aaaaaa\""), std::string::npos);
  EXPECT_NE(svg.find(">64 ns (40×), wrong for negative values</text>"), std::string::npos);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST(ComparisonReportTest, LeavesRatiosOutWhenIntToGroupedWasNotTimed) {
  const std::vector<ComparisonRow> rows(kRows.begin(), kRows.begin() + 1);
  EXPECT_NE(ComparisonTable(rows, kSetting).find("| 332,086 | 80 | – |\n"), std::string::npos);
  const std::string svg = ComparisonChart(rows, kSetting);
  EXPECT_NE(svg.find(">80 ns</text>"), std::string::npos);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
}

// A further sweep of the same run: its own baseline, no setting line.
TEST(ComparisonTableTest, TakesRatiosToTheGivenBaseline) {
  const std::vector<ComparisonRow> rows = {
      {"fmt \"{:L}\"", "bytes", 76454, 64, ""},
      {"IntToGrouped, Utf8Separator \",\"", "UTF-8", 4345740, 3.2, ""},
  };
  EXPECT_EQ(ComparisonRowsTable(rows, "IntToGrouped, Utf8Separator \",\""),
            "| conversion | writes | values per sweep | ns per conversion | × IntToGrouped, "
            "Utf8Separator \",\" |\n"
            "|---|---|--:|--:|--:|\n"
            "| IntToGrouped, Utf8Separator \",\" | UTF-8 | 4,345,740 | 3.20 | 1.00 |\n"
            "| fmt \"{:L}\" | bytes | 76,454 | 64 | 20 |\n");
  const std::string svg =
      ComparisonChart(rows, kSetting, "Grouped int64 to text", "IntToGrouped, Utf8Separator \",\"");
  EXPECT_NE(svg.find(">Grouped int64 to text: ns per conversion"), std::string::npos);
  EXPECT_NE(svg.find("64 ns (20×)"), std::string::npos);
}

}  // namespace
