// The check of each conversion's output before it is timed. It converts sample
// values one after another through the conversion's one object, the object
// that is then timed, so that a fault that shows only on reuse (a text that
// keeps what the previous value left) is caught like any other.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Values are int64_t here, which hold the 32-bit sweep's as well as the 64-bit one's.

// A fault of a peer's release that the report marks instead of dropping the
// row: the values it gets wrong, and the note beside its figures.
struct KnownFault {
  const char* note;
  bool (*covers)(int64_t value);
};

inline constexpr KnownFault kWrongForNegatives{"wrong for negative values",
                                               [](int64_t value) { return value < 0; }};

struct WrongText {
  int64_t value;
  std::u16string text;
};

struct OutputCheck {
  std::vector<WrongText> wrong;     // outside the known fault: not fit to be timed
  std::vector<WrongText> as_known;  // where the known fault says it goes wrong
};

// Converts `values` in turn with `convert` and compares each text with `expected`.
OutputCheck CheckOutputs(const std::function<std::u16string(int64_t)>& convert,
                         std::u16string (*expected)(int64_t), const KnownFault* known_fault,
                         const std::vector<int64_t>& values);
