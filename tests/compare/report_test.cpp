#include "compare/report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

const ComparisonSetting kSetting{"Test CPU", "g++ 12", "fmt 9.1.0, ICU 72.1",
                                 "0.10",     5,        "backend avx512"};
const std::vector<std::string> kOrders = {"sorted", "random order"};
const std::string kBaseline = "ours";

// Sorted, ours is the fastest of the grouped conversions; in random order fmt::format_int beats it.
const std::vector<ComparisonRow> kRows = {
    {"fmt \"{:L}\"", "bytes", 32768, {80, 90}, ""},
    {"ours", "UTF-8", 2097152, {2, 20}, ""},
    {"fmt::group_digits", "bytes", 32768, {64, 70}, "wrong for negative values"},
    {"fmt::format_int", "bytes", 2097152, {3, 10}, ""},
};

TEST(WithCommasTest, GroupsEveryThreeDigitsFromTheRight) {
  const std::pair<int64_t, std::string> cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {2097152, "2,097,152"},
      {-999, "-999"},
      {-1000, "-1,000"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(WithCommas(n), text) << n;
}

TEST(ComparisonTableTest, ListsFastestFirstInRandomOrderWithRatiosInEachOrder) {
  EXPECT_EQ(ComparisonTable(kRows, kOrders, kBaseline),
            "| conversion | writes | values per run | ns, sorted | ×, sorted | ns, random order | "
            "×, random order |\n"
            "|---|---|--:|--:|--:|--:|--:|\n"
            "| fmt::format_int | bytes | 2,097,152 | 3.00 | 1.50 | 10 | 0.50 |\n"
            "| ours | UTF-8 | 2,097,152 | 2.00 | 1.00 | 20 | 1.00 |\n"
            "| fmt::group_digits (**wrong for negative values**) | bytes | 32,768 | 64 | 32 | 70 "
            "| 3.50 |\n"
            "| fmt \"{:L}\" | bytes | 32,768 | 80 | 40 | 90 | 4.50 |\n");
  EXPECT_EQ(SettingLine(kSetting),
            "Test CPU, g++ 12, fmt 9.1.0, ICU 72.1, load average 0.10, backend avx512, median "
            "of 5 runs");
}

// A run filtered to some conversions or one order: dashes, never "nan".
TEST(ComparisonTableTest, ShowsDashesWhereARowOrTheBaselineWasNotTimed) {
  const std::vector<ComparisonRow> rows = {{"fmt \"{:L}\"", "bytes", 32768, {80, NAN}, ""}};
  EXPECT_NE(ComparisonTable(rows, kOrders, kBaseline).find("| 32,768 | 80 | – | – | – |\n"),
            std::string::npos);
  const std::string svg = ComparisonChart(rows, kOrders, kSetting, "Grouped int32", kBaseline);
  EXPECT_NE(svg.find(">80 ns</text>"), std::string::npos);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
}

// Both directions of ratio, each order on its own, a speed-up that is none as
// the time it takes; a ratio that names a row the run left out (filtered) gets
// no line, one whose row was not timed in an order a dash there.
TEST(RatioTableTest, GivesEachRatioOfTwoTimedRowsInEachOrder) {
  const std::vector<ComparisonRow> rows = {
      kRows[0], kRows[1], kRows[3], {"snprintf", "bytes", 32768, {NAN, 100}, ""}};
  const std::vector<RowRatio> ratios = {
      {"ours", "fmt::format_int"}, {"ours", "fmt \"{:L}\"", true},
      {"ours", "snprintf", true},  {"ours", "fmt::format_int", true},  // slower in random order
      {"ours", "left out", true},
  };
  EXPECT_EQ(RatioTable(rows, ratios, kOrders),
            "| conversion | against | sorted | random order |\n"
            "|---|---|--:|--:|\n"
            "| ours | fmt::format_int | 0.67× the time | 2.00× the time |\n"
            "| ours | fmt \"{:L}\" | 40× faster | 4.50× faster |\n"
            "| ours | snprintf | – | 5.00× faster |\n"
            "| ours | fmt::format_int | 1.50× faster | 2.00× the time |\n");
  EXPECT_EQ(RatioTable(rows, {{"ours", "left out"}}, kOrders), "");
}

// The numbers after `key="` in each element of `svg` that has it.
std::vector<double> Attributes(const std::string& svg, const std::string& element,
                               const std::string& key) {
  std::vector<double> values;
  for (size_t at = svg.find("<" + element + " "); at != std::string::npos;
       at = svg.find("<" + element + " ", at + 1)) {
    const size_t value = svg.find(key + "=\"", at);
    if (value < svg.find('>', at))
      values.push_back(std::atof(svg.c_str() + value + key.size() + 2));
  }
  return values;
}

TEST(ComparisonChartTest, DrawsABarPerOrderForEachRowOnALogScaleWithFaultsMarked) {
  const std::string svg = ComparisonChart(kRows, kOrders, kSetting, "Grouped int32", kBaseline);
  EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  EXPECT_NE(svg.find("fmt &quot;{:L}&quot;"), std::string::npos);
  EXPECT_EQ(svg.find("fmt \"{:L}\""), std::string::npos);
  // Decade grid lines from 1 ns to 100 ns around the figures.
  EXPECT_NE(svg.find(">1 ns<"), std::string::npos);
  EXPECT_NE(svg.find(">100 ns<"), std::string::npos);
  // The two legend swatches, then two bars per row, each with its figures.
  EXPECT_EQ(Attributes(svg, "rect", "x").size(), 2 + 2 * kRows.size());
  EXPECT_NE(svg.find(">sorted</text>"), std::string::npos);
  EXPECT_NE(svg.find(">3.00 ns (1.50×)</text>"), std::string::npos);
  EXPECT_NE(svg.find(">10 ns (0.50×)</text>"), std::string::npos);
  // The faulty row: grey bars, and its fault after its last figures.
  EXPECT_NE(svg.find("fill=\"#8c8c8c\""), std::string::npos);
  EXPECT_NE(svg.find(">70 ns (3.50×), wrong for negative values</text>"), std::string::npos);
}

// A long label or a long fault note once ran past the chart's right edge.
TEST(ComparisonChartTest, IsWideEnoughForItsLongestLabelAndFigures) {
  const std::string long_label(90, 'L');
  const std::vector<ComparisonRow> rows = {
      {long_label, "UTF-8", 1, {2, 3}, ""},
      {"slow", "bytes", 1, {900, 1000}, "wrong for negative values and for every other value"},
  };
  const std::string svg = ComparisonChart(rows, kOrders, kSetting, "Grouped int64", kBaseline);
  const double width = Attributes(svg, "svg", "width").at(0);
  const std::vector<double> bars = Attributes(svg, "rect", "x");
  // Labels end at the bars' left edge; 13-pixel text is at least 6 pixels a character.
  EXPECT_GE(bars.back(), 90 * 6.0);
  const std::string note = ">1000 ns, wrong for negative values and for every other value</text>";
  const size_t at = svg.find(note);
  ASSERT_NE(at, std::string::npos);
  const double note_x = std::atof(svg.c_str() + svg.rfind("x=\"", at) + 3);
  EXPECT_LE(note_x + (note.size() - 8) * 6.0, width);
}

}  // namespace
