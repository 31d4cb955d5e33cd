// grouped_int_compare: times IntToGrouped side by side with fmt, ICU,
// snprintf, iostreams, std::to_chars and a floor over the values of the timed
// sweep, and IntToGrouped with a separator of the caller's beside fmt over a
// sweep of 64-bit values, then prints the figures as two Markdown tables and,
// on request, writes them to a file as Markdown and draws each as an SVG bar
// chart.
//
//   grouped_int_compare [benchmark flags] [--markdown_out=FILE] [--svg_out=FILE]
//                       [--wide_svg_out=FILE]
//   grouped_int_compare --check_only    checks every conversion's output, times nothing
#include <benchmark/benchmark.h>
#include <gnu/libc-version.h>
#include <unicode/uvernum.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "bench/timing.h"
#include "compare/conversions.h"
#include "compare/output_check.h"
#include "compare/report.h"
#include "compare/wide_sweep.h"
#include "grouped_int/grouped_int.h"
#include "support/grouped_reference.h"

namespace {

using grouped_int::FormatSettings;

// The slow conversions run every 97th value of the sweep: same range and mix
// of lengths, a run short enough to repeat. Figures are per conversion either way.
constexpr int32_t kCoarseStep = SweepStep * 97;

// One sweep of conversions, in a function of its own as ConvertSweep is, so
// that the compiler treats the loop alike: a conversion defined inline, as
// IntToGrouped is, gets inlined into it. Loops this short run at a speed that
// depends on where they lie against the processor's 64-byte fetch blocks (the
// fixed-text floor between 0.5 and 0.64 ns on one machine, as unrelated code
// moved it): starting each sweep on a block of its own keeps a figure from
// changing when other code changes.
// The value type a conversion takes: int32_t, or int64_t for the 64-bit sweep.
template <typename Conversion, typename Value>
Value ValueTaken(void (Conversion::*)(Value));
template <typename Conversion>
using ValueOf = decltype(ValueTaken(&Conversion::Convert));

template <typename Conversion>
constexpr bool kWide = std::is_same_v<ValueOf<Conversion>, int64_t>;

// `step` is the 32-bit sweep's step, or the 64-bit sweep's shift.
template <typename Conversion>
[[gnu::noinline, gnu::aligned(64)]] void ConvertSweepWith(Conversion& conversion, int32_t step) {
  // Inlined into the loop, as in a caller's own loop: GCC would otherwise keep
  // it a call once the 64-bit tree of comparisons is inlined into it.
  const auto convert = [&conversion](ValueOf<Conversion> value) __attribute__((always_inline)) {
    conversion.Convert(value);
    benchmark::DoNotOptimize(conversion.output);
  };
  if constexpr (kWide<Conversion>) {
    ForEachWideSweepValue(convert, step);
  } else {
    ForEachSweepValue(convert, step);
  }
}

// One object of a conversion, made once: the output check and every timed
// sweep use it alike, so that what is timed is what was checked, reused as
// the sweep reuses it.
class ReusedConversion {
 public:
  virtual ~ReusedConversion() = default;
  // Converts `value` (which the conversion's value type holds) and gives the output as UTF-16.
  virtual std::u16string ConvertToText(int64_t value) = 0;
  virtual void Sweep(int32_t step) = 0;
  // Whether it takes the 64-bit sweep's values.
  virtual bool Wide() const = 0;
  virtual int64_t ValueCount(int32_t step) const = 0;
};

template <typename Conversion>
class Reused final : public ReusedConversion {
 public:
  Reused() {
    // Within one cache line, as the program's own sweep places its text: the
    // longest grouped int32_t has 14 units, int64_t 26.
    using Output = decltype(conversion_.output);
    if constexpr (std::is_same_v<Output, std::u16string> || std::is_same_v<Output, std::string>) {
      constexpr size_t kLongest = kWide<Conversion> ? 26 : 14;
      PlaceWithinOneCacheLine(conversion_.output, kLongest);
    }
  }
  std::u16string ConvertToText(int64_t value) override {
    conversion_.Convert(static_cast<ValueOf<Conversion>>(value));
    return conversion_.Text();
  }
  void Sweep(int32_t step) override { ConvertSweepWith(conversion_, step); }
  bool Wide() const override { return kWide<Conversion>; }
  int64_t ValueCount(int32_t step) const override {
    if constexpr (kWide<Conversion>) {
      return WideSweepValueCount(step);
    } else {
      return SweepValueCount(step);
    }
  }

