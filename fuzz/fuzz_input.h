// Reading the fields of a fuzz input, for the fuzz targets.
#pragma once

#include <cstddef>
#include <cstdint>

// The `width` bytes at `offset` as a little-endian number; bytes past the
// input's `size` read as 0, so that every input has every field.
inline uint64_t ReadLittleEndian(const uint8_t* data, size_t size, size_t offset, size_t width) {
  uint64_t result = 0;
  for (size_t k = 0; k < width; ++k) {
    const uint64_t byte = offset + k < size ? data[offset + k] : 0;
    result |= byte << (8 * k);
  }
  return result;
}
