/*
 * Lists what the comparison runs: each row ties a conversion type to a benchmark name, a label,
 * the kind of text it handles and the text it is expected to give. RowsOf builds the table of
 * threes, with the column and reading rows, and IndianRowsOf the table for en_IN; both add rows
 * forced through the backends that this processor runs. RatiosOf and BaselineOf then name rows by
 * label alone. A label must therefore be the same string in both places, which is why shared ones
 * are constants or come from one function.
 */
#include "compare/rows.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "compare/column_conversions.h"
#include "compare/conversions.h"
#include "compare/parse_conversions.h"
#include "support/grouped_reference.h"
#ifdef GROUPED_INT_COMPARE_QT
#include "compare/qt_conversion.h"
#endif

// Takes int64_t for both value types, so one function serves the rows of either. The ungrouped and
// padded texts below are derived from it.
std::u16string ReferenceText(int64_t value) {
  return GroupedReference(value, u',');
}

namespace {

// The text of the rows that give up grouping.
std::u16string UngroupedText(int64_t value) {
  // Removing the commas from the reference keeps its digits and sign: -1,234,567 becomes -1234567.
  std::u16string text = ReferenceText(value);
  std::erase(text, u',');
  return text;
}

// Both right-aligned in 15 units, as "{:>15}" writes them.
std::u16string PaddedTo15(std::u16string text) {
  // The test also keeps the unsigned subtraction from wrapping. 1,234,567 has 9 units and gets 6
  // spaces; a text of 15 units or more, as a large int64_t gives, stays whole, since a width in
  // fmt is a minimum.
  if (text.size() < 15) text.insert(0, 15 - text.size(), u' ');
  return text;
}
std::u16string PaddedReferenceText(int64_t value) {
  return PaddedTo15(ReferenceText(value));
}
// The commas go before the padding is counted: 1234567 gets 8 spaces here, where its grouped text
// gets 6.
std::u16string PaddedUngroupedText(int64_t value) {
  return PaddedTo15(UngroupedText(value));
}

// The lines of the column rows: the text, right-aligned in a cell of Int
// when kCells, and a newline.
template <typename Int, bool kCells, std::u16string (*kText)(int64_t)>
std::u16string ColumnLine(int64_t value) {
  // kText is a template parameter and not an argument, so that each instance is a plain function
  // of one value, the same shape as ReferenceText, and can be given to MakeRow like it.
  std::u16string text = kText(value);
  // Text as wide as the cell or wider gets no spaces, which also keeps the subtraction from
  // wrapping below zero.
  if (kCells && text.size() < kCellColumns<Int>)
    text.insert(0, kCellColumns<Int> - text.size(), u' ');
  return text + u'\n';
}

// The floor's text, whatever the value.
std::u16string FixedText(int64_t /*value*/) {
  // Ignores the value but keeps the parameter, so that it can stand where the other expected-text
  // functions do.
  return FixedTextConversion::kText;
}

// The snprintf row's label, with the format it passes for Int.
template <typename Int>
std::string SnprintfLabel(const char* locale = "\",\"") {
  // The default names the locale of the table of threes. The row and the ratio for India both pass
  // "en_IN"; a different argument in one of them would give a label that matches no row.
  return std::string("snprintf \"") + SnprintfConversion<Int>::kFormat + "\", " + locale +
         " locale";
}

// The text the rows of India's grouping must write, from the reference.
std::u16string IndianReferenceText(int64_t value) {
  // The bytes are group sizes from the right, the last one repeating: three digits, then twos, so
  // 12345678 is 1,23,45,678. The result is ASCII, so widening it unit by unit is enough.
  return WidenAscii(GroupedUtf8Reference(value, ",", "\3\2"));
}

// The same for the rows that group in fours.
std::u16string FoursReferenceText(int64_t value) {
  // One size, repeated: 12345678 is 1234,5678.
  return WidenAscii(GroupedUtf8Reference(value, ",", "\4"));
}

// A name that lives as long as the program, as the rows' benchmark names must.
const char* Interned(std::string name) {
  // A deque does not move its elements when it grows at the end, so pointers given out earlier
  // stay valid. In a vector, short strings would move with their characters when it grew. Nothing
  // is ever removed, and a repeated name is stored again.
  static std::deque<std::string> names;
  return names.emplace_back(std::move(name)).c_str();
}

// Whether this build has the backend `name` and this processor runs it.
bool RunsHere(std::string_view name) {
  const auto backends = grouped_int::Backends();
  // `name` is a string_view, so this compares characters and not addresses.
  return std::any_of(backends.begin(), backends.end(), [name](const auto& backend) {
    return backend.runs_here && name == backend.name;
  });
}

// The rows that Rows<Int, backend>::AddTo adds, for each backend that this
// processor runs.
template <template <typename, const char*> typename Rows, typename Int>
void AddForcedBackendRows(std::vector<Row<Int>>& rows) {
  // Both calls are compiled in each build; the choice is made at run time, so a row for a backend
  // this processor lacks is not added and so never forced. Rows is a class template because a
  // function template cannot be passed as a template argument. A new backend needs a line here and
  // in the loops of RatiosOf.
  if (RunsHere(kScalarBackend)) Rows<Int, kScalarBackend>::AddTo(rows);
  if (RunsHere(kAvx512Backend)) Rows<Int, kAvx512Backend>::AddTo(rows);
}

// Used for the rows and again in RatiosOf, so that the two strings agree.
std::string ForcedLabel(const char* label, const char* backend) {
  return std::string(label) + ", " + backend + " backend (forced)";
}

// The label that the forced buffer rows extend; RowsOf spells the same text out for the row that
// is not forced.
constexpr const char* kBufferLabel = "IntToGrouped, Utf8Separator \",\", into char[]";

// Shared by both tables, and named by the ratios of the Indian one.
constexpr const char* kFormatIntLabel = "fmt::format_int, no grouping";

// The labels of the table of India's grouping that its ratios name.
constexpr const char* kIndianString =
    "IntToGrouped, Utf8Separator \",\", Grouping \"\\3\\2\", into std::string";
// The doubled backslashes print the group sizes as \3\2 in the label; the reference functions
// above hold the bytes themselves.
constexpr const char* kIndianBuffer =
    "IntToGrouped, Utf8Separator \",\", Grouping \"\\3\\2\", into char[]";
// Threes given through a Grouping, as India's are, so that the ratio between them compares the
// same kind of call.
constexpr const char* kThreesString =
    "IntToGrouped, Utf8Separator \",\", Grouping \"\\3\", into std::string";
constexpr const char* kThreesBuffer =
    "IntToGrouped, Utf8Separator \",\", Grouping \"\\3\", into char[]";
constexpr const char* kIndianFmtLocale = "fmt \"{:L}\", numpunct \"\\3\\2\" \",\"";
constexpr const char* kIndianIcuDecimalFormat = "ICU NumberFormat (DecimalFormat), en-IN";
constexpr const char* kIndianIcuFormatter = "ICU LocalizedNumberFormatter, en-IN";
constexpr const char* kFoursString =
    "IntToGrouped, Utf8Separator \",\", Grouping \"\\4\", into std::string";
constexpr const char* kFoursBuffer =
    "IntToGrouped, Utf8Separator \",\", Grouping \"\\4\", into char[]";

// The column rows' labels, and their ratios: the column call against the
// loops, both as lines and as cells, and through the scalar backend forced.
constexpr const char* kColumnLines =
    "IntsToGrouped, Utf8Separator \",\", one per line, into char[]";
// The text sets these rows apart from the lines above: the ratios look labels up by equality, so
// each layout needs its own.
constexpr const char* kColumnCells =
    "IntsToGrouped, Utf8Separator \",\", right-aligned cells, into char[]";
constexpr const char* kBufferLoopLines = "loop of IntToGrouped into char[], one per line";
constexpr const char* kBufferLoopCells = "loop of IntToGrouped into char[], right-aligned cells";
constexpr const char* kFormatIntLoopLines =
    "loop of fmt::format_int + copy, one per line, no grouping";
constexpr const char* kFormatIntLoopCells =
    "loop of fmt::format_int + copy, right-aligned cells, no grouping";

// A row's expected text covers the whole line, newline included. The column call and the loop it
// is held against expect the same function's text for a layout, so their ratio compares equal
// work.
template <typename Int>
void AddColumnRows(std::vector<Row<Int>>& rows) {
  using enum Speed;
  rows.push_back(MakeRow<ColumnCallConversion<Int, false>>(
      "ColumnLines", kColumnLines, "UTF-8", kFast, ColumnLine<Int, false, ReferenceText>));
  rows.push_back(MakeRow<ColumnCallConversion<Int, true>>(
      "ColumnCells", kColumnCells, "UTF-8", kFast, ColumnLine<Int, true, ReferenceText>));
  rows.push_back(MakeRow<BufferLoopConversion<Int, false>>(
      "BufferLoopLines", kBufferLoopLines, "UTF-8", kFast, ColumnLine<Int, false, ReferenceText>));
  rows.push_back(MakeRow<BufferLoopConversion<Int, true>>(
      "BufferLoopCells", kBufferLoopCells, "UTF-8", kFast, ColumnLine<Int, true, ReferenceText>));
  // fmt::format_int writes no separators, so the expected line is built from the ungrouped text;
  // the cells below still have the full width of a grouped cell.
  rows.push_back(MakeRow<FormatIntLoopConversion<Int, false>>(
      "FormatIntLoopLines", kFormatIntLoopLines, "bytes", kFast,
      ColumnLine<Int, false, UngroupedText>));
  rows.push_back(MakeRow<FormatIntLoopConversion<Int, true>>("FormatIntLoopCells",
                                                             kFormatIntLoopCells, "bytes", kFast,
                                                             ColumnLine<Int, true, UngroupedText>));
}

// The reading rows' labels: ParseGrouped is held against each of the others.
constexpr const char* kParseUtf8 = "ParseGrouped, Utf8Separator \",\", from char[]";
// The readers' labels name the type of text read as well as the call, since ParseGrouped appears
// once for each.
constexpr const char* kParseUtf16 = "ParseGrouped, separator u',', from char16_t[]";
constexpr const char* kFromChars = "std::from_chars, no grouping, from char[]";
constexpr const char* kIcuParse =
    "ICU NumberFormat::parse (DecimalFormat), integers only, from UnicodeString";

// Qt's, with the call it makes for Int.
template <typename Int>
std::string QtParseLabel() {
  // Follows the choice QtLocaleReader makes by the size of Int, so that the label names the call
  // really timed. RatiosOf calls it with the same Int to find the row.
  return std::string("QLocale::") + (sizeof(Int) == 8 ? "toLongLong" : "toInt") +
         ", en_US, from QStringView";
}

// The rows that read the grouped texts of the values back, and std::from_chars
// their digits alone; each is checked to give back the value whose text it reads.
template <typename Int>
void AddParseRows(std::vector<Row<Int>>& rows) {
  using enum Speed;
  // Plain digits are expected even though the text read is grouped: what is compared is the value
  // that came back, not the text it came from.
  rows.push_back(MakeRow<ParseConversion<ParseGroupedUtf8Reader<Int>>>(
      "ParseUtf8", kParseUtf8, "reads UTF-8", kFast, UngroupedText));
  rows.push_back(MakeRow<ParseConversion<ParseGroupedUtf16Reader<Int>>>(
      "ParseUtf16", kParseUtf16, "reads UTF-16", kFast, UngroupedText));
  rows.push_back(MakeRow<ParseConversion<FromCharsReader<Int>>>(
      "ParseFromChars", kFromChars, "reads bytes", kFast, UngroupedText));
  rows.push_back(MakeRow<ParseConversion<IcuNumberFormatReader<Int>>>(
      "ParseIcuNumberFormat", kIcuParse, "reads UTF-16", kSlow, UngroupedText));
#ifdef GROUPED_INT_COMPARE_QT
  // Added only when Qt is built in; RatiosOf has its Qt ratios under the same condition.
  rows.push_back(MakeRow<ParseConversion<QtLocaleReader<Int>>>(
      "ParseQtLocale", QtParseLabel<Int>(), "reads UTF-16", kSlow, UngroupedText));
#endif
}

// The column call and the loop of the buffer call through a backend, forced.
template <typename Int, const char* kBackend>
struct ColumnBackendRows {
  // A static member of a class template, which is the form AddForcedBackendRows calls with each
  // backend's name filled in.
  static void AddTo(std::vector<Row<Int>>& rows) {
    using enum Speed;
    // Compares addresses, which works because kBackend is a template argument naming one of the
    // two constants. Whatever is not the scalar one is called Avx512, so a third backend would
    // need a case of its own.
    const std::string backend = kBackend == kScalarBackend ? "Scalar" : "Avx512";
    // The name is put together at run time, as in "ColumnLinesScalar", so it goes through
    // Interned; a temporary's c_str() would dangle once this statement ended.
    rows.push_back(MakeRow<ThroughBackend<ColumnCallConversion<Int, false>, kBackend>>(
        Interned("ColumnLines" + backend), ForcedLabel(kColumnLines, kBackend), "UTF-8", kFast,
        ColumnLine<Int, false, ReferenceText>));
    rows.push_back(MakeRow<ThroughBackend<ColumnCallConversion<Int, true>, kBackend>>(
        Interned("ColumnCells" + backend), ForcedLabel(kColumnCells, kBackend), "UTF-8", kFast,
        ColumnLine<Int, true, ReferenceText>));
    // The loop is forced too, so that RatiosOf can hold the column call against it with the same
    // backend on both sides.
    rows.push_back(MakeRow<ThroughBackend<BufferLoopConversion<Int, false>, kBackend>>(
        Interned("BufferLoopLines" + backend), ForcedLabel(kBufferLoopLines, kBackend), "UTF-8",
        kFast, ColumnLine<Int, false, ReferenceText>));
    rows.push_back(MakeRow<ThroughBackend<BufferLoopConversion<Int, true>, kBackend>>(
        Interned("BufferLoopCells" + backend), ForcedLabel(kBufferLoopCells, kBackend), "UTF-8",
        kFast, ColumnLine<Int, true, ReferenceText>));
  }
};

// The string and buffer calls in threes through a backend, forced.
template <typename Int, const char* kBackend>
struct ThreesBackendRows {
  static void AddTo(std::vector<Row<Int>>& rows) {
    using enum Speed;
    // These names are literals, which live as long as the program, so they need no Interned.
    rows.push_back(MakeRow<ThroughBackend<GroupedUtf8Conversion<Int>, kBackend>>(
        kBackend == kScalarBackend ? "Utf8Scalar" : "Utf8Avx512",
        ForcedLabel(kBaselineLabel, kBackend), "UTF-8", kFast));
    rows.push_back(MakeRow<ThroughBackend<GroupedUtf8BufferConversion<Int>, kBackend>>(
        kBackend == kScalarBackend ? "Utf8BufferScalar" : "Utf8BufferAvx512",
        ForcedLabel(kBufferLabel, kBackend), "UTF-8", kFast));
  }
};

// The string and buffer calls in `kGrouping` through a backend, forced.
template <typename Int, const grouped_int::Grouping& kGrouping, const char* kBackend>
void AddGroupingRows(std::vector<Row<Int>>& rows, const char* name, const char* string_label,
                     const char* buffer_label, std::u16string (*expected)(int64_t)) {
  using enum Speed;
  // The suffix ends the benchmark name: an empty `name` gives "Utf8Scalar", and "Threes" gives
  // "Utf8ThreesScalar" and "Utf8BufferThreesScalar".
  const std::string backend = kBackend == kScalarBackend ? "Scalar" : "Avx512";
  // kGrouping is a template parameter, so each grouping makes a conversion type, and with it a
  // timed loop, of its own.
  rows.push_back(MakeRow<ThroughBackend<GroupingUtf8Conversion<Int, kGrouping>, kBackend>>(
      Interned(std::string("Utf8") + name + backend), ForcedLabel(string_label, kBackend), "UTF-8",
      kFast, expected));
  rows.push_back(MakeRow<ThroughBackend<GroupingUtf8BufferConversion<Int, kGrouping>, kBackend>>(
      Interned(std::string("Utf8Buffer") + name + backend), ForcedLabel(buffer_label, kBackend),
      "UTF-8", kFast, expected));
}

// India's grouping, threes and fours through a backend, forced.
template <typename Int, const char* kBackend>
struct IndianBackendRows {
  static void AddTo(std::vector<Row<Int>>& rows) {
    // The expected text must follow the grouping of the same call: the reference in threes would
    // report India's rows as wrong from 100,000 up, where 1,00,000 is right.
    AddGroupingRows<Int, kIndianGrouping, kBackend>(rows, "", kIndianString, kIndianBuffer,
                                                    IndianReferenceText);
    AddGroupingRows<Int, kThreesGrouping, kBackend>(rows, "Threes", kThreesString, kThreesBuffer,
                                                    ReferenceText);
    AddGroupingRows<Int, kFoursGrouping, kBackend>(rows, "Fours", kFoursString, kFoursBuffer,
                                                   FoursReferenceText);
  }
};

}  // namespace

