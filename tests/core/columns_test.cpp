// The column calls against a loop of the single-value calls: the same bytes
// for every layout, type, separator and grouping, in both encodings; into a
// buffer, as far as whole values fit at every room size, and nothing outside it.
#include "grouped_int/columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "support/boundary_values.h"
#include "support/grouped_reference.h"
#include "tests/core/separators.h"

namespace {

using namespace grouped_int;

// A column as a loop of the single-value calls writes it, each text quoted,
// padded and delimited by hand, and where each value ends in it.
template <typename Char>
struct ExpectedColumn {
  // The whole column as one string, delimiters included, with one after the last value too.
  std::basic_string<Char> text;
  // For each value, the offset just past its delimiter. The offsets only grow, which the binary
  // searches below rely on.
  std::vector<size_t> ends;
};

// Settles the cell width over the whole column first, since padding depends on it, then takes each
// value through quoting, padding and delimiting in that order. Only the single-value calls and the
// layout's getters come from the library, so an error in the column code cannot cancel itself out
// here.
template <typename Char, typename Int, typename Separator>
ExpectedColumn<Char> Expected(std::span<const Int> values, const Separator& separator,
                              const Grouping& grouping, const ColumnLayout& layout) {
  using Text = std::basic_string<Char>;
  const auto encode = [](std::string_view utf8) {
    if constexpr (sizeof(Char) == 1) {
      return Text(utf8);
    } else {
      return Utf16FromUtf8(utf8);
    }
  };
  const Text delimiter = encode(layout.delimiter()), fill = encode(layout.fill());
  const Text specials = encode("\",\r\n");
  size_t width = layout.width();
  // A width of 0 asks for cells as wide as the widest value. With no values it stays 0 and nothing
  // is padded.
  if (layout.cells() && width == 0) {
    for (const Int value : values)
      width = std::max(width, GroupedColumns(value, separator, grouping));
  }
  ExpectedColumn<Char> column;
  Text text;
  for (const Int value : values) {
    // This call replaces what text holds, unlike the column calls, which append, so one string
    // serves for the whole loop.
    IntToGrouped(value, text, separator, grouping);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with a
    // result cannot do.
    EXPECT_EQ(text.size(), GroupedLength(value, separator, grouping));
    // CSV's specials, or a delimiter that starts in the text.
    if (layout.quotes() &&
        (text.find_first_of(specials) != Text::npos ||
         (!delimiter.empty() && (text + delimiter).find(delimiter) < text.size()))) {
      // Inner quotes are doubled before the outer ones go on: 1"234 becomes "1""234". In the other
      // order the outer pair would be doubled too.
      Text quoted(1, Char('"'));
      for (const Char unit : text) quoted.append(unit == Char('"') ? 2 : 1, unit);
      text = quoted + Char('"');
    }
    Text padding;
    // Counts columns, not units: one fill is added per missing column, however many units it
    // takes. A value wider than the cell is neither padded nor cut, so -128 in cells of 3 keeps
    // its four columns.
    for (size_t columns = GroupedColumns(value, separator, grouping);
         layout.cells() && columns < width; ++columns) {
      padding += fill;
    }
    column.text += layout.align() == CellAlign::kLeft ? text + padding : padding + text;
    column.text += delimiter;
    // Taken after the delimiter, so a value counts as fitting only together with its delimiter.
    column.ends.push_back(column.text.size());
  }
  return column;
}

// Into a buffer of every size from none to the whole column and more: each
// time the whole values that fit, their number, and nothing written outside.
template <typename Char, typename Int, typename Separator>
void CheckEveryRoomSize(std::span<const Int> values, const Separator& separator,
                        const Grouping& grouping, const ColumnLayout& layout,
                        const ExpectedColumn<Char>& column) {
  const std::basic_string<Char>& expected = column.text;
  const std::vector<size_t>& ends = column.ends;
  constexpr Char kCanary = Char(0x7E);
  // Room 0 passes an empty range. The sizes past the end give the library space to spare, where
  // the result must still be the exact column.
  for (size_t room = 0; room <= expected.size() + 70; ++room) {
    // One canary on either side of the room: the range handed over starts at the second unit and
    // ends before the last.
    std::vector<Char> buffer(room + 2, kCanary);
    Char* const first = buffer.data() + 1;
    const ColumnResult<Char> result =
        IntsToGrouped(values, first, first + room, separator, grouping, layout);
    // The number of ends not beyond the room. With ends 2, 6 and 9, a room of 6 gives 2 values and
    // a room of 5 gives 1.
    const size_t fits =
        static_cast<size_t>(std::upper_bound(ends.begin(), ends.end(), room) - ends.begin());
    ASSERT_EQ(result.count, fits) << "room " << room;
    ASSERT_EQ(result.ec, fits == values.size() ? std::errc{} : std::errc::value_too_large);
    // With nothing fitting there is no previous end, and fits - 1 would wrap around.
    const size_t written = fits == 0 ? 0 : ends[fits - 1];
    ASSERT_EQ(result.ptr, first + written);
    ASSERT_EQ(std::basic_string<Char>(first, written), expected.substr(0, written))
        << "room " << room;
    // Only the units outside the range are checked here. Those between ptr and the end of the room
    // are not compared.
    ASSERT_EQ(buffer.front(), kCanary);
    ASSERT_EQ(buffer.back(), kCanary) << "room " << room;
  }
}

// Delimiters that are empty, of several characters or not ASCII, with and without quoting; then
// cells sized by the widest value, cells too narrow for many values, and fills of several bytes on
// either side. Built once, as the tests loop over them for each integer type.
const std::vector<ColumnLayout>& Layouts() {
  static const std::vector<ColumnLayout> layouts = {
      ColumnLayout::Delimited(),
      ColumnLayout::Delimited(""),
      ColumnLayout::Delimited(", "),
      ColumnLayout::Delimited(",", true),
      ColumnLayout::Delimited("\t", true),
      ColumnLayout::Delimited("\u00A0", true),
      ColumnLayout::Cells(),
      ColumnLayout::Cells(3),
      ColumnLayout::Cells(30, " | ", CellAlign::kLeft, "\u2007"),
      ColumnLayout::Cells(12, ",", CellAlign::kLeft, "\u2007"),
      ColumnLayout::Cells(8, "", CellAlign::kLeft, "*"),
      ColumnLayout::Cells(0, "", CellAlign::kRight, "\U0001F600"),
  };
  return layouts;
}

// A short column of Int: its boundaries, a zero and random values.
template <typename Int>
std::vector<Int> ShortColumn(std::mt19937_64& random) {
  // For an unsigned type the minimum is 0 as well, so zero comes twice.
  std::vector<Int> values = {std::numeric_limits<Int>::min(), 0, std::numeric_limits<Int>::max()};
  for (int i = 0; i < 5; ++i) {
    // Unshifted, nearly all draws would have 19 or 20 digits; a shift of 0 to 63 spreads the
    // lengths. The left operand of a shift is evaluated first since C++17, so a fixed seed gives
    // the same values everywhere.
    const uint64_t bits = random() >> (random() % 64);
    // Keeps the low bits, so narrow signed types get negative values too: 200 becomes -56 as an
    // int8_t.
    values.push_back(static_cast<Int>(bits));
  }
  return values;
}

// Writes the column into a string and, if every_room is set, into buffers of every size. The
// separator's type picks the encoding: a char16_t gives UTF-16, anything else UTF-8. The work with
// every_room grows with the square of the column's length, so it is meant for short columns.
template <typename Int, typename Separator>
void CheckColumn(std::span<const Int> values, const Separator& separator, const Grouping& grouping,
                 const ColumnLayout& layout, bool every_room) {
  using Char = std::conditional_t<std::is_same_v<Separator, char16_t>, char16_t, char>;
  const ExpectedColumn<Char> column = Expected<Char>(values, separator, grouping, layout);
  const std::basic_string<Char>& expected = column.text;
  // Appended, after what the string holds.
  std::basic_string<Char> text(3, Char('x'));
  IntsToGrouped(values, text, separator, grouping, layout);
  ASSERT_EQ(text, std::basic_string<Char>(3, Char('x')) + expected);
  // The overload without a grouping stands for the default one, so it can be compared only where
  // the two are equal.
  if (grouping == Grouping()) {
    text.clear();
    IntsToGrouped(values, text, separator, layout);
    ASSERT_EQ(text, expected);
  }
  if (every_room) CheckEveryRoomSize<Char>(values, separator, grouping, layout, column);
}

// The default, sizes that differ, a separator between all digits, a minimum of two leading digits,
// which leaves 12345 whole, and no grouping.
const std::vector<Grouping>& Groupings() {
  static const std::vector<Grouping> groupings = {Grouping(), Grouping("\3\2"), Grouping("\1"),
                                                  Grouping("\4", 2), Grouping("")};
  return groupings;
}

TEST(ColumnsTest, EveryLayoutTypeSeparatorAndGroupingWritesWhatTheSingleCallsWrite) {
  std::mt19937_64 random(5);
  ForEachIntegerType([&](auto zero) {
    using Int = decltype(zero);
    const std::vector<Int> values = ShortColumn<Int>(random);
    for (const ColumnLayout& layout : Layouts()) {
      for (const Grouping& grouping : Groupings()) {
        for (const std::string_view bytes : kSeparators) {
          SCOPED_TRACE(testing::Message() << sizeof(Int) << "-byte, separator \"" << bytes
                                          << "\", grouping \"" << grouping.sizes().size()
                                          << "\", delimiter \"" << layout.delimiter() << "\"");
          // Int is spelled out because a vector converts to a span only where the parameter's type
          // is not left to deduction.
          CheckColumn<Int>(values, Utf8Separator(bytes), grouping, layout, true);
        }
        // The comma and the quote bring on CSV quoting, and U+3000 is two columns wide, so columns
        // and units differ.
        for (const char16_t separator : {u',', u'\u202F', u'"', u'\u3000'}) {
          CheckColumn<Int>(values, separator, grouping, layout, true);
        }
      }
    }
  });
}

// Long columns, which the quick loop takes up to the last values: every
// boundary of each type, then random magnitudes of every length.
TEST(ColumnsTest, LongColumnsOfEveryTypeAsTheSingleCalls) {
  std::mt19937_64 random(11);
  ForEachIntegerType([&](auto zero) {
    using Int = decltype(zero);
    std::vector<Int> values = BoundaryValues<Int>(2);
    for (int i = 0; i < 3000; ++i) values.push_back(static_cast<Int>(random() >> (random() % 64)));
    for (const ColumnLayout& layout : Layouts()) {
      // The four calls vary the separator's length, the encoding and the grouping. Every room size
      // is left out, as the buffers would be refilled for thousands of values at each size.
      CheckColumn<Int>(values, Utf8Separator(","), Grouping(), layout, false);
      CheckColumn<Int>(values, Utf8Separator("\u202F"), Grouping("\3\2"), layout, false);
      CheckColumn<Int>(values, u'.', Grouping(), layout, false);
      CheckColumn<Int>(values, Utf8Separator("."), Grouping("\4", 2), layout, false);
    }
  });
}

TEST(ColumnsTest, NoValuesWriteNothingAndAReversedRangeTakesNone) {
  const std::vector<int64_t> none, some = {1, 2};
  const Utf8Separator comma(",");
  std::string text = "kept";
  IntsToGrouped(none, text, comma, ColumnLayout::Cells());
  EXPECT_EQ(text, "kept");
  char buffer[8] = "ABCDEFG";
  EXPECT_EQ(IntsToGrouped(none, buffer, buffer + 8, comma, ColumnLayout::Delimited()),
            (ColumnResult<char>{buffer, std::errc{}, 0}));
  // The end lies before the start. The difference taken as an unsigned room would be huge, so the
  // call must report no room and return the start.
  EXPECT_EQ(IntsToGrouped(some, buffer + 4, buffer + 2, comma, ColumnLayout::Delimited()),
            (ColumnResult<char>{buffer + 4, std::errc::value_too_large, 0}));
  char16_t units[4] = u"ABC";
  EXPECT_EQ(IntsToGrouped(some, units + 3, units + 1, u',', ColumnLayout::Delimited()),
            (ColumnResult<char16_t>{units + 3, std::errc::value_too_large, 0}));
  EXPECT_EQ(std::string_view(buffer), "ABCDEFG");
  EXPECT_EQ(std::u16string_view(units), u"ABC");
  EXPECT_EQ(ColumnWidth(none, comma), 0u);
}

TEST(ColumnsTest, WidthsCountColumnsAndUnits) {
  constexpr Utf8Separator kThin("\u202F"), kIdeographic("\u3000");
  // Sign, 7 digits and 2 separators of 3 bytes: 1 + 7 + 6 = 14 units. In columns U+202F counts 1
  // and U+3000 counts 2, hence 10 and 12 below.
  static_assert(GroupedLength(int64_t{-1234567}, kThin) == 14);
  static_assert(GroupedColumns(int64_t{-1234567}, kThin) == 10);
  static_assert(GroupedColumns(int64_t{-1234567}, kIdeographic) == 12);
  static_assert(GroupedColumns(int64_t{-1234567}, u'\u3000') == 12);
  static_assert(GroupedLength(uint32_t{1234567}, u',', Grouping("\3\2")) == 9);
  static_assert(GroupedColumns(0, Utf8Separator("")) == 1);
  const LocaleGrouping indian{Utf8Separator(","), Grouping("\3\2")};
  EXPECT_EQ(GroupedLength(-1234567, indian), 10u);
  EXPECT_EQ(GroupedColumns(-1234567, indian), 10u);
  const std::vector<int8_t> bytes = {5, -128, 99};
  EXPECT_EQ(ColumnWidth(bytes, Utf8Separator(",")), 4u);
  const std::array<uint64_t, 3> wide = {1, UINT64_MAX, 1000};
  // UINT64_MAX has 20 digits, and groups of one put 19 separators of two columns between them.
  EXPECT_EQ(ColumnWidth(wide, u'\u3000', Grouping("\1")), 20u + 19 * 2);
  EXPECT_EQ(ColumnWidth(std::span(wide).first(1), indian), 1u);
}

TEST(ColumnsTest, TheLocaleFormsTakeItsSeparatorAndGrouping) {
  const LocaleGrouping french{Utf8Separator("\u202F"), Grouping()};
  const std::vector<int32_t> sizes = {1234567, -5, 42};
  std::string text;
  IntsToGrouped(sizes, text, french, ColumnLayout::Cells());
  // The widest text has 9 columns, though 13 bytes, so -5 and 42 get 7 spaces each.
  EXPECT_EQ(text, "1\u202F234\u202F567\n       -5\n       42\n");
  std::u16string units;
  IntsToGrouped(sizes, units, french, ColumnLayout::Delimited(";"));
  EXPECT_EQ(units, u"1\u202F234\u202F567;-5;42;");
  char buffer[64];
  const auto [end, error, count] =
      IntsToGrouped(sizes, buffer, std::end(buffer), french, ColumnLayout::Delimited(","));
  EXPECT_EQ(std::string_view(buffer, end), "1\u202F234\u202F567,-5,42,");
  EXPECT_EQ(count, 3u);
}

// Widths counted by hand, not by the library's own GroupedColumns.
TEST(ColumnsTest, CellsOfTheWidestValueAsCountedByHand) {
  std::u16string units;
  IntsToGrouped(std::vector<int64_t>{-1234567, 5}, units, u'\u3000', ColumnLayout::Cells());
  // 1 + 7 + 2 * 2 = 12 columns for the first value, so 11 spaces stand before the 5.
  EXPECT_EQ(units, u"-1\u3000234\u3000567\n" + std::u16string(11, u' ') + u"5\n");
  std::string text;
  IntsToGrouped(std::vector<int8_t>{-128, 7}, text, Utf8Separator(","),
                ColumnLayout::Cells(0, "\n", CellAlign::kLeft, "*"));
  EXPECT_EQ(text, "-128\n7***\n");
  units.clear();
  IntsToGrouped(std::vector<int>{1, 2}, units, u',',
                ColumnLayout::Cells(3, "", CellAlign::kRight, "\U0001F600"));
  // Each fill is a surrogate pair but pads one column, so two of them complete a cell of 3.
  EXPECT_EQ(units, u"\U0001F600\U0001F6001\U0001F600\U0001F6002");
  text.clear();
  IntsToGrouped(std::vector<uint16_t>{1, 65535}, text, Utf8Separator("\u202F"),
                ColumnLayout::Cells());
  EXPECT_EQ(text, "     1\n65\u202F535\n");
}

// A long column into buffers that end inside its last values: the quick
// values, then the exact ones, up to the last that fits.
TEST(ColumnsTest, ALongColumnIntoABufferThatEndsNearItsEnd) {
  std::mt19937_64 random(3);
  std::vector<int64_t> values(2000);
  std::generate(values.begin(), values.end(),
                [&random] { return static_cast<int64_t>(random() >> (random() % 64)); });
  for (const ColumnLayout& layout : {ColumnLayout::Delimited(), ColumnLayout::Cells(),
                                     ColumnLayout::Cells(40, ", ", CellAlign::kLeft, "\u2007")}) {
    const ExpectedColumn<char> column =
        Expected<char>(std::span<const int64_t>(values), Utf8Separator(","), Grouping(), layout);
    // Each value takes at least 2 bytes with its delimiter, so 2000 values outlast the 300 bytes
    // taken away: room stays positive, and fits is never 0 where ends[fits - 1] is read.
    for (size_t short_by = 0; short_by <= 300; ++short_by) {
      const size_t room = column.text.size() - short_by;
      std::vector<char> buffer(room + 1, '~');
      const ColumnResult<char> result =
          IntsToGrouped(values, buffer.data(), buffer.data() + room, Utf8Separator(","), layout);
      const size_t fits = static_cast<size_t>(
          std::upper_bound(column.ends.begin(), column.ends.end(), room) - column.ends.begin());
      ASSERT_EQ(result.count, fits) << short_by;
      ASSERT_EQ(std::string_view(buffer.data(), static_cast<size_t>(result.ptr - buffer.data())),
                std::string_view(column.text).substr(0, column.ends[fits - 1]));
      ASSERT_EQ(buffer.back(), '~');
    }
  }
}

TEST(ColumnsTest, CsvQuotesATextThatHoldsTheDelimiterOrAQuote) {
  const std::vector<int> values = {1234, 5, -1000000};
  std::string text;
  IntsToGrouped(values, text, Utf8Separator(","), ColumnLayout::Delimited(",", true));
  EXPECT_EQ(text, "\"1,234\",5,\"-1,000,000\",");
  text.clear();
  IntsToGrouped(values, text, Utf8Separator("\""), ColumnLayout::Delimited("\t", true));
  EXPECT_EQ(text, "\"1\"\"234\"\t5\t\"-1\"\"000\"\"000\"\t");
  // A comma or a line break is quoted whatever the delimiter, as is a
  // delimiter that starts in the text and runs on into the next.
  text.clear();
  IntsToGrouped(values, text, Utf8Separator(","), ColumnLayout::Delimited("\r\n", true));
  EXPECT_EQ(text, "\"1,234\"\r\n5\r\n\"-1,000,000\"\r\n");
  text.clear();
  // With the delimiter added, 10 reads 1000, where 00 is found at offset 1, inside the text, so it
  // is quoted. 5 reads 500, where 00 starts only at the text's end, so it stays bare.
  IntsToGrouped(std::vector<int>{10, 5, 100}, text, Utf8Separator(""),
                ColumnLayout::Delimited("00", true));
  EXPECT_EQ(text, "\"10\"00500\"100\"00");
}

TEST(ColumnsTest, ALayoutThatCannotBeUsedIsRefused) {
  // Five bytes are refused here, while the last line of this test accepts a delimiter of four.
  EXPECT_THROW(ColumnLayout::Delimited("12345"), std::invalid_argument);
  // The first byte of a two-byte UTF-8 sequence without its second.
  EXPECT_THROW(ColumnLayout::Delimited("\xC3"), std::invalid_argument);
  EXPECT_THROW(ColumnLayout::Cells(8, "\n", CellAlign::kRight, ""), std::invalid_argument);
  // A fill is exactly one character: neither none, as above, nor two.
  EXPECT_THROW(ColumnLayout::Cells(8, "\n", CellAlign::kRight, "ab"), std::invalid_argument);
  EXPECT_THROW(ColumnLayout::Cells(65536), std::invalid_argument);
  // The largest values that pass: the width one below the refused 65536, and the highest code
  // point as fill.
  EXPECT_NO_THROW(ColumnLayout::Cells(65535, "\r\n\r\n", CellAlign::kLeft, "\U0010FFFF"));
}

}  // namespace
