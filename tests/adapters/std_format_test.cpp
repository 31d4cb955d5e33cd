#include "grouped_int/std_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(StdFormatTest, FormatsAndPadsAsAString) {
#ifndef __cpp_lib_format
  GTEST_SKIP() << "this standard library has no std::format";
#else
  const grouped_int::Utf8Separator comma(",");
  const grouped_int::Utf8Separator narrow_space(u8"\u202F");
  EXPECT_EQ(std::format("{}", grouped_int::Grouped(-1234567, comma)), "-1,234,567");
  EXPECT_EQ(std::format("{:>12}|{:*^15}", grouped_int::Grouped(-1234567, comma),
                        grouped_int::Grouped(int64_t{-1234567}, comma)),
            "  -1,234,567|**-1,234,567***");
  EXPECT_EQ(std::format("{:<6}", grouped_int::Grouped(uint64_t{1} << 40, narrow_space)),
            "1\u202F099\u202F511\u202F627\u202F776");
  EXPECT_EQ(std::format("{:_>11}", grouped_int::Grouped(1234567, narrow_space)),
            "__1\u202F234\u202F567");
#endif
}

}  // namespace
