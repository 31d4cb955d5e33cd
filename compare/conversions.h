// The conversions the comparison benchmark times side by side: IntToGrouped,
// the libraries people use for grouped numbers, each on its fastest documented
// path, what they use when they give up grouping, and a floor. Each one owns
// its reused output and whatever it sets up once (a locale, a formatter).
// Convert(v) replaces the output with v's text; Text() gives that output as
// UTF-16 for the output check. Those that take a template parameter convert
// int32_t and int64_t alike.
#pragma once

#include <fmt/format.h>
#include <locale.h>
#include <unicode/numberformatter.h>
#include <unicode/numfmt.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <locale>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>

#include "grouped_int/cislice_table.h"
#include "grouped_int/fmt.h"
#include "grouped_int/grouped_int.h"
#include "grouped_int/ostream.h"

// Widens ASCII text to UTF-16, for the checks.
std::u16string WidenAscii(std::string_view text);

// The locale a peer groups for: en_US, threes with ",", or en_IN, three digits
// then twos with "," (12,34,56,789), as India groups them.
enum class PeerLocale { kEnUs, kEnIn };

// A std::locale whose numpunct facet groups as `locale` does, with ",".
std::locale CommaGroupingLocale(PeerLocale locale = PeerLocale::kEnUs);

// ICU's formatters for `locale`, grouping on.
icu::number::LocalizedNumberFormatter IcuGroupingFormatter(PeerLocale locale);
std::unique_ptr<icu::NumberFormat> IcuNumberFormat(PeerLocale locale);

// A C locale for snprintf, generated with localedef (support/locales.h) and
// loaded once: comma.UTF-8 for en_US, glibc's en_IN LC_NUMERIC for en_IN.
class GeneratedCLocale {
 public:
  explicit GeneratedCLocale(PeerLocale locale);
  ~GeneratedCLocale();
  GeneratedCLocale(const GeneratedCLocale&) = delete;
  GeneratedCLocale& operator=(const GeneratedCLocale&) = delete;

  locale_t get() const { return locale_; }

 private:
  locale_t locale_;
};

// IntToGrouped with the separator of FormatSettings, the program's conversion.
struct GroupedIntConversion {
  std::u16string output;

  // Inlined into the timed loop, as the program's sweep inlines IntToGrouped.
  [[gnu::always_inline]] void Convert(int32_t value) { grouped_int::IntToGrouped(value, output); }
  std::u16string Text() const { return output; }
};

// The UTF-8 rows' separator: a constant the compiler sees, as the UTF-16 rows'
// u',' is, and as a caller's `const Utf8Separator comma(",")` in the function
// that converts is.
inline constexpr grouped_int::Utf8Separator kComma{","};

// IntToGrouped with a separator of the caller's, "," made once, into a reused
// std::string (UTF-8), inlined into the timed loop as far as the header allows.
template <typename Int>
struct GroupedUtf8Conversion {
  std::string output;

  [[gnu::always_inline]] void Convert(Int value) {
    grouped_int::IntToGrouped(value, output, kComma);
  }
  std::u16string Text() const { return WidenAscii(output); }
};

// The same into a reused std::u16string, with the code unit ",".
template <typename Int>
struct GroupedUtf16Conversion {
  std::u16string output;

  [[gnu::always_inline]] void Convert(Int value) { grouped_int::IntToGrouped(value, output, u','); }
  std::u16string Text() const { return output; }
};

// India's grouping, fours (as Taiwan's) and threes as a Grouping, constants
// the compiler sees, as kComma is.
inline constexpr grouped_int::Grouping kIndianGrouping{"\3\2"};
inline constexpr grouped_int::Grouping kFoursGrouping{"\4"};
inline constexpr grouped_int::Grouping kThreesGrouping{"\3"};

// The library's backends by name, for the rows that force one.
inline constexpr char kAvx512Backend[] = "avx512";
inline constexpr char kScalarBackend[] = "scalar";

