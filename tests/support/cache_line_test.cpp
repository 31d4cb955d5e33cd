// Storage for a reused text within one cache line.
#include "support/cache_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(CacheLineTest, TextLiesWithinOneCacheLineWhereverTheHeapStarts) {
  std::vector<std::u16string> shifts;  // each round starts from another heap layout
  for (int round = 0; round < 64; ++round) {
    std::u16string text;
    PlaceWithinOneCacheLine(text, 14);
    EXPECT_TRUE(text.empty());
    EXPECT_GE(text.capacity(), 14u);  // the longest text: no reallocation in the sweep
    EXPECT_LE(reinterpret_cast<uintptr_t>(text.data()) % 64 + 15 * sizeof(char16_t), 64u)
        << "round " << round;
    shifts.emplace_back().reserve(15);
  }
  // The comparison's 64-bit texts, 26 units, in UTF-8 too.
  std::string bytes;
  PlaceWithinOneCacheLine(bytes, 26);
  EXPECT_GE(bytes.capacity(), 26u);
  EXPECT_LE(reinterpret_cast<uintptr_t>(bytes.data()) % 64 + 27, 64u);
}

}  // namespace
