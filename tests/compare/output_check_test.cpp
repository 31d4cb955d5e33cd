#include "compare/output_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/grouped_reference.h"

namespace {

const std::vector<int32_t> kValues = {-1234567, -1, 0, 999, 1000, 2147483647};

std::u16string Grouped(int32_t value) {
  return GroupedReference(value, u',');
}

TEST(OutputCheckTest, CatchesAConversionThatGoesWrongOnlyWhenReused) {
  // Each text is right on a fresh output; this one appends to the previous text.
  std::u16string output;
  const auto appending = [&output](int32_t value) { return output += Grouped(value); };
  const std::vector<WrongText> wrong = CheckOutputs(appending, Grouped, kValues);
  ASSERT_EQ(wrong.size(), kValues.size() - 1);
  EXPECT_EQ(wrong.front().value, -1);
  EXPECT_EQ(wrong.front().text, u"-1,234,567-1");
}

}  // namespace
