#include "compare/rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// A row's figures are found by its benchmark name, the baseline's and the
// ratios' rows by their labels: two rows that shared either would mix their
// figures, and a ratio that names no row would drop out of the report unseen.
template <typename Int>
void ExpectDistinctRowsWithTheBaselineAndTheRatiosRows(TableRows table) {
  const std::vector<Row<Int>> rows = RowsOf<Int>(table);
  std::set<std::string> names, labels;
  for (const Row<Int>& row : rows) {
    names.insert(row.name);
    labels.insert(row.label);
  }
  EXPECT_EQ(names.size(), rows.size());
  EXPECT_EQ(labels.size(), rows.size());
  EXPECT_EQ(labels.count(BaselineOf(table)), 1u);
  for (const RowRatio& ratio : RatiosOf<Int>(table)) {
    EXPECT_EQ(labels.count(ratio.row), 1u) << ratio.row;
    EXPECT_EQ(labels.count(ratio.other), 1u) << ratio.other;
  }
}

TEST(RowsTest, EachRowHasANameAndALabelOfItsOwnAndTheBaselineAndRatiosNameRows) {
  for (const TableRows table : {TableRows::kThrees, TableRows::kIndian}) {
    ExpectDistinctRowsWithTheBaselineAndTheRatiosRows<int32_t>(table);
    ExpectDistinctRowsWithTheBaselineAndTheRatiosRows<int64_t>(table);
  }
  EXPECT_EQ(BaselineOf(TableRows::kThrees), kBaselineLabel);
}

// Both calls against threes and fmt::format_int, and how many times faster
// than fmt "{:L}", snprintf and both of ICU's interfaces: 6 each.
TEST(RowsTest, IndianGroupingListsTheRatiosOfBothCalls) {
  const std::vector<RowRatio> ratios = RatiosOf<int64_t>(TableRows::kIndian);
  for (const char* call : {"into std::string", "into char[]"}) {
    EXPECT_EQ(std::count_if(ratios.begin(), ratios.end(),
                            [call](const RowRatio& ratio) {
                              return ratio.row.ends_with(call) &&
                                     ratio.row.find("\\3\\2") != std::string::npos;
                            }),
              6)
        << call;
  }
}

TEST(RowsTest, ThreesListTheRatiosOfTheColumnCallAndOfBothReaders) {
  // The column call against both loops, as lines and as cells.
  const std::vector<RowRatio> threes = RatiosOf<int64_t>(TableRows::kThrees);
  EXPECT_EQ(std::count_if(threes.begin(), threes.end(),
                          [](const RowRatio& ratio) {
                            return ratio.row.starts_with("IntsToGrouped") &&
                                   ratio.row.ends_with("into char[]") && ratio.times_faster;
                          }),
            4);
  // And both of ParseGrouped's calls against std::from_chars, ICU and, where
  // it is built, Qt.
#ifdef GROUPED_INT_COMPARE_QT
  constexpr int kParsePeers = 3;
#else
  constexpr int kParsePeers = 2;
#endif
  EXPECT_EQ(std::count_if(threes.begin(), threes.end(),
                          [](const RowRatio& ratio) {
                            return ratio.row.starts_with("ParseGrouped") && ratio.times_faster;
                          }),
            2 * kParsePeers);
}

template <typename Int>
std::string SnprintfLabel(TableRows table) {
  const std::vector<Row<Int>> rows = RowsOf<Int>(table);
  const auto row = std::find_if(rows.begin(), rows.end(), [](const Row<Int>& row) {
    return row.name == std::string("Snprintf");
  });
  return row != rows.end() ? row->label : "";
}

// The int64_t sets' snprintf row was once labelled "%'d" too.
TEST(RowsTest, SnprintfRowsShowTheFormatTheyPassAndTheirLocale) {
  EXPECT_EQ(SnprintfLabel<int32_t>(TableRows::kThrees), "snprintf \"%'d\", \",\" locale");
  EXPECT_EQ(SnprintfLabel<int64_t>(TableRows::kThrees), "snprintf \"%'lld\", \",\" locale");
  EXPECT_EQ(SnprintfLabel<int64_t>(TableRows::kIndian), "snprintf \"%'lld\", en_IN locale");
}

}  // namespace
