// The backend for x86-64 processors with AVX-512 IFMA and VBMI: every digit of
// the magnitude at once by 52-bit multiply-adds, then one byte permutation
// that puts the digits, the separators and the sign in place, as the plan's
// layout says, and stores of a size fixed by the longest text. No branch on
// the value: any order costs the same. Each function carries its own target,
// so the rest of the library stays for any x86-64 processor; conversions.cpp
// calls these only where the processor has the instructions.
#include "backend.h"

#if GROUPED_INT_HAS_AVX512

// g++ 12 warns that its own intrinsics use an undefined vector (the one they
// make on purpose, _mm512_undefined_epi32) uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <immintrin.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "quotients.h"

// BMI2 for bzhi. Not LZCNT, which RunsHere does not check: the digit count
// counts the zeros of m | 1, never 0, which BSR does as well.
#define GROUPED_INT_AVX512 \
  __attribute__((target("avx512f,avx512bw,avx512vl,avx512ifma,avx512vbmi,bmi2")))
#define GROUPED_INT_COLUMN_TARGET GROUPED_INT_AVX512
#include "column_loop.h"

namespace grouped_int::detail {

namespace {

// ---- The digits ----
//
// For x < 10^8 broadcast to eight 64-bit lanes, lane k of madd52lo(x, C) holds
// the fraction of x / 10^(k+1) in 52 bits, with C[k] = ceil(2^52 / 10^(k+1));
// madd52hi of that and 10 is digit k, the fraction's first decimal, plus the
// addend: '0' and whatever bytes the addend holds above it. Exact for every x
// below 10^8 but in lane 7, whose digit is x / 10^7 directly: there C is 1 and
// the second factor ceil(2^52 / 10^7). (The exhaustive test meets every value.)
alignas(64) constexpr uint64_t kFractions[8] = {
    0x199999999999a, 0x28f5c28f5c29, 0x4189374bc6b, 0x68db8bac72,
    0xa7c5ac472,     0x10c6f7a0c,    0x1ad7f29b,    1};
alignas(64) constexpr uint64_t kFirstDecimal[8] = {10, 10, 10, 10, 10, 10, 10, 450359963};

// The ASCII digits of x < 10^8 in the first byte of each lane, digit k in lane
// k, over `addend`.
GROUPED_INT_AVX512 inline __m512i Digits(uint64_t x, __m512i addend) {
  const __m512i fractions =
      _mm512_madd52lo_epu64(_mm512_setzero_si512(), _mm512_set1_epi64(static_cast<long long>(x)),
                            _mm512_load_si512(kFractions));
  return _mm512_madd52hi_epu64(addend, fractions, _mm512_load_si512(kFirstDecimal));
}

// The two registers of the layouts' codes (grouping.h, DigitCode): `low` holds
// digits 0 to 7, and in lane 0 the separator's bytes and the '-'; `high`
// digits 8 to 15, and in lanes 0 to 3 digits 16 to 19 in their second byte.
struct DigitRegisters {
  __m512i high;
  __m512i low;
};

// `Wide`: the magnitude may have up to 20 digits; otherwise up to 10.
template <bool Wide>
GROUPED_INT_AVX512 inline DigitRegisters DigitsOf(uint64_t m, uint64_t separator_bytes) {
  const __m512i zeros = _mm512_set1_epi64('0');
  const __m512i low_addend =
      _mm512_set1_epi64(static_cast<long long>('0' | separator_bytes << 8 | uint64_t{'-'} << 40));
  if constexpr (Wide) {
    const Division<uint64_t> top = Divide<10000000000000000, UINT64_MAX>(m);
    const Division<uint64_t> halves = Divide<100000000, 9999999999999999>(top.remainder);
    // Digits 16 to 19 in the second byte of the first register's lanes.
    const __m512i high_addend =
        _mm512_add_epi64(zeros, _mm512_slli_epi64(Digits(top.quotient, zeros), 8));
    return {Digits(halves.quotient, high_addend), Digits(halves.remainder, low_addend)};
  } else {
    const Division<uint64_t> halves = Divide<100000000, UINT32_MAX>(m);
    return {Digits(halves.quotient, _mm512_set1_epi64('0' | uint64_t{0x30303030} << 8)),
            Digits(halves.remainder, low_addend)};
  }
}

// ---- The layout of a text ----

// The layout of a number without separators, its digits, then a line after it
// for a read of kLayoutUnits codes from any place of it, as the plan's
// layouts have.
alignas(64) constexpr auto kUngrouped = [] {
  std::array<uint8_t, 2 * kLayoutUnits> layout{};
  for (size_t place = 0; place < kLayoutUnits; ++place) {
    const size_t from_end = kLayoutUnits - 1 - place;
    layout[place] = DigitCode(from_end < kGroupingDigits ? static_cast<int>(from_end) : 19);
  }
  return layout;
}();

// The layout of a text of `digits` digits: the plan's for separators of `width`
// units, or none where the text has no separator. A select, not a branch:
// the digit count changes from value to value.
inline const uint8_t* LayoutFor(const GroupingPlan& plan, size_t digits, size_t width) {
  const uint8_t* const planned =
      plan.layouts.data() + (width - 1) % kMostSeparatorUnits * kLayoutUnits;
  return plan.separators[digits] * width != 0 ? planned : kUngrouped.data();
}

// The same by masks of the two addresses, which the compiler cannot turn into
// a branch, as it did in the column loop.
inline const uint8_t* LayoutByMasks(const GroupingPlan& plan, size_t digits, size_t width) {
  const auto planned = reinterpret_cast<uintptr_t>(
      plan.layouts.data() + (width - 1) % kMostSeparatorUnits * kLayoutUnits);
  const auto ungrouped = reinterpret_cast<uintptr_t>(kUngrouped.data());
  uintptr_t grouped = 0 - static_cast<uintptr_t>(plan.separators[digits] * width != 0);
  GROUPED_INT_OPAQUE(grouped);
  return reinterpret_cast<const uint8_t*>((planned & grouped) | (ungrouped & ~grouped));
}

// The codes of a text of `length` units from its start, read from the end of
// its layout, a '-' first for a negative value; past the text, what the
// layout holds after.
GROUPED_INT_AVX512 inline __m512i TextCodes(const uint8_t* layout, size_t length,
                                            uint64_t negative) {
  const __m512i codes = _mm512_loadu_si512(layout + kLayoutUnits - length);
  return _mm512_mask_mov_epi8(codes, negative, _mm512_set1_epi8(static_cast<char>(kSignCode)));
}

// The same in two pieces of `piece` units, which cover the room of the
// longest text, `longest` units: its first `piece` units in bytes 0 up, and
// its last `piece` in bytes `piece` up. The sign, the first unit, is never in
// the second: a piece is shorter than the longest text.
template <size_t piece>
GROUPED_INT_AVX512 inline __m512i PieceCodes(const uint8_t* layout, size_t length,
                                             uint64_t negative, size_t longest) {
  const __m512i first = TextCodes(layout, length, negative);
  const uint8_t* const last = layout + kLayoutUnits - length + (longest - piece);
  if constexpr (piece == 2) {
    uint16_t pair;
    std::memcpy(&pair, last, 2);
    return _mm512_castsi128_si512(_mm_insert_epi16(_mm512_castsi512_si128(first), pair, 1));
  } else if constexpr (piece == 4) {
    uint32_t four;
    std::memcpy(&four, last, 4);
    return _mm512_castsi128_si512(
        _mm_insert_epi32(_mm512_castsi512_si128(first), static_cast<int>(four), 1));
  } else if constexpr (piece == 8) {
    return _mm512_castsi128_si512(_mm_unpacklo_epi64(
        _mm512_castsi512_si128(first), _mm_loadl_epi64(reinterpret_cast<const __m128i*>(last))));
  } else if constexpr (piece == 16) {
    return _mm512_inserti32x4(first, _mm_loadu_si128(reinterpret_cast<const __m128i*>(last)), 1);
  } else {
    return _mm512_inserti64x4(first, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(last)), 1);
  }
}

// Stores the two pieces of `units` (bytes 0 up and `piece` units up), the
// first at `first` and the second so that it ends where the longest text
// would: where they overlap, they hold the same units. The same stores for
// every length.
template <size_t piece, typename Unit>
GROUPED_INT_AVX512 inline void StorePieces(Unit* first, size_t longest, __m512i units) {
  Unit* const second = first + (longest - piece);
  const __m128i head = _mm512_castsi512_si128(units);
  constexpr size_t kBytes = piece * sizeof(Unit);
  if constexpr (kBytes == 2) {
    const auto both = static_cast<uint32_t>(_mm_cvtsi128_si32(head));
    const auto low = static_cast<uint16_t>(both), high = static_cast<uint16_t>(both >> 16);
    std::memcpy(second, &high, 2);
    std::memcpy(first, &low, 2);
  } else if constexpr (kBytes == 4) {
    const auto both = static_cast<uint64_t>(_mm_cvtsi128_si64(head));
    const auto low = static_cast<uint32_t>(both), high = static_cast<uint32_t>(both >> 32);
    std::memcpy(second, &high, 4);
    std::memcpy(first, &low, 4);
  } else if constexpr (kBytes == 8) {
    _mm_storeh_pd(reinterpret_cast<double*>(second), _mm_castsi128_pd(head));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(first), head);
  } else if constexpr (kBytes == 16) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(second), _mm512_extracti32x4_epi32(units, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(first), head);
  } else {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(second), _mm512_extracti64x4_epi64(units, 1));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(first), _mm512_castsi512_si256(units));
  }
}