// The order here is not the order of the report, which sorts by time, though rows with equal times
// stay as listed. Rows that write no separators pass UngroupedText, and those with a width the
// padded texts; a row that names no function leaves it to MakeRow's default. fmt::group_digits
// passes ReferenceText outright to reach the argument after it, its known fault. A vector copies
// from a braced list, so Row has to be copyable.
template <typename Int>
std::vector<Row<Int>> RowsOf() {
  using enum Speed;
  std::vector<Row<Int>> rows = {
      MakeRow<GroupedUtf8Conversion<Int>>("Utf8", kBaselineLabel, "UTF-8", kFast),
      MakeRow<GroupedUtf16Conversion<Int>>(
          "Utf16", "IntToGrouped, separator u',', into std::u16string", "UTF-16", kFast),
      MakeRow<GroupedUtf8BufferConversion<Int>>(
          "Utf8Buffer", "IntToGrouped, Utf8Separator \",\", into char[]", "UTF-8", kFast),
      MakeRow<GroupedUtf16BufferConversion<Int>>(
          "Utf16Buffer", "IntToGrouped, separator u',', into char16_t[]", "UTF-16", kFast),
      MakeRow<ToCharsGroupedConversion<Int>>("ToCharsGrouped", "std::to_chars + grouping loop",
                                             "UTF-16", kFast),
      MakeRow<FmtLocaleConversion<Int>>("FmtLocale", "fmt \"{:L}\", numpunct \",\"", "bytes",
                                        kSlow),
      MakeRow<FmtGroupedConversion<Int>>("FmtGrouped", "fmt \"{}\", grouped_int::Grouped \",\"",
                                         "bytes", kFast),
      MakeRow<FmtPlainConversion<Int>>("FmtPlain", "fmt \"{}\" of the integer, no grouping",
                                       "bytes", kFast, UngroupedText),
      MakeRow<FmtGroupedWidthConversion<Int>>("FmtGroupedWidth",
                                              "fmt \"{:>15}\", grouped_int::Grouped \",\"", "bytes",
                                              kFast, PaddedReferenceText),
      MakeRow<FmtPlainWidthConversion<Int>>("FmtPlainWidth",
                                            "fmt \"{:>15}\" of the integer, no grouping", "bytes",
                                            kFast, PaddedUngroupedText),
      MakeRow<FmtGroupDigitsConversion<Int>>("FmtGroupDigits", "fmt::group_digits, no locale",
                                             "bytes", kSlow, ReferenceText, &kWrongForNegatives),
      MakeRow<IcuDecimalFormatConversion<Int>>("IcuDecimalFormat",
                                               "ICU NumberFormat (DecimalFormat)", "UTF-16", kSlow),
      MakeRow<IcuLocalizedFormatterConversion<Int>>(
          "IcuLocalizedFormatter", "ICU LocalizedNumberFormatter", "UTF-16", kSlow),
      MakeRow<SnprintfConversion<Int>>("Snprintf", SnprintfLabel<Int>(), "bytes", kSlow),
      MakeRow<OstreamConversion<Int>>("Ostream", "std::ostringstream, numpunct \",\"", "bytes",
                                      kSlow),
      MakeRow<PlainOstreamConversion<Int, true>>(
          "OstreamGrouped", "std::ostringstream << grouped_int::Grouped \",\"", "bytes", kSlow),
      MakeRow<PlainOstreamConversion<Int, false>>("OstreamPlain",
                                                  "std::ostringstream << the integer, no grouping",
                                                  "bytes", kSlow, UngroupedText),
#ifdef GROUPED_INT_COMPARE_QT
      MakeRow<QtLocaleConversion<Int>>(
          "QtLocale", "QLocale::toString, en_US (a new QString per call)", "UTF-16", kSlow),
#endif
      MakeRow<ToCharsConversion<Int>>("ToChars", "std::to_chars, no grouping, widened to UTF-16",
                                      "UTF-16", kFast, UngroupedText),
      MakeRow<ToCharsBytesConversion<Int>>("ToCharsBytes", "std::to_chars, no grouping, into bytes",
                                           "bytes", kFast, UngroupedText),
      MakeRow<FmtFormatIntConversion<Int>>("FmtFormatInt", kFormatIntLabel, "bytes", kFast,
                                           UngroupedText),
  };
  // The string and buffer calls where the compiler optimises for size: called
  // from code it thinks cold, and built with -Os.
  rows.push_back(MakeRow<CalledFromColdCode<GroupedUtf8Conversion<Int>>>(
      "Utf8Cold", std::string(kBaselineLabel) + ", called from cold code", "UTF-8", kFast));
  // Wraps the same conversion as the plain row in a type of its own. Reused sees kFromColdCode in
  // it and runs ConvertEachInColdCode instead of the usual loop, so only the calling code differs.
  rows.push_back(MakeRow<CalledFromColdCode<GroupedUtf8BufferConversion<Int>>>(
      "Utf8BufferCold", "IntToGrouped, Utf8Separator \",\", into char[], called from cold code",
      "UTF-8", kFast));
  // Int is deduced from `rows`; only the template that makes the rows is named.
  AddForcedBackendRows<ThreesBackendRows>(rows);
  AddColumnRows(rows);
  AddForcedBackendRows<ColumnBackendRows>(rows);
  AddParseRows(rows);
  // These come from a function of their own because their loops are compiled with other options.
  // The vector is a local copy, so its rows can be moved out of it.
  std::vector<Row<Int>> built_for_size = RowsBuiltForSize<Int>();
  rows.insert(rows.end(), std::make_move_iterator(built_for_size.begin()),
              std::make_move_iterator(built_for_size.end()));
  // The program's own conversion and the fixed-text floor are not templates on Int and join the
  // int32_t rows only. With `if constexpr` the body is not even instantiated for int64_t.
  if constexpr (std::is_same_v<Int, int32_t>) {
    rows.push_back(MakeRow<GroupedIntConversion>(
        "IntToGrouped", "IntToGrouped, FormatSettings \",\" (the program's)", "UTF-16", kFast));
    rows.push_back(MakeRow<FixedTextConversion>("FixedText", "floor: fixed 13-unit text", "UTF-16",
                                                kFast, FixedText));
  }
  return rows;
}

