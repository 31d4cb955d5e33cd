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

#include <cstring>

#include "quotients.h"

#define GROUPED_INT_AVX512 \
  __attribute__((target("avx512f,avx512bw,avx512vl,avx512ifma,avx512vbmi,bmi2,lzcnt")))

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

GROUPED_INT_AVX512 inline DigitRegisters DigitsOf(uint64_t m, bool wide, uint64_t separator_bytes) {
  uint64_t top = 0;
  uint64_t rest = m;
  if (wide) {
    const Division<uint64_t> split = Divide<10000000000000000, UINT64_MAX>(m);
    top = split.quotient;
    rest = split.remainder;
  }
  const Division<uint64_t> halves = Divide<100000000, 9999999999999999>(rest);
  const __m512i zeros = _mm512_set1_epi64('0');
  const __m512i top_digits = Digits(top, zeros);
  const __m512i high_addend = _mm512_add_epi64(zeros, _mm512_slli_epi64(top_digits, 8));
  const __m512i low_addend =
      _mm512_set1_epi64(static_cast<long long>('0' | separator_bytes << 8 | uint64_t{'-'} << 40));
  return {Digits(halves.quotient, high_addend), Digits(halves.remainder, low_addend)};
}

// ---- The layout of a text ----

// The layout of a number without separators: its digits.
constexpr Layout kUngroupedLayout = [] {
  Layout layout{};
  for (size_t place = 0; place < kLayoutUnits; ++place) {
    layout[place] = DigitCode(place < kGroupingDigits ? static_cast<int>(place) : 19);
  }
  return layout;
}();

alignas(64) constexpr auto kPlaces = [] {
  std::array<uint8_t, 64> places{};
  for (size_t i = 0; i < 64; ++i) places[i] = static_cast<uint8_t>(i);
  return places;
}();

// The codes of a text of `length` units that the layout holds at its end, in
// two pieces of `piece` units: the first `piece` units in bytes 0 up, and the
// last `piece` in bytes `piece` up (when the text is no longer than a piece,
// the second holds what lies before the text, and is not kept). A '-' first
// for a negative value.
GROUPED_INT_AVX512 inline __m512i PieceCodes(const Layout& layout, size_t length, size_t piece,
                                             bool negative) {
  const __m512i places = _mm512_load_si512(kPlaces.data());
  // Place p of the first piece is the unit length - 1 - p before the end, place
  // q of the second the unit piece - 1 - q.
  const __m512i from_length =
      _mm512_sub_epi8(_mm512_set1_epi8(static_cast<char>(length - 1)), places);
  const __m512i from_piece =
      _mm512_sub_epi8(_mm512_set1_epi8(static_cast<char>(2 * piece - 1)), places);
  const __mmask64 first_piece = _bzhi_u64(~uint64_t{0}, static_cast<unsigned>(piece));
  const __m512i before_end = _mm512_mask_blend_epi8(first_piece, from_piece, from_length);
  const __m512i codes = _mm512_permutexvar_epi8(before_end, _mm512_loadu_si512(layout.data()));
  return _mm512_mask_mov_epi8(codes, negative ? 1 : 0,
                              _mm512_set1_epi8(static_cast<char>(kSignCode)));
}

// The codes of the whole text from byte 0, a '-' first for a negative value.
GROUPED_INT_AVX512 inline __m512i TextCodes(const Layout& layout, size_t length, bool negative) {
  const __m512i before_end = _mm512_sub_epi8(_mm512_set1_epi8(static_cast<char>(length - 1)),
                                             _mm512_load_si512(kPlaces.data()));
  const __m512i codes = _mm512_permutexvar_epi8(before_end, _mm512_loadu_si512(layout.data()));
  return _mm512_mask_mov_epi8(codes, negative ? 1 : 0,
                              _mm512_set1_epi8(static_cast<char>(kSignCode)));
}

// The largest piece, a power of two, of which two cover the longest text.
inline size_t PieceFor(size_t longest) {
  size_t piece = 2;
  while (2 * piece < longest) piece *= 2;
  return piece;
}

// Stores the two pieces of `units` (bytes 0 up and `piece` up), the second so
// that it ends where the text ends, then the first at `first`: a text no
// longer than a piece is the first alone.
template <typename Unit>
GROUPED_INT_AVX512 inline void StorePieces(Unit* first, size_t length, size_t piece,
                                           __m512i units) {
  Unit* const second = first + (length > piece ? length : piece) - piece;
  switch (piece * sizeof(Unit)) {
    case 2: {
      const auto both = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm512_castsi512_si128(units)));
      const auto low = static_cast<uint16_t>(both), high = static_cast<uint16_t>(both >> 16);
      std::memcpy(second, &high, 2);
      std::memcpy(first, &low, 2);
      return;
    }
    case 4: {
      const auto both = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm512_castsi512_si128(units)));
      const auto low = static_cast<uint32_t>(both), high = static_cast<uint32_t>(both >> 32);
      std::memcpy(second, &high, 4);
      std::memcpy(first, &low, 4);
      return;
    }
    case 8: {
      const __m128i both = _mm512_castsi512_si128(units);
      _mm_storeh_pd(reinterpret_cast<double*>(second), _mm_castsi128_pd(both));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(first), both);
      return;
    }
    case 16:
      _mm_storeu_si128(reinterpret_cast<__m128i*>(second), _mm512_extracti32x4_epi32(units, 1));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(first), _mm512_castsi512_si128(units));
      return;
    default:
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(second), _mm512_extracti64x4_epi64(units, 1));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(first), _mm512_castsi512_si256(units));
      return;
  }
}