// ---- The conversions ----

// UTF-8: the text's bytes from the two registers.
struct Utf8 {
  using Unit = char;
  GROUPED_INT_AVX512 static __m512i Units(__m512i codes, const DigitRegisters& registers,
                                          char16_t /*separator*/) {
    return _mm512_permutex2var_epi8(registers.high, codes, registers.low);
  }
};

// UTF-16: the text as UTF-8 with a one-byte separator, widened to 16-bit
// units, then the separator's unit wherever the codes place it.
struct Utf16 {
  using Unit = char16_t;
  GROUPED_INT_AVX512 static __m512i Units(__m512i codes, const DigitRegisters& registers,
                                          char16_t separator) {
    const __m512i bytes = _mm512_permutex2var_epi8(registers.high, codes, registers.low);
    const __m512i units = _mm512_cvtepu8_epi16(_mm512_castsi512_si256(bytes));
    const auto separators = static_cast<__mmask32>(
        _mm512_cmpeq_epi8_mask(codes, _mm512_set1_epi8(static_cast<char>(SeparatorCode(0)))));
    return _mm512_mask_mov_epi16(units, separators,
                                 _mm512_set1_epi16(static_cast<short>(separator)));
  }
};

// Types whose longest text in the plan takes up to 64 bytes, 32 UTF-16 units,
// which two registers hold: a longer one (a separator after every digit or
// two, of 3 or 4 bytes) takes the scalar backend, for every value of the type.
constexpr size_t kMostBytes = 64;

