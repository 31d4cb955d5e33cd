// grouped_int_compare: times IntToGrouped side by side with fmt, ICU, Qt (when
// built with it), snprintf, iostreams, std::to_chars and a floor on three sets
// of values (int32_t of 1 to 10 digits, int64_t of 7 to 19 digits and of 3 to 7
// digits), each sorted and in random order; prints the figures as Markdown
// tables and, on request, writes them to a file and draws each set's chart (SVG).
//
//   grouped_int_compare [benchmark flags] [--markdown_out=FILE] [--svg_out=FILE]
//                       [--wide_svg_out=FILE] [--short_svg_out=FILE]
//   grouped_int_compare --check_only    checks every conversion's output, times nothing
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "compare/collecting_reporter.h"
#include "compare/command_line.h"
#include "compare/conversions.h"
#include "compare/host.h"
#include "compare/markdown.h"
#include "compare/output_check.h"
#include "compare/report.h"
#include "compare/value_sets.h"
#include "grouped_int/cislice_table.h"
#include "grouped_int/grouped_int.h"
#include "support/boundary_values.h"
#include "support/cache_line.h"
#include "support/grouped_reference.h"
#ifdef GROUPED_INT_COMPARE_QT
#include "compare/qt_conversion.h"
#endif

namespace {

using grouped_int::FormatSettings;

// The value type a conversion takes: int32_t or int64_t.
template <typename Conversion, typename Value>
Value ValueTaken(void (Conversion::*)(Value));
template <typename Conversion>
using ValueOf = decltype(ValueTaken(&Conversion::Convert));

// Converts every value in turn, in a function of its own, so that the compiler
// treats every conversion's loop alike: a conversion defined inline, as
// IntToGrouped is, gets inlined into it. Loops this short run at a speed that
// depends on where they lie against the processor's 64-byte fetch blocks (the
// fixed-text floor between 0.5 and 0.64 ns on one machine, as unrelated code
// moved it): starting each loop on a block of its own keeps a figure from
// changing when other code changes.
template <typename Conversion>
[[gnu::noinline, gnu::aligned(64)]] void ConvertEach(Conversion& conversion,
                                                     std::span<const ValueOf<Conversion>> values) {
  for (auto value : values) {
    // The conversion cannot see where the value came from, so that the
    // optimiser folds nothing of the set into it.
    GROUPED_INT_OPAQUE(value);
    conversion.Convert(value);
    benchmark::DoNotOptimize(conversion.output);
  }
}

// One object of a conversion, made once: the output check and every timed
// run use it alike, so that what is timed is what was checked, reused as a
// caller's loop would reuse it.
template <typename Int>
class ReusedConversion {
 public:
  virtual ~ReusedConversion() = default;
  // Converts `value` and gives the output as UTF-16.
  virtual std::u16string ConvertToText(Int value) = 0;
  virtual void ConvertEach(std::span<const Int> values) = 0;
};

template <typename Conversion>
class Reused final : public ReusedConversion<ValueOf<Conversion>> {
 public:
  using Int = ValueOf<Conversion>;

  Reused() {
    // Room for the longest text within one cache line, as the program's own
    // sweep places its text.
    using Output = decltype(conversion_.output);
    if constexpr (std::is_same_v<Output, std::u16string> || std::is_same_v<Output, std::string>) {
      PlaceWithinOneCacheLine(conversion_.output, grouped_int::kMaxGroupedLength<Int>);
    }
  }
  std::u16string ConvertToText(Int value) override {
    conversion_.Convert(value);
    return conversion_.Text();
  }
  void ConvertEach(std::span<const Int> values) override { ::ConvertEach(conversion_, values); }

