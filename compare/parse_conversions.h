// The conversions that read grouped text back: ParseGrouped in UTF-8 and in
// UTF-16, and beside it std::from_chars on the same values' digits without
// separators, ICU's NumberFormat::parse and Qt's QLocale (qt_conversion.h).
// Each reads a column of texts that Prepare(values) makes once, before
// timing, from the independent reference, in the reader's own encoding and
// string type, so that the timed loop, ConvertColumn(values), times the
// reading alone. Convert(v) reads v's text alone, for the output check, whose
// Text() is the decimal text of the value read.
#pragma once

#include <benchmark/benchmark.h>
#include <unicode/fmtable.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "compare/conversions.h"
#include "compare/output_check.h"
#include "grouped_int/parse_grouped.h"
#include "support/grouped_reference.h"

// Texts one after another in one buffer, with their lengths: what a caller
// reading a column of numbers has, without a string object per text.
template <typename Char>
class TextColumn {
 public:
  void Add(std::basic_string_view<Char> text) {
    units_.append(text);
    lengths_.push_back(static_cast<uint8_t>(text.size()));
  }
  // Gives back what growing left over: a set's column is tens of megabytes.
  void Done() {
    units_.shrink_to_fit();
    lengths_.shrink_to_fit();
  }
  template <typename Visit>
  void ForEach(Visit visit) const {
    const Char* at = units_.data();
    for (const uint8_t length : lengths_) {
      visit(std::basic_string_view<Char>(at, length));
      at += length;
    }
  }

 private:
  std::basic_string<Char> units_;
  std::vector<uint8_t> lengths_;  // the longest text, "-9,223,372,036,854,775,808", is 26
};

// A UnicodeString per text, as ICU's parse takes them: each of these texts
// fits the string's own buffer, so the vector holds them one after another.
class UnicodeStringColumn {
 public:
  void Add(std::u16string_view text) {
    texts_.emplace_back(text.data(), static_cast<int32_t>(text.size()));
  }
  void Done() { texts_.shrink_to_fit(); }
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (const icu::UnicodeString& text : texts_) visit(text);
  }

 private:
  std::vector<icu::UnicodeString> texts_;
};

// The texts the readers read, from the reference, as std::to_chars gives the digits.
template <typename Int>
void AddGroupedUtf8(TextColumn<char>& column, Int value) {
  GroupedUtf8ReferenceBuffer text{};
  column.Add({text.data(), GroupedUtf8ReferenceInto(value, ",", text)});
}
template <typename Int, typename Column>
void AddGroupedUtf16(Column& column, Int value) {
  GroupedReferenceBuffer text{};
  column.Add({text.data(), GroupedReferenceInto(value, u',', text)});
}
template <typename Int>
void AddDigits(TextColumn<char>& column, Int value) {
  std::array<char, 20> text{};
  const char* const end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
  column.Add({text.data(), static_cast<size_t>(end - text.data())});
}

// Each reader gives the Value it reads, its Column of texts, Add(column, v)
// for v's text, and Read(text, value), the peer's call: true when it read the
// text as a number.

// ParseGrouped in its default strict mode, threes with kComma, the writing
// rows' separator.
template <typename Int>
struct ParseGroupedUtf8Reader {
  using Value = Int;
  using Column = TextColumn<char>;
  static void Add(Column& column, Int value) { AddGroupedUtf8(column, value); }
  bool Read(std::string_view text, Int& value) const {
    const char* const last = text.data() + text.size();
    const auto [end, error] = grouped_int::ParseGrouped(text.data(), last, value, kComma);
    return error == std::errc{} && end == last;
  }
};

// The same in UTF-16, with the code unit ','.
template <typename Int>
struct ParseGroupedUtf16Reader {
  using Value = Int;
  using Column = TextColumn<char16_t>;
  static void Add(Column& column, Int value) { AddGroupedUtf16(column, value); }
  bool Read(std::u16string_view text, Int& value) const {
    const char16_t* const last = text.data() + text.size();
    const auto [end, error] = grouped_int::ParseGrouped(text.data(), last, value, u',');
    return error == std::errc{} && end == last;
  }
};

