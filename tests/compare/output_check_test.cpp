/*
 * Checks how CheckOutputs sorts a conversion's mistakes. Deliberately broken conversions run over
 * kValues beside ReferenceText, and the values whose texts differ must land in either wrong or
 * as_known, in the order of kValues. The last test passes a conversion that keeps state between
 * calls, which a check of single values would miss.
 */
#include "compare/output_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/grouped_reference.h"

namespace {

// Two negatives, so that a lost sign shows both with a separator and without; 1000 is the smallest
// value that takes one.
const std::vector<int64_t> kValues = {-1234567, -1, 0, 999, 1000, 2147483647};

std::u16string ReferenceText(int64_t value) {
  return GroupedReference(value, u',');
}

// Loses the sign, as a formatter that converts to unsigned would.
std::u16string SignLost(int64_t value) {
  return ReferenceText(value < 0 ? -value : value);
}

// Loses the sign, and the separator of 1000.
std::u16string SignAndThousandLost(int64_t value) {
  return value == 1000 ? u"1000" : SignLost(value);
}

std::vector<int64_t> ValuesOf(const std::vector<WrongText>& texts) {
  std::vector<int64_t> values(texts.size());
  std::transform(texts.begin(), texts.end(), values.begin(),
                 [](const WrongText& text) { return text.value; });
  return values;
}

// known_fault is null where the conversion has none; its wrong texts then all belong in wrong.
struct Case {
  const char* what;
  std::u16string (*convert)(int64_t);
  const KnownFault* known_fault;
  std::vector<int64_t> wrong;
  std::vector<int64_t> as_known;
};

TEST(OutputCheckTest, SetsWrongTextsApartAsKnownOnlyWhereTheKnownFaultCoversThem) {
  const std::vector<Case> cases = {
      {"right, with a known fault", ReferenceText, &kWrongForNegatives, {}, {}},
      {"wrong where the known fault covers it", SignLost, &kWrongForNegatives, {}, {-1234567, -1}},
      {"wrong, no known fault", SignLost, nullptr, {-1234567, -1}, {}},
      {"wrong beyond the known fault",
       SignAndThousandLost,
       &kWrongForNegatives,
       {1000},
       {-1234567, -1}},
  };
  for (const Case& c : cases) {
    const OutputCheck check = CheckOutputs(c.convert, ReferenceText, c.known_fault, kValues);
    EXPECT_EQ(ValuesOf(check.wrong), c.wrong) << c.what;
    EXPECT_EQ(ValuesOf(check.as_known), c.as_known) << c.what;
  }
}

TEST(OutputCheckTest, CatchesAConversionThatGoesWrongOnlyWhenReused) {
  // Each text is right on a fresh output; this one appends to the previous text.
  std::u16string output;
  // Returns a copy of the whole text so far, so the first value is right and the five after it are
  // wrong.
  const auto appending = [&output](int64_t value) { return output += ReferenceText(value); };
  const OutputCheck check = CheckOutputs(appending, ReferenceText, nullptr, kValues);
  ASSERT_EQ(check.wrong.size(), kValues.size() - 1);
  EXPECT_EQ(check.wrong.front().value, -1);
  EXPECT_EQ(check.wrong.front().text, u"-1,234,567-1");
}

}  // namespace