// The text into [first, last), where the longest text of the shape's type,
// `longest` units, fits two registers: with room for it, two pieces of
// `piece` units, two of which cover it; in less room, a masked store of the
// text. `Wide`: the magnitude may have more than 10 digits.
template <typename Encoding, bool Wide, size_t piece>
GROUPED_INT_AVX512 typename Encoding::Unit* WriteText(uint64_t m, uint64_t negative,
                                                      typename Encoding::Unit* first,
                                                      typename Encoding::Unit* last,
                                                      uint64_t separator_bytes,
                                                      char16_t separator_unit, size_t width,
                                                      const GroupingPlan& plan, size_t longest) {
  using Unit = typename Encoding::Unit;
  const auto digits = static_cast<size_t>(DigitCount(m));
  const size_t length = negative + digits + plan.separators[digits] * width;
  const uint8_t* const layout = LayoutFor(plan, digits, width);
  const DigitRegisters registers = DigitsOf<Wide>(m, separator_bytes);
  // Signed, so that a reversed range is a room too small.
  const ptrdiff_t room = last - first;
  if (room >= static_cast<ptrdiff_t>(longest)) [[likely]] {
    StorePieces<piece>(first, longest,
                       Encoding::Units(PieceCodes<piece>(layout, length, negative, longest),
                                       registers, separator_unit));
    return first + length;
  }
  if (static_cast<ptrdiff_t>(length) > room) return nullptr;
  const __m512i units =
      Encoding::Units(TextCodes(layout, length, negative), registers, separator_unit);
  if constexpr (sizeof(Unit) == 1) {
    _mm512_mask_storeu_epi8(first, _bzhi_u64(~uint64_t{0}, static_cast<unsigned>(length)), units);
  } else {
    _mm512_mask_storeu_epi16(first, _bzhi_u32(~uint32_t{0}, static_cast<unsigned>(length)), units);
  }
  return first + length;
}

// The same, the piece and `Wide` chosen by the type and the plan: the choice is
// the same at every call of a caller that converts one type.
template <typename Encoding>
GROUPED_INT_AVX512 typename Encoding::Unit* WriteText(
    uint64_t m, uint64_t negative, typename Encoding::Unit* first, typename Encoding::Unit* last,
    uint64_t separator_bytes, char16_t separator_unit, size_t width, const GroupingPlan& plan,
    size_t longest, bool wide) {
#define GROUPED_INT_WRITE(piece)                                                             \
  return wide ? WriteText<Encoding, true, piece>(m, negative, first, last, separator_bytes,  \
                                                 separator_unit, width, plan, longest)       \
              : WriteText<Encoding, false, piece>(m, negative, first, last, separator_bytes, \
                                                  separator_unit, width, plan, longest)
  // The largest piece of which two cover the text; the commonest first.
  if (longest > 16) {
    if (longest > 32) GROUPED_INT_WRITE(32);
    GROUPED_INT_WRITE(16);
  }
  if (longest > 8) GROUPED_INT_WRITE(8);
  if (longest > 4) GROUPED_INT_WRITE(4);
  GROUPED_INT_WRITE(2);
#undef GROUPED_INT_WRITE
}

