// Differential fuzz target for libFuzzer: every grouped conversion against the
// independent reference of support/grouped_reference.h, and the length of each
// result against the count of digits, separators and sign. The process-wide
// IntToGrouped, then IntToGrouped with a separator of the caller's for every
// integer width, signed and unsigned, into UTF-16 and, when the input's UTF-8
// separator is one, into UTF-8, each into a string and into a buffer of the
// input's room; a separator that is not must be rejected with
// std::invalid_argument. A buffer call must write nothing outside its room,
// nothing past the longest text of its type, grouping and separator, and
// nothing at all into a reversed range.
//
// The input, little-endian, bytes past its end read as 0:
//   bytes 0-7    the value: each type takes as many bytes as it has
//   bytes 8-9    the UTF-16 separator code unit (also the process-wide one)
//   byte  10     the UTF-8 separator's length in bytes: its low 3 bits, 0 to 7
//   bytes 11-17  the UTF-8 separator: the first `length` bytes
//                Its high 5 bits pick a grouping, unless bytes 98 on give one: of
//                kGroupings, (bits % 7), with minimum grouping digits 1 + bits / 7 % 2
//   bytes 18-97  what each text held before the call: for UTF-16 one code unit per
//                two bytes, 0 to 40 units (an odd last byte is unused); for UTF-8
//                the same bytes. Their count in units is also the room the buffer
//                calls get, between canaries: 0 to 40 UTF-16 units, 0 to 80 bytes.
//   byte  98     a grouping of the input's own: its minimum grouping digits, 1 + the
//                low 2 bits (1 to 4), and the number of its sizes, bits 2 to 4
//   bytes 99-105 its sizes, as std::numpunct::grouping() gives them
//   byte  106    a column layout: bit 0 cells, bit 1 quoted (delimited) or aligned
//                left (cells), bits 2 to 4 the delimiter of kDelimiters, bits 5
//                to 7 the fill of kFills
//   byte  107    the cells' width in columns (0: the widest)
//   byte  108    the room of the column's buffer call, in units
//   bytes 109-   the column's values, 8 bytes each, up to 6: each type takes as
//                many bytes as it has
// Each conversion is checked in threes, and with that grouping, through every
// backend this processor runs; the column of every type, in both encodings,
// against a loop of the reference's texts. fuzz/corpus/ holds the seeds.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <numeric>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "grouped_int/backends.h"
#include "grouped_int/cislice_table.h"
#include "grouped_int/columns.h"
#include "grouped_int/grouped_int.h"
#include "support/grouped_reference.h"

