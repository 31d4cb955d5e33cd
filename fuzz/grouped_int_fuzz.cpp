// Differential fuzz target for libFuzzer: IntToGrouped against the independent
// reference of support/grouped_reference.h, and the length of the result
// against the count of digits, separators and sign.
//
// The input, little-endian, bytes past its end read as 0:
//   bytes 0-3   the value (int32_t)
//   bytes 4-5   the thousands separator code unit
//   bytes 6-85  what Text held before the call: one code unit per two bytes,
//               0 to 40 units (an odd last byte and anything past byte 85 are unused)
// fuzz/corpus/ holds the seeds.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "grouped_int/grouped_int.h"
#include "support/grouped_reference.h"

namespace {

constexpr size_t kHeaderSize = 6;
constexpr size_t kMaxPriorUnits = 40;

uint32_t ReadLittleEndian(const uint8_t* data, size_t size, size_t offset, size_t width) {
  uint32_t result = 0;
  for (size_t k = 0; k < width; ++k) {
    const uint32_t byte = offset + k < size ? data[offset + k] : 0;
    result |= byte << (8 * k);
  }
  return result;
}

// The length the grouped text of `value` must have: its decimal digits, one
// separator per full group of three left of the lowest, and a sign if negative.
size_t ExpectedLength(int32_t value) {
  uint32_t magnitude = value < 0 ? 0U - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  size_t digits = 1;
  while (magnitude >= 10) {
    magnitude /= 10;
    ++digits;
  }
  return (value < 0 ? 1 : 0) + digits + (digits - 1) / 3;
}

void PrintUnits(const char* label, std::u16string_view text) {
  std::fprintf(stderr, "%s (%zu units):", label, text.size());
  for (const char16_t unit : text) std::fprintf(stderr, " %04X", static_cast<unsigned>(unit));
  std::fprintf(stderr, "\n");
}

[[noreturn]] void Fail(const char* what, int32_t value, char16_t separator,
                       std::u16string_view expected, std::u16string_view actual) {
  std::fprintf(stderr, "grouped_int_fuzz: %s for IntToGrouped(%ld) with separator %04X\n", what,
               static_cast<long>(value), static_cast<unsigned>(separator));
  PrintUnits("expected", expected);
  PrintUnits("actual  ", actual);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  grouped_int::FillCisliceTable();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto value = static_cast<int32_t>(ReadLittleEndian(data, size, 0, 4));
  const auto separator = static_cast<char16_t>(ReadLittleEndian(data, size, 4, 2));
  std::u16string text;
  for (size_t offset = kHeaderSize; offset + 1 < size && text.size() < kMaxPriorUnits;
       offset += 2) {
    text.push_back(static_cast<char16_t>(ReadLittleEndian(data, size, offset, 2)));
  }

  grouped_int::FormatSettings.ThousandSeparator = separator;
  grouped_int::IntToGrouped(value, text);

  GroupedReferenceBuffer buffer{};
  const std::u16string_view expected(buffer.data(), GroupedReferenceInto(value, separator, buffer));
  if (text.size() != ExpectedLength(value) || expected.size() != ExpectedLength(value)) {
    Fail("wrong length", value, separator, expected, text);
  }
  if (text != expected) Fail("wrong text", value, separator, expected, text);
  return 0;
}
