// The conversions of whole columns: a set's values, each on a line of its own
// or right-aligned in a cell as wide as the type's longest text, written into
// a buffer of 64 KiB that is flushed when full, as a tool printing a column
// writes it. The column call of the library beside a loop of its buffer call
// and a loop of fmt::format_int with a copy of its text, each writing the
// same lines (fmt's without grouping). ConvertColumn(values) is what is timed;
// Convert(v), a column of one value, is what the output check reads.
#pragma once

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "compare/conversions.h"
#include "grouped_int/columns.h"

inline constexpr size_t kFlushBytes = size_t{1} << 16;

// Spaces for the loops' padding: copied whole, a store of a fixed size, then
// the text over what the cell does not pad.
inline constexpr auto kSpaces = [] {
  std::array<char, 32> spaces{};
  spaces.fill(' ');
  return spaces;
}();

// The width of a cell of Int: its longest text grouped in threes with ",".
template <typename Int>
inline constexpr size_t kCellColumns = grouped_int::kMaxGroupedLength<Int>;

// The lines of the value, with the padding of its cell when kCells.
template <typename Int, bool kCells>
inline const grouped_int::ColumnLayout kColumnLayout =
    kCells ? grouped_int::ColumnLayout::Cells(kCellColumns<Int>)
           : grouped_int::ColumnLayout::Delimited("\n");

// The buffer, and what each conversion's flush does with it: the writer would
// hand it on, here the compiler must keep every byte written.
struct FlushedBuffer {
  std::vector<char> output = std::vector<char>(kFlushBytes);
  size_t length = 0;  // of the last flush

  void Flush(const char* end) {
    length = static_cast<size_t>(end - output.data());
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  std::u16string Text() const { return WidenAscii({output.data(), length}); }
};

// IntsToGrouped into the buffer, as far as whole values fit, then again from
// its start with the values left.
template <typename Int, bool kCells>
struct ColumnCallConversion : FlushedBuffer {
  void Convert(Int value) { ConvertColumn(std::span(&value, 1)); }
  [[gnu::noinline, gnu::aligned(64)]] void ConvertColumn(std::span<const Int> values) {
    while (!values.empty()) {
      const grouped_int::ColumnResult<char> result = grouped_int::IntsToGrouped(
          values, output.data(), output.data() + output.size(), kComma, kColumnLayout<Int, kCells>);
      Flush(result.ptr);
      values = values.subspan(result.count);
    }
  }
};

// A loop of IntToGrouped into the buffer, each text followed by its newline;
// a cell's padding in front, from GroupedLength. Flushed where the longest
// cell might not fit.
template <typename Int, bool kCells>
struct BufferLoopConversion : FlushedBuffer {
  void Convert(Int value) { ConvertColumn(std::span(&value, 1)); }
  [[gnu::noinline, gnu::aligned(64)]] void ConvertColumn(std::span<const Int> values) {
    char* at = output.data();
    char* const end = output.data() + output.size();
    char* const flush_from = end - (kSpaces.size() + kCellColumns<Int> + 1);
    for (const Int value : values) {
      if (at > flush_from) [[unlikely]] {
        Flush(at);
        at = output.data();
      }
      if constexpr (kCells) {
        std::memcpy(at, kSpaces.data(), kSpaces.size());
        at += kCellColumns<Int> - grouped_int::GroupedLength(value, kComma);
      }
      at = grouped_int::IntToGrouped(value, at, end, kComma).ptr;
      *at++ = '\n';
    }
    Flush(at);
  }
};

// A loop of fmt::format_int and a copy of its text, no grouping: the fastest
// way fmt writes an integer, as a column would take it.
template <typename Int, bool kCells>
struct FormatIntLoopConversion : FlushedBuffer {
  void Convert(Int value) { ConvertColumn(std::span(&value, 1)); }
  [[gnu::noinline, gnu::aligned(64)]] void ConvertColumn(std::span<const Int> values) {
    char* at = output.data();
    char* const flush_from =
        output.data() + output.size() - (kSpaces.size() + kCellColumns<Int> + 1);
    for (const Int value : values) {
      if (at > flush_from) [[unlikely]] {
        Flush(at);
        at = output.data();
      }
      const fmt::format_int text(value);
      if constexpr (kCells) {
        std::memcpy(at, kSpaces.data(), kSpaces.size());
        at += kCellColumns<Int> - text.size();
      }
      std::memcpy(at, text.data(), text.size());
      at += text.size();
      *at++ = '\n';
    }
    Flush(at);
  }
};