// The template's body is in this source file, so other files can link only to the types
// instantiated here; a further value type needs its own line, here and below.
template std::vector<Row<int32_t>> RowsOf<int32_t>();
template std::vector<Row<int64_t>> RowsOf<int64_t>();

// Each peer as the table of threes has it, grouping for en_IN instead.
template <typename Int>
std::vector<Row<Int>> IndianRowsOf() {
  using enum Speed;
  // Passed to each peer that takes a locale, so that it groups as India does; the library's own
  // rows get their grouping from kIndianGrouping instead.
  constexpr PeerLocale kEnIn = PeerLocale::kEnIn;
  // Names such as "Utf8" and "FmtLocale" are also used by RowsOf, so a name alone does not tell
  // which table a row belongs to. Rows in India's grouping name IndianReferenceText outright; the
  // rows in threes name no function.
  std::vector<Row<Int>> rows = {
      MakeRow<GroupingUtf8Conversion<Int, kIndianGrouping>>("Utf8", kIndianString, "UTF-8", kFast,
                                                            IndianReferenceText),
      MakeRow<GroupingUtf8BufferConversion<Int, kIndianGrouping>>(
          "Utf8Buffer", kIndianBuffer, "UTF-8", kFast, IndianReferenceText),
      // The same calls in threes: what grouping as India does costs.
      MakeRow<GroupingUtf8Conversion<Int, kThreesGrouping>>("Utf8Threes", kThreesString, "UTF-8",
                                                            kFast),
      MakeRow<GroupingUtf8BufferConversion<Int, kThreesGrouping>>("Utf8BufferThrees", kThreesBuffer,
                                                                  "UTF-8", kFast),
      // And in fours, as Taiwan groups: a grouping of one size as threes is.
      MakeRow<GroupingUtf8Conversion<Int, kFoursGrouping>>("Utf8Fours", kFoursString, "UTF-8",
                                                           kFast, FoursReferenceText),
      MakeRow<GroupingUtf8BufferConversion<Int, kFoursGrouping>>(
          "Utf8BufferFours", kFoursBuffer, "UTF-8", kFast, FoursReferenceText),
      MakeRow<FmtFormatIntConversion<Int>>("FmtFormatInt", kFormatIntLabel, "bytes", kFast,
                                           UngroupedText),
      MakeRow<FmtLocaleConversion<Int, kEnIn>>("FmtLocale", kIndianFmtLocale, "bytes", kSlow,
                                               IndianReferenceText),
      MakeRow<OstreamConversion<Int, kEnIn>>("Ostream",
                                             "std::ostringstream, numpunct \"\\3\\2\" \",\"",
                                             "bytes", kSlow, IndianReferenceText),
      MakeRow<SnprintfConversion<Int, kEnIn>>("Snprintf", SnprintfLabel<Int>("en_IN"), "bytes",
                                              kSlow, IndianReferenceText),
      MakeRow<IcuDecimalFormatConversion<Int, kEnIn>>("IcuDecimalFormat", kIndianIcuDecimalFormat,
                                                      "UTF-16", kSlow, IndianReferenceText),
      MakeRow<IcuLocalizedFormatterConversion<Int, kEnIn>>(
          "IcuLocalizedFormatter", kIndianIcuFormatter, "UTF-16", kSlow, IndianReferenceText),
#ifdef GROUPED_INT_COMPARE_QT
      MakeRow<QtLocaleConversion<Int, kEnIn>>("QtLocale",
                                              "QLocale::toString, en_IN (a new QString per call)",
                                              "UTF-16", kSlow, IndianReferenceText),
#endif
  };
  // Adds six rows for each backend that runs here: a string and a buffer call in each of three
  // groupings.
  AddForcedBackendRows<IndianBackendRows>(rows);
  return rows;
}