// std::from_chars on the digits alone: what reading costs without separators.
template <typename Int>
struct FromCharsReader {
  using Value = Int;
  using Column = TextColumn<char>;
  static void Add(Column& column, Int value) { AddDigits(column, value); }
  bool Read(std::string_view text, Int& value) const {
    const char* const last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    return error == std::errc{} && end == last;
  }
};

// ICU's NumberFormat for en_US, made once and reused, as ICU's documentation
// advises for many numbers, with one Formattable for every result: set to
// integers only, and not lenient (its default: strict, which checks the
// grouping, as ParseGrouped's default does); then getInt64, or getLong for
// int32_t, which checks the range. parse with a UErrorCode fails only where it
// read nothing, so it leaves unchecked whether the whole text was read, which
// the others check; the output check compares the values it reads.
template <typename Int>
struct IcuNumberFormatReader {
  using Value = Int;
  using Column = UnicodeStringColumn;
  std::unique_ptr<icu::NumberFormat> format = IcuNumberFormat(PeerLocale::kEnUs);
  icu::Formattable result;

  IcuNumberFormatReader() {
    format->setParseIntegerOnly(true);
    format->setLenient(false);
  }
  static void Add(Column& column, Int value) { AddGroupedUtf16(column, value); }
  bool Read(const icu::UnicodeString& text, Int& value) {
    UErrorCode status = U_ZERO_ERROR;
    format->parse(text, result, status);
    if constexpr (sizeof(Int) == 8) {
      value = result.getInt64(status);
    } else {
      value = result.getLong(status);
    }
    return U_SUCCESS(status) != 0;
  }
};

// A reader as a row of the tables: the columns it reads are made by Prepare,
// one for each order a set is timed in.
template <typename Reader>
struct ParseConversion {
  using Int = typename Reader::Value;
  using Column = typename Reader::Column;
  Reader reader;
  std::optional<Int> output;  // what Convert read, none where the reader failed
  // By the address of the values each was made from.
  std::map<const Int*, Column> columns;

  void Convert(Int value) {
    Column column;
    Reader::Add(column, value);
    column.ForEach([this](const auto& text) { output = ReadOne(text); });
  }
  std::u16string Text() const { return output ? WidenAscii(std::to_string(*output)) : u"not read"; }

  // Makes the texts of `values` and reads each back; gives those read wrong.
  std::vector<WrongText> Prepare(std::span<const Int> values) {
    Column column;
    for (const Int value : values) Reader::Add(column, value);
    column.Done();
    std::vector<WrongText> wrong;
    size_t at = 0;
    column.ForEach([&](const auto& text) {
      const Int value = values[at++];
      const std::optional<Int> read = ReadOne(text);
      if (read != value) {
        wrong.push_back({value, read ? WidenAscii(std::to_string(*read)) : u"not read"});
      }
    });
    columns.insert_or_assign(values.data(), std::move(column));
    return wrong;
  }

  void ConvertColumn(std::span<const Int> values) { ReadEach(columns.at(values.data())); }

  // The timed loop: each text in turn, its value and whether it was read
  // counted as used. Flattened, so that std::from_chars is inlined whatever
  // else the file holds, as ToCharsGroupedConversion's std::to_chars is.
  [[gnu::noinline, gnu::flatten, gnu::aligned(64)]] void ReadEach(const Column& column) {
    column.ForEach([this](const auto& text) {
      Int value = 0;
      bool read = reader.Read(text, value);
      benchmark::DoNotOptimize(value);
      benchmark::DoNotOptimize(read);
    });
  }

 private:
  template <typename Text>
  std::optional<Int> ReadOne(const Text& text) {
    Int value = 0;
    if (!reader.Read(text, value)) return std::nullopt;
    return value;
  }
};
