// The conversions behind grouped_text.h's calls that take a Grouping: threes
// as the calls without one, "\3\2", "\4" and no grouping in fixed windows of
// their own, any other grouping or a separator of more than one unit in the
// library's general conversion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "grouped_int/config.h"
#include "grouped_int/detail/conversions.h"
#include "grouped_int/detail/digit_count.h"
#include "grouped_int/detail/grouping_stores.h"
#include "grouped_int/detail/separator_layout.h"
#include "grouped_int/grouping.h"

namespace grouped_int::detail {

// The windows of the groupings with code of their own, threes aside.
template <GroupingKind Kind>
inline constexpr uint32_t kKindBoundaries = Kind == GroupingKind::kThreeThenTwos
                                                ? BoundariesOf("\3\2")
                                            : Kind == GroupingKind::kFours ? BoundariesOf("\4")
                                                                           : 0;
// "\3\2" pairs its digits from the tens, so that no pair straddles a separator.
template <GroupingKind Kind>
inline constexpr int kKindAlign = Kind == GroupingKind::kThreeThenTwos ? 1 : 0;

// The longest text of Int in such a grouping, sign included: what the window writes.
template <typename Int, GroupingKind Kind>
inline constexpr size_t kKindWindow = kPatternUnits<kKindBoundaries<Kind>, kMostDigits<Int>> +
                                      (std::is_signed_v<Int> ? 1 : 0);

// Whether the UTF-8 text of Int takes the short window below its bound: it
// writes 9 bytes, sign included, in a window at least as long.
template <typename Int, GroupingKind Kind, typename Char>
inline constexpr bool kTakesShortPattern = sizeof(Char) == 1 && kKindWindow<Int, Kind> >= 9;

// A 64-bit magnitude that fits 32 bits takes the shorter window of a 32-bit one,
// as with threes.
template <typename Int, GroupingKind Kind, typename Char, typename Magnitude>
GROUPED_INT_INLINE void PutKindWindow(Char* out, Magnitude m, size_t negative, size_t length,
                                      Char separator) {
  constexpr uint32_t kBoundaries = kKindBoundaries<Kind>;
  constexpr int kAlign = kKindAlign<Kind>;
  if constexpr (sizeof(Magnitude) > 4) {
    if (m <= std::numeric_limits<uint32_t>::max()) {
      PutPatternWindow<kBoundaries, kAlign, kKindWindow<int32_t, Kind>, kMostDigits<uint32_t>>(
          out, static_cast<uint32_t>(m), negative, length, separator);
      return;
    }
  }
  PutPatternWindow<kBoundaries, kAlign, kKindWindow<Int, Kind>, kMostDigits<Int>>(
      out, m, negative, length, separator);
}

// As the threes' short window: in UTF-8, one word below 1,000,000 ("\3\2"),
// 10,000,000 ("\4") or 100,000,000 (no grouping), a branch that real columns
// predict. Returns false, having written nothing, for a longer magnitude.
template <typename Int, GroupingKind Kind, typename Char, typename Magnitude>
GROUPED_INT_INLINE bool PutKindShortWindow(Char* out, Magnitude m, size_t negative, size_t length,
                                           Char separator) {
  if constexpr (kTakesShortPattern<Int, Kind, Char>) {
    if (m < kShortPatternBelow<kKindBoundaries<Kind>>) {
      PutShortPattern<kKindBoundaries<Kind>, kKindAlign<Kind>>(out, static_cast<uint32_t>(m),
                                                               negative, length, separator);
      return true;
    }
  }
  return false;
}

// The length of a text in a grouping: its digits, their separators of one unit,
// its sign.
template <typename Magnitude>
GROUPED_INT_INLINE size_t GroupedLength(Magnitude m, size_t negative,
                                        const GroupingLayout& grouping) {
  const int digits = DigitCount(m);
  return static_cast<size_t>(digits) + grouping.separators[static_cast<size_t>(digits)] + negative;
}

// The kind whose code a magnitude takes: threes' where the text is the same
// (short numbers, most of a real column), none below the minimum grouping
// digits.
template <typename Magnitude>
GROUPED_INT_INLINE GroupingKind KindFor(Magnitude m, const GroupingLayout& grouping) {
  if (m < grouping.as_threes_below) return GroupingKind::kThrees;
  return m < grouping.ungrouped_below ? GroupingKind::kNone : grouping.kind;
}

// ---- Buffers ----

// Called, not inlined, as PutKindString is: a caller that converts in several
// places would otherwise take every kind's window at each.
template <typename Int, GroupingKind Kind, typename Char, typename Magnitude>
GROUPED_INT_NOINLINE Char* PutKindIntoRoom(size_t negative, Magnitude m, Char* first,
                                           const Char* last, Char separator,
                                           const GroupingLayout& grouping) {
  constexpr size_t kWindow = kKindWindow<Int, Kind>;
  const size_t length = GroupedLength(m, negative, grouping);
  if (last - first >= static_cast<ptrdiff_t>(kWindow)) [[likely]] {
    PutKindWindow<Int, Kind>(first, m, negative, length, separator);
    return first + length;
  }
  if (length > static_cast<size_t>(last - first)) return nullptr;
  Char window[kWindow];
  PutKindWindow<Int, Kind>(window, m, negative, length, separator);
  std::memcpy(first, window, length * sizeof(Char));
  return first + length;
}

// A magnitude below the short window's bound, apart from the full window's
// code and the registers it saves.
template <typename Int, GroupingKind Kind, typename Magnitude>
GROUPED_INT_NOINLINE char* PutShortKindIntoRoom(size_t negative, Magnitude m, char* first,
                                                const char* last, char separator,
                                                const GroupingLayout& grouping) {
  if (last - first >= static_cast<ptrdiff_t>(kKindWindow<Int, Kind>)) [[likely]] {
    const size_t length = GroupedLength(static_cast<uint32_t>(m), negative, grouping);
    PutShortPattern<kKindBoundaries<Kind>, kKindAlign<Kind>>(first, static_cast<uint32_t>(m),
                                                             negative, length, separator);
    return first + length;
  }
  return PutKindIntoRoom<Int, Kind>(negative, m, first, last, separator, grouping);
}

// The buffer calls of a kind: the short window's bound picks the function.
template <typename Int, GroupingKind Kind, typename Char, typename Magnitude>
GROUPED_INT_INLINE Char* PutKindOrShortIntoRoom(size_t negative, Magnitude m, Char* first,
                                                const Char* last, Char separator,
                                                const GroupingLayout& grouping) {
  if constexpr (kTakesShortPattern<Int, Kind, Char>) {
    if (m < kShortPatternBelow<kKindBoundaries<Kind>>) {
      return PutShortKindIntoRoom<Int, Kind>(negative, m, first, last, separator, grouping);
    }
  }
  return PutKindIntoRoom<Int, Kind>(negative, m, first, last, separator, grouping);
}

// The general conversion into a buffer. Returns the end of the text, or null.
template <typename Char, typename Magnitude, typename Separator>
GROUPED_INT_NOINLINE Char* PutAnyGroupingIntoRoom(size_t negative, Magnitude m, Char* first,
                                                  const Char* last, Separator separator,
                                                  const GroupingLayout& grouping) {
  Char scratch[kAnyGroupingScratch];
  Char* const end = scratch + kAnyGroupingScratch;
  const size_t length = PutAnyGrouping(uint64_t{m}, negative, end, separator, grouping);
  if (length > static_cast<size_t>(last - first)) return nullptr;
  std::memcpy(first, end - length, length * sizeof(Char));
  return first + length;
}

// The buffer calls with a grouping and a separator of one unit.
template <typename Int, typename Char, typename Magnitude>
GROUPED_INT_INLINE Char* PutGroupedIntoRoom(size_t negative, Magnitude m, Char* first,
                                            const Char* last, Char separator,
                                            const GroupingLayout& grouping) {
  switch (KindFor(m, grouping)) {
    case GroupingKind::kThrees:
      return PutIntoRoom<Int>(negative, m, first, last, SeparatorWord(separator));
    case GroupingKind::kThreeThenTwos:
      return PutKindOrShortIntoRoom<Int, GroupingKind::kThreeThenTwos>(negative, m, first, last,
                                                                       separator, grouping);
    case GroupingKind::kFours:
      return PutKindOrShortIntoRoom<Int, GroupingKind::kFours>(negative, m, first, last, separator,
                                                               grouping);
    case GroupingKind::kNone:
      return PutKindOrShortIntoRoom<Int, GroupingKind::kNone>(negative, m, first, last, separator,
                                                              grouping);
    case GroupingKind::kOther:
      break;
  }
  if constexpr (sizeof(Char) == 1) {
    return PutAnyGroupingIntoRoom(negative, m, first, last, std::string_view(&separator, 1),
                                  grouping);
  } else {
    return PutAnyGroupingIntoRoom(negative, m, first, last, separator, grouping);
  }
}

// The UTF-8 buffer call with a grouping and a separator of 0, 2, 3 or 4 bytes.
template <typename Int, typename Magnitude>
GROUPED_INT_INLINE char* PutWideGroupedIntoRoom(Int value, size_t negative, Magnitude m,
                                                char* first, char* last,
                                                const Utf8SeparatorLayout& separator,
                                                const GroupingLayout& grouping) {
  const GroupingKind kind = KindFor(m, grouping);
  if (kind == GroupingKind::kThrees) {
    return ConvertAnyWidth(static_cast<Working<Int>>(value), first, last, separator);
  }
  if (kind == GroupingKind::kNone) {
    return PutKindOrShortIntoRoom<Int, GroupingKind::kNone>(negative, m, first, last, char{0},
                                                            grouping);
  }
  return PutAnyGroupingIntoRoom(negative, m, first, last,
                                std::string_view(separator.bytes.data(), separator.width),
                                grouping);
}

// ---- Strings ----

inline namespace GROUPED_INT_STRING_NAMESPACE {

// The text gets the window's length and the window, then its own length: in
// one pass with resize_and_overwrite (C++23), in two resizes without it. As in
// OverwriteWithWindow, the operation holds one reference. Called, not inlined,
// from PutKindString: the registers that the window takes are then saved where
// the length changes, and not by the same-length code before it.
template <typename Int, GroupingKind Kind, typename Char, typename Magnitude>
GROUPED_INT_NOINLINE GROUPED_INT_FLATTEN void OverwriteWithKindWindow(size_t negative, Magnitude m,
                                                                      size_t length,
                                                                      std::basic_string<Char>& text,
                                                                      Char separator) {
  constexpr size_t kWindow = kKindWindow<Int, Kind>;
  struct Window {
    Magnitude m;
    size_t negative;
    size_t length;
    Char separator;
  };
  const Window window{m, negative, length, separator};
  const auto put = [](Char* begin, const Window& w) {
    if (!PutKindShortWindow<Int, Kind>(begin, w.m, w.negative, w.length, w.separator)) {
      PutKindWindow<Int, Kind>(begin, w.m, w.negative, w.length, w.separator);
    }
  };
#if GROUPED_INT_HAS_RESIZE_AND_OVERWRITE
  text.resize_and_overwrite(kWindow, [&window, put](Char* begin, size_t) {
    put(begin, window);
    return window.length;
  });
#else
  text.resize(kWindow);
  put(text.data(), window);
  text.resize(length);
#endif
}

// When the text already has the result's length (values of the same length in
// a row), the digits go straight into it, one jump picking the code for the
// digit count; otherwise the window. Called, not inlined: with its twenty
// cases for each kind, a caller that converts in several places would take all
// of it at each, and take long to compile.
template <typename Int, GroupingKind Kind, typename Char, typename Magnitude>
GROUPED_INT_NOINLINE void PutKindString(size_t negative, Magnitude m, std::basic_string<Char>& text,
                                        Char separator, const GroupingLayout& grouping) {
  const int digits = DigitCount(m);
  const size_t length =
      static_cast<size_t>(digits) + grouping.separators[static_cast<size_t>(digits)] + negative;
  if (PutPatternIfSameLength<kKindBoundaries<Kind>, kKindAlign<Kind>, kMostDigits<Int>>(
          text.data(), text.size(), length, m, negative, separator)) {
    return;
  }
  OverwriteWithKindWindow<Int, Kind>(negative, m, length, text, separator);
}

template <typename Char, typename Magnitude, typename Separator>
GROUPED_INT_NOINLINE void PutAnyGroupingString(size_t negative, Magnitude m,
                                               std::basic_string<Char>& text, Separator separator,
                                               const GroupingLayout& grouping) {
  Char scratch[kAnyGroupingScratch];
  Char* const end = scratch + kAnyGroupingScratch;
  const size_t length = PutAnyGrouping(uint64_t{m}, negative, end, separator, grouping);
  text.assign(end - length, length);
}

// The string calls with a grouping and a separator of one unit.
template <typename Int, typename Char, typename Magnitude>
GROUPED_INT_INLINE void PutGroupedString(size_t negative, Magnitude m,
                                         std::basic_string<Char>& text, Char separator,
                                         const GroupingLayout& grouping) {
  switch (KindFor(m, grouping)) {
    case GroupingKind::kThrees:
      PutString<Int>(negative, m, text, SeparatorWord(separator));
      return;
    case GroupingKind::kThreeThenTwos:
      PutKindString<Int, GroupingKind::kThreeThenTwos>(negative, m, text, separator, grouping);
      return;
    case GroupingKind::kFours:
      PutKindString<Int, GroupingKind::kFours>(negative, m, text, separator, grouping);
      return;
    case GroupingKind::kNone:
      PutKindString<Int, GroupingKind::kNone>(negative, m, text, separator, grouping);
      return;
    case GroupingKind::kOther:
      break;
  }
  if constexpr (sizeof(Char) == 1) {
    PutAnyGroupingString(negative, m, text, std::string_view(&separator, 1), grouping);
  } else {
    PutAnyGroupingString(negative, m, text, separator, grouping);
  }
}

// The UTF-8 string call with a grouping and a separator of 0, 2, 3 or 4 bytes.
template <typename Int, typename Magnitude>
GROUPED_INT_INLINE void PutWideGroupedString(Int value, size_t negative, Magnitude m,
                                             std::string& text,
                                             const Utf8SeparatorLayout& separator,
                                             const GroupingLayout& grouping) {
  const GroupingKind kind = KindFor(m, grouping);
  if (kind == GroupingKind::kThrees) {
    ConvertAnyWidth(static_cast<Working<Int>>(value), text, separator);
  } else if (kind == GroupingKind::kNone) {
    PutKindString<Int, GroupingKind::kNone>(negative, m, text, char{0}, grouping);
  } else {
    PutAnyGroupingString(negative, m, text,
                         std::string_view(separator.bytes.data(), separator.width), grouping);
  }
}

}  // namespace GROUPED_INT_STRING_NAMESPACE

}  // namespace grouped_int::detail
