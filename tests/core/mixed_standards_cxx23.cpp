// The C++23 half of mixed_standards_test.cpp.
#include "tests/core/mixed_standards.h"

static_assert(__cplusplus > 202002L, "this file is built as C++23");

StringCalls StringCallsOfCxx23() {
  return {&grouped_int::IntToGrouped<int64_t>, &grouped_int::IntToGrouped<int64_t>};
}
