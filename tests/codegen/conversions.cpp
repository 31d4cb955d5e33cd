// Every any-integer call, for the object-code checks of no_division.cmake: each
// once from an ordinary function and once from a function marked cold, which
// g++ optimises for size as it does code it thinks runs rarely (a large main).
#include <cstddef>
#include <cstdint>
#include <string>

#include "grouped_int/grouped_int.h"

namespace {

constexpr grouped_int::Utf8Separator kComma(",");

// Both inlined into each caller, so that a cold caller's code is all cold.
template <typename Int>
GROUPED_INT_INLINE size_t ConvertEveryWay(Int value, std::string& text, std::u16string& text16) {
  grouped_int::IntToGrouped(value, text, kComma);
  grouped_int::IntToGrouped(value, text16, u',');
  char buffer[grouped_int::kMaxGroupedLength<Int>];
  char16_t buffer16[grouped_int::kMaxGroupedLength<Int>];
  const char* end = grouped_int::IntToGrouped(value, buffer, buffer + sizeof buffer, kComma).ptr;
  const char16_t* end16 =
      grouped_int::IntToGrouped(value, buffer16, buffer16 + std::size(buffer16), u',').ptr;
  return text.size() + text16.size() + static_cast<size_t>(end - buffer) +
         static_cast<size_t>(end16 - buffer16);
}

template <typename Int>
GROUPED_INT_INLINE size_t ConvertAll(const Int* values, size_t count, std::string& text,
                                     std::u16string& text16) {
  size_t total = 0;
  for (size_t i = 0; i < count; ++i) total += ConvertEveryWay(values[i], text, text16);
  return total;
}

}  // namespace

#define GROUPED_INT_CONVERSIONS_OF(Int)                                                          \
  size_t Hot_##Int(const Int* values, size_t count, std::string& text, std::u16string& text16) { \
    return ConvertAll(values, count, text, text16);                                              \
  }                                                                                              \
  [[gnu::cold]] size_t Cold_##Int(const Int* values, size_t count, std::string& text,            \
                                  std::u16string& text16) {                                      \
    return ConvertAll(values, count, text, text16);                                              \
  }

GROUPED_INT_CONVERSIONS_OF(int32_t)
GROUPED_INT_CONVERSIONS_OF(uint32_t)
GROUPED_INT_CONVERSIONS_OF(int64_t)
GROUPED_INT_CONVERSIONS_OF(uint64_t)
