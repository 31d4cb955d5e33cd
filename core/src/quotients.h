// Division by a constant with multiplications and shifts alone: each is
// spelled out as the multiplication by a reciprocal that compilers use at -O2,
// with its exactness proven at compile time for every value it gets. A
// compiler optimising for size (-Os, or code it thinks cold) divides with a
// division instruction instead, some twenty to ninety cycles each.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "grouped_int/config.h"

#if defined(_MSC_VER) && !defined(__clang__) && defined(_M_X64)
#include <intrin.h>
#endif

namespace grouped_int::detail {

// ---- Division by a constant ----
//
// With M = ceil(2^S / D) and e = M * D - 2^S (0 <= e < D),
//
//   x * M / 2^S = x / D + x * e / (D * 2^S),
//
// which exceeds x / D by less than 1 / D, and so has the same integer part,
// whenever x * e < 2^S. For a divisor and the largest x it gets, FindReciprocal
// takes the smallest S that meets that for every x, after moving D's factors of
// two into a shift of x: 10^6 = 2^6 * 15,625. The product x * M fits 64 bits
// ("narrow"), or else its high half is taken, S >= 64 ("wide").

// An unsigned 128-bit number for the compile-time search.
struct Wide {
  uint64_t high = 0;
  uint64_t low = 0;
  friend constexpr bool operator<(Wide a, Wide b) {
    return a.high != b.high ? a.high < b.high : a.low < b.low;
  }
};

GROUPED_INT_INLINE constexpr Wide MultiplyWide(uint64_t a, uint64_t b) {
  const uint64_t a_low = a & 0xFFFFFFFF, a_high = a >> 32;
  const uint64_t b_low = b & 0xFFFFFFFF, b_high = b >> 32;
  const uint64_t low_low = a_low * b_low;
  const uint64_t middle = (low_low >> 32) + (a_high * b_low & 0xFFFFFFFF) + a_low * b_high;
  return {a_high * b_high + (a_high * b_low >> 32) + (middle >> 32),
          (middle << 32) | (low_low & 0xFFFFFFFF)};
}

constexpr Wide PowerOfTwo(int exponent) {
  return exponent < 64 ? Wide{0, uint64_t{1} << exponent} : Wide{uint64_t{1} << (exponent - 64), 0};
}

constexpr Wide Subtract(Wide a, Wide b) {
  return {a.high - b.high - (a.low < b.low ? 1 : 0), a.low - b.low};
}

// ceil(2^exponent / divisor), divisor below 2^63, by long division.
constexpr Wide CeilingOfPowerOfTwoOver(int exponent, uint64_t divisor) {
  const Wide dividend = Subtract(PowerOfTwo(exponent), Wide{0, 1});  // then plus one
  Wide quotient;
  uint64_t remainder = 0;
  for (int bit = 127; bit >= 0; --bit) {
    const uint64_t next = bit >= 64 ? dividend.high >> (bit - 64) & 1 : dividend.low >> bit & 1;
    remainder = remainder << 1 | next;
    if (remainder >= divisor) {
      remainder -= divisor;
      if (bit >= 64) {
        quotient.high |= uint64_t{1} << (bit - 64);
      } else {
        quotient.low |= uint64_t{1} << bit;
      }
    }
  }
  return quotient.low == std::numeric_limits<uint64_t>::max()
             ? Wide{quotient.high + 1, 0}
             : Wide{quotient.high, quotient.low + 1};
}

struct Reciprocal {
  int pre_shift = 0;  // of x, by the divisor's factors of two
  int shift = 0;      // S
  uint64_t multiplier = 0;
  bool wide = false;  // the high half of a 128-bit product, shifted by S - 64
  bool found = false;
};

template <uint64_t Divisor, uint64_t Bound>
constexpr Reciprocal FindReciprocal() {
  static_assert(Divisor > 0 && Divisor < (uint64_t{1} << 63));
  const int pre_shift = std::countr_zero(Divisor);
  const uint64_t divisor = Divisor >> pre_shift;
  const uint64_t bound = Bound >> pre_shift;
  for (int shift = 0; shift < 128; ++shift) {
    const Wide multiplier = CeilingOfPowerOfTwoOver(shift, divisor);
    if (multiplier.high != 0) break;  // past any 64-bit multiplier
    const Wide error = Subtract(MultiplyWide(multiplier.low, divisor), PowerOfTwo(shift));
    if (error.high != 0 || !(MultiplyWide(bound, error.low) < PowerOfTwo(shift))) continue;
    const bool narrow = MultiplyWide(bound, multiplier.low).high == 0;
    if (narrow || shift >= 64) return {pre_shift, shift, multiplier.low, !narrow, true};
  }
  return {};
}

// The high 64 bits of a * b.
GROUPED_INT_INLINE constexpr uint64_t MultiplyHigh(uint64_t a, uint64_t b) {
  if (std::is_constant_evaluated()) return MultiplyWide(a, b).high;
#if GROUPED_INT_HAS_INT128
  return static_cast<uint64_t>((UInt128{a} * b) >> 64);
#elif defined(_MSC_VER) && !defined(__clang__) && defined(_M_X64)
  return __umulh(a, b);
#else
  return MultiplyWide(a, b).high;
#endif
}

// x / Divisor for every x up to Bound (the caller's promise), with no division.
template <uint64_t Divisor, uint64_t Bound, typename UInt>
GROUPED_INT_INLINE constexpr UInt Quotient(UInt x) {
  constexpr Reciprocal kReciprocal = FindReciprocal<Divisor, Bound>();
  static_assert(kReciprocal.found, "no 64-bit reciprocal divides every value up to the bound");
  const uint64_t shifted = uint64_t{x} >> kReciprocal.pre_shift;
  UInt quotient;
  if constexpr (kReciprocal.wide) {
    quotient = static_cast<UInt>(MultiplyHigh(shifted, kReciprocal.multiplier) >>
                                 (kReciprocal.shift - 64));
  } else {
    quotient = static_cast<UInt>((shifted * kReciprocal.multiplier) >> kReciprocal.shift);
  }
  // What a division would have told the optimiser, which it cannot see through
  // the multiplication: it keeps the tables' indexes in bounds without a check.
  GROUPED_INT_ASSUME(quotient <= Bound / Divisor);
  return quotient;
}

// x / Divisor and x % Divisor for every x up to Bound.
template <typename UInt>
struct Division {
  UInt quotient;
  UInt remainder;
};

template <uint64_t Divisor, uint64_t Bound, typename UInt>
GROUPED_INT_INLINE constexpr Division<UInt> Divide(UInt x) {
  const UInt quotient = Quotient<Divisor, Bound>(x);
  const auto remainder = static_cast<UInt>(x - quotient * Divisor);
  GROUPED_INT_ASSUME(remainder < Divisor);
  return {quotient, remainder};
}

}  // namespace grouped_int::detail