 private:
  Conversion conversion_;
};

template <typename Conversion>
std::unique_ptr<ReusedConversion> Make() {
  return std::make_unique<Reused<Conversion>>();
}

struct Variant {
  const char* name;  // benchmark name
  const char* label;
  const char* output;
  int32_t step;  // of the 32-bit sweep, or the shift of the 64-bit one
  std::u16string (*expected)(int64_t value);
  const KnownFault* known_fault;  // null when every text must be right
  std::unique_ptr<ReusedConversion> (*make)();
};

std::u16string Grouped(int64_t value) {
  return GroupedReference(value, u',');
}

std::u16string Ungrouped(int64_t value) {
  std::u16string text = Grouped(value);
  std::erase(text, u',');
  return text;
}

std::u16string FixedText(int64_t /*value*/) {
  return FixedTextConversion::kText;
}

// Labels that both sweeps' tables use; the 64-bit table's ratios are to kUtf8Label's.
constexpr const char* kUtf8Label = "IntToGrouped, Utf8Separator \",\"";
constexpr const char* kUtf16Label = "IntToGrouped, separator u','";
constexpr const char* kFmtLocaleLabel = "fmt \"{:L}\", numpunct \",\"";
constexpr const char* kFmtGroupDigitsLabel = "fmt::group_digits, no locale";

const std::vector<Variant>& Variants() {
  static const std::vector<Variant> variants = {
      {"IntToGrouped", BaselineLabel, "UTF-16", SweepStep, Grouped, nullptr,
       Make<GroupedIntConversion>},
      {"ToCharsGrouped", "std::to_chars + grouping loop", "UTF-16", SweepStep, Grouped, nullptr,
       Make<ToCharsGroupedConversion>},
      {"FmtLocale", kFmtLocaleLabel, "bytes", kCoarseStep, Grouped, nullptr,
       Make<FmtLocaleConversion<int32_t>>},
      {"FmtGrouped", "fmt \"{}\", grouped_int::Grouped \",\"", "bytes", SweepStep, Grouped, nullptr,
       Make<FmtGroupedConversion<int32_t>>},
      {"FmtGroupDigits", kFmtGroupDigitsLabel, "bytes", kCoarseStep, Grouped, &kWrongForNegatives,
       Make<FmtGroupDigitsConversion<int32_t>>},
      {"IcuDecimalFormat", "ICU NumberFormat (DecimalFormat)", "UTF-16", kCoarseStep, Grouped,
       nullptr, Make<IcuDecimalFormatConversion>},
      {"IcuLocalizedFormatter", "ICU LocalizedNumberFormatter", "UTF-16", kCoarseStep, Grouped,
       nullptr, Make<IcuLocalizedFormatterConversion>},
      {"Snprintf", "snprintf \"%'d\", \",\" locale", "bytes", kCoarseStep, Grouped, nullptr,
       Make<SnprintfConversion>},
      {"Ostream", "std::ostringstream, numpunct \",\"", "bytes", kCoarseStep, Grouped, nullptr,
       Make<OstreamConversion>},
      {"ToChars", "std::to_chars, no grouping", "UTF-16", SweepStep, Ungrouped, nullptr,
       Make<ToCharsConversion>},
      {"ToCharsBytes", "std::to_chars, no grouping", "bytes", SweepStep, Ungrouped, nullptr,
       Make<ToCharsBytesConversion>},
      {"FmtFormatInt", "fmt::format_int, no grouping", "bytes", SweepStep, Ungrouped, nullptr,
       Make<FmtFormatIntConversion>},
      {"FixedText", "floor: fixed 13-unit text", "UTF-16", SweepStep, FixedText, nullptr,
       Make<FixedTextConversion>},
      {"Utf8", kUtf8Label, "UTF-8", SweepStep, Grouped, nullptr,
       Make<GroupedUtf8Conversion<int32_t>>},
      {"Utf16", kUtf16Label, "UTF-16", SweepStep, Grouped, nullptr,
       Make<GroupedUtf16Conversion<int32_t>>},
      // The 64-bit sweep.
      {"Utf8Int64", kUtf8Label, "UTF-8", WideSweepShift, Grouped, nullptr,
       Make<GroupedUtf8Conversion<int64_t>>},
      {"Utf16Int64", kUtf16Label, "UTF-16", WideSweepShift, Grouped, nullptr,
       Make<GroupedUtf16Conversion<int64_t>>},
      {"FmtLocaleInt64", kFmtLocaleLabel, "bytes", CoarseWideSweepShift, Grouped, nullptr,
       Make<FmtLocaleConversion<int64_t>>},
      {"FmtGroupDigitsInt64", kFmtGroupDigitsLabel, "bytes", CoarseWideSweepShift, Grouped,
       &kWrongForNegatives, Make<FmtGroupDigitsConversion<int64_t>>},
  };
  return variants;
}

// The ends of a type's range, and every power of ten it holds, one less and one
// more, of both signs: every length class.
template <typename Int>
std::vector<int64_t> EndsAndPowersOfTen() {
  std::vector<int64_t> values = {std::numeric_limits<Int>::min(),
                                 std::numeric_limits<Int>::min() + 1,
                                 std::numeric_limits<Int>::max()};
  for (int64_t power = 1;; power *= 10) {
    for (int64_t near : {power - 1, power, power + 1}) {
      values.push_back(near);
      values.push_back(-near);
    }
    if (power > std::numeric_limits<Int>::max() / 10) break;
  }
  return values;
}

// Every length class of both signs, the ends of the range and a spread of sweep values.
std::vector<int64_t> SampleValues() {
  std::vector<int64_t> values = EndsAndPowersOfTen<int32_t>();
  ForEachSweepValue([&values](int32_t value) { values.push_back(value); }, SweepStep * 99991);
  return values;
}

// The same for the 64-bit sweep's conversions.
std::vector<int64_t> WideSampleValues() {
  std::vector<int64_t> values = EndsAndPowersOfTen<int64_t>();
  ForEachWideSweepValue<2>([&values](int64_t value) { values.push_back(value); });
  return values;
}

std::string Narrow(const std::u16string& text) {
  return {text.begin(), text.end()};
}

// Checks `conversion` on `values`: prints each wrong text on stderr, and one
// line when its known fault shows. Gives false when a text is wrong outside
// the known fault; `fault_note` gets the known fault's note when it showed.
bool CheckVariant(const Variant& variant, ReusedConversion& conversion,
                  const std::vector<int64_t>& values, std::string& fault_note) {
  const OutputCheck check =
      CheckOutputs([&conversion](int64_t value) { return conversion.ConvertToText(value); },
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

// Times `conversion`'s sweeps as the benchmark named after `variant`.
void RegisterSweeps(const Variant& variant, ReusedConversion& conversion) {
  const int32_t step = variant.step;
  const int64_t count = conversion.ValueCount(step);
  benchmark::RegisterBenchmark(variant.name, [&conversion, step, count](benchmark::State& state) {
    for (auto _ : state) conversion.Sweep(step);
    state.SetItemsProcessed(state.iterations() * count);
  })->Unit(benchmark::kMillisecond);
}

// Collects the runs (the medians, when repeated) while the console reporter shows them.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      repetitions_ = static_cast<int>(run.repetitions);
      const bool wanted =
          repetitions_ > 1 ? run.aggregate_name == "median" : run.run_type == Run::RT_Iteration;
      if (wanted && !run.error_occurred) ns_[run.run_name.function_name] = NsPerConversion(run);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  int repetitions() const { return repetitions_; }
  const std::map<std::string, double>& ns() const { return ns_; }

 private:
  static double NsPerConversion(const Run& run) {
    return 1e9 / run.counters.at("items_per_second").value;
  }

  int repetitions_ = 1;
  std::map<std::string, double> ns_;
};

std::string CpuName() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);) {
    if (line.starts_with("model name")) return line.substr(line.find(':') + 2);
  }
  return "unknown CPU";
}

