// std_format.h is an error where the standard library has no std::format.
#include <version>
#ifdef __cpp_lib_format
#include "grouped_int/std_format.h"
#endif

#include <gtest/gtest.h>

#include <cstdint>
#include <locale>
#include <string>
#include <string_view>
#include <type_traits>

#include "support/boundary_values.h"

namespace {

#ifndef __cpp_lib_format

TEST(StdFormatTest, NeedsStdFormat) {
  GTEST_SKIP() << "this standard library has no std::format";
}

#else

using grouped_int::Grouped;
using grouped_int::GroupedValue;
using grouped_int::Utf8Separator;

// What std::format makes of `format` (under `locale` when given), or "refused".
template <typename... Args>
std::string FormatOrRefused(const std::locale* locale, std::string_view format,
                            const Args&... args) {
  try {
    return locale ? std::vformat(*locale, format, std::make_format_args(args...))
                  : std::vformat(format, std::make_format_args(args...));
  } catch (const std::format_error&) {
    return "refused";
  }
}

struct CommaEveryThreeDigits : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\3"; }
};

// An integer's options, with a width of 14 as the second argument where one
// takes it, and the same with "L". std::format takes a sign option for an
// unsigned integer too.
const struct {
  std::string_view format, localized;
} kIntegerFormats[] = {
    {"{}", "{:L}"},          {"{:d}", "{:Ld}"},
    {"{:14}", "{:14L}"},     {"{:<14}", "{:<14L}"},
    {"{:*^15}", "{:*^15L}"}, {"{:_>14}", "{:_>14L}"},
    {"{:+}", "{:+L}"},       {"{: ^15d}", "{: ^15Ld}"},
    {"{:{}}", "{:{}L}"},     {"{0:<{1}}", "{0:<{1}L}"},
    {"{:014}", "{:014L}"},   {"{:+014d}", "{:+014Ld}"},
};

// The same options give the same text as for the plain integer; with a ","
// separator, as for the integer with "L" under a "," grouping.
template <typename Int>
void CheckIntegerOptions() {
  const Utf8Separator none(""), comma(",");
  const std::locale commas(std::locale::classic(), new CommaEveryThreeDigits);
  for (const auto& [format, localized] : kIntegerFormats) {
    for (const Int value : BoundaryValues<Int>()) {
      ASSERT_EQ(FormatOrRefused(nullptr, format, Grouped(value, none), 14),
                FormatOrRefused(nullptr, format, value, 14))
          << format << ' ' << +value;
      ASSERT_EQ(FormatOrRefused(nullptr, format, Grouped(value, comma), 14),
                FormatOrRefused(&commas, localized, value, 14))
          << format << ' ' << +value;
    }
  }
}

TEST(StdFormatTest, TakesAnIntegersOptions) {
  ForEachIntegerType([](auto zero) { CheckIntegerOptions<decltype(zero)>(); });
}

// The width counts columns, one for each code point, two for a wide one; the
// fill is one code point, of one byte or more.
TEST(StdFormatTest, PadsByColumns) {
  const Utf8Separator comma(","), narrow_space(u8"\u202F"), fullwidth_comma("\uFF0C");
  EXPECT_EQ(std::format("{:>15}|{:<15}|{:012}", Grouped(int64_t{-9876543210}, narrow_space),
                        Grouped(7u, narrow_space), Grouped(-1234567, narrow_space)),
            " -9\u202F876\u202F543\u202F210|7              |-001\u202F234\u202F567");
  EXPECT_EQ(std::format("{:12}|{:<012}", Grouped(1234567, fullwidth_comma), Grouped(-1234, comma)),
            " 1\uFF0C234\uFF0C567|-1,234      ");
  EXPECT_EQ(
      std::format("{:{}}|{:\u00B7^9}", Grouped(uint64_t{1} << 40, comma), 20, Grouped(1234, comma)),
      "   1,099,511,627,776|\u00B7\u00B71,234\u00B7\u00B7");
}

TEST(StdFormatTest, RefusesWhatAnIntegerOrGroupedTextCannotTake) {
  const auto value = Grouped(-1234567, Utf8Separator(","));
  for (const std::string_view format :
       {"{:.3}", "{:#}", "{:L}", "{:x}", "{:>12s}", "{:{<12}", "{:12?}", "{:{}}", "{0:{2}}"}) {
    EXPECT_EQ(FormatOrRefused(nullptr, format, value, "x"), "refused") << format;
  }
  EXPECT_EQ(FormatOrRefused(nullptr, "{:{}}", value, -1), "refused");
}

// Whether std::format takes `format` (a lambda's result) for arguments of
// types Args when it checks a literal format at compile time.
template <typename... Args, typename Format>
constexpr bool CompilesWith(Format) {
  return requires {
    typename std::integral_constant<bool, (std::format_string<Args...>(Format{}()), true)>;
  };
}

using Signed = GroupedValue<int>;
static_assert(CompilesWith<Signed>([] { return "{:*^+012d}"; }));
static_assert(CompilesWith<GroupedValue<unsigned> >([] { return "{:+}"; }));
static_assert(!CompilesWith<Signed>([] { return "{:.3}"; }));
static_assert(!CompilesWith<Signed>([] { return "{:#}"; }));
static_assert(!CompilesWith<Signed>([] { return "{:L}"; }));
static_assert(!CompilesWith<Signed>([] { return "{:x}"; }));

#endif

}  // namespace
