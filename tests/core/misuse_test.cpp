// Built with assertions (NDEBUG undefined) whatever the tree's build type: a
// conversion without the digit table stops with a message that says what to call.
#include <gtest/gtest.h>

#include <string>

#include "grouped_int/cislice_table.h"

namespace {

using namespace grouped_int;

constexpr const char* kWhatToCall = "call grouped_int::FillCisliceTable\\(\\) before";

TEST(MisuseDeathTest, ConvertingWithoutTheTableSaysWhatToCallFirst) {
  std::u16string text;
  EXPECT_DEATH(IntToGrouped(1234567, text), kWhatToCall) << "before the fill";

  FillCisliceTable();
  IntToGrouped(1234567, text);
  EXPECT_EQ(text.size(), 9u);

  ReleaseCisliceTable();
  EXPECT_DEATH(IntToGrouped(-5, text), kWhatToCall) << "after the release";
}

}  // namespace
