// A program with objects built as C++20 and as C++23 (mixed_standards_cxx23.cpp).
// The string calls compile differently in each, with and without
// resize_and_overwrite: each object must keep its own, not share one of the
// two by the linker's choice.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "grouped_int/grouped_text.h"
#include "tests/core/mixed_standards.h"

namespace {

TEST(MixedStandardsTest, EachStandardKeepsItsOwnStringCalls) {
  static_assert(__cplusplus < 202100L, "this file is the C++20 half");
  const StringCalls cxx20{GROUPED_INT_HAS_RESIZE_AND_OVERWRITE == 1,
                          &grouped_int::IntToGrouped<int64_t>, &grouped_int::IntToGrouped<int64_t>};
  const StringCalls cxx23 = StringCallsOfCxx23();
  if (cxx20.resize_and_overwrite == cxx23.resize_and_overwrite) {
    GTEST_SKIP() << "both objects compile the string calls alike";
  }
  EXPECT_NE(cxx20.utf8, cxx23.utf8);
  EXPECT_NE(cxx20.utf16, cxx23.utf16);

  // Both right, both ways.
  const grouped_int::Utf8Separator comma(",");
  for (const StringCalls& calls : {cxx20, cxx23}) {
    std::string text = "stale";
    calls.utf8(-1234567, text, comma);
    EXPECT_EQ(text, "-1,234,567");
    std::u16string text16;
    calls.utf16(int64_t{9876543210}, text16, u'.');
    EXPECT_EQ(text16, u"9.876.543.210");
  }
}

}  // namespace
