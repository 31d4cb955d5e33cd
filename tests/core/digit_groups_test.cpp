// The table of ready-made three-digit groups.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "grouped_int/grouped_text.h"

namespace {

using namespace grouped_int;

// Copying each entry out with memcpy checks its units in memory order. For g = 7 the "%03zu"
// padding gives "007", so the entry must hold a zero unit, then '0', '0' and '7', in char and in
// char16_t alike.
TEST(GroupWordsTest, HoldTheThreeDigitsOfEveryIndexAfterAFreeUnit) {
  for (size_t g = 0; g < 1000; ++g) {
    char narrow[4];
    char16_t wide[4];
    std::memcpy(narrow, &detail::kGroupWords<char>[g], sizeof narrow);
    std::memcpy(wide, &detail::kGroupWords<char16_t>[g], sizeof wide);
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03zu", g);
    ASSERT_EQ(narrow[0], 0);
    ASSERT_EQ(wide[0], 0);
    for (size_t k = 0; k < 3; ++k) {
      ASSERT_EQ(narrow[k + 1], digits[k]) << g;
      ASSERT_EQ(wide[k + 1], static_cast<char16_t>(digits[k])) << g;
    }
  }
}

}  // namespace
