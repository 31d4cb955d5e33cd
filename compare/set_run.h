// A value set's run: its values in both orders, one object of each of its rows'
// conversions, checked and then registered with Google Benchmark, and once the
// benchmarks have run, the rows of its table.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compare/markdown.h"
#include "compare/value_sets.h"

class SetRun {
 public:
  virtual ~SetRun() = default;

  // Makes and checks every row's conversion, and has those that read texts
  // make them and read them back; false when one wrote a wrong text or read
  // one wrong.
  virtual bool MakeAndCheck() = 0;
  // Registers each conversion in each order as "<set>/<row>/<order>".
  virtual void Register() = 0;
  // The set's table and chart: its title, orders and description, the rows of
  // what ran, from the ns per conversion of each benchmark by name, its
  // baseline and its ratios.
  virtual SetResults Results(const std::map<std::string, double>& ns) const = 0;
};

// The run of `set`, its values made; for sets of int32_t and of int64_t.
template <typename Int>
std::unique_ptr<SetRun> MakeSetRun(const ValueSet<Int>& set);