// ---- The conversions ----

// The text's units need two registers' worth of layout: a longer text (a dense
// grouping with a wide separator) takes the scalar backend.
constexpr size_t kMostBytes = 64;

GROUPED_INT_AVX512 char* WriteUtf8(uint64_t m, unsigned shape, char* first, char* last,
                                   const Utf8SeparatorLayout& separator, const GroupingPlan& plan) {
  const size_t width = separator.width;
  const size_t longest = LongestTextOf(shape, width, plan);
  if (longest > kMostBytes) [[unlikely]]
    return kScalarBackend.utf8(m, shape, first, last, separator, plan);
  if (last < first) [[unlikely]]
    return nullptr;
  const int digits = DigitCount(m);
  const size_t length = TextLength(digits, shape, width, plan);
  const bool grouped = width != 0 && plan.separators[static_cast<size_t>(digits)] != 0;
  const Layout& layout = grouped ? plan.layouts[width - 1] : kUngroupedLayout;
  uint32_t bytes;
  std::memcpy(&bytes, separator.bytes.data(), 4);
  const DigitRegisters registers = DigitsOf(m, TypeOfShape(shape).digits > 10, bytes);
  const bool negative = (shape & kNegativeShape) != 0;
  const size_t room = static_cast<size_t>(last - first);
  if (room >= longest) [[likely]] {
    const size_t piece = PieceFor(longest);
    const __m512i codes = PieceCodes(layout, length, piece, negative);
    StorePieces(first, length, piece,
                _mm512_permutex2var_epi8(registers.high, codes, registers.low));
    return first + length;
  }
  if (length > room) return nullptr;
  const __m512i text =
      _mm512_permutex2var_epi8(registers.high, TextCodes(layout, length, negative), registers.low);
  _mm512_mask_storeu_epi8(first, _bzhi_u64(~uint64_t{0}, static_cast<unsigned>(length)), text);
  return first + length;
}

// UTF-16: the text as UTF-8 with a one-byte separator, widened to 16-bit units,
// then the separator's unit wherever the codes place it.
constexpr size_t kMostUnits = 32;

GROUPED_INT_AVX512 inline __m512i Widened(__m512i codes, const DigitRegisters& registers,
                                          char16_t separator) {
  const __m512i bytes = _mm512_permutex2var_epi8(registers.high, codes, registers.low);
  const __m512i units = _mm512_cvtepu8_epi16(_mm512_castsi512_si256(bytes));
  const __mmask32 separators = static_cast<__mmask32>(
      _mm512_cmpeq_epi8_mask(codes, _mm512_set1_epi8(static_cast<char>(SeparatorCode(0)))));
  return _mm512_mask_mov_epi16(units, separators, _mm512_set1_epi16(static_cast<short>(separator)));
}

GROUPED_INT_AVX512 char16_t* WriteUtf16(uint64_t m, unsigned shape, char16_t* first, char16_t* last,
                                        char16_t separator, const GroupingPlan& plan) {
  const size_t longest = LongestTextOf(shape, 1, plan);
  if (longest > kMostUnits) [[unlikely]]
    return kScalarBackend.utf16(m, shape, first, last, separator, plan);
  if (last < first) [[unlikely]]
    return nullptr;
  const int digits = DigitCount(m);
  const size_t length = TextLength(digits, shape, 1, plan);
  const bool grouped = plan.separators[static_cast<size_t>(digits)] != 0;
  const Layout& layout = grouped ? plan.layouts[0] : kUngroupedLayout;
  const DigitRegisters registers = DigitsOf(m, TypeOfShape(shape).digits > 10, 0);
  const bool negative = (shape & kNegativeShape) != 0;
  const size_t room = static_cast<size_t>(last - first);
  if (room >= longest) [[likely]] {
    const size_t piece = PieceFor(longest);
    StorePieces(first, length, piece,
                Widened(PieceCodes(layout, length, piece, negative), registers, separator));
    return first + length;
  }
  if (length > room) return nullptr;
  const __m512i text = Widened(TextCodes(layout, length, negative), registers, separator);
  _mm512_mask_storeu_epi16(first, _bzhi_u32(~uint32_t{0}, static_cast<unsigned>(length)), text);
  return first + length;
}

bool RunsHere() {
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512ifma") &&
         __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("bmi2");
}

}  // namespace

const Backend kAvx512Backend = {"avx512", RunsHere, WriteUtf8, WriteUtf16};

}  // namespace grouped_int::detail

#endif
