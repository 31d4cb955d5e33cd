// Differential fuzz target for libFuzzer: ParseGrouped against the plain reader
// of support/parse_reference.h, for every integer type up to 64 bits, in both
// modes, through each of its calls: UTF-8 and UTF-16, in threes, with a
// grouping, with a LocaleGrouping. Where and how it ends and the value it sets
// must be the reference's; on an error the value must stay as it was. A UTF-8
// separator that is too long or not UTF-8 must be rejected, and a LocaleGrouping
// whose separator is not one UTF-16 unit must throw std::range_error in UTF-16.
// What IntToGrouped writes with the same separator and grouping, of the value
// read (0 on an error) and of one made of the input's bits, must read back in
// strict mode to the same value, to the end of the text.
//
// The input, little-endian, bytes past its end read as 0:
//   byte  0      bit 0 the mode: strict, lenient; bits 1-4 the type, of WithType's
//                ten (modulo 10); bit 5 the encoding: UTF-8, UTF-16; bits 6-7 the
//                call: threes, a grouping, a LocaleGrouping, a grouping
//   byte  1      bits 0-2 the UTF-8 separator's length in bytes, 0 to 7; bits 3-5
//                the number of the grouping's sizes, 0 to 7; bit 6 a UTF-16 text of
//                one unit per byte, each widened, rather than two bytes a unit
//   byte  2      the grouping's minimum grouping digits: 1 + its low 5 bits
//   bytes 3-9    the UTF-8 separator: the first `length` bytes; the UTF-16
//                separator of the threes and grouping calls is bytes 3-4
//   bytes 10-16  the grouping's sizes, as std::numpunct::grouping() gives them
//   bytes 17-    the text: for UTF-8 the bytes as they are; for UTF-16 two bytes a
//                unit (an odd last byte unused) or one, as bit 6 of byte 1 says.
//                Its first 8 bytes are also the bits of the second round trip's
//                value, each type taking as many as it has.
// fuzz/parse_corpus/ holds the seeds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "fuzz/fuzz_input.h"
#include "grouped_int/grouped_int.h"
#include "grouped_int/locale_grouping.h"
#include "grouped_int/parse_grouped.h"
#include "support/grouped_reference.h"
#include "support/parse_reference.h"

