// A project that uses grouped_int as a library, as its README shows: converts a
// few values and checks each text, one of them with a separator of its own into
// UTF-8 (a 64-bit conversion, which lives in the library), one into a buffer, one
// through a stream and, where the consumer has fmt, one through fmt. Exits 0 when
// all are right.
#include <grouped_int/cislice_table.h>
#include <grouped_int/grouped_int.h>
#include <grouped_int/ostream.h>
#ifdef CONSUMER_HAS_FMT
#include <grouped_int/fmt.h>
#endif

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

int main() {
  grouped_int::FillCisliceTable();
  const struct {
    int32_t value;
    char16_t separator;
    std::u16string text;
  } cases[] = {
      {1234567, u',', u"1,234,567"},
      {INT32_MIN, u',', u"-2,147,483,648"},
      {-1234567, u'\u00A0', u"-1\u00A0234\u00A0567"},
      {999, u'\u00A0', u"999"},
      {0, u',', u"0"},
  };
  int wrong = 0;
  std::u16string text;
  for (const auto& c : cases) {
    grouped_int::FormatSettings.ThousandSeparator = c.separator;
    grouped_int::IntToGrouped(c.value, text);
    if (text != c.text) {
      std::printf("wrong text for %ld\n", static_cast<long>(c.value));
      ++wrong;
    }
  }
  grouped_int::ReleaseCisliceTable();

  const grouped_int::Utf8Separator narrow_space(u8"\u202F");
  std::string utf8;
  grouped_int::IntToGrouped(INT64_MIN, utf8, narrow_space);
  if (utf8 != "-9\u202F223\u202F372\u202F036\u202F854\u202F775\u202F808") {
    std::printf("wrong UTF-8 text for %lld\n", static_cast<long long>(INT64_MIN));
    ++wrong;
  }
  char buffer[grouped_int::kMaxGroupedLength<int64_t>];
  const auto [end, error] = grouped_int::IntToGrouped(
      int64_t{-1234567}, std::begin(buffer), std::end(buffer), grouped_int::Utf8Separator(","));
  if (error != std::errc{} || std::string_view(buffer, end) != "-1,234,567") {
    std::printf("wrong text in a buffer\n");
    ++wrong;
  }
  std::ostringstream stream;
  stream << grouped_int::Grouped(uint64_t{18446744073709551615U}, grouped_int::Utf8Separator("'"));
  if (stream.str() != "18'446'744'073'709'551'615") {
    std::printf("wrong text through a stream\n");
    ++wrong;
  }
  int conversions = static_cast<int>(std::size(cases)) + 3;
#ifdef CONSUMER_HAS_FMT
  if (fmt::format("{:>8}", grouped_int::Grouped(12345, grouped_int::Utf8Separator(","))) !=
      "  12,345") {
    std::printf("wrong text through fmt\n");
    ++wrong;
  }
  ++conversions;
#endif
  std::printf("%d conversions, %d wrong\n", conversions, wrong);
  return wrong == 0 ? 0 : 1;
}
