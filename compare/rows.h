// The rows of the comparison's tables: for each integer type of a value set,
// the conversions timed on it, each with what it must write.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "compare/output_check.h"
#include "compare/report.h"
#include "compare/reused_conversion.h"
#include "compare/value_sets.h"

// Every table's ratios are to this row's time in the same order.
inline constexpr const char* kBaselineLabel = "IntToGrouped, Utf8Separator \",\", into std::string";

// A slow conversion, one that takes tens of nanoseconds, runs the sets'
// smaller size (kSlowValueCount).
enum class Speed { kFast, kSlow };

// A row of a table: one conversion, made afresh for each set.
template <typename Int>
struct Row {
  const char* name;  // benchmark name, within the set's
  std::string label;
  const char* output;  // what it writes: "UTF-8", "UTF-16" or "bytes"
  Speed speed;
  std::u16string (*expected)(int64_t value);  // the text it must write
  const KnownFault* known_fault;              // null when every text must be right
  std::unique_ptr<ReusedConversion<Int>> (*make)();
};

// The text every grouped row must write: the independent reference's, with ",".
std::u16string ReferenceText(int64_t value);

template <typename Conversion>
Row<ValueOf<Conversion>> MakeRow(const char* name, std::string label, const char* output,
                                 Speed speed, std::u16string (*expected)(int64_t) = ReferenceText,
                                 const KnownFault* known_fault = nullptr) {
  return {name, std::move(label), output, speed, expected, known_fault, [] {
            return std::unique_ptr<ReusedConversion<ValueOf<Conversion>>>(new Reused<Conversion>);
          }};
}

// The rows of the sets of Int values (int32_t or int64_t), each peer on its
// fastest documented path.
template <typename Int>
std::vector<Row<Int>> RowsOf();

// The rows of the table of India's grouping, "\3\2" with ",": the string and
// buffer calls, the same calls grouping in threes, fmt::format_int, and the
// peers grouping for en_IN.
template <typename Int>
std::vector<Row<Int>> IndianRowsOf();

// The rows of `table`.
template <typename Int>
std::vector<Row<Int>> RowsOf(TableRows table) {
  return table == TableRows::kIndian ? IndianRowsOf<Int>() : RowsOf<Int>();
}

// The row that the × columns of `table` divide by.
std::string BaselineOf(TableRows table);

// The ratios listed below `table`, each a row against another. For threes: how
// many times faster the column call is than the loops writing the same lines,
// and each of ParseGrouped's calls than std::from_chars on the digits alone,
// ICU and Qt. For India's grouping, each of the string and buffer calls against
// the same call grouping in threes and fmt::format_int, and how many times
// faster than fmt "{:L}", snprintf and ICU.
template <typename Int>
std::vector<RowRatio> RatiosOf(TableRows table);

// The string and buffer calls into UTF-8 with their timed loops compiled for
// size (-Os), in a file of their own (size_rows.cpp).
template <typename Int>
std::vector<Row<Int>> RowsBuiltForSize();
