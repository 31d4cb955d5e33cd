#include "compare/parse_conversions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::vector<int64_t> kValues = {-1234567, -999, 0, 999, 1000};

// A reader handed texts it does not read: std::from_chars on grouped text
// stops at the first separator.
struct FromCharsOnGroupedText : FromCharsReader<int64_t> {
  static void Add(Column& column, int64_t value) { AddGroupedUtf8(column, value); }
};

// ParseGrouped, adding up what it reads: what a timed loop read.
struct SummingReader : ParseGroupedUtf8Reader<int64_t> {
  int64_t sum = 0;
  bool Read(std::string_view text, int64_t& value) {
    const bool read = ParseGroupedUtf8Reader::Read(text, value);
    sum += value;
    return read;
  }
};

std::vector<int64_t> ValuesOf(const std::vector<WrongText>& texts) {
  std::vector<int64_t> values(texts.size());
  std::transform(texts.begin(), texts.end(), values.begin(),
                 [](const WrongText& text) { return text.value; });
  return values;
}

// A row fails when a text does not read back as its value, and only where.
TEST(ParseConversionTest, GivesTheValuesReadBackWrongAndTheOutputCheckTheirText) {
  ParseConversion<FromCharsOnGroupedText> wrong;
  const std::vector<WrongText> read_wrong = wrong.Prepare(kValues);
  EXPECT_EQ(ValuesOf(read_wrong), (std::vector<int64_t>{-1234567, 1000}));
  EXPECT_EQ(read_wrong.front().text, u"not read");
  wrong.Convert(1000);
  EXPECT_EQ(wrong.Text(), u"not read");

  ParseConversion<SummingReader> right;
  EXPECT_TRUE(right.Prepare(kValues).empty());
  right.Convert(-1234567);
  EXPECT_EQ(right.Text(), u"-1234567");
}

// Both orders of a set share the row's object: each timed loop must read the
// texts made from its own values.
TEST(ParseConversionTest, ReadsTheTextsMadeFromTheValuesItIsGiven) {
  const std::vector<int64_t> other = {5, 1000000, -70};
  ParseConversion<SummingReader> conversion;
  conversion.Prepare(kValues);
  conversion.Prepare(other);
  for (const std::vector<int64_t>* values : {&other, &kValues}) {
    conversion.reader.sum = 0;
    conversion.ConvertColumn(*values);
    EXPECT_EQ(conversion.reader.sum, std::accumulate(values->begin(), values->end(), int64_t{0}));
  }
}

}  // namespace