GROUPED_INT_AVX512 char* WriteUtf8(uint64_t m, unsigned shape, char* first, char* last,
                                   const Utf8SeparatorLayout& separator, const GroupingPlan& plan) {
  const size_t width = separator.width;
  const IntegerType type = TypeOfShape(shape);
  const size_t longest = LongestText(type, width, plan);
  if (longest > kMostBytes) [[unlikely]]
    return kScalarBackend.utf8(m, shape, first, last, separator, plan);
  uint32_t bytes;
  std::memcpy(&bytes, separator.bytes.data(), 4);
  return WriteText<Utf8>(m, shape & kNegativeShape, first, last, bytes, 0, width, plan, longest,
                         type.digits > 10);
}

GROUPED_INT_AVX512 char16_t* WriteUtf16(uint64_t m, unsigned shape, char16_t* first, char16_t* last,
                                        char16_t separator, const GroupingPlan& plan) {
  const IntegerType type = TypeOfShape(shape);
  const size_t longest = LongestText(type, 1, plan);
  if (longest > kMostBytes / 2) [[unlikely]]
    return kScalarBackend.utf16(m, shape, first, last, separator, plan);
  return WriteText<Utf16>(m, shape & kNegativeShape, first, last, 0, separator, 1, plan, longest,
                          type.digits > 10);
}

// The column loop's writer of one text: with room for a store of 64 bytes,
// the whole register, whatever the text's length.
template <typename Char, typename Int>
class ColumnText {
 public:
  ColumnText(const Utf8SeparatorLayout& separator, const GroupingPlan& plan)
      : width_(separator.width), plan_(plan) {
    uint32_t bytes;
    std::memcpy(&bytes, separator.bytes.data(), 4);
    separator_bytes_ = bytes;
  }
  ColumnText(char16_t separator, const GroupingPlan& plan)
      : separator_unit_(separator), width_(1), plan_(plan) {}

  GROUPED_INT_AVX512 Char* Put(const Magnitude& m, int digits, Char* at) const {
    using Encoding = std::conditional_t<sizeof(Char) == 1, Utf8, Utf16>;
    const uint64_t negative = m.shape & kNegativeShape;
    const auto count = static_cast<size_t>(digits);
    const size_t length = negative + count + plan_.separators[count] * width_;
    const DigitRegisters registers = DigitsOf<(sizeof(Int) > 4)>(m.value, separator_bytes_);
    _mm512_storeu_si512(
        at, Encoding::Units(TextCodes(LayoutByMasks(plan_, count, width_), length, negative),
                            registers, separator_unit_));
    return at + length;
  }

 private:
  uint64_t separator_bytes_ = 0;
  char16_t separator_unit_ = 0;
  size_t width_;
  const GroupingPlan& plan_;
};

GROUPED_INT_AVX512 ColumnEnd<char> WriteUtf8Column(const ColumnValues& values, char* first,
                                                   char* last, const Utf8SeparatorLayout& separator,
                                                   const GroupingPlan& plan,
                                                   const ColumnPlan<char>& column) {
  if (LongestText(TypeOfShape(values.shape), separator.width, plan) > kMostBytes) [[unlikely]]
    return kScalarBackend.utf8_column(values, first, last, separator, plan, column);
  return WriteColumn<ColumnText>(values, first, last, column, plan, separator);
}

GROUPED_INT_AVX512 ColumnEnd<char16_t> WriteUtf16Column(const ColumnValues& values, char16_t* first,
                                                        char16_t* last, char16_t separator,
                                                        const GroupingPlan& plan,
                                                        const ColumnPlan<char16_t>& column) {
  if (LongestText(TypeOfShape(values.shape), 1, plan) > kMostBytes / 2) [[unlikely]]
    return kScalarBackend.utf16_column(values, first, last, separator, plan, column);
  return WriteColumn<ColumnText>(values, first, last, column, plan, separator);
}

bool RunsHere() {
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512ifma") &&
         __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("bmi2");
}

}  // namespace

const Backend kAvx512Backend = {"avx512",   RunsHere,        WriteUtf8,
                                WriteUtf16, WriteUtf8Column, WriteUtf16Column};

}  // namespace grouped_int::detail

#endif
