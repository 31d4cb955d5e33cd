// Ready-made three-digit groups: the building block of every conversion of
// grouped_text.h. Groups of three match the separators, so that one word per
// group carries its separator and its digits and goes into the text with one
// store.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

#include "grouped_int/config.h"

namespace grouped_int::detail {

// The word of four code units that a group is stored with: 4 bytes in UTF-8,
// 8 bytes in UTF-16.
template <typename Char>
using GroupWord = std::conditional_t<sizeof(Char) == 1, uint32_t, uint64_t>;

// Entry g holds, as it lies in memory, "_ d d d": a free unit for the separator,
// then the three digits of g (000 to 999). ORing a separator word ("s . . .")
// into it gives "s d d d"; for 7 the entry is "_007".
template <typename Char>
constexpr std::array<GroupWord<Char>, 1000> MakeGroupWords() {
  std::array<GroupWord<Char>, 1000> words{};
  for (int g = 0; g < 1000; ++g) {
    const std::array<Char, 4> units = {Char(0), static_cast<Char>('0' + g / 100),
                                       static_cast<Char>('0' + g / 10 % 10),
                                       static_cast<Char>('0' + g % 10)};
    words[static_cast<size_t>(g)] = std::bit_cast<GroupWord<Char>>(units);
  }
  return words;
}

// One table per code-unit width (4 kB in UTF-8, 8 kB in UTF-16), built by the
// compiler: nothing to fill or release, and small enough to stay in cache.
template <typename Char>
GROUPED_INT_TABLE inline constexpr std::array<GroupWord<Char>, 1000> kGroupWords =
    MakeGroupWords<Char>();

// The word "s . . ." that puts a one-unit separator into a group word.
template <typename Char>
GROUPED_INT_INLINE constexpr GroupWord<Char> SeparatorWord(Char separator) {
  return std::bit_cast<GroupWord<Char>>(std::array<Char, 4>{separator, Char(0), Char(0), Char(0)});
}

}  // namespace grouped_int::detail