template std::vector<Row<int32_t>> IndianRowsOf<int32_t>();
template std::vector<Row<int64_t>> IndianRowsOf<int64_t>();

std::string BaselineOf(TableRows table) {
  // Must equal the label of a row in that table: the report finds the baseline by its label and
  // shows dashes for ratios when there is none. A table other than kIndian gets the baseline of
  // the threes.
  return table == TableRows::kIndian ? kIndianString : kBaselineLabel;
}

// A template because the labels of snprintf and Qt depend on Int; the type must be the one the
// rows were made with. The ratios are only named here: RatioTable works them out and drops those
// whose rows are not in the run.
template <typename Int>
std::vector<RowRatio> RatiosOf(TableRows table) {
  std::vector<RowRatio> ratios;
  if (table == TableRows::kThrees) {
    // One pass for lines and one for cells, so that a layout is never held against the other,
    // whose padding is different work.
    for (const auto& [column, buffer_loop, format_int_loop] :
         {std::tuple{kColumnLines, kBufferLoopLines, kFormatIntLoopLines},
          std::tuple{kColumnCells, kBufferLoopCells, kFormatIntLoopCells}}) {
      ratios.push_back({column, buffer_loop, true});
      ratios.push_back({column, format_int_loop, true});
      for (const char* backend : {kScalarBackend, kAvx512Backend}) {
        // The same test that decides whether the forced rows exist, so no ratio is made for a
        // backend that has none.
        if (RunsHere(backend)) {
          // Both sides use the same backend, so the ratio shows what the column call gains over
          // the loop and not what the backend does.
          ratios.push_back({ForcedLabel(column, backend), ForcedLabel(buffer_loop, backend), true});
        }
      }
    }
    // Both readers against std::from_chars without separators and the peers
    // that read grouped text.
    for (const char* parse : {kParseUtf8, kParseUtf16}) {
      // std::from_chars reads digits without separators, so the reader may well be the slower one;
      // RatioTable then writes the time it takes instead of a speed-up.
      ratios.insert(ratios.end(),
                    {RowRatio{parse, kFromChars, true}, RowRatio{parse, kIcuParse, true}});
#ifdef GROUPED_INT_COMPARE_QT
      ratios.push_back({parse, QtParseLabel<Int>(), true});
#endif
    }
    // Returns here for the threes; what follows serves the Indian table and names only its labels.
    return ratios;
  }
  for (const auto& [ours, threes] :
       {std::pair{kIndianString, kThreesString}, std::pair{kIndianBuffer, kThreesBuffer}}) {
    // The first two leave `times_faster` false, since they ask what the grouping costs: 6 ns
    // against 5 ns reads "1.20× the time". The four against peers ask for a speed-up. The string
    // call and the buffer call each get these six.
    ratios.insert(
        ratios.end(),
        {RowRatio{ours, threes}, RowRatio{ours, kFormatIntLabel},
         RowRatio{ours, kIndianFmtLocale, true}, RowRatio{ours, SnprintfLabel<Int>("en_IN"), true},
         RowRatio{ours, kIndianIcuDecimalFormat, true}, RowRatio{ours, kIndianIcuFormatter, true}});
  }
  // Fours are held only against threes, string with string and buffer with buffer: both have a
  // single group size, so this shows the cost of the size alone.
  ratios.insert(ratios.end(),
                {RowRatio{kFoursString, kThreesString}, RowRatio{kFoursBuffer, kThreesBuffer}});
  // Each grouping against threes through each backend, forced.
  for (const char* backend : {kScalarBackend, kAvx512Backend}) {
    if (!RunsHere(backend)) continue;
    for (const auto& [grouping, threes] :
         {std::pair{kIndianString, kThreesString}, std::pair{kIndianBuffer, kThreesBuffer},
          std::pair{kFoursString, kThreesString}, std::pair{kFoursBuffer, kThreesBuffer}}) {
      // Both labels carry the same backend. With both backends running, this adds eight ratios to
      // the fourteen above.
      ratios.push_back({ForcedLabel(grouping, backend), ForcedLabel(threes, backend)});
    }
  }
  return ratios;
}

// Instantiated for the same two types as the rows, since a ratio is only of use beside rows of its
// own Int.
template std::vector<RowRatio> RatiosOf<int32_t>(TableRows table);
template std::vector<RowRatio> RatiosOf<int64_t>(TableRows table);
