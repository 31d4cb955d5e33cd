// A project that uses grouped_int as a library, as its README shows: converts a
// few values and checks each text, one of them with a separator of its own into
// UTF-8 (a 64-bit conversion, which lives in the library). Exits 0 when all are right.
#include <grouped_int/grouped_int.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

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
  std::printf("%zu conversions, %d wrong\n", std::size(cases) + 1, wrong);
  return wrong == 0 ? 0 : 1;
}