// IntToGrouped with "," and `kGrouping`, into a reused std::string (UTF-8).
// Its texts may be longer than threes': kLongestText places the string.
template <typename Int, const grouped_int::Grouping& kGrouping>
struct GroupingUtf8Conversion {
  static constexpr size_t kLongestText =
      grouped_int::MaxGroupedLength<Int>(kGrouping, kComma.width());
  std::string output;

  [[gnu::always_inline]] void Convert(Int value) {
    grouped_int::IntToGrouped(value, output, kComma, kGrouping);
  }
  std::u16string Text() const { return WidenAscii(output); }
};

// The same into a buffer of the longest text's size in that grouping (its fast
// path), aligned as GroupedUtf8BufferConversion's.
template <typename Int, const grouped_int::Grouping& kGrouping>
struct GroupingUtf8BufferConversion {
  static constexpr size_t kLongestText =
      grouped_int::MaxGroupedLength<Int>(kGrouping, kComma.width());
  alignas(64) std::array<char, kLongestText> output{};
  size_t length = 0;

  [[gnu::always_inline]] void Convert(Int value) {
    const char* end = grouped_int::IntToGrouped(value, output.data(), output.data() + output.size(),
                                                kComma, kGrouping)
                          .ptr;
    length = static_cast<size_t>(end - output.data());
  }
  std::u16string Text() const { return WidenAscii({output.data(), length}); }
};

// IntToGrouped's buffer call, shaped like std::to_chars, into a buffer of the
// longest text's size (its fast path), UTF-8 with "," made once. Aligned so
// that the text lies within one cache line, as the reused strings are placed.
template <typename Int>
struct GroupedUtf8BufferConversion {
  alignas(64) std::array<char, grouped_int::kMaxGroupedLength<Int>> output{};
  size_t length = 0;

  [[gnu::always_inline]] void Convert(Int value) {
    const char* end =
        grouped_int::IntToGrouped(value, output.data(), output.data() + output.size(), kComma).ptr;
    length = static_cast<size_t>(end - output.data());
  }
  std::u16string Text() const { return WidenAscii({output.data(), length}); }
};

// The same in UTF-16, with the code unit ",".
template <typename Int>
struct GroupedUtf16BufferConversion {
  alignas(64) std::array<char16_t, grouped_int::kMaxGroupedLength<Int>> output{};
  size_t length = 0;

  [[gnu::always_inline]] void Convert(Int value) {
    const char16_t* end =
        grouped_int::IntToGrouped(value, output.data(), output.data() + output.size(), u',').ptr;
    length = static_cast<size_t>(end - output.data());
  }
  std::u16string Text() const { return {output.data(), length}; }
};

// fmt "{:L}" under CommaGroupingLocale(kLocale) into a reused memory buffer (bytes, not
// UTF-16) through fmt::appender, which writes straight into the buffer: for a
// std::back_inserter, fmt 9.1 puts an adapter buffer in between that resizes
// the memory buffer as the text grows.
template <typename Int, PeerLocale kLocale = PeerLocale::kEnUs>
struct FmtLocaleConversion {
  std::locale locale = CommaGroupingLocale(kLocale);
  fmt::memory_buffer output;

  void Convert(Int value) {
    output.clear();
    fmt::format_to(fmt::appender(output), locale, "{:L}", value);
  }
  std::u16string Text() const { return WidenAscii({output.data(), output.size()}); }
};

// fmt "{}" of grouped_int::Grouped with "," made once (grouped_int/fmt.h), into a
// reused memory buffer through fmt::appender: the buffer call into a buffer on
// the stack, which fmt's string formatter copies into its output.
template <typename Int>
struct FmtGroupedConversion {
  grouped_int::Utf8Separator separator{","};
  fmt::memory_buffer output;

  void Convert(Int value) {
    output.clear();
    fmt::format_to(fmt::appender(output), "{}", grouped_int::Grouped(value, separator));
  }
  std::u16string Text() const { return WidenAscii({output.data(), output.size()}); }
};

// The same with a width: "{:>15}", right-aligned as fmt aligns an integer.
template <typename Int>
struct FmtGroupedWidthConversion {
  grouped_int::Utf8Separator separator{","};
  fmt::memory_buffer output;

