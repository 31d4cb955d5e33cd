// The check of each conversion's output before it is timed. It converts sample
// values one after another through the conversion's one object, the object
// that is then timed, so that a fault that shows only on reuse (a text that
// keeps what the previous value left) is caught like any other.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct WrongText {
  int32_t value;
  std::u16string text;
};

// Converts `values` in turn with `convert` and gives each text that differs from `expected`.
std::vector<WrongText> CheckOutputs(const std::function<std::u16string(int32_t)>& convert,
                                    std::u16string (*expected)(int32_t),
                                    const std::vector<int32_t>& values);
