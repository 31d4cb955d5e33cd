// The backend every processor runs: the sign's unit first, then the plan's
// groups from the right, straight into the text's place, each group's digits
// as one ready-made word from a table and its separator in front of them, and
// last the digits left of the groups (over the sign's unit when the value is
// not negative). Every store is exact, or writes one unit in front of its
// digits where a later store writes its own: nothing outside the text.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "backend.h"
#include "quotients.h"

#define GROUPED_INT_COLUMN_TARGET
#include "column_loop.h"

namespace grouped_int::detail {

namespace {

// Entry v holds the four digits of v (0000 to 9999) in text order, the
// thousands first: the last g units are the digits of any v below 10^g.
constexpr size_t kDigitWords = 10000;

template <typename Char>
constexpr auto kDigitUnits = [] {
  std::array<std::array<Char, 4>, kDigitWords> words{};
  for (size_t v = 0; v < kDigitWords; ++v) {
    words[v] = {static_cast<Char>('0' + v / 1000), static_cast<Char>('0' + v / 100 % 10),
                static_cast<Char>('0' + v / 10 % 10), static_cast<Char>('0' + v % 10)};
  }
  return words;
}();

// Splits off the lowest `Digits` digits of x (1 to 4), returning them; in
// 32-bit arithmetic where the type's magnitudes fit it.
template <int Digits, typename Magnitude>
GROUPED_INT_INLINE uint32_t SplitOff(Magnitude& x) {
  constexpr uint64_t kPower = Digits == 1 ? 10 : Digits == 2 ? 100 : Digits == 3 ? 1000 : 10000;
  const Division<Magnitude> split = Divide<kPower, std::numeric_limits<Magnitude>::max()>(x);
  x = split.quotient;
  return static_cast<uint32_t>(split.remainder);
}

template <size_t Units, typename Char>
GROUPED_INT_INLINE void Store(Char* to, const Char* from) {
  std::memcpy(to, from, Units * sizeof(Char));
}

// The digits of v (below 10^Size, Size 1 to 4), ending at `end`. Three take a
// store of four, whose first unit lands on what comes next to the left.
template <int Size, typename Char>
GROUPED_INT_INLINE void PutDigits(Char* end, uint32_t v) {
  const std::array<Char, 4>& units = kDigitUnits<Char>[v];
  if constexpr (Size == 1) {
    end[-1] = units[3];
  } else if constexpr (Size == 2) {
    Store<2>(end - 2, &units[2]);
  } else {
    Store<4>(end - 4, units.data());
  }
}

// The lowest `size` digits of x (1 to 4), ending at `end`; x keeps the rest.
template <typename Char, typename Magnitude>
GROUPED_INT_INLINE void PutGroup(Char* end, Magnitude& x, int size) {
  switch (size) {
    case 1:
      return PutDigits<1>(end, SplitOff<1>(x));
    case 2:
      return PutDigits<2>(end, SplitOff<2>(x));
    case 3:
      return PutDigits<3>(end, SplitOff<3>(x));
    default:
      return PutDigits<4>(end, SplitOff<4>(x));
  }
}

// The last digits of the text, x < 10^size (1 to 4), exactly in front of
// `end`: nothing is written before the text.
template <typename Char>
GROUPED_INT_INLINE void PutFirstDigits(Char* end, uint32_t x, int size) {
  const std::array<Char, 4>& units = kDigitUnits<Char>[x];
  switch (size) {
    case 1:
      end[-1] = units[3];
      return;
    case 2:
      return Store<2>(end - 2, &units[2]);
    case 3:
      end[-3] = units[1];
      return Store<2>(end - 2, &units[2]);
    default:
      return Store<4>(end - 4, units.data());
  }
}

// The separator's `Width` units (1 to 4), exactly in front of `end`.
template <size_t Width, typename Char>
GROUPED_INT_INLINE void PutSeparator(Char* end, const Char* separator) {
  if constexpr (Width == 3) {
    end[-1] = separator[2];
    Store<2>(end - 3, separator);
  } else {
    Store<Width>(end - Width, separator);
  }
}

// The digits of m with the plan's separators of `Width` units (0 for none),
// the text ending at `end` and starting at `start` (after the sign). Groups of
// more than four digits go four at a time.
template <size_t Width, typename Char, typename Magnitude>
GROUPED_INT_INLINE void PutText(Magnitude m, int digits, Char* start, Char* end,
                                const Char* separator, const GroupingPlan& plan) {
  Char* at = end;
  int left = digits;
  if constexpr (Width != 0) {
    if (plan.separators[static_cast<size_t>(digits)] != 0) {
      for (const uint8_t* group = plan.group_sizes.data(); left > *group; ++group) {
        int size = *group;
        left -= size;
        if (size > 4) [[unlikely]] {
          for (; size > 4; size -= 4, at -= 4) PutDigits<4>(at, SplitOff<4>(m));
        }
        PutGroup(at, m, size);
        at -= size;
        PutSeparator<Width>(at, separator);
        at -= Width;
      }
    }
  }
  for (; left > 4; left -= 4, at -= 4) PutDigits<4>(at, SplitOff<4>(m));
  PutFirstDigits(start + left, static_cast<uint32_t>(m), left);
}

// The same for a separator of `width` units, in the magnitude's narrowest
// arithmetic: both choices are the same at every call of a caller that
// converts one type with one separator.
template <typename Char, typename Magnitude>
GROUPED_INT_INLINE void PutText(Magnitude m, int digits, Char* start, Char* end,
                                const Char* separator, size_t width, const GroupingPlan& plan) {
  switch (width) {
    case 0:
      return PutText<0>(m, digits, start, end, separator, plan);
    case 1:
      return PutText<1>(m, digits, start, end, separator, plan);
    case 2:
      return PutText<2>(m, digits, start, end, separator, plan);
    case 3:
      return PutText<3>(m, digits, start, end, separator, plan);
    default:
      return PutText<4>(m, digits, start, end, separator, plan);
  }
}

template <typename Char>
Char* Write(uint64_t m, unsigned shape, Char* first, const Char* last, const Char* separator,
            size_t width, const GroupingPlan& plan) {
  const int digits = DigitCount(m);
  const size_t negative = shape & kNegativeShape;
  const size_t length = TextLength(digits, shape, width, plan);
  // Signed, so that a reversed range is a room too small.
  if (static_cast<ptrdiff_t>(length) > last - first) return nullptr;
  *first = Char('-');  // or the first digit, which comes last
  Char* const start = first + negative;
  if (TypeOfShape(shape).digits <= 10) {
    PutText(static_cast<uint32_t>(m), digits, start, first + length, separator, width, plan);
  } else {
    PutText(m, digits, start, first + length, separator, width, plan);
  }
  return first + length;
}

char* WriteUtf8(uint64_t m, unsigned shape, char* first, char* last,
                const Utf8SeparatorLayout& separator, const GroupingPlan& plan) {
  return Write(m, shape, first, last, separator.bytes.data(), separator.width, plan);
}

char16_t* WriteUtf16(uint64_t m, unsigned shape, char16_t* first, char16_t* last,
                     char16_t separator, const GroupingPlan& plan) {
  return Write(m, shape, first, last, &separator, 1, plan);
}

// The column loop's writer of one text, Write's without the check of the room.
template <typename Char, typename Int>
class ColumnText {
 public:
  ColumnText(const Utf8SeparatorLayout& separator, const GroupingPlan& plan)
      : separator_(separator.bytes), width_(separator.width), plan_(plan) {}
  ColumnText(char16_t separator, const GroupingPlan& plan)
      : separator_{separator}, width_(1), plan_(plan) {}

