// Storage for a reused text that does not cross a cache line, shared by the
// program's timed sweep and the comparison's runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Gives `text` empty storage for `units` units and the terminator (the longest
// text it will take, say) that lies within one 64-byte cache line.
// Storage the heap puts across a line or a page boundary splits the stores
// there, and a timed loop would time the heap's layout instead of the conversion:
// 3% to 20% slower across a line, six times slower across a page on one machine.
// A text short enough to stay inside the string object is left there.
template <typename Text>
void PlaceWithinOneCacheLine(Text& text, size_t units) {
  constexpr size_t kLine = 64;
  static_assert(sizeof(typename Text::value_type) <= 4);
  if (units <= Text().capacity()) return;
  std::vector<Text> misplaced;  // held, so that each try lands elsewhere
  while (true) {
    Text candidate;
    candidate.reserve(units);
    const size_t bytes = (units + 1) * sizeof(typename Text::value_type);
    if (reinterpret_cast<uintptr_t>(candidate.data()) % kLine + bytes <= kLine) {
      text = std::move(candidate);
      return;
    }
    misplaced.push_back(std::move(candidate));
  }
}