// The versions of the peers' libraries: fmt and ICU as compiled against, glibc as it runs.
std::string LibraryVersions() {
  return "fmt " + std::to_string(FMT_VERSION / 10000) + "." +
         std::to_string(FMT_VERSION / 100 % 100) + "." + std::to_string(FMT_VERSION % 100) +
         ", ICU " U_ICU_VERSION ", glibc " + gnu_get_libc_version();
}

std::string CompilerName() {
#if defined(__clang__)
  std::string name = "clang " __clang_version__;
#elif defined(__GNUC__)
  std::string name = "g++ " __VERSION__;
#else
  std::string name = "unknown compiler";
#endif
#ifdef NDEBUG
  return name + " (optimised build)";
#else
  return name + " (debug build)";
#endif
}

std::string LoadAverage() {
  double one_minute = 0;
  FILE* loadavg = std::fopen("/proc/loadavg", "r");
  if (loadavg == nullptr) return "unknown";
  const int read = std::fscanf(loadavg, "%lf", &one_minute);
  std::fclose(loadavg);
  if (read != 1) return "unknown";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", one_minute);
  return text;
}

// Removes argv[i], so that Google Benchmark does not see our own flags.
void EraseArg(int& argc, char** argv, int i) {
  for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
  --argc;
}

// Takes `--name=value` out of argv; empty when absent.
std::string TakeFlag(int& argc, char** argv, std::string_view name) {
  const std::string prefix = "--" + std::string(name) + "=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.size() > prefix.size() && arg.starts_with(prefix)) {
      std::string value(arg.substr(prefix.size()));
      EraseArg(argc, argv, i);
      return value;
    }
  }
  return {};
}

