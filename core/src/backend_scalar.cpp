// The backend every processor runs: the plan's groups from the right, each
// group's digits as ready-made units and its separator in front, into a
// scratch that ends where the text ends, then the text copied out.
#include <array>
#include <cstdint>
#include <cstring>

#include "backend.h"
#include "quotients.h"

namespace grouped_int::detail {

namespace {

// Entry p holds the two digits of p (00 to 99), the tens first.
template <typename Char>
constexpr std::array<std::array<Char, 2>, 100> MakeDigitPairs() {
  std::array<std::array<Char, 2>, 100> pairs{};
  for (int p = 0; p < 100; ++p) {
    pairs[static_cast<size_t>(p)] = {static_cast<Char>('0' + p / 10),
                                     static_cast<Char>('0' + p % 10)};
  }
  return pairs;
}

template <typename Char>
constexpr std::array<std::array<Char, 2>, 100> kDigitPairs = MakeDigitPairs<Char>();

// The last `count` digits of x, ending at `end`; returns where they start.
template <typename Char>
Char* PutDigits(uint64_t& x, int count, Char* end) {
  for (; count >= 2; count -= 2) {
    const Division<uint64_t> split = Divide<100, UINT64_MAX>(x);
    end -= 2;
    std::memcpy(end, kDigitPairs<Char>[split.remainder].data(), 2 * sizeof(Char));
    x = split.quotient;
  }
  if (count == 1) {
    const Division<uint64_t> split = Divide<10, UINT64_MAX>(x);
    *--end = static_cast<Char>('0' + split.remainder);
    x = split.quotient;
  }
  return end;
}

// The text of m with `digits` digits, its separators and its sign, ending at
// `end`; returns where it starts.
template <typename Char>
Char* PutText(uint64_t m, int digits, unsigned shape, Char* end, const Char* separator,
              size_t width, const GroupingPlan& plan) {
  Char* at = end;
  if (plan.separators[static_cast<size_t>(digits)] == 0) {
    at = PutDigits(m, digits, at);
  } else {
    int left = digits;
    for (const uint8_t size : plan.group_sizes) {
      if (left <= size) break;
      at = PutDigits(m, size, at);
      at -= width;
      std::memcpy(at, separator, width * sizeof(Char));
      left -= size;
    }
    at = PutDigits(m, left, at);
  }
  if ((shape & kNegativeShape) != 0) *--at = Char('-');
  return at;
}

// Room for the longest text: 20 digits and 19 separators of 4 bytes, a sign.
constexpr size_t kScratch = 20 + 19 * 4 + 1;

template <typename Char>
Char* Write(uint64_t m, unsigned shape, Char* first, Char* last, const Char* separator,
            size_t width, const GroupingPlan& plan) {
  if (last < first) return nullptr;
  const int digits = DigitCount(m);
  const size_t length = TextLength(digits, shape, width, plan);
  if (length > static_cast<size_t>(last - first)) return nullptr;
  Char scratch[kScratch];
  Char* const end = scratch + kScratch;
  PutText(m, digits, shape, end, separator, width, plan);
  std::memcpy(first, end - length, length * sizeof(Char));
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

bool RunsEverywhere() {
  return true;
}

}  // namespace

const Backend kScalarBackend = {"scalar", RunsEverywhere, WriteUtf8, WriteUtf16};

}  // namespace grouped_int::detail