namespace {

constexpr size_t kSeparatorUnitOffset = 8;
constexpr size_t kUtf8LengthOffset = 10;
constexpr size_t kUtf8SeparatorOffset = 11;
constexpr size_t kPriorTextOffset = 18;
constexpr size_t kMaxPriorUnits = 40;
constexpr size_t kGroupingOffset = 98;
constexpr size_t kLayoutOffset = 106;
constexpr size_t kColumnValuesOffset = 109;
constexpr size_t kMostColumnValues = 6;

constexpr std::string_view kDelimiters[] = {"\n", "", ",", ", ", "\t", "\"", "\u00A0", "1"};
constexpr std::string_view kFills[] = {" ", "\u2007", "\U0001F600", "0", "-", " ", " ", " "};

// The groupings of real locales, and one of single digits.
constexpr std::string_view kGroupings[] = {"\3", "\3\2", "\4", "", "\3\x7f", "\2\2\2\3", "\1"};

// The length the grouped text of `value` must have: its decimal digits, one
// separator of `width` units per full group of three left of the lowest, and a
// sign if negative.
template <typename Int>
size_t ExpectedLength(Int value, size_t width) {
  // Widened first: every type's values, and their signs, fit int64_t or uint64_t.
  // A signed char is a number here.
  using Wide = std::conditional_t<std::is_signed_v<Int>, int64_t, uint64_t>;
  const Wide wide = value;  // NOLINT(bugprone-signed-char-misuse)
  const bool negative = wide < 0;
  uint64_t magnitude = static_cast<uint64_t>(wide);
  if (negative) magnitude = 0 - magnitude;
  size_t digits = 1;
  while (magnitude >= 10) {
    magnitude /= 10;
    ++digits;
  }
  return (negative ? 1 : 0) + digits + (digits - 1) / 3 * width;
}

// The same in `grouping`: the digits, the grouping's count of separators, the sign.
template <typename Int>
size_t ExpectedLength(Int value, size_t width, const grouped_int::Grouping& grouping) {
  const size_t threes = ExpectedLength(value, 0);  // digits and sign
  const bool negative = std::is_signed_v<Int> && value < Int{0};
  const auto digits = static_cast<int>(threes - (negative ? 1 : 0));
  return threes + grouping.separators(digits) * width;
}

template <typename Char>
void PrintUnits(const char* label, std::basic_string_view<Char> text) {
  std::fprintf(stderr, "%s (%zu units):", label, text.size());
  for (const Char unit : text) std::fprintf(stderr, " %04X", static_cast<unsigned>(unit));
  std::fprintf(stderr, "\n");
}

// The conversion is IntToGrouped(type, parameters).
template <typename Char>
[[noreturn]] void Fail(const char* what, const char* type, const char* parameters,
                       const std::string& value, std::basic_string_view<Char> separator,
                       std::basic_string_view<Char> expected, std::basic_string_view<Char> actual) {
  std::fprintf(stderr, "grouped_int_fuzz: %s for IntToGrouped(%s, %s) of %s, backend %s\n", what,
               type, parameters, value.c_str(), grouped_int::BackendInUse());
  PrintUnits("separator", separator);
  PrintUnits("expected ", expected);
  PrintUnits("actual   ", actual);
  std::abort();
}

[[noreturn]] void FailSeparator(const char* what, std::string_view bytes) {
  std::fprintf(stderr, "grouped_int_fuzz: Utf8Separator %s a separator of %zu bytes\n", what,
               bytes.size());
  PrintUnits("separator", bytes);
  std::abort();
}

// Converts `value` into `text`, a copy of what the text held before, and checks it
// against the reference.
template <typename Int, typename Char, typename Convert>
void Check(const char* type, const char* parameters, Int value, std::basic_string<Char> text,
           std::basic_string_view<Char> separator, std::basic_string_view<Char> expected,
           Convert convert, const grouped_int::Grouping* grouping = nullptr) {
  convert(value, text);
  const std::basic_string_view<Char> actual = text;
  const size_t length = grouping == nullptr ? ExpectedLength(value, separator.size())
                                            : ExpectedLength(value, separator.size(), *grouping);
  const char* wrong = nullptr;
  if (actual.size() != length || expected.size() != length) {
    wrong = "wrong length";
  } else if (actual != expected) {
    wrong = "wrong text";
  }
  if (wrong != nullptr) {
    Fail(wrong, type, parameters, std::to_string(value), separator, expected, actual);
  }
}

// Converts `value` into a buffer of `room` units with canaries on both sides: the
// call must give the text, or value_too_large when it is longer than the room,
// and write nothing outside the room nor past `longest` units from its start.
// Then into a reversed range: value_too_large, and nothing written.
template <typename Int, typename Char, typename Convert>
void CheckBuffer(const char* type, const char* parameters, Int value, size_t room, size_t longest,
                 std::basic_string_view<Char> separator, std::basic_string_view<Char> expected,
                 Convert convert) {
  constexpr size_t kGuard = 8;
  constexpr Char kCanary = Char(0x7E);
  std::array<Char, kGuard + 2 * kMaxPriorUnits + kGuard> units;
  units.fill(kCanary);
  Char* const first = units.data() + kGuard;
  Char* const last = first + room;
  const auto [end, error] = convert(value, first, last);
  const bool fits = expected.size() <= room;
  const std::basic_string_view<Char> actual(first, fits ? static_cast<size_t>(end - first) : 0);
  const char* wrong = nullptr;
  if (fits && (error != std::errc{} || actual != expected)) wrong = "wrong text in the buffer";
  if (!fits && (error != std::errc::value_too_large || end != last)) {
    wrong = "no value_too_large for a short buffer";
  }
  for (size_t k = 0; k < kGuard; ++k) {
    if (units[k] != kCanary || last[k] != kCanary) wrong = "a write outside the buffer";
  }
  const auto written = [](Char unit) { return unit != kCanary; };
  if (longest < room && std::any_of(first + longest, last, written)) {
    wrong = "a write past the longest text";
  }
  std::array<Char, 2 * kGuard> reversed;
  reversed.fill(kCanary);
  Char* const reversed_first = reversed.data() + kGuard;
  const auto [reversed_end, reversed_error] = convert(value, reversed_first, reversed_first - 1);
  if (reversed_error != std::errc::value_too_large || reversed_end != reversed_first - 1) {
    wrong = "no value_too_large for a reversed range";
  }
  if (std::any_of(reversed.begin(), reversed.end(), written)) {
    wrong = "a write into a reversed range";
  }
  if (wrong != nullptr) {
    Fail(wrong, type, parameters, std::to_string(value) + " in " + std::to_string(room) + " units",
         separator, expected, actual);
  }
}

// Calls check(type name, value) with the input's value as each width the
// conversions take, signed and unsigned: its low byte as int8_t and uint8_t, up
// to all 8 as int64_t and uint64_t.
template <typename CheckOne>
void ForEachType(uint64_t bits, CheckOne check) {
  check("int8_t", static_cast<int8_t>(static_cast<uint8_t>(bits)));
  check("uint8_t", static_cast<uint8_t>(bits));
  check("int16_t", static_cast<int16_t>(static_cast<uint16_t>(bits)));
  check("uint16_t", static_cast<uint16_t>(bits));
  check("int32_t", static_cast<int32_t>(static_cast<uint32_t>(bits)));
  check("uint32_t", static_cast<uint32_t>(bits));
  check("int64_t", static_cast<int64_t>(bits));
  check("uint64_t", bits);
}

// The longest text of Int in `grouping` with a separator of `width` units, past
// which a buffer call writes nothing.
template <typename Int>
size_t Longest(size_t width, const grouped_int::Grouping& grouping = grouped_int::Grouping()) {
  return grouped_int::MaxGroupedLength<Int>(grouping, width);
}

// The column the layout makes of `texts`, the references' grouped texts, and
// where each value ends in it; `columns` gives a text's width.
template <typename Char, typename Columns>
std::basic_string<Char> ExpectedColumn(const std::vector<std::basic_string<Char>>& texts,
                                       const grouped_int::ColumnLayout& layout,
                                       std::basic_string_view<Char> delimiter,
                                       std::basic_string_view<Char> fill, Columns columns,
                                       std::vector<size_t>& ends) {
  size_t width = layout.width();
  if (layout.cells() && width == 0) {
    for (const auto& text : texts) width = std::max(width, columns(text));
  }
  constexpr Char kSpecials[] = {Char('"'), Char(','), Char('\r'), Char('\n'), Char(0)};
  const std::basic_string<Char> specials(kSpecials);
  std::basic_string<Char> column;
  for (std::basic_string<Char> text : texts) {
    // CSV's specials, or a delimiter that starts in the text.
    if (layout.quotes() &&
        (text.find_first_of(specials) != text.npos ||
         (!delimiter.empty() &&
          (text + std::basic_string<Char>(delimiter)).find(delimiter) < text.size()))) {
      std::basic_string<Char> quoted(1, Char('"'));
      for (const Char unit : text) quoted.append(unit == Char('"') ? 2 : 1, unit);
      text = quoted + Char('"');
    }
    std::basic_string<Char> padding;
    for (size_t at = columns(text); layout.cells() && at < width; ++at) padding += fill;
    column += layout.align() == grouped_int::CellAlign::kLeft ? text + padding : padding + text;
    column += delimiter;
    ends.push_back(column.size());
  }
  return column;
}

// The column call into a string, after what it held, and into a buffer of
// `room` units between canaries: the whole values that fit, and nothing outside.
template <typename Char, typename Int, typename IntoString, typename IntoBuffer>
void CheckColumn(const char* type, const std::vector<Int>& values,
                 const std::basic_string<Char>& expected, const std::vector<size_t>& ends,
                 size_t room, IntoString into_string, IntoBuffer into_buffer) {
  const std::basic_string<Char> prior(2, Char('p'));
  std::basic_string<Char> text = prior;
  into_string(values, text);
  const char* wrong = text == prior + expected ? nullptr : "a wrong column in the string";
  constexpr size_t kGuard = 8;
  constexpr Char kCanary = Char(0x7E);
  std::vector<Char> units(kGuard + room + kGuard, kCanary);
  Char* const first = units.data() + kGuard;
  const grouped_int::ColumnResult<Char> result = into_buffer(values, first, first + room);
  const auto fits =
      static_cast<size_t>(std::upper_bound(ends.begin(), ends.end(), room) - ends.begin());
  const size_t written = fits == 0 ? 0 : ends[fits - 1];
  if (result.count != fits || result.ptr != first + written ||
      result.ec != (fits == values.size() ? std::errc{} : std::errc::value_too_large) ||
      std::basic_string_view<Char>(first, written) !=
          std::basic_string_view<Char>(expected).substr(0, written)) {
    wrong = "a wrong column in the buffer";
  }
  for (size_t k = 0; k < kGuard; ++k) {
    if (units[k] != kCanary || first[room + k] != kCanary) wrong = "a write outside the buffer";
  }
  if (wrong != nullptr) {
    std::fprintf(stderr, "grouped_int_fuzz: %s, IntsToGrouped of %zu %s, room %zu, backend %s\n",
                 wrong, values.size(), type, room, grouped_int::BackendInUse());
    PrintUnits("expected ", std::basic_string_view<Char>(expected));
    PrintUnits("string   ", std::basic_string_view<Char>(text).substr(prior.size()));
    std::abort();
  }
}

// The column of the input's values as each type, in both encodings, with the
// input's layout, separators and grouping.
void CheckColumns(const uint8_t* data, size_t size, char16_t unit, const std::string& utf8_bytes,
                  const std::string& sizes, int minimum) {
  const auto layout_byte = static_cast<unsigned>(ReadLittleEndian(data, size, kLayoutOffset, 1));
  const std::string_view delimiter = kDelimiters[layout_byte >> 2 & 7];
  const std::string_view fill = kFills[layout_byte >> 5];
  const auto width = static_cast<size_t>(ReadLittleEndian(data, size, kLayoutOffset + 1, 1));
  const bool second = (layout_byte & 2) != 0;
  const grouped_int::ColumnLayout layout =
      (layout_byte & 1) != 0
          ? grouped_int::ColumnLayout::Cells(
                width, delimiter,
                second ? grouped_int::CellAlign::kLeft : grouped_int::CellAlign::kRight, fill)
          : grouped_int::ColumnLayout::Delimited(delimiter, second);
  const auto room = static_cast<size_t>(ReadLittleEndian(data, size, kLayoutOffset + 2, 1));
  const size_t count = std::min(
      kMostColumnValues, size > kColumnValuesOffset ? (size - kColumnValuesOffset + 7) / 8 : 0);
  const grouped_int::Grouping grouping(sizes, minimum);
  const bool usable = utf8_bytes.size() <= 4 && IsWellFormedUtf8(utf8_bytes);
  const std::u16string delimiter16 = Utf16FromUtf8(delimiter), fill16 = Utf16FromUtf8(fill);
  const auto columns8 = [](const std::string& text) { return grouped_int::detail::Columns(text); };
  // A UTF-16 text's columns: its code units', each as the separator's when it is one.
  const auto columns16 = [unit](const std::u16string& text) {
    return std::accumulate(text.begin(), text.end(), size_t{0}, [unit](size_t sum, char16_t at) {
      return sum + (at == unit ? grouped_int::detail::Utf16SeparatorColumns(unit) : 1);
    });
  };
  const auto check = [&](const char* type, auto zero) {
    using Int = decltype(zero);
    std::vector<Int> values;
    for (size_t k = 0; k < count; ++k) {
      values.push_back(
          static_cast<Int>(ReadLittleEndian(data, size, kColumnValuesOffset + 8 * k, 8)));
    }
    std::vector<std::u16string> texts16;
    texts16.reserve(values.size());
    std::transform(values.begin(), values.end(), std::back_inserter(texts16),
                   [&](Int value) { return GroupedReference(value, unit, sizes, minimum); });
    std::vector<size_t> ends16;
    const std::u16string expected16 =
        ExpectedColumn<char16_t>(texts16, layout, delimiter16, fill16, columns16, ends16);
    CheckColumn<char16_t>(
        type, values, expected16, ends16, room,
        [&](const std::vector<Int>& all, std::u16string& text) {
          grouped_int::IntsToGrouped(all, text, unit, grouping, layout);
        },
        [&](const std::vector<Int>& all, char16_t* first, char16_t* last) {
          return grouped_int::IntsToGrouped(all, first, last, unit, grouping, layout);
        });
    if (!usable) return;
    const grouped_int::Utf8Separator separator(utf8_bytes);
    std::vector<std::string> texts8;
    texts8.reserve(values.size());
    std::transform(values.begin(), values.end(), std::back_inserter(texts8), [&](Int value) {
      return GroupedUtf8Reference(value, separator.view(), sizes, minimum);
    });
    std::vector<size_t> ends8;
    const std::string expected8 =
        ExpectedColumn<char>(texts8, layout, delimiter, fill, columns8, ends8);
    CheckColumn<char>(
        type, values, expected8, ends8, room,
        [&](const std::vector<Int>& all, std::string& text) {
          grouped_int::IntsToGrouped(all, text, separator, grouping, layout);
        },
        [&](const std::vector<Int>& all, char* first, char* last) {
          return grouped_int::IntsToGrouped(all, first, last, separator, grouping, layout);
        });
  };
  check("int8_t", int8_t{});
  check("uint8_t", uint8_t{});
  check("int16_t", int16_t{});
  check("uint16_t", uint16_t{});
  check("int32_t", int32_t{});
  check("uint32_t", uint32_t{});
  check("int64_t", int64_t{});
  check("uint64_t", uint64_t{});
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  grouped_int::FillCisliceTable();
  return 0;
}

namespace {

// Every conversion of the input, with the backend in use.
void CheckInput(const uint8_t* data, size_t size) {
  const uint64_t bits = ReadLittleEndian(data, size, 0, 8);
  const auto unit = static_cast<char16_t>(ReadLittleEndian(data, size, kSeparatorUnitOffset, 2));
  const size_t utf8_length = ReadLittleEndian(data, size, kUtf8LengthOffset, 1) & 7;
  std::string utf8_bytes;
  for (size_t k = 0; k < utf8_length; ++k) {
    utf8_bytes += static_cast<char>(ReadLittleEndian(data, size, kUtf8SeparatorOffset + k, 1));
  }
  std::u16string prior16;
  for (size_t offset = kPriorTextOffset; offset + 1 < size && prior16.size() < kMaxPriorUnits;
       offset += 2) {
    prior16.push_back(static_cast<char16_t>(ReadLittleEndian(data, size, offset, 2)));
  }
  std::string prior8;
  for (size_t offset = kPriorTextOffset; offset < size && prior8.size() < 2 * kMaxPriorUnits;
       ++offset) {
    prior8 += static_cast<char>(data[offset]);
  }

  const size_t pick = ReadLittleEndian(data, size, kUtf8LengthOffset, 1) >> 3;
  std::string sizes(kGroupings[pick % 7]);
  int minimum = 1 + static_cast<int>(pick / 7 % 2);
  if (size > kGroupingOffset) {
    minimum = 1 + (data[kGroupingOffset] & 3);
    sizes.clear();
    const size_t count = data[kGroupingOffset] >> 2 & 7;
    for (size_t k = 0; k < count; ++k) {
      sizes += static_cast<char>(ReadLittleEndian(data, size, kGroupingOffset + 1 + k, 1));
    }
  }
  const grouped_int::Grouping grouping(sizes, minimum);

  const auto value32 = static_cast<int32_t>(static_cast<uint32_t>(bits));
  const std::u16string_view unit_text(&unit, 1);
  grouped_int::FormatSettings.ThousandSeparator = unit;
  GroupedReferenceBuffer buffer{};
  Check<int32_t, char16_t>(
      "int32_t", "std::u16string&", value32, prior16, unit_text,
      {buffer.data(), GroupedReferenceInto(value32, unit, buffer)},
      [](int32_t v, std::u16string& text) { grouped_int::IntToGrouped(v, text); });
  ForEachType(bits, [&](const char* type, auto value) {
    Check<decltype(value), char16_t>(
        type, "std::u16string&, char16_t", value, prior16, unit_text,
        {buffer.data(), GroupedReferenceInto(value, unit, buffer)},
        [unit](auto v, std::u16string& text) { grouped_int::IntToGrouped(v, text, unit); });
    using Int = decltype(value);
    CheckBuffer<Int, char16_t>(type, "char16_t*, char16_t*, char16_t", value, prior16.size(),
                               Longest<Int>(1), unit_text,
                               {buffer.data(), GroupedReferenceInto(value, unit, buffer)},
                               [unit](auto v, char16_t* first, char16_t* last) {
                                 return grouped_int::IntToGrouped(v, first, last, unit);
                               });
    const std::u16string expected = GroupedReference(value, unit, sizes, minimum);
    Check<decltype(value), char16_t>(
        type, "std::u16string&, char16_t, Grouping", value, prior16, unit_text, expected,
        [unit, &grouping](auto v, std::u16string& text) {
          grouped_int::IntToGrouped(v, text, unit, grouping);
        },
        &grouping);
    CheckBuffer<Int, char16_t>(type, "char16_t*, char16_t*, char16_t, Grouping", value,
                               prior16.size(), Longest<Int>(1, grouping), unit_text, expected,
                               [unit, &grouping](auto v, char16_t* first, char16_t* last) {
                                 return grouped_int::IntToGrouped(v, first, last, unit, grouping);
                               });
  });

  const bool usable = utf8_length <= 4 && IsWellFormedUtf8(utf8_bytes);
  try {
    const grouped_int::Utf8Separator separator(utf8_bytes);
    if (!usable) FailSeparator("took", utf8_bytes);
    GroupedUtf8ReferenceBuffer bytes{};
    ForEachType(bits, [&](const char* type, auto value) {
      Check<decltype(value), char>(
          type, "std::string&, Utf8Separator", value, prior8, separator.view(),
          {bytes.data(), GroupedUtf8ReferenceInto(value, separator.view(), bytes)},
          [&separator](auto v, std::string& text) {
            grouped_int::IntToGrouped(v, text, separator);
          });
      using Int = decltype(value);
      CheckBuffer<Int, char>(
          type, "char*, char*, Utf8Separator", value, prior8.size(),
          Longest<Int>(separator.width()), separator.view(),
          {bytes.data(), GroupedUtf8ReferenceInto(value, separator.view(), bytes)},
          [&separator](auto v, char* first, char* last) {
            return grouped_int::IntToGrouped(v, first, last, separator);
          });
      const std::string expected = GroupedUtf8Reference(value, separator.view(), sizes, minimum);
      Check<decltype(value), char>(
          type, "std::string&, Utf8Separator, Grouping", value, prior8, separator.view(), expected,
          [&separator, &grouping](auto v, std::string& text) {
            grouped_int::IntToGrouped(v, text, separator, grouping);
          },
          &grouping);
      CheckBuffer<Int, char>(type, "char*, char*, Utf8Separator, Grouping", value, prior8.size(),
                             Longest<Int>(separator.width(), grouping), separator.view(), expected,
                             [&separator, &grouping](auto v, char* first, char* last) {
                               return grouped_int::IntToGrouped(v, first, last, separator,
                                                                grouping);
                             });
    });
  } catch (const std::invalid_argument&) {
    if (usable) FailSeparator("rejected", utf8_bytes);
  }
  CheckColumns(data, size, unit, utf8_bytes, sizes, minimum);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const grouped_int::BackendInfo& backend : grouped_int::Backends()) {
    if (!backend.runs_here) continue;
    grouped_int::UseBackend(backend.name);
    CheckInput(data, size);
  }
  return 0;
}
