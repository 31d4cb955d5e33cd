// A program with objects built as C++20 and as C++23 (mixed_standards_cxx23.cpp):
// both call the same conversions of the library, whatever standard the library
// was built in, and both get the same text.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "grouped_int/grouped_text.h"
#include "tests/core/mixed_standards.h"

namespace {

TEST(MixedStandardsTest, BothStandardsGetTheSameText) {
  static_assert(__cplusplus < 202100L, "this file is the C++20 half");
  const StringCalls cxx20{&grouped_int::IntToGrouped<int64_t>, &grouped_int::IntToGrouped<int64_t>};
  const grouped_int::Utf8Separator comma(",");
  for (const StringCalls& calls : {cxx20, StringCallsOfCxx23()}) {
    std::string text = "stale";
    calls.utf8(-1234567, text, comma);
    EXPECT_EQ(text, "-1,234,567");
    std::u16string text16;
    calls.utf16(int64_t{9876543210}, text16, u'.');
    EXPECT_EQ(text16, u"9.876.543.210");
  }
}

}  // namespace