// Takes `--name` out of argv; true when it was there.
bool TakeSwitch(int& argc, char** argv, std::string_view name) {
  const std::string flag = "--" + std::string(name);
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == flag) {
      EraseArg(argc, argv, i);
      return true;
    }
  }
  return false;
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream file(path);
  file << text;
  file.close();
  if (file) return true;
  std::cerr << "grouped_int_compare: cannot write " << path << "\n";
  return false;
}

// The line above the 64-bit sweep's table.
std::string WideSweepCaption() {
  return "64-bit values (int64_t) in the same run, from -9,223,372,036,854,775,807 to "
         "9,223,372,036,854,775,807, negative then positive, magnitudes spread evenly on a log "
         "scale: every length from 7 to 19 digits comes up about as often, the shorter ones "
         "fewer times. Ratios to IntToGrouped with Utf8Separator \",\".";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string markdown_path = TakeFlag(argc, argv, "markdown_out");
  const std::string svg_path = TakeFlag(argc, argv, "svg_out");
  const std::string wide_svg_path = TakeFlag(argc, argv, "wide_svg_out");
  const bool check_only = TakeSwitch(argc, argv, "check_only");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;

  grouped_int::FillCisliceTable();
  FormatSettings.ThousandSeparator = u',';
  const std::vector<int64_t> sample_values = SampleValues();
  const std::vector<int64_t> wide_sample_values = WideSampleValues();
  std::vector<std::unique_ptr<ReusedConversion>> conversions;
  std::vector<std::string> fault_notes;  // per variant: its known fault's note, when it showed
  std::vector<bool> wide;                // per variant: whether it runs the 64-bit sweep
  std::vector<int64_t> values_per_sweep;
  bool all_right = true;
  for (const Variant& variant : Variants()) {
    ReusedConversion& conversion = *conversions.emplace_back(variant.make());
    wide.push_back(conversion.Wide());
    values_per_sweep.push_back(conversion.ValueCount(variant.step));
    all_right &= CheckVariant(variant, conversion, wide.back() ? wide_sample_values : sample_values,
                              fault_notes.emplace_back());
  }
  if (!all_right) return 1;
  if (check_only) return 0;

  for (size_t i = 0; i < Variants().size(); ++i) RegisterSweeps(Variants()[i], *conversions[i]);
  const std::string load_at_start = LoadAverage();
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  conversions.clear();  // snprintf's gives the thread its own locale back

  const ComparisonSetting setting{CpuName(), CompilerName(), LibraryVersions(),
                                  load_at_start + " at start, " + LoadAverage() + " at end",
                                  reporter.repetitions()};
  std::vector<ComparisonRow> rows, wide_rows;
  for (size_t i = 0; i < Variants().size(); ++i) {
    const Variant& variant = Variants()[i];
    const auto found = reporter.ns().find(variant.name);
    if (found == reporter.ns().end()) continue;
    const ComparisonRow row{variant.label, variant.output, values_per_sweep[i], found->second,
                            fault_notes[i]};
    if (wide[i]) {
      wide_rows.push_back(row);
    } else {
      rows.push_back(row);
    }
  }
  std::string tables = ComparisonTable(rows, setting);
  if (!wide_rows.empty()) {
    tables += "\n" + WideSweepCaption() + "\n\n" + ComparisonRowsTable(wide_rows, kUtf8Label);
  }
  std::cout << "\n" << tables;
  bool written = true;
  if (!markdown_path.empty()) written &= WriteFile(markdown_path, tables);
  if (!svg_path.empty()) written &= WriteFile(svg_path, ComparisonChart(rows, setting));
  if (!wide_svg_path.empty()) {
    written &= WriteFile(wide_svg_path,
                         ComparisonChart(wide_rows, setting, "Grouped int64 to text", kUtf8Label));
  }
  return written ? 0 : 1;
}