  void Convert(Int value) {
    output.clear();
    fmt::format_to(fmt::appender(output), "{:>15}", grouped_int::Grouped(value, separator));
  }
  std::u16string Text() const { return WidenAscii({output.data(), output.size()}); }
};

// fmt "{}" of the integer itself, no grouping, the same way: what the adapter
// above is held against.
template <typename Int>
struct FmtPlainConversion {
  fmt::memory_buffer output;

  void Convert(Int value) {
    output.clear();
    fmt::format_to(fmt::appender(output), "{}", value);
  }
  std::u16string Text() const { return WidenAscii({output.data(), output.size()}); }
};

// And "{:>15}" of the integer itself.
template <typename Int>
struct FmtPlainWidthConversion {
  fmt::memory_buffer output;

  void Convert(Int value) {
    output.clear();
    fmt::format_to(fmt::appender(output), "{:>15}", value);
  }
  std::u16string Text() const { return WidenAscii({output.data(), output.size()}); }
};

// fmt::group_digits: fmt's grouping with "," and no locale, into a reused
// memory buffer through fmt::appender. fmt 9.1 formats a negative value as
// its unsigned 64-bit pattern: the output check finds that, and the report
// marks the row.
template <typename Int>
struct FmtGroupDigitsConversion {
  fmt::memory_buffer output;

  void Convert(Int value) {
    output.clear();
    fmt::format_to(fmt::appender(output), "{}", fmt::group_digits(value));
  }
  std::u16string Text() const { return WidenAscii({output.data(), output.size()}); }
};

// fmt::format_int, fmt's fastest integer formatter, no grouping: it formats
// into its own buffer when constructed, so it is made in place each time.
template <typename Int>
struct FmtFormatIntConversion {
  std::optional<fmt::format_int> output;

  void Convert(Int value) { output.emplace(value); }
  std::u16string Text() const { return WidenAscii({output->data(), output->size()}); }
};

// ICU's NumberFormatter interface, the one ICU recommends for new code: one
// LocalizedNumberFormatter for kLocale with grouping on, reused; each call
// returns a FormattedNumber, whose UTF-16 text goes into a reused text.
template <typename Int, PeerLocale kLocale = PeerLocale::kEnUs>
struct IcuLocalizedFormatterConversion {
  icu::number::LocalizedNumberFormatter formatter = IcuGroupingFormatter(kLocale);
  std::u16string output;

  void Convert(Int value) {
    UErrorCode status = U_ZERO_ERROR;
    // toTempString aliases the result's storage: the result must outlive the text.
    const icu::number::FormattedNumber formatted = formatter.formatInt(value, status);
    const icu::UnicodeString text = formatted.toTempString(status);
    output.assign(text.getBuffer(), static_cast<size_t>(text.length()));
  }
  std::u16string Text() const { return output; }
};

// ICU's NumberFormat for kLocale (a DecimalFormat, grouping on), one formatter
// reused, formatting into a reused UnicodeString: ICU's classic interface,
// which has a fast path for int32_t that the newer NumberFormatter lacks.
template <typename Int, PeerLocale kLocale = PeerLocale::kEnUs>
struct IcuDecimalFormatConversion {
  std::unique_ptr<icu::NumberFormat> formatter = IcuNumberFormat(kLocale);
  icu::UnicodeString output;

  void Convert(Int value) {
    output.remove();  // format appends
    formatter->format(value, output);
  }
  std::u16string Text() const { return {output.getBuffer(), static_cast<size_t>(output.length())}; }
};

// snprintf "%'d" ("%'lld" for 64 bits) under kLocale's GeneratedCLocale, into a
// reused byte buffer. snprintf reads the thread's locale: ThreadLocale() has
// the thread switched to it around the check and each timed loop, not per
// value (reused_conversion.h). kFormat is what the row's label shows.
template <typename Int, PeerLocale kLocale = PeerLocale::kEnUs>
struct SnprintfConversion {
  static constexpr const char* kFormat = sizeof(Int) == 8 ? "%'lld" : "%'d";
  using Argument = std::conditional_t<sizeof(Int) == 8, long long, int>;
  GeneratedCLocale locale{kLocale};
  std::array<char, 32> output{};  // the longest, "-92,23,37,20,36,85,47,75,808", is 28
  int length = 0;

