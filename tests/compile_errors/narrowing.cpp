// IntToGrouped(value, text) with a value of type VALUE_TYPE, compiled by
// expect_compile_error.cmake: it must compile for int32_t and stop with a
// message naming the three-argument call for every other type.
#include <cstddef>
#include <cstdint>
#include <string>

#include "grouped_int/cislice_table.h"

void Convert(std::u16string& text) {
  const VALUE_TYPE value = 5;
  grouped_int::IntToGrouped(value, text);
}