 private:
  Conversion conversion_;
};

// The text every grouped row must write: the independent reference's, with ",".
std::u16string ReferenceText(int64_t value) {
  return GroupedReference(value, u',');
}

// The text of the rows that give up grouping.
std::u16string UngroupedText(int64_t value) {
  std::u16string text = ReferenceText(value);
  std::erase(text, u',');
  return text;
}

std::u16string FixedText(int64_t /*value*/) {
  return FixedTextConversion::kText;
}

// A row of the tables: one conversion, made afresh for each set.
template <typename Int>
struct Variant {
  const char* name;  // benchmark name, within the set's
  std::string label;
  const char* output;
  bool slow;  // runs the smaller sets
  std::u16string (*expected)(int64_t value);
  const KnownFault* known_fault;  // null when every text must be right
  std::unique_ptr<ReusedConversion<Int>> (*make)();
};

template <typename Conversion>
Variant<ValueOf<Conversion>> Row(const char* name, std::string label, const char* output, bool slow,
                                 std::u16string (*expected)(int64_t) = ReferenceText,
                                 const KnownFault* known_fault = nullptr) {
  return {name, std::move(label), output, slow, expected, known_fault, [] {
            return std::unique_ptr<ReusedConversion<ValueOf<Conversion>>>(new Reused<Conversion>);
          }};
}

constexpr bool kFast = false;
constexpr bool kSlow = true;

// Every table's ratios are to this row's time in the same order.
constexpr const char* kUtf8Label = "IntToGrouped, Utf8Separator \",\", into std::string";

// The snprintf row's label, with the format it passes for Int.
template <typename Int>
std::string SnprintfLabel() {
  return std::string("snprintf \"") + SnprintfConversion<Int>::kFormat + "\", \",\" locale";
}

// The rows of a set of Int values, each peer on its fastest documented path.
template <typename Int>
std::vector<Variant<Int>> Variants() {
  std::vector<Variant<Int>> variants = {
      Row<GroupedUtf8Conversion<Int>>("Utf8", kUtf8Label, "UTF-8", kFast),
      Row<GroupedUtf16Conversion<Int>>("Utf16", "IntToGrouped, separator u',', into std::u16string",
                                       "UTF-16", kFast),
      Row<GroupedUtf8BufferConversion<Int>>(
          "Utf8Buffer", "IntToGrouped, Utf8Separator \",\", into char[]", "UTF-8", kFast),
      Row<GroupedUtf16BufferConversion<Int>>(
          "Utf16Buffer", "IntToGrouped, separator u',', into char16_t[]", "UTF-16", kFast),
      Row<ToCharsGroupedConversion<Int>>("ToCharsGrouped", "std::to_chars + grouping loop",
                                         "UTF-16", kFast),
      Row<FmtLocaleConversion<Int>>("FmtLocale", "fmt \"{:L}\", numpunct \",\"", "bytes", kSlow),
      Row<FmtGroupedConversion<Int>>("FmtGrouped", "fmt \"{}\", grouped_int::Grouped \",\"",
                                     "bytes", kFast),
      Row<FmtGroupDigitsConversion<Int>>("FmtGroupDigits", "fmt::group_digits, no locale", "bytes",
                                         kSlow, ReferenceText, &kWrongForNegatives),
      Row<IcuDecimalFormatConversion<Int>>("IcuDecimalFormat", "ICU NumberFormat (DecimalFormat)",
                                           "UTF-16", kSlow),
      Row<IcuLocalizedFormatterConversion<Int>>("IcuLocalizedFormatter",
                                                "ICU LocalizedNumberFormatter", "UTF-16", kSlow),
      Row<SnprintfConversion<Int>>("Snprintf", SnprintfLabel<Int>(), "bytes", kSlow),
      Row<OstreamConversion<Int>>("Ostream", "std::ostringstream, numpunct \",\"", "bytes", kSlow),
#ifdef GROUPED_INT_COMPARE_QT
      Row<QtLocaleConversion<Int>>("QtLocale", "QLocale::toString, en_US (a new QString per call)",
                                   "UTF-16", kSlow),
#endif
      Row<ToCharsConversion<Int>>("ToChars", "std::to_chars, no grouping, widened to UTF-16",
                                  "UTF-16", kFast, UngroupedText),
      Row<ToCharsBytesConversion<Int>>("ToCharsBytes", "std::to_chars, no grouping, into bytes",
                                       "bytes", kFast, UngroupedText),
      Row<FmtFormatIntConversion<Int>>("FmtFormatInt", "fmt::format_int, no grouping", "bytes",
                                       kFast, UngroupedText),
  };
  if constexpr (std::is_same_v<Int, int32_t>) {
    variants.push_back(Row<GroupedIntConversion>(
        "IntToGrouped", "IntToGrouped, FormatSettings \",\" (the program's)", "UTF-16", kFast));
    variants.push_back(Row<FixedTextConversion>("FixedText", "floor: fixed 13-unit text", "UTF-16",
                                                kFast, FixedText));
  }
  return variants;
}

// A set of values, timed in both orders.
struct ValueSet {
  const char* name;   // prefix of its benchmarks' names
  const char* title;  // of its table and chart
  int first_digits;
  int last_digits;
  const char* svg_flag;  // the flag that names its chart's file
};

constexpr ValueSet kInt32Set{"int32", "int32_t, 1 to 10 digits", 1, 10, "svg_out"};
constexpr ValueSet kInt64Set{"int64", "int64_t, 7 to 19 digits", 7, 19, "wide_svg_out"};
constexpr ValueSet kShortInt64Set{"int64short", "int64_t, 3 to 7 digits", 3, 7, "short_svg_out"};
constexpr const ValueSet* kSets[] = {&kInt32Set, &kInt64Set, &kShortInt64Set};

// The orders, in the tables' and the charts' order.
const std::vector<std::string>& Orders() {
  static const std::vector<std::string> orders = {"sorted", "random order"};
  return orders;
}

// A set's values at one size, in each of Orders().
template <typename Int>
std::vector<std::vector<Int>> InBothOrders(const ValueSet& set, size_t count) {
  std::vector<Int> shuffled = ShuffledValues<Int>(count, set.first_digits, set.last_digits);
  std::vector<Int> sorted = Sorted(shuffled);
  return {std::move(sorted), std::move(shuffled)};
}

std::string Narrow(const std::u16string& text) {
  return {text.begin(), text.end()};
}

// Checks `conversion` on `values`: prints each wrong text on stderr, and one
// line when its known fault shows. Gives false when a text is wrong outside
// the known fault; `fault_note` gets the known fault's note when it showed.
template <typename Int>
bool CheckVariant(const Variant<Int>& variant, ReusedConversion<Int>& conversion,
                  const std::vector<int64_t>& values, std::string& fault_note) {
  const OutputCheck check = CheckOutputs(
      [&conversion](int64_t value) { return conversion.ConvertToText(static_cast<Int>(value)); },
      variant.expected, variant.known_fault, values);
  for (const WrongText& wrong : check.wrong) {
    std::cerr << variant.label << " on " << wrong.value << " wrote \"" << Narrow(wrong.text)
              << "\"\n";
  }
  if (!check.as_known.empty()) {
    fault_note = variant.known_fault->note;
    const WrongText& first = check.as_known.front();
    std::cerr << variant.label << ": " << fault_note << " (" << check.as_known.size() << " of "
              << values.size() << " sample values; " << first.value << " wrote \""
              << Narrow(first.text) << "\"), marked in the report\n";
  }
  return check.wrong.empty();
}

// One set's conversions, their values and, once run, their rows.
template <typename Int>
class SetRun {
 public:
  explicit SetRun(const ValueSet& set)
      : set_(set),
        values_(InBothOrders<Int>(set, kValueCount)),
        slow_values_(InBothOrders<Int>(set, kSlowValueCount)) {}

