// The installed headers as a consumer's own code sees them (plain -I, no
// -isystem), compiled with the strictest warnings as errors (see
// tests/CMakeLists.txt): every call of every header, for every integer type.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <tuple>

#include "grouped_int/cislice_table.h"
#include "grouped_int/config.h"
#include "grouped_int/format_settings.h"
#include "grouped_int/grouped_int.h"
#include "grouped_int/grouped_text.h"
#include "grouped_int/grouping.h"
#include "grouped_int/locale_grouping.h"

namespace {

using namespace grouped_int;

// Instantiated once for each integer type, so a warning in any overload's template code breaks the
// build for that type. At run time it checks only that the buffer calls succeed and that Grouped
// keeps its value; the texts themselves are not compared.
template <typename Int>
void ConvertEveryWay(Int value) {
  // One byte and three bytes, which take different code. The u8 literal is made of char8_t in
  // C++20, so it also compiles that way of constructing a separator.
  const Utf8Separator comma(","), narrow_space(u8"\u202F");
  std::string text;
  std::u16string text16;
  IntToGrouped(value, text, comma);
  IntToGrouped(value, text, narrow_space);
  IntToGrouped(value, text16, u',');
  // cppcheck-suppress compareBoolExpressionWithInt ; a variable template, not a comparison
  char buffer[kMaxGroupedLength<Int, 3>];
  char16_t buffer16[kMaxGroupedLength<Int>];
  EXPECT_EQ(IntToGrouped(value, std::begin(buffer), std::end(buffer), comma).ec, std::errc{});
  EXPECT_EQ(IntToGrouped(value, std::begin(buffer), std::end(buffer), narrow_space).ec,
            std::errc{});
  EXPECT_EQ(IntToGrouped(value, std::begin(buffer16), std::end(buffer16), u',').ec, std::errc{});
  // Every kind of grouping, each with its own code.
  for (const Grouping& grouping :
       {Grouping(), Grouping("\3\2"), Grouping("\4"), Grouping(""), Grouping("\2\3", 2)}) {
    IntToGrouped(value, text, comma, grouping);
    IntToGrouped(value, text, narrow_space, grouping);
    IntToGrouped(value, text16, u',', grouping);
    // Groups of one digit need the most separators, so this room suffices for every grouping in
    // the loop. With 3-byte separators an int32_t takes up to 10 digits + 9 * 3 + a sign = 38
    // bytes.
    char grouped[MaxGroupedLength<Int>(Grouping("\1"), 3)];
    char16_t grouped16[MaxGroupedLength<Int>(Grouping("\1"))];
    EXPECT_EQ(IntToGrouped(value, std::begin(grouped), std::end(grouped), comma, grouping).ec,
              std::errc{});
    EXPECT_EQ(
        IntToGrouped(value, std::begin(grouped), std::end(grouped), narrow_space, grouping).ec,
        std::errc{});
    EXPECT_EQ(IntToGrouped(value, std::begin(grouped16), std::end(grouped16), u',', grouping).ec,
              std::errc{});
    // And as a locale's.
    const LocaleGrouping locale{narrow_space, grouping};
    IntToGrouped(value, text, locale);
    IntToGrouped(value, text16, locale);
    // Sized by the type alone, so it must hold the text whatever separator and grouping the locale
    // has.
    char in_locale[kMaxLocaleGroupedLength<Int>];
    EXPECT_EQ(IntToGrouped(value, std::begin(in_locale), std::end(in_locale), locale).ec,
              std::errc{});
    // U+202F is three bytes in UTF-8 but a single UTF-16 unit, so grouped16 has room here too.
    EXPECT_EQ(IntToGrouped(value, std::begin(grouped16), std::end(grouped16), locale).ec,
              std::errc{});
    EXPECT_EQ(Grouped(value, locale).value, value);
  }
}

TEST(StrictHeadersTest, EveryCallCompilesWithoutAWarning) {
  // long and long long are distinct types even where their widths match, so each needs its own
  // instantiation. Signed types get negative values.
  std::apply([](auto... value) { (ConvertEveryWay(value), ...); },
             std::tuple<signed char, unsigned char, short, unsigned short, int, unsigned, long,
                        unsigned long, long long, unsigned long long>{-1, 2, -3, 4, -5, 6u, -7, 8u,
                                                                      -9, 10u});
  // The call without a separator reads this table, so it must be filled first and released only
  // afterwards.
  FillCisliceTable();
  std::u16string text;
  IntToGrouped(int32_t{-1234567}, text);
  // Seven digits, two separators and the sign. Only the size is checked, since the separator comes
  // from the user's locale.
  EXPECT_EQ(text.size(), 10u);
  ReleaseCisliceTable();
}

}  // namespace
