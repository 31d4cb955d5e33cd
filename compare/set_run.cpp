/*
 * Runs one value set through its table's rows: it builds each row's conversion, checks it against
 * the expected texts, registers it with Google Benchmark and turns the measured times into a
 * results table. MakeAndCheck has to come first and run once, because it fills the per-row
 * conversions and fault notes that Register and Results then index by row number. The registered
 * benchmarks refer to conversions and values held by the run object, so that object must live
 * until the benchmarks have finished.
 */
#include "compare/set_run.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <span>

#include "compare/output_check.h"
#include "compare/rows.h"
#include "support/boundary_values.h"

namespace {

// Cuts each UTF-16 unit to one char, which is exact for ASCII only: U+202F would print as "/"
// (0x2F). It serves the messages on stderr, not the check itself.
std::string Narrow(const std::u16string& text) {
  return {text.begin(), text.end()};
}

// Checks `conversion` on `values`: prints each wrong text on stderr, and one
// line when its known fault shows. Gives false when a text is wrong outside
// the known fault; `fault_note` gets the known fault's note when it showed.
template <typename Int>
bool CheckRow(const Row<Int>& row, ReusedConversion<Int>& conversion,
              const std::vector<int64_t>& values, std::string& fault_note) {
  const OutputCheck check = CheckOutputs(
      [&conversion](int64_t value) { return conversion.ConvertToText(static_cast<Int>(value)); },
      row.expected, row.known_fault, values);
  for (const WrongText& wrong : check.wrong) {
    std::cerr << row.label << " on " << wrong.value << " wrote \"" << Narrow(wrong.text) << "\"\n";
  }
  // The note is read without a null test, so this relies on as_known staying empty for a row whose
  // known_fault is null.
  if (!check.as_known.empty()) {
    fault_note = row.known_fault->note;
    const WrongText& first = check.as_known.front();
    std::cerr << row.label << ": " << fault_note << " (" << check.as_known.size() << " of "
              << values.size() << " sample values; " << first.value << " wrote \""
              << Narrow(first.text) << "\"), marked in the report\n";
  }
  return check.wrong.empty();
}

// Has a row that reads texts make those of `values`, in the order `order`,
// and read each back: prints how many it read wrong, and the first. Gives
// false when it read one wrong.
template <typename Int>
bool PrepareRow(const Row<Int>& row, ReusedConversion<Int>& conversion, std::span<const Int> values,
                const std::string& order) {
  const std::vector<WrongText> wrong = conversion.Prepare(values);
  if (wrong.empty()) return true;
  std::cerr << row.label << " read " << wrong.size() << " of " << values.size() << " values ("
            << order << ") wrong; " << wrong.front().value << " as \"" << Narrow(wrong.front().text)
            << "\"\n";
  return false;
}

template <typename Int>
class SetRunOf final : public SetRun {
 public:
  explicit SetRunOf(const ValueSet<Int>& set)
      : set_(set),
        values_(InBothOrders(set, kValueCount)),
        slow_values_(InBothOrders(set, kSlowValueCount)) {}

  bool MakeAndCheck() override {
    const std::vector<Int> boundaries = BoundaryValues<Int>();
    std::vector<int64_t> samples(boundaries.begin(), boundaries.end());
    // Index 1 is the set's given order; the first 1000 of the sorted order would be just its
    // smallest values. The set must hold at least 1000.
    samples.insert(samples.end(), values_[1].begin(), values_[1].begin() + 1000);
    bool all_right = true;
    for (const Row<Int>& row : rows_) {
      ReusedConversion<Int>& conversion = *conversions_.emplace_back(row.make());
      // The note is added even when no fault shows, as an empty string, to keep fault_notes_ in
      // step with rows_. The &= does not short-circuit, so a failed row doesn't stop later rows
      // from being made and checked.
      all_right &= CheckRow(row, conversion, samples, fault_notes_.emplace_back());
      for (size_t order = 0; order < orders_.size(); ++order) {
        all_right &= PrepareRow(row, conversion, std::span(ValuesOf(row)[order]), orders_[order]);
      }
    }
    return all_right;
  }

  void Register() override {
    for (size_t i = 0; i < rows_.size(); ++i) {
      for (size_t order = 0; order < orders_.size(); ++order) {
        // The lambda's capture binds to the heap object itself, not to this loop variable, so it
        // stays valid after Register returns. Both orders of a row share that one object.
        ReusedConversion<Int>& conversion = *conversions_[i];
        const std::span<const Int> values = ValuesOf(rows_[i])[order];
        benchmark::RegisterBenchmark(BenchmarkName(i, order).c_str(), [&conversion, values](
                                                                          benchmark::State& state) {
          for (auto _ : state) conversion.ConvertEach(values);
          // One iteration converts the whole span, so 10 iterations over 32768 values count as
          // 327680 items.
          state.SetItemsProcessed(state.iterations() * std::ssize(values));
        })->Unit(benchmark::kMillisecond);
      }
    }
  }

  SetResults Results(const std::map<std::string, double>& ns) const override {
    // An empty std::function throws when called, hence the test before asking for the description.
    SetResults results{set_.title,
                       orders_,
                       set_.description ? set_.description() : std::string(),
                       {},
                       BaselineOf(set_.rows),
                       RatiosOf<Int>(set_.rows)};
    for (size_t i = 0; i < rows_.size(); ++i) {
      ComparisonRow result{
          rows_[i].label, rows_[i].output, std::ssize(ValuesOf(rows_[i])[0]), {}, fault_notes_[i]};
      bool timed = false;
      for (size_t order = 0; order < orders_.size(); ++order) {
        const auto found = ns.find(BenchmarkName(i, order));
        timed |= found != ns.end();
        // NAN keeps the place of an order that did not run, so that ns stays parallel to orders_.
        // If only the sorted benchmark ran, the row holds {time, NAN}; if neither did, the row is
        // left out.
        result.ns.push_back(found != ns.end() ? found->second : NAN);
      }
      if (timed) results.rows.push_back(std::move(result));
    }
    return results;
  }

 private:
  const std::vector<std::vector<Int>>& ValuesOf(const Row<Int>& row) const {
    return row.speed == Speed::kSlow ? slow_values_ : values_;
  }
  // Register and Results both build names here, so the lookup matches what was registered. "random
  // order" becomes "random_order", and row names must differ within a set or their times would be
  // mixed up.
  std::string BenchmarkName(size_t row, size_t order) const {
    std::string order_name = orders_[order];
    std::replace(order_name.begin(), order_name.end(), ' ', '_');
    return std::string(set_.name) + "/" + rows_[row].name + "/" + order_name;
  }

  // Must stay declared before orders_ and rows_: members initialise in declaration order, and
  // those two read it.
  ValueSet<Int> set_;
  std::vector<std::string> orders_ = OrdersOf(set_);
  std::vector<Row<Int>> rows_ = RowsOf<Int>(set_.rows);
  std::vector<std::vector<Int>> values_, slow_values_;  // in each of orders_
  std::vector<std::unique_ptr<ReusedConversion<Int>>> conversions_;
  std::vector<std::string> fault_notes_;  // per row: its known fault's note, when it showed
};

}  // namespace

template <typename Int>
std::unique_ptr<SetRun> MakeSetRun(const ValueSet<Int>& set) {
  return std::make_unique<SetRunOf<Int>>(set);
}

// The template's body is visible in this source file alone, so each Int that other files use needs
// an instantiation here to link.
template std::unique_ptr<SetRun> MakeSetRun(const ValueSet<int32_t>& set);
template std::unique_ptr<SetRun> MakeSetRun(const ValueSet<int64_t>& set);