  // Makes and checks every conversion; false when one wrote a wrong text.
  bool MakeAndCheck() {
    const std::vector<Int> boundaries = BoundaryValues<Int>();
    std::vector<int64_t> samples(boundaries.begin(), boundaries.end());
    samples.insert(samples.end(), values_[1].begin(), values_[1].begin() + 1000);
    bool all_right = true;
    for (const Variant<Int>& variant : variants_) {
      ReusedConversion<Int>& conversion = *conversions_.emplace_back(variant.make());
      all_right &= CheckVariant(variant, conversion, samples, fault_notes_.emplace_back());
    }
    return all_right;
  }

  // Registers each conversion in each order as "<set>/<conversion>/<order>".
  void Register() {
    for (size_t i = 0; i < variants_.size(); ++i) {
      for (size_t order = 0; order < Orders().size(); ++order) {
        ReusedConversion<Int>& conversion = *conversions_[i];
        const std::span<const Int> values = ValuesOf(variants_[i])[order];
        benchmark::RegisterBenchmark(BenchmarkName(i, order).c_str(), [&conversion, values](
                                                                          benchmark::State& state) {
          for (auto _ : state) conversion.ConvertEach(values);
          state.SetItemsProcessed(state.iterations() * std::ssize(values));
        })->Unit(benchmark::kMillisecond);
      }
    }
  }

