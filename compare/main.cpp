// grouped_int_compare: times IntToGrouped side by side with fmt, ICU,
// snprintf, iostreams, std::to_chars and a floor over the values of the timed
// sweep, then prints the figures as a Markdown table and, on request, writes
// them to files as Markdown and as an SVG bar chart.
//
//   grouped_int_compare [benchmark flags] [--markdown_out=FILE] [--svg_out=FILE]
//   grouped_int_compare --check_only    checks every conversion's output, times nothing
#include <benchmark/benchmark.h>
#include <gnu/libc-version.h>
#include <unicode/uvernum.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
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
template <typename Conversion>
[[gnu::noinline, gnu::aligned(64)]] void ConvertSweepWith(Conversion& conversion, int32_t step) {
  ForEachSweepValue(
      [&conversion](int32_t value) {
        conversion.Convert(value);
        benchmark::DoNotOptimize(conversion.output);
      },
      step);
}

// One object of a conversion, made once: the output check and every timed
// sweep use it alike, so that what is timed is what was checked, reused as
// the sweep reuses it.
class ReusedConversion {
 public:
  virtual ~ReusedConversion() = default;
  // Converts `value` and gives the output as UTF-16.
  virtual std::u16string ConvertToText(int32_t value) = 0;
  virtual void Sweep(int32_t step) = 0;
};

template <typename Conversion>
class Reused final : public ReusedConversion {
 public:
  Reused() {
    // Within one cache line, as the program's own sweep places its text.
    if constexpr (std::is_same_v<decltype(conversion_.output), std::u16string>) {
      PlaceWithinOneCacheLine(conversion_.output);
    }
  }
  std::u16string ConvertToText(int32_t value) override {
    conversion_.Convert(value);
    return conversion_.Text();
  }
  void Sweep(int32_t step) override { ConvertSweepWith(conversion_, step); }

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
  int32_t step;
  std::u16string (*expected)(int32_t value);
  const KnownFault* known_fault;  // null when every text must be right
  std::unique_ptr<ReusedConversion> (*make)();
};

std::u16string Grouped(int32_t value) {
  return GroupedReference(value, u',');
}

std::u16string Ungrouped(int32_t value) {
  std::u16string text = Grouped(value);
  std::erase(text, u',');
  return text;
}

std::u16string FixedText(int32_t /*value*/) {
  return FixedTextConversion::kText;
}

const std::vector<Variant>& Variants() {
  static const std::vector<Variant> variants = {
      {"IntToGrouped", BaselineLabel, "UTF-16", SweepStep, Grouped, nullptr,
       Make<GroupedIntConversion>},
      {"ToCharsGrouped", "std::to_chars + grouping loop", "UTF-16", SweepStep, Grouped, nullptr,
       Make<ToCharsGroupedConversion>},
      {"FmtLocale", "fmt \"{:L}\", numpunct \",\"", "bytes", kCoarseStep, Grouped, nullptr,
       Make<FmtLocaleConversion>},
      {"FmtGroupDigits", "fmt::group_digits, no locale", "bytes", kCoarseStep, Grouped,
       &kWrongForNegatives, Make<FmtGroupDigitsConversion>},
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
  };
  return variants;
}

// Every length class of both signs, the ends of the range and a spread of sweep values.
std::vector<int32_t> SampleValues() {
  std::vector<int32_t> values = {INT32_MIN, INT32_MIN + 1, INT32_MAX};
  for (int64_t power = 1; power <= 1000000000; power *= 10) {
    for (int64_t near : {power - 1, power, power + 1}) {
      values.push_back(static_cast<int32_t>(near));
      values.push_back(static_cast<int32_t>(-near));
    }
  }
  ForEachSweepValue([&values](int32_t value) { values.push_back(value); }, SweepStep * 99991);
  return values;
}

std::string Narrow(const std::u16string& text) {
  return {text.begin(), text.end()};
}

// Checks `conversion` on `values`: prints each wrong text on stderr, and one
// line when its known fault shows. Gives false when a text is wrong outside
// the known fault; `fault_note` gets the known fault's note when it showed.
bool CheckVariant(const Variant& variant, ReusedConversion& conversion,
                  const std::vector<int32_t>& values, std::string& fault_note) {
  const OutputCheck check =
      CheckOutputs([&conversion](int32_t value) { return conversion.ConvertToText(value); },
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
  benchmark::RegisterBenchmark(variant.name, [&conversion, step](benchmark::State& state) {
    for (auto _ : state) conversion.Sweep(step);
    state.SetItemsProcessed(state.iterations() * SweepValueCount(step));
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

}  // namespace

int main(int argc, char** argv) {
  const std::string markdown_path = TakeFlag(argc, argv, "markdown_out");
  const std::string svg_path = TakeFlag(argc, argv, "svg_out");
  const bool check_only = TakeSwitch(argc, argv, "check_only");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;

  grouped_int::FillCisliceTable();
  FormatSettings.ThousandSeparator = u',';
  const std::vector<int32_t> sample_values = SampleValues();
  std::vector<std::unique_ptr<ReusedConversion>> conversions;
  std::vector<std::string> fault_notes;  // per variant: its known fault's note, when it showed
  bool all_right = true;
  for (const Variant& variant : Variants()) {
    conversions.push_back(variant.make());
    all_right &=
        CheckVariant(variant, *conversions.back(), sample_values, fault_notes.emplace_back());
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
  std::vector<ComparisonRow> rows;
  for (size_t i = 0; i < Variants().size(); ++i) {
    const Variant& variant = Variants()[i];
    const auto found = reporter.ns().find(variant.name);
    if (found == reporter.ns().end()) continue;
    rows.push_back({variant.label, variant.output, SweepValueCount(variant.step), found->second,
                    fault_notes[i]});
  }
  const std::string table = ComparisonTable(rows, setting);
  std::cout << "\n" << table;
  bool written = true;
  if (!markdown_path.empty()) written &= WriteFile(markdown_path, table);
  if (!svg_path.empty()) written &= WriteFile(svg_path, ComparisonChart(rows, setting));
  return written ? 0 : 1;
}