  Char* Put(const Magnitude& m, int digits, Char* at) const {
    using Narrowest = std::conditional_t<sizeof(Int) <= 4, uint32_t, uint64_t>;
    const size_t length = TextLength(digits, m.shape, width_, plan_);
    *at = Char('-');  // or the first digit, which comes last
    PutText(static_cast<Narrowest>(m.value), digits, at + (m.shape & kNegativeShape), at + length,
            separator_.data(), width_, plan_);
    return at + length;
  }

 private:
  std::array<Char, 4> separator_;
  size_t width_;
  const GroupingPlan& plan_;
};

ColumnEnd<char> WriteUtf8Column(const ColumnValues& values, char* first, char* last,
                                const Utf8SeparatorLayout& separator, const GroupingPlan& plan,
                                const ColumnPlan<char>& column) {
  return WriteColumn<ColumnText>(values, first, last, column, plan, separator);
}

ColumnEnd<char16_t> WriteUtf16Column(const ColumnValues& values, char16_t* first, char16_t* last,
                                     char16_t separator, const GroupingPlan& plan,
                                     const ColumnPlan<char16_t>& column) {
  return WriteColumn<ColumnText>(values, first, last, column, plan, separator);
}

bool RunsEverywhere() {
  return true;
}

}  // namespace

const Backend kScalarBackend = {"scalar",   RunsEverywhere,  WriteUtf8,
                                WriteUtf16, WriteUtf8Column, WriteUtf16Column};

}  // namespace grouped_int::detail