  void Convert(Int value) {
    length = std::snprintf(output.data(), output.size(), kFormat, static_cast<Argument>(value));
  }
  locale_t ThreadLocale() const { return locale.get(); }
  std::u16string Text() const { return WidenAscii({output.data(), static_cast<size_t>(length)}); }
};

// std::ostringstream imbued with CommaGroupingLocale(kLocale), reused: its
// string is handed back in after each conversion, so the storage stays allocated.
template <typename Int, PeerLocale kLocale = PeerLocale::kEnUs>
struct OstreamConversion {
  std::ostringstream stream;
  std::string output;

  OstreamConversion() { stream.imbue(CommaGroupingLocale(kLocale)); }
  void Convert(Int value) {
    output.clear();
    stream.str(std::move(output));
    stream << value;
    output = std::move(stream).str();
  }
  std::u16string Text() const { return WidenAscii(output); }
};

// A std::ostringstream of the classic locale writing `Written(value)`, reused
// as OstreamConversion is: the stream adapter, grouped_int::Grouped with ",",
// and the integer itself, no grouping, which the adapter is held against.
template <typename Int, bool kGrouped>
struct PlainOstreamConversion {
  std::ostringstream stream;
  std::string output;
  grouped_int::Utf8Separator separator{","};

  void Convert(Int value) {
    output.clear();
    stream.str(std::move(output));
    if constexpr (kGrouped) {
      stream << grouped_int::Grouped(value, separator);
    } else {
      stream << value;
    }
    output = std::move(stream).str();
  }
  std::u16string Text() const { return WidenAscii(output); }
};

// std::to_chars into a byte buffer, then a loop that widens the digits into
// a reused UTF-16 text with "," before every third digit from the right.
// Flattened, so that std::to_chars is inlined whatever else the file holds:
// g++ 12 otherwise inlines it here only when other code of the file calls the
// same helper (std::to_string does).
template <typename Int>
struct ToCharsGroupedConversion {
  std::u16string output;

  [[gnu::flatten]] void Convert(Int value) {
    std::array<char, 20> digits;
    const char* end = std::to_chars(digits.begin(), digits.end(), value).ptr;
    const char* first = digits.data() + (value < 0 ? 1 : 0);
    const auto digit_count = end - first;
    output.resize(static_cast<size_t>(end - digits.data() + (digit_count - 1) / 3));
    char16_t* to = output.data();
    if (value < 0) *to++ = u'-';
    for (auto left = digit_count; left > 0; --left) {
      *to++ = static_cast<char16_t>(*first++);
      if (left % 3 == 1 && left > 1) *to++ = u',';
    }
  }
  std::u16string Text() const { return output; }
};

// std::to_chars, no grouping, widened into a reused UTF-16 text.
template <typename Int>
struct ToCharsConversion {
  std::u16string output;

  void Convert(Int value) {
    std::array<char, 20> digits;
    const char* end = std::to_chars(digits.begin(), digits.end(), value).ptr;
    output.resize(static_cast<size_t>(end - digits.data()));
    std::copy(static_cast<const char*>(digits.data()), end, output.data());
  }
  std::u16string Text() const { return output; }
};

// std::to_chars, no grouping, into a byte buffer: no widening.
template <typename Int>
struct ToCharsBytesConversion {
  std::array<char, 20> output{};
  size_t length = 0;

  void Convert(Int value) {
    length =
        static_cast<size_t>(std::to_chars(output.begin(), output.end(), value).ptr - output.data());
  }
  std::u16string Text() const { return WidenAscii({output.data(), length}); }
};

// Floor: one length change and the stores of a fixed 13-unit text, whatever
// the value: what the loop, the resize and the stores cost alone.
struct FixedTextConversion {
  static constexpr char16_t kText[] = u"1,234,567,890";
  std::u16string output;

  void Convert(int32_t /*value*/) {
    output.resize(13);
    std::memcpy(output.data(), kText, 13 * sizeof(char16_t));
  }
  std::u16string Text() const { return output; }
};
