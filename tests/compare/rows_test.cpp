#include "compare/rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// A row's figures are found by its benchmark name, the baseline's by its label:
// two rows that shared either would mix their figures.
template <typename Int>
void ExpectDistinctRowsWithTheBaseline() {
  const std::vector<Row<Int>> rows = RowsOf<Int>();
  std::set<std::string> names, labels;
  for (const Row<Int>& row : rows) {
    names.insert(row.name);
    labels.insert(row.label);
  }
  EXPECT_EQ(names.size(), rows.size());
  EXPECT_EQ(labels.size(), rows.size());
  EXPECT_EQ(labels.count(kBaselineLabel), 1u);
}

TEST(RowsTest, EachRowHasANameAndALabelOfItsOwnAndOneIsTheBaseline) {
  ExpectDistinctRowsWithTheBaseline<int32_t>();
  ExpectDistinctRowsWithTheBaseline<int64_t>();
}

template <typename Int>
std::string SnprintfLabel() {
  const std::vector<Row<Int>> rows = RowsOf<Int>();
  const auto row = std::find_if(rows.begin(), rows.end(), [](const Row<Int>& row) {
    return row.name == std::string("Snprintf");
  });
  return row != rows.end() ? row->label : "";
}

// The int64_t sets' snprintf row was once labelled "%'d" too.
TEST(RowsTest, SnprintfRowsShowTheFormatTheyPass) {
  EXPECT_EQ(SnprintfLabel<int32_t>(), "snprintf \"%'d\", \",\" locale");
  EXPECT_EQ(SnprintfLabel<int64_t>(), "snprintf \"%'lld\", \",\" locale");
}

}  // namespace
