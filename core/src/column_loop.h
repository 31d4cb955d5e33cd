// The column writers' loop, around a backend's own writer of one text. Each
// backend includes it after defining GROUPED_INT_COLUMN_TARGET, the target its
// functions carry, so that the loop and the writer compile as one; its
// templates are the including file's own.
//
// While the room left takes the most that a value may need and one store of
// 64 bytes more, each value is written quickly: stores of a size fixed by the
// layout, which may reach past the value's end, where the next value's stores
// land. The last values, and every value that may be quoted, are written
// exactly, each through a scratch text, and only when whole they fit.
#pragma once

#ifndef GROUPED_INT_COLUMN_TARGET
#error "define GROUPED_INT_COLUMN_TARGET before including column_loop.h"
#endif

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "backend.h"

namespace grouped_int::detail {

namespace {

// Room for the longest text of any type, and a store of 64 bytes from its start.
inline constexpr size_t kScratchUnits = 128;

// `copies` copies of the fill at `at`, in stores of 64 bytes, one at least:
// no branch on whether a cell has padding. The last may reach up to 64 bytes
// past them.
template <typename Char>
GROUPED_INT_COLUMN_TARGET inline Char* PutFills(Char* at, size_t copies,
                                                const ColumnPlan<Char>& column) {
  size_t done = 0;
  do {
    std::memcpy(at + done * column.fill_units, column.fills.data(), sizeof(column.fills));
    done += column.fills_per_store;
  } while (done < copies);
  return at + copies * column.fill_units;
}

// The copies of the fill that the text of a value of `digits` digits takes in
// its cell: the cell's columns that its text leaves.
template <typename Char>
GROUPED_INT_COLUMN_TARGET inline size_t PaddingOf(int digits, unsigned shape,
                                                  const ColumnPlan<Char>& column,
                                                  const GroupingPlan& plan) {
  const size_t columns = TextLength(digits, shape, column.separator_columns, plan);
  return column.width > columns ? column.width - columns : 0;
}

// One value with room for its most units and a store more. `Text` is the
// backend's writer of one text: Put(magnitude, digits, at) writes it at `at`,
// within a store of 64 bytes from there or the longest text, and returns its end.
template <typename Char, typename Text>
GROUPED_INT_COLUMN_TARGET inline Char* PutQuickly(const Magnitude& m, Char* at, const Text& text,
                                                  const ColumnPlan<Char>& column,
                                                  const GroupingPlan& plan) {
  const int digits = DigitCount(m.value);
  if (!column.cells) {
    Char* const end = text.Put(m, digits, at);
    std::memcpy(end, column.delimiter.data(), sizeof(column.delimiter));
    return end + column.delimiter_units;
  }
  // The cell's units apart from `at`, so that the next cell's start waits
  // for one addition.
  const size_t padding = PaddingOf(digits, m.shape, column, plan);
  const size_t fills = padding * column.fill_units;
  const size_t length = TextLength(digits, m.shape, column.separator_units, plan);
  if (column.left) {
    text.Put(m, digits, at);
    PutFills(at + length, padding, column);
  } else {
    PutFills(at, padding, column);
    text.Put(m, digits, at + fills);
  }
  std::memcpy(at + (fills + length), column.delimiter.data(), sizeof(column.delimiter));
  return at + (fills + length + column.delimiter_units);
}

// Whether CSV quotes `text`: where it holds a '"', a comma or a line break
// (RFC 4180), or a delimiter starts inside it, even one that runs on into the
// delimiter after it ("00" after "10").
template <typename Char>
bool NeedsQuotes(std::basic_string_view<Char> text, const ColumnPlan<Char>& column) {
  const std::basic_string_view<Char> delimiter(column.delimiter.data(), column.delimiter_units);
  for (const Char special : {Char('"'), Char(','), Char('\r'), Char('\n')}) {
    if (text.find(special) != text.npos) return true;
  }
  if (delimiter.empty()) return false;
  std::basic_string<Char> delimited(text);
  delimited += delimiter;
  return delimited.find(delimiter) < text.size();
}

template <typename Char>
Char* Copy(Char* to, const Char* from, size_t units) {
  std::memcpy(to, from, units * sizeof(Char));
  return to + units;
}

// One value, writing nothing past its end: null, and nothing written, when it
// does not fit [at, last).
template <typename Char, typename Text>
GROUPED_INT_COLUMN_TARGET Char* PutExactly(const Magnitude& m, Char* at, const Char* last,
                                           const Text& text, const ColumnPlan<Char>& column,
                                           const GroupingPlan& plan) {
  Char scratch[kScratchUnits];
  const int digits = DigitCount(m.value);
  const std::basic_string_view<Char> written(
      scratch, static_cast<size_t>(text.Put(m, digits, scratch) - scratch));
  const bool quoted = column.quote && NeedsQuotes(written, column);
  const size_t quotes =
      quoted ? 2 + static_cast<size_t>(std::count(written.begin(), written.end(), Char('"'))) : 0;
  const size_t padding = column.cells ? PaddingOf(digits, m.shape, column, plan) : 0;
  const size_t length =
      quotes + written.size() + padding * column.fill_units + column.delimiter_units;
  if (static_cast<ptrdiff_t>(length) > last - at) return nullptr;
  const auto put_fills = [&](Char* to) {
    for (size_t copy = 0; copy < padding; ++copy) {
      to = Copy(to, column.fills.data(), column.fill_units);
    }
    return to;
  };
  if (column.cells && !column.left) at = put_fills(at);
  if (quoted) {
    *at++ = Char('"');
    for (const Char unit : written) {
      if (unit == Char('"')) *at++ = unit;
      *at++ = unit;
    }
    *at++ = Char('"');
  } else {
    at = Copy(at, written.data(), written.size());
  }
  if (column.cells && column.left) at = put_fills(at);
  return Copy(at, column.delimiter.data(), column.delimiter_units);
}

// Value i of `values`, read as bytes: the caller's type may be another of the
// same size and sign (long long where int64_t is long).
template <typename Int>
GROUPED_INT_INLINE Magnitude ValueAt(const unsigned char* values, size_t i) {
  Int value;
  std::memcpy(&value, values + i * sizeof(Int), sizeof(Int));
  return MagnitudeOf(value);
}

// The quick values of one type, `Int`, from `first` on, with the backend's
// writer `Text<Char, Int>` made from `args`: returns where they end and how
// many were written. From copies of the plans, which no store of the text can
// reach: the compiler would take a store of char for one that may change
// anything the caller passed, and read the plans again after every value.
template <typename Int, template <typename, typename> typename Text, typename Char,
          typename... Args>
GROUPED_INT_COLUMN_TARGET ColumnEnd<Char> WriteQuickly(const unsigned char* values, size_t count,
                                                       Char* first, const Char* last,
                                                       const ColumnPlan<Char>& shared_column,
                                                       const GroupingPlan& shared_plan,
                                                       const Args&... args) {
  const ColumnPlan<Char> column = shared_column;
  const GroupingPlan plan = shared_plan;
  const Text<Char, Int> text(args..., plan);
  // The quick values end where the room left might not take the next.
  const ptrdiff_t quick_room = static_cast<ptrdiff_t>(column.most_units + kStoreUnits<Char>);
  Char* at = first;
  size_t done = 0;
  for (; done < count && last - at >= quick_room; ++done) {
    at = PutQuickly(ValueAt<Int>(values, done), at, text, column, plan);
  }
  return {at, done};
}

// The values of one type: the quick ones, then the rest exactly.
template <typename Int, template <typename, typename> typename Text, typename Char,
          typename... Args>
GROUPED_INT_COLUMN_TARGET ColumnEnd<Char> WriteColumnOf(const unsigned char* values, size_t count,
                                                        Char* first, Char* last,
                                                        const ColumnPlan<Char>& column,
                                                        const GroupingPlan& plan,
                                                        const Args&... args) {
  ColumnEnd<Char> quick{first, 0};
  if (!column.quote)
    quick = WriteQuickly<Int, Text>(values, count, first, last, column, plan, args...);
  Char* at = quick.end;
  size_t done = quick.taken;
  if (done == count) return quick;
  const Text<Char, Int> text(args..., plan);
  for (; done < count; ++done) {
    Char* const end = PutExactly(ValueAt<Int>(values, done), at, last, text, column, plan);
    if (end == nullptr) break;
    at = end;
  }
  return {at, done};
}

// The values of any type, with the writer `Text<Char, Int>` made from `args`.
template <template <typename, typename> typename Text, typename Char, typename... Args>
GROUPED_INT_COLUMN_TARGET ColumnEnd<Char> WriteColumn(const ColumnValues& values, Char* first,
                                                      Char* last, const ColumnPlan<Char>& column,
                                                      const GroupingPlan& plan,
                                                      const Args&... args) {
  return WithValueType(values.shape, [&](auto zero) {
    return WriteColumnOf<decltype(zero), Text>(static_cast<const unsigned char*>(values.data),
                                               values.count, first, last, column, plan, args...);
  });
}

}  // namespace

}  // namespace grouped_int::detail
