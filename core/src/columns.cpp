// The column entries of columns.h: each call plans its layout in
// the units of its text once, then hands the whole column to the backend in use.
#include "grouped_int/columns.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "backend.h"
#include "support/printable.h"

namespace grouped_int {

void detail::RejectColumnText(std::string_view text, const char* why) {
  throw std::invalid_argument("grouped_int::ColumnLayout: \"" + Printable(text) + "\" " + why);
}

void detail::RejectCellWidth(size_t width) {
  throw std::invalid_argument("grouped_int::ColumnLayout: a cell of " + std::to_string(width) +
                              " columns is wider than the 65535 a layout takes");
}

namespace detail {

namespace {

// `utf8`, valid UTF-8, in the units of Char; at most 4 units.
template <typename Char>
size_t Encode(std::string_view utf8, Char* out) {
  if constexpr (sizeof(Char) == 1) {
    std::copy(utf8.begin(), utf8.end(), out);
    return utf8.size();
  } else {
    size_t units = 0;
    for (size_t at = 0; at < utf8.size();) {
      const auto lead = static_cast<unsigned char>(utf8[at]);
      const size_t length = Utf8Length(lead);
      char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
      for (size_t i = 1; i < length; ++i)
        code = code << 6 | (static_cast<unsigned char>(utf8[at + i]) & 0x3Fu);
      if (code >= 0x10000) {
        out[units++] = static_cast<Char>(0xD800 + ((code - 0x10000) >> 10));
        out[units++] = static_cast<Char>(0xDC00 + (code & 0x3FF));
      } else {
        out[units++] = static_cast<Char>(code);
      }
      at += length;
    }
    return units;
  }
}

// Whether a text, of the sign, digits and the separator's units, may need
// quotes: its separator holds a unit that CSV quotes ('"', a comma, a line
// break) or the text may hold a unit of the delimiter. Only then does a
// quoting layout look at each text.
template <typename Char>
bool MayQuote(std::basic_string_view<Char> separator, std::basic_string_view<Char> delimiter) {
  const auto in_text = [separator](Char unit) {
    return unit == Char('-') || (unit >= Char('0') && unit <= Char('9')) ||
           separator.find(unit) != separator.npos;
  };
  const auto quoted = [](Char unit) {
    return unit == Char('"') || unit == Char(',') || unit == Char('\r') || unit == Char('\n');
  };
  return std::any_of(separator.begin(), separator.end(), quoted) ||
         std::any_of(delimiter.begin(), delimiter.end(), in_text);
}

// The bytes of each value of a column of this shape.
size_t ValueSize(unsigned shape) {
  return WithValueType(shape, [](auto zero) { return sizeof(zero); });
}

template <typename Char>
ColumnPlan<Char> PlanColumn(const ColumnValues& values, const ColumnLayout& layout,
                            std::basic_string_view<Char> separator, size_t separator_columns,
                            const GroupingPlan& plan) {
  ColumnPlan<Char> column;
  column.delimiter_units = Encode(layout.delimiter(), column.delimiter.data());
  column.separator_units = separator.size();
  column.separator_columns = separator_columns;
  const size_t longest = LongestText(TypeOfShape(values.shape), separator.size(), plan);
  column.most_units = longest + column.delimiter_units;
  if (layout.cells()) {
    column.cells = true;
    column.left = layout.align() == CellAlign::kLeft;
    column.width =
        layout.width() != 0 ? layout.width() : WidestColumns(values, separator_columns, plan);
    Char fill[4];
    column.fill_units = Encode(layout.fill(), fill);
    column.fills_per_store = column.fills.size() / column.fill_units;
    for (size_t copy = 0; copy < column.fills_per_store; ++copy) {
      std::copy(fill, fill + column.fill_units, column.fills.data() + copy * column.fill_units);
    }
    column.most_units += column.width * column.fill_units;
  } else if (layout.quotes() &&
             MayQuote(separator, std::basic_string_view<Char>(column.delimiter.data(),
                                                              column.delimiter_units))) {
    column.quote = true;
    column.most_units += 2 + longest;  // the quotes, and every unit a doubled '"'
  }
  return column;
}

template <typename Char, typename Write>
ColumnEnd<Char> WriteInto(const ColumnValues& values, Char* first, Char* last, Write write) {
  // Signed, so that a reversed range takes nothing.
  if (values.count == 0 || last - first <= 0) return {first, 0};
  return write(values, first, last);
}

// AppendColumn's parts, each in room for the most its values may take, which
// every value of the part fills.
template <typename Char, typename Write>
void AppendParts(const ColumnValues& values, std::basic_string<Char>& text, size_t most_units,
                 size_t per_part, size_t size, Write write) {
  for (size_t done = 0; done < values.count;) {
    const ColumnValues part{static_cast<const unsigned char*>(values.data) + done * size,
                            std::min(per_part, values.count - done), values.shape};
    const size_t room = part.count * most_units + kStoreUnits<Char>;
    const size_t old = text.size();
    if (room > text.max_size() - old) throw std::length_error("grouped_int::IntsToGrouped");
    ColumnEnd<Char> written{};
#if GROUPED_INT_HAS_RESIZE_AND_OVERWRITE
    text.resize_and_overwrite(old + room, [&](Char* begin, size_t) {
      written = write(part, begin + old, begin + old + room);
      return static_cast<size_t>(written.end - begin);
    });
#else
    text.append(room, Char(0));
    Char* const begin = text.data();
    written = write(part, begin + old, begin + old + room);
    text.resize(static_cast<size_t>(written.end - begin));
#endif
    assert(written.taken == part.count);
    done += part.count;
  }
}

// Appends the column to `text`, a part at a time, each in room for the most
// its values may take: the string never holds much more than the text.
template <typename Char, typename Write>
void AppendColumn(const ColumnValues& values, std::basic_string<Char>& text, size_t most_units,
                  Write write) {
  constexpr size_t kPartUnits = size_t{1} << 16;
  const size_t per_part = std::max<size_t>(1, kPartUnits / most_units);
  const size_t size = ValueSize(values.shape);
  // A part that fails to grow the string takes the parts before it away too:
  // the string holds the whole column or what it held before.
  const size_t before = text.size();
  try {
    AppendParts(values, text, most_units, per_part, size, write);
  } catch (...) {
    text.resize(before);
    throw;
  }
}

template <typename Int>
size_t WidestOf(const unsigned char* data, size_t count, size_t separator_columns,
                const GroupingPlan& plan) {
  // The widest text is the one of the least value or of the greatest: the
  // magnitudes of either sign grow outwards.
  Int least = std::numeric_limits<Int>::max(), greatest = std::numeric_limits<Int>::min();
  for (size_t i = 0; i < count; ++i) {
    Int value;
    std::memcpy(&value, data + i * sizeof(Int), sizeof(Int));
    least = std::min(least, value);
    greatest = std::max(greatest, value);
  }
  return std::max(TextUnits(least, separator_columns, plan),
                  TextUnits(greatest, separator_columns, plan));
}

}  // namespace

size_t WidestColumns(const ColumnValues& values, size_t separator_columns,
                     const GroupingPlan& plan) {
  if (values.count == 0) return 0;
  return WithValueType(values.shape, [&](auto zero) {
    return WidestOf<decltype(zero)>(static_cast<const unsigned char*>(values.data), values.count,
                                    separator_columns, plan);
  });
}

namespace {

const GroupingPlan& PlanOrThrees(const GroupingPlan* plan) {
  return plan != nullptr ? *plan : kThreesPlan;
}

ColumnPlan<char> Utf8Plan(const ColumnValues& values, const Utf8SeparatorLayout& separator,
                          const GroupingPlan& plan, const ColumnLayout& layout) {
  const std::string_view bytes(separator.bytes.data(), separator.width);
  return PlanColumn<char>(values, layout, bytes, Columns(bytes), plan);
}

ColumnPlan<char16_t> Utf16Plan(const ColumnValues& values, const char16_t& separator,
                               const GroupingPlan& plan, const ColumnLayout& layout) {
  return PlanColumn<char16_t>(values, layout, std::u16string_view(&separator, 1),
                              Utf16SeparatorColumns(separator), plan);
}

}  // namespace

ColumnEnd<char> ColumnToUtf8(const ColumnValues& values, char* first, char* last,
                             const Utf8SeparatorLayout& separator, const GroupingPlan* plan,
                             const ColumnLayout& layout) {
  const GroupingPlan& grouping = PlanOrThrees(plan);
  return WriteInto(values, first, last, [&](const ColumnValues& all, char* begin, char* end) {
    return ChosenBackend().utf8_column(all, begin, end, separator, grouping,
                                       Utf8Plan(all, separator, grouping, layout));
  });
}

ColumnEnd<char16_t> ColumnToUtf16(const ColumnValues& values, char16_t* first, char16_t* last,
                                  char16_t separator, const GroupingPlan* plan,
                                  const ColumnLayout& layout) {
  const GroupingPlan& grouping = PlanOrThrees(plan);
  return WriteInto(
      values, first, last, [&](const ColumnValues& all, char16_t* begin, char16_t* end) {
        return ChosenBackend().utf16_column(all, begin, end, separator, grouping,
                                            Utf16Plan(all, separator, grouping, layout));
      });
}

void ColumnToUtf8String(const ColumnValues& values, std::string& text,
                        const Utf8SeparatorLayout& separator, const GroupingPlan* plan,
                        const ColumnLayout& layout) {
  if (values.count == 0) return;
  const GroupingPlan& grouping = PlanOrThrees(plan);
  const ColumnPlan<char> column = Utf8Plan(values, separator, grouping, layout);
  const Utf8ColumnWriter writer = ChosenBackend().utf8_column;
  AppendColumn(values, text, column.most_units,
               [&](const ColumnValues& part, char* begin, char* end) {
                 return writer(part, begin, end, separator, grouping, column);
               });
}

void ColumnToUtf16String(const ColumnValues& values, std::u16string& text, char16_t separator,
                         const GroupingPlan* plan, const ColumnLayout& layout) {
  if (values.count == 0) return;
  const GroupingPlan& grouping = PlanOrThrees(plan);
  const ColumnPlan<char16_t> column = Utf16Plan(values, separator, grouping, layout);
  const Utf16ColumnWriter writer = ChosenBackend().utf16_column;
  AppendColumn(values, text, column.most_units,
               [&](const ColumnValues& part, char16_t* begin, char16_t* end) {
                 return writer(part, begin, end, separator, grouping, column);
               });
}

}  // namespace detail

}  // namespace grouped_int
