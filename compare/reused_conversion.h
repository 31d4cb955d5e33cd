// One object of a conversion, made once and reused: the output check and every
// timed run use it alike, so that what is timed is what was checked, reused as
// a caller's loop would reuse it.
#pragma once

#include <benchmark/benchmark.h>
#include <locale.h>

#include <cstddef>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "compare/output_check.h"
#include "grouped_int/backends.h"
#include "grouped_int/grouped_int.h"
#include "support/cache_line.h"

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

// The same loop in a function marked cold: g++ optimises it for size, as it
// does code it thinks runs rarely (a main that holds the timed loops, say), and
// inlines only what must be.
template <typename Conversion>
[[gnu::noinline, gnu::cold, gnu::aligned(64)]] void ConvertEachInColdCode(
    Conversion& conversion, std::span<const ValueOf<Conversion>> values) {
  for (auto value : values) {
    GROUPED_INT_OPAQUE(value);
    conversion.Convert(value);
    benchmark::DoNotOptimize(conversion.output);
  }
}

// A conversion timed from cold code (ConvertEachInColdCode).
template <typename Conversion>
struct CalledFromColdCode : Conversion {
  static constexpr bool kFromColdCode = true;
};

// A conversion whose timed loop is compiled for size, -Os (in size_rows.cpp):
// a type of its own, so that its loop is not the other rows'.
template <typename Conversion>
struct BuiltForSize : Conversion {};

// The longest text a conversion writes: its kLongestText when it has one (a
// grouping other than threes), else the longest grouped in threes.
template <typename Conversion>
constexpr size_t LongestTextOf() {
  if constexpr (requires { Conversion::kLongestText; }) {
    return Conversion::kLongestText;
  } else {
    return grouped_int::kMaxGroupedLength<ValueOf<Conversion>>;
  }
}

// The thread under a conversion's C locale while it lives, when the conversion
// reads the thread's (snprintf's rows give theirs with ThreadLocale()); under
// the previous one again after. Each row has its own, so it is switched around
// the check and each timed loop: a call per loop of thousands of values.
template <typename Conversion>
class ThreadLocaleFor {
 public:
  explicit ThreadLocaleFor(const Conversion& conversion) {
    if constexpr (requires { conversion.ThreadLocale(); }) {
      previous_ = uselocale(conversion.ThreadLocale());
    }
  }
  ~ThreadLocaleFor() {
    if (previous_ != nullptr) uselocale(previous_);
  }
  ThreadLocaleFor(const ThreadLocaleFor&) = delete;
  ThreadLocaleFor& operator=(const ThreadLocaleFor&) = delete;

 private:
  locale_t previous_ = nullptr;
};

// The library's conversions through the backend a conversion names in its
// kBackend, forced while it lives (as ThreadLocaleFor is, around the check and
// each timed loop), the one in use again after.
template <typename Conversion>
class BackendFor {
 public:
  BackendFor() {
    if constexpr (requires { Conversion::kBackend; }) {
      previous_ = grouped_int::BackendInUse();
      grouped_int::UseBackend(Conversion::kBackend);
    }
  }
  ~BackendFor() {
    if (previous_ != nullptr) grouped_int::UseBackend(previous_);
  }
  BackendFor(const BackendFor&) = delete;
  BackendFor& operator=(const BackendFor&) = delete;

 private:
  const char* previous_ = nullptr;
};

// A conversion of the library's through the backend named `kName`, forced.
template <typename Conversion, const char* kName>
struct ThroughBackend : Conversion {
  static constexpr const char* kBackend = kName;
};

// The reused object of a conversion of Int values, whatever its type.
template <typename Int>
class ReusedConversion {
 public:
  virtual ~ReusedConversion() = default;
  // Converts `value` and gives the output as UTF-16.
  virtual std::u16string ConvertToText(Int value) = 0;
  // Before timing, for a conversion that reads texts (parse_conversions.h):
  // makes the texts of `values` that the timed loop on them reads, reads each
  // back and gives those read wrong. Nothing to do for the others.
  virtual std::vector<WrongText> Prepare(std::span<const Int> values) = 0;
  // The timed loop: ConvertEach.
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
      PlaceWithinOneCacheLine(conversion_.output, LongestTextOf<Conversion>());
    }
  }
  std::u16string ConvertToText(Int value) override {
    const ThreadLocaleFor<Conversion> thread_locale(conversion_);
    const BackendFor<Conversion> backend;
    conversion_.Convert(value);
    return conversion_.Text();
  }
  std::vector<WrongText> Prepare(std::span<const Int> values) override {
    if constexpr (requires { conversion_.Prepare(values); }) {
      return conversion_.Prepare(values);
    } else {
      return {};
    }
  }
  void ConvertEach(std::span<const Int> values) override {
    const ThreadLocaleFor<Conversion> thread_locale(conversion_);
    const BackendFor<Conversion> backend;
    if constexpr (requires { conversion_.ConvertColumn(values); }) {
      // A column conversion takes the values whole; a reader, the texts made of them.
      conversion_.ConvertColumn(values);
      // cppcheck-suppress multiCondition
    } else if constexpr (requires { Conversion::kFromColdCode; }) {
      ::ConvertEachInColdCode(conversion_, values);
    } else {
      ::ConvertEach(conversion_, values);
    }
  }

 private:
  Conversion conversion_;
};
