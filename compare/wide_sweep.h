// The comparison's sweep of 64-bit values. The magnitudes grow by a fixed
// factor, 1 + 2^-shift, from 1 to 2^63 - 1, so that they lie evenly on a log
// scale: every length from 1 to 19 digits comes up about as often, as with file
// sizes and counts of bytes or rows, which spread over many orders of magnitude.
// Below 2^shift the factor would not move a magnitude, and it grows by one: the
// shortest lengths are taken whole. A sweep converts every magnitude as a
// negative value, from -1 down, then as a positive one, from 1 up, so that the
// length of the text changes as seldom as in the 32-bit sweep.
#pragma once

#include <cstdint>
#include <limits>

// The shift of the timed sweep (4,345,740 values, about 300,000 of each length
// from 7 digits up) and of the coarse one that slow conversions run (76,454
// values, about 4,700 of each length from 5 digits up).
inline constexpr int WideSweepShift = 16;
inline constexpr int CoarseWideSweepShift = 10;

template <int Shift, typename Convert>
inline void ForEachWideSweepValue(Convert&& convert) {
  constexpr uint64_t kLargest = std::numeric_limits<int64_t>::max();
  for (uint64_t magnitude = 1; magnitude <= kLargest; magnitude += (magnitude >> Shift) + 1) {
    auto value = -static_cast<int64_t>(magnitude);
    // As in ForEachSweepValue: the conversion cannot see where the value came from.
    asm("" : "+r"(value));
    convert(value);
  }
  for (uint64_t magnitude = 1; magnitude <= kLargest; magnitude += (magnitude >> Shift) + 1) {
    auto value = static_cast<int64_t>(magnitude);
    asm("" : "+r"(value));
    convert(value);
  }
}

// The same with the shift given at run time: WideSweepShift or CoarseWideSweepShift.
template <typename Convert>
inline void ForEachWideSweepValue(Convert&& convert, int shift) {
  if (shift == CoarseWideSweepShift) {
    ForEachWideSweepValue<CoarseWideSweepShift>(convert);
  } else {
    ForEachWideSweepValue<WideSweepShift>(convert);
  }
}

// How many values ForEachWideSweepValue visits with `shift`.
inline int64_t WideSweepValueCount(int shift = WideSweepShift) {
  int64_t count = 0;
  ForEachWideSweepValue([&count](int64_t /*value*/) { ++count; }, shift);
  return count;
}