namespace {

constexpr size_t kSeparatorOffset = 3;
constexpr size_t kSizesOffset = 10;
constexpr size_t kTextOffset = 17;

enum class Call { kThrees, kGrouping, kLocale };

// Calls check(name, Int{}) for the type of `index`.
template <typename Check>
void WithType(unsigned index, Check check) {
  switch (index % 10) {
    case 0:
      return check("signed char", static_cast<signed char>(0));
    case 1:
      return check("unsigned char", static_cast<unsigned char>(0));
    case 2:
      return check("short", short{});
    case 3:
      return check("unsigned short", static_cast<unsigned short>(0));
    case 4:
      return check("int", int{});
    case 5:
      return check("unsigned", unsigned{});
    case 6:
      return check("long", long{});
    case 7:
      return check("unsigned long", static_cast<unsigned long>(0));
    case 8:
      return check("long long", static_cast<long long>(0));
    default:
      return check("unsigned long long", static_cast<unsigned long long>(0));
  }
}

// What the fuzz input asks of one call, for the reports.
struct Case {
  const char* type;
  const char* call;
  bool strict;
  std::string_view sizes;
  int minimum;
};

template <typename Char>
void PrintUnits(const char* label, std::basic_string_view<Char> text) {
  std::fprintf(stderr, "  %s (%zu units):", label, text.size());
  for (const Char unit : text) {
    std::fprintf(stderr, " %02X",
                 static_cast<unsigned>(static_cast<std::make_unsigned_t<Char>>(unit)));
  }
  std::fprintf(stderr, "\n");
}

const char* ErrorName(std::errc ec) {
  if (ec == std::errc{}) return "none";
  if (ec == std::errc::invalid_argument) return "invalid_argument";
  if (ec == std::errc::result_out_of_range) return "result_out_of_range";
  return "another";
}

// What each value holds before a call: on an error, it must still.
template <typename Int>
constexpr auto kUntouched = static_cast<Int>(0x5A5A5A5A5A5A5A5Au);

template <typename Int>
void PrintResult(const char* label, size_t end, std::errc ec, Int value) {
  std::fprintf(stderr, "  %s ptr at %zu, error %s, value ", label, end, ErrorName(ec));
  if (ec != std::errc{} && value == kUntouched<Int>) {
    std::fprintf(stderr, "unchanged\n");
  } else if constexpr (std::is_signed_v<Int>) {
    std::fprintf(stderr, "%lld\n", static_cast<long long>(value));
  } else {
    std::fprintf(stderr, "%llu\n", static_cast<unsigned long long>(value));
  }
}

template <typename SeparatorChar, typename Char>
void ReportFailure(const char* what, const Case& c, std::basic_string_view<SeparatorChar> separator,
                   std::basic_string_view<Char> text) {
  std::fprintf(stderr, "grouped_int_parse_fuzz: %s, ParseGrouped<%s>(%s, %s)\n", what, c.type,
               c.call, c.strict ? "strict" : "lenient");
  PrintUnits("separator", separator);
  PrintUnits("sizes    ", c.sizes);
  std::fprintf(stderr, "  minimum grouping digits %d\n", c.minimum);
  PrintUnits("text     ", text);
}

// The call against the reference on the input's text, then the round trips.
// `parse(first, last, value, mode)` is the call; `write(value, text)` the
// IntToGrouped of its separator and grouping, whose texts are read back;
// `separator` the reference's.
template <typename Int, typename Char, typename Parse, typename Write>
void CheckCall(const Case& c, std::basic_string_view<Char> text,
               std::basic_string_view<Char> separator, uint64_t bits, Parse parse, Write write) {
  const auto mode = c.strict ? grouped_int::ParseMode::kStrict : grouped_int::ParseMode::kLenient;
  const ParseReferenceResult<Int> expected =
      ParseReference<Int>(text, separator, c.sizes, c.minimum, c.strict);
  Int value = kUntouched<Int>;
  const auto result = parse(text.data(), text.data() + text.size(), value, mode);
  const auto end = static_cast<size_t>(result.ptr - text.data());
  const Int expected_value = expected.ec == std::errc{} ? expected.value : kUntouched<Int>;
  if (end != expected.end || result.ec != expected.ec || value != expected_value) {
    ReportFailure("a result unlike the reference's", c, separator, text);
    PrintResult("expected", expected.end, expected.ec, expected_value);
    PrintResult("got     ", end, result.ec, value);
    std::abort();
  }

  // A separator that starts with a digit is written but never read.
  if (!separator.empty() && separator[0] >= Char('0') && separator[0] <= Char('9')) {
    return;
  }
  const Int written_values[] = {expected.ec == std::errc{} ? expected.value : Int{},
                                static_cast<Int>(bits)};
  for (const Int written : written_values) {
    std::basic_string<Char> grouped;
    write(written, grouped);
    const std::basic_string_view<Char> back(grouped);
    Int read = kUntouched<Int>;
    const auto again =
        parse(back.data(), back.data() + back.size(), read, grouped_int::ParseMode::kStrict);
    if (again.ptr != back.data() + back.size() || again.ec != std::errc{} || read != written) {
      ReportFailure("a written value that does not read back", c, separator, text);
      PrintUnits("written  ", back);
      PrintResult("expected", back.size(), std::errc{}, written);
      PrintResult("got     ", static_cast<size_t>(again.ptr - back.data()), again.ec, read);
      std::abort();
    }
  }
}

// The input's UTF-8 separator, or none where Utf8Separator rejects it, as it must
// exactly when it is longer than 4 bytes or not UTF-8.
template <typename Char>
std::optional<grouped_int::Utf8Separator> CheckedSeparator(const Case& c, std::string_view bytes,
                                                           std::basic_string_view<Char> text) {
  std::optional<grouped_int::Utf8Separator> separator;
  try {
    separator.emplace(bytes);
  } catch (const std::invalid_argument&) {
  }
  if (separator.has_value() != (bytes.size() <= 4 && IsWellFormedUtf8(bytes))) {
    ReportFailure(separator ? "a separator taken" : "a separator rejected", c, bytes, text);
    std::abort();
  }
  return separator;
}

template <typename Int>
void CheckUtf8(const Case& c, Call call, std::string_view text, std::string_view separator_bytes,
               const grouped_int::Grouping& grouping, uint64_t bits) {
  const std::optional<grouped_int::Utf8Separator> separator =
      CheckedSeparator(c, separator_bytes, text);
  if (!separator) return;
  switch (call) {
    case Call::kThrees:
      return CheckCall<Int>(
          c, text, separator->view(), bits,
          [&](const char* first, const char* last, Int& value, grouped_int::ParseMode mode) {
            return grouped_int::ParseGrouped(first, last, value, *separator, mode);
          },
          [&](Int value, std::string& out) { grouped_int::IntToGrouped(value, out, *separator); });
    case Call::kGrouping:
      return CheckCall<Int>(
          c, text, separator->view(), bits,
          [&](const char* first, const char* last, Int& value, grouped_int::ParseMode mode) {
            return grouped_int::ParseGrouped(first, last, value, *separator, grouping, mode);
          },
          [&](Int value, std::string& out) {
            grouped_int::IntToGrouped(value, out, *separator, grouping);
          });
    case Call::kLocale: {
      const grouped_int::LocaleGrouping locale{*separator, grouping};
      return CheckCall<Int>(
          c, text, separator->view(), bits,
          [&](const char* first, const char* last, Int& value, grouped_int::ParseMode mode) {
            return grouped_int::ParseGrouped(first, last, value, locale, mode);
          },
          [&](Int value, std::string& out) { grouped_int::IntToGrouped(value, out, locale); });
    }
  }
}

template <typename Int>
void CheckUtf16(const Case& c, Call call, std::u16string_view text, char16_t unit,
                std::string_view separator_bytes, const grouped_int::Grouping& grouping,
                uint64_t bits) {
  switch (call) {
    case Call::kThrees:
      return CheckCall<Int>(
          c, text, std::u16string_view(&unit, 1), bits,
          [&](const char16_t* first, const char16_t* last, Int& value,
              grouped_int::ParseMode mode) {
            return grouped_int::ParseGrouped(first, last, value, unit, mode);
          },
          [&](Int value, std::u16string& out) { grouped_int::IntToGrouped(value, out, unit); });
    case Call::kGrouping:
      return CheckCall<Int>(
          c, text, std::u16string_view(&unit, 1), bits,
          [&](const char16_t* first, const char16_t* last, Int& value,
              grouped_int::ParseMode mode) {
            return grouped_int::ParseGrouped(first, last, value, unit, grouping, mode);
          },
          [&](Int value, std::u16string& out) {
            grouped_int::IntToGrouped(value, out, unit, grouping);
          });
    case Call::kLocale: {
      const std::optional<grouped_int::Utf8Separator> separator =
          CheckedSeparator(c, separator_bytes, text);
      if (!separator) return;
      const grouped_int::LocaleGrouping locale{*separator, grouping};
      // The separator's code point as one unit, or none for an empty one; any
      // other must be refused.
      const std::u16string units = Utf16FromUtf8(separator->view());
      bool refused = false;
      try {
        static_cast<void>(locale.utf16_separator());
      } catch (const std::range_error&) {
        refused = true;
      }
      if (refused != (units.size() > 1)) {
        ReportFailure(refused ? "a UTF-16 separator refused" : "a UTF-16 separator taken", c,
                      std::u16string_view(units), text);
        std::abort();
      }
      if (refused) return;
      // An empty separator: digits only, as in UTF-8.
      return CheckCall<Int>(
          c, text, std::u16string_view(units), bits,
          [&](const char16_t* first, const char16_t* last, Int& value,
              grouped_int::ParseMode mode) {
            return grouped_int::ParseGrouped(first, last, value, locale, mode);
          },
          [&](Int value, std::u16string& out) { grouped_int::IntToGrouped(value, out, locale); });
    }
  }
}

const char* CallName(Call call, bool utf16) {
  switch (call) {
    case Call::kThrees:
      return utf16 ? "char16_t" : "Utf8Separator";
    case Call::kGrouping:
      return utf16 ? "char16_t, Grouping" : "Utf8Separator, Grouping";
    case Call::kLocale:
      return utf16 ? "UTF-16, LocaleGrouping" : "UTF-8, LocaleGrouping";
  }
  return "";
}

void CheckInput(const uint8_t* data, size_t size) {
  const auto control = static_cast<unsigned>(ReadLittleEndian(data, size, 0, 1));
  const auto shape = static_cast<unsigned>(ReadLittleEndian(data, size, 1, 1));
  const bool strict = (control & 1) == 0;
  const bool utf16 = (control >> 5 & 1) != 0;
  constexpr Call kCalls[] = {Call::kThrees, Call::kGrouping, Call::kLocale, Call::kGrouping};
  const Call call = kCalls[control >> 6];

  std::string separator_bytes;
  for (size_t k = 0; k < (shape & 7); ++k) {
    separator_bytes += static_cast<char>(ReadLittleEndian(data, size, kSeparatorOffset + k, 1));
  }
  const auto unit = static_cast<char16_t>(ReadLittleEndian(data, size, kSeparatorOffset, 2));
  std::string sizes;
  for (size_t k = 0; k < (shape >> 3 & 7); ++k) {
    sizes += static_cast<char>(ReadLittleEndian(data, size, kSizesOffset + k, 1));
  }
  const grouped_int::Grouping grouping(
      sizes, 1 + static_cast<int>(ReadLittleEndian(data, size, 2, 1) & 31));

  const std::string_view text8(reinterpret_cast<const char*>(data) + std::min(size, kTextOffset),
                               size - std::min(size, kTextOffset));
  std::u16string text16;
  const bool widened = (shape >> 6 & 1) != 0;
  for (size_t at = kTextOffset; widened ? at < size : at + 1 < size; at += widened ? 1 : 2) {
    text16 += static_cast<char16_t>(ReadLittleEndian(data, size, at, widened ? 1 : 2));
  }
  const uint64_t bits = ReadLittleEndian(data, size, kTextOffset, 8);

  // The threes calls group as "\3" does, with no minimum.
  const bool threes = call == Call::kThrees;
  WithType(control >> 1 & 15, [&](const char* type, auto zero) {
    using Int = decltype(zero);
    const Case c{type, CallName(call, utf16), strict,
                 threes ? std::string_view("\3") : grouping.sizes(),
                 threes ? 1 : grouping.minimum_grouping_digits()};
    if (utf16) {
      CheckUtf16<Int>(c, call, text16, unit, separator_bytes, grouping, bits);
    } else {
      CheckUtf8<Int>(c, call, text8, separator_bytes, grouping, bits);
    }
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckInput(data, size);
  return 0;
}