  // The rows of what ran, from the ns per conversion of each benchmark by name.
  std::vector<ComparisonRow> Rows(const std::map<std::string, double>& ns) const {
    std::vector<ComparisonRow> rows;
    for (size_t i = 0; i < variants_.size(); ++i) {
      ComparisonRow row{variants_[i].label,
                        variants_[i].output,
                        std::ssize(ValuesOf(variants_[i])[0]),
                        {},
                        fault_notes_[i]};
      bool timed = false;
      for (size_t order = 0; order < Orders().size(); ++order) {
        const auto found = ns.find(BenchmarkName(i, order));
        timed |= found != ns.end();
        row.ns.push_back(found != ns.end() ? found->second : NAN);
      }
      if (timed) rows.push_back(std::move(row));
    }
    return rows;
  }

 private:
  const std::vector<std::vector<Int>>& ValuesOf(const Variant<Int>& variant) const {
    return variant.slow ? slow_values_ : values_;
  }
  std::string BenchmarkName(size_t variant, size_t order) const {
    std::string order_name = Orders()[order];
    std::replace(order_name.begin(), order_name.end(), ' ', '_');
    return std::string(set_.name) + "/" + variants_[variant].name + "/" + order_name;
  }

  ValueSet set_;
  std::vector<Variant<Int>> variants_ = Variants<Int>();
  std::vector<std::vector<Int>> values_, slow_values_;  // in each of Orders()
  std::vector<std::unique_ptr<ReusedConversion<Int>>> conversions_;
  std::vector<std::string> fault_notes_;  // per variant: its known fault's note, when it showed
};

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream file(path);
  file << text;
  file.close();
  if (file) return true;
  std::cerr << "grouped_int_compare: cannot write " << path << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string markdown_path = TakeFlag(argc, argv, "markdown_out");
  std::vector<std::string> svg_paths(std::size(kSets));
  std::transform(std::begin(kSets), std::end(kSets), svg_paths.begin(),
                 [&](const ValueSet* set) { return TakeFlag(argc, argv, set->svg_flag); });
  const bool check_only = TakeSwitch(argc, argv, "check_only");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;

  grouped_int::FillCisliceTable();
  FormatSettings.ThousandSeparator = u',';
  const CommaThreadLocale comma_locale;  // for snprintf; outlives every conversion
  SetRun<int32_t> int32_run(kInt32Set);
  SetRun<int64_t> int64_run(kInt64Set);
  SetRun<int64_t> short_int64_run(kShortInt64Set);
  bool all_right = int32_run.MakeAndCheck();
  all_right &= int64_run.MakeAndCheck();
  all_right &= short_int64_run.MakeAndCheck();
  if (!all_right) return 1;
  if (check_only) return 0;

  int32_run.Register();
  int64_run.Register();
  short_int64_run.Register();
  const std::string load_at_start = LoadAverage();
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const ComparisonSetting setting{CpuName(), CompilerName(), LibraryVersions(),
                                  load_at_start + " at start, " + LoadAverage() + " at end",
                                  reporter.repetitions()};
  const std::vector<SetResults> sets = {
      {kInt32Set.title, int32_run.Rows(reporter.ns())},
      {kInt64Set.title, int64_run.Rows(reporter.ns())},
      {kShortInt64Set.title, short_int64_run.Rows(reporter.ns())},
  };
  const std::string markdown = MarkdownReport(setting, sets, Orders(), kUtf8Label);
  std::cout << "\n" << markdown;
  bool written = true;
  if (!markdown_path.empty()) written &= WriteFile(markdown_path, markdown);
  for (size_t i = 0; i < sets.size(); ++i) {
    if (svg_paths[i].empty()) continue;
    const std::string title = "Grouped " + sets[i].title;
    written &= WriteFile(svg_paths[i],
                         ComparisonChart(sets[i].rows, Orders(), setting, title, kUtf8Label));
  }
  return written ? 0 : 1;
}
