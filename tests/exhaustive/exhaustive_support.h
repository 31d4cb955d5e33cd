// What the exhaustive check is made of besides the conversions it checks: the
// samples of values, a counter that makes the expected texts of consecutive
// magnitudes, comparisons quick enough for billions of texts, mismatches in a
// readable form, and the split of the work across every hardware thread.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "support/boundary_values.h"
#include "support/grouped_reference.h"
#include "support/printable.h"

namespace exhaustive {

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// Every magnitude of a 32-bit value, 0 to 2^32 - 1: int32_t's go up to 2^31.
constexpr int64_t kMagnitudeCount = int64_t{1} << 32;

// Values (or magnitudes) a thread takes at a time; the stop flag is read between chunks.
constexpr uint64_t kChunkSize = uint64_t{1} << 20;

// The counter of the whole-range check meets the reference at every value divisible by this.
constexpr int64_t kCounterCheckInterval = 4096;

// Builds that run under an emulator (qemu-user, some ten times slower than native) thin
// every sample by the factor they define.
#ifdef GROUPED_INT_EXHAUSTIVE_SAMPLE_THINNING
constexpr int64_t kSampleThinning = GROUPED_INT_EXHAUSTIVE_SAMPLE_THINNING;
#else
constexpr int64_t kSampleThinning = 1;
#endif
static_assert(kSampleThinning % 2 != 0 && kSampleThinning % 5 != 0, "strides stay prime to 10");

// The stride of the sample: a prime (times the thinning), prime to 10, so that the low
// digits take every pattern.
constexpr int64_t kSampleStride = 211 * kSampleThinning;

// The stride of the samples with the separators that only the newer conversions take,
// whose digits the whole-range check already covers.
constexpr int64_t kWideSeparatorSampleStride = 2003 * kSampleThinning;

// The random values of the 64-bit sample, of each type.
constexpr int kSixtyFourBitRandomCount = (1 << 21) / kSampleThinning;

struct Mismatch {
  uint64_t order = 0;  // where it lies in the checked sequence: the first found wins
  // cppcheck-suppress unusedStructMember ; read through std::optional, which cppcheck misses
  std::string description;
};

// ASCII as it is, every other unit as \uXXXX (code 0 shows as \u0000); UTF-8 as
// support/printable.h shows it.
using ::Printable;
inline std::string Printable(std::u16string_view text) {
  std::string printable;
  for (const char16_t unit : text) {
    if (unit >= 0x20 && unit < 0x7F) {
      printable.push_back(static_cast<char>(unit));
    } else {
      std::array<char, 8> escape{};
      std::snprintf(escape.data(), escape.size(), "\\u%04X", static_cast<unsigned>(unit));
      printable += escape.data();
    }
  }
  return printable;
}

// What the conversion wrote against what it should have. Out of line, so that the
// loops that check billions of values keep only a call for it.
template <typename Char>
[[gnu::noinline]] Mismatch MismatchOf(uint64_t order, const std::string& conversion,
                                      const std::string& value,
                                      std::basic_string_view<Char> expected,
                                      std::basic_string_view<Char> actual) {
  return {order, conversion + " of " + value + ": expected \"" + Printable(expected) + "\" (" +
                     std::to_string(expected.size()) + " units), got \"" + Printable(actual) +
                     "\" (" + std::to_string(actual.size()) + " units)"};
}

// The same for the whole-range check, which names the conversion with a literal.
template <typename Char>
[[gnu::noinline]] Mismatch MismatchOf(uint64_t order, const char* conversion, int64_t value,
                                      std::basic_string_view<Char> expected,
                                      const std::basic_string<Char>& actual) {
  return MismatchOf<Char>(order, conversion, std::to_string(value), expected, actual);
}

// Whether the n units at a and b are the same: two overlapping compares of a fixed width,
// which the compiler turns into a few instructions (n is 1 to 32 bytes' worth).
template <typename Char>
bool SameUnits(const Char* a, const Char* b, size_t n) {
  const size_t bytes = n * sizeof(Char);
  const auto* x = reinterpret_cast<const unsigned char*>(a);
  const auto* y = reinterpret_cast<const unsigned char*>(b);
  auto same = [&](auto width) {
    return std::memcmp(x, y, width) == 0 &&
           std::memcmp(x + bytes - width, y + bytes - width, width) == 0;
  };
  if (bytes >= 16) return same(std::integral_constant<size_t, 16>());
  if (bytes >= 8) return same(std::integral_constant<size_t, 8>());
  if (bytes >= 4) return same(std::integral_constant<size_t, 4>());
  if (bytes >= 2) return same(std::integral_constant<size_t, 2>());
  return bytes == 0 || *x == *y;
}

template <typename Char>
bool SameText(const std::basic_string<Char>& actual, std::basic_string_view<Char> expected) {
  return actual.size() == expected.size() &&
         SameUnits(actual.data(), expected.data(), actual.size());
}
template <typename Char>
bool SameText(std::basic_string_view<Char> actual, std::basic_string_view<Char> expected) {
  return actual.size() == expected.size() &&
         SameUnits(actual.data(), expected.data(), actual.size());
}

inline unsigned ThreadCount() {
  return std::max(1U, std::thread::hardware_concurrency());
}

// Calls check_chunk(0) .. check_chunk(chunk_count - 1), each returning the first
// mismatch of its chunk if any, on every hardware thread. A mismatch stops the other
// threads after their current chunk; the one earliest in order is returned.
// FormatSettings.ThousandSeparator must be set before: the threads only read it.
template <typename CheckChunk>
std::optional<Mismatch> RunInParallel(uint64_t chunk_count, CheckChunk check_chunk) {
  std::atomic<uint64_t> next_chunk{0};
  std::atomic<bool> stop{false};
  std::mutex found_mutex;
  std::optional<Mismatch> found;

  auto worker = [&] {
    while (!stop.load()) {
      const uint64_t chunk = next_chunk.fetch_add(1);
      if (chunk >= chunk_count) return;
      std::optional<Mismatch> mismatch = check_chunk(chunk);
      if (!mismatch) continue;
      const std::lock_guard<std::mutex> lock(found_mutex);
      if (!found || mismatch->order < found->order) found = std::move(mismatch);
      stop = true;
    }
  };

  std::vector<std::thread> threads;
  for (unsigned t = 1; t < ThreadCount(); ++t) threads.emplace_back(worker);
  worker();
  for (std::thread& thread : threads) thread.join();
  return found;
}

// The grouped text (without sign) of a magnitude that counts up by one, as one
// counts on paper: a 9 turns to 0 and carries left, stepping over the separators.
// It starts from the reference text, in threes or in the sizes given, and takes
// the reference text again whenever the number grows a digit (999 to 1,000), so
// that only the carry is its own work. It keeps the text in UTF-16 and in UTF-8,
// each with a '-' in front for the negative value.
class GroupedCounter {
 public:
  GroupedCounter(int64_t magnitude, char16_t separator, std::string_view sizes = "\3")
      : separator_(separator), sizes_(sizes) {
    Reset(magnitude);
  }

  std::u16string_view text() const { return {units_.data() + begin_, units_.size() - begin_}; }
  std::u16string_view negative() const {
    return {units_.data() + begin_ - 1, units_.size() - begin_ + 1};
  }
  // UTF-8, for a separator below U+0080.
  std::string_view utf8() const { return {bytes_.data() + begin_, bytes_.size() - begin_}; }
  std::string_view negative_utf8() const {
    return {bytes_.data() + begin_ - 1, bytes_.size() - begin_ + 1};
  }

  void Increment() {
    ++magnitude_;
    for (size_t p = units_.size(); p-- > begin_;) {
      if (is_separator_[p]) continue;
      if (units_[p] != u'9') {
        ++units_[p];
        ++bytes_[p];
        return;
      }
      units_[p] = u'0';
      bytes_[p] = '0';
    }
    Reset(magnitude_);  // every digit was a 9
  }

 private:
  void Reset(int64_t magnitude) {
    magnitude_ = magnitude;
    // From the pattern, where a separator shows as '\x01' whatever unit it is.
    const std::string pattern = GroupedPattern(magnitude, sizes_, 1);
    begin_ = units_.size() - pattern.size();
    units_[begin_ - 1] = u'-';
    bytes_[begin_ - 1] = '-';
    for (size_t i = 0; i < pattern.size(); ++i) {
      const bool separator = pattern[i] == '\x01';
      is_separator_[begin_ + i] = separator;
      units_[begin_ + i] = separator ? separator_ : static_cast<char16_t>(pattern[i]);
      bytes_[begin_ + i] = static_cast<char>(units_[begin_ + i]);
    }
  }

  char16_t separator_;
  std::string sizes_;
  int64_t magnitude_ = 0;
  std::array<char16_t, 16> units_{};  // right-aligned
  std::array<char, 16> bytes_{};
  std::array<bool, 16> is_separator_{};
  size_t begin_ = 0;
};

// A reference text with every "," replaced by `separator`'s units, in `out`.
template <typename Char>
std::basic_string_view<Char> WithSeparator(std::u16string_view reference,
                                           std::basic_string_view<Char> separator,
                                           std::array<Char, 64>& out) {
  size_t length = 0;
  for (const char16_t unit : reference) {
    if (unit == u',') {
      for (const Char separator_unit : separator) out[length++] = separator_unit;
    } else {
      out[length++] = static_cast<Char>(unit);
    }
  }
  return {out.data(), length};
}

template <typename Int>
std::string TypeName() {
  return std::string(std::is_signed_v<Int> ? "int" : "uint") + std::to_string(8 * sizeof(Int)) +
         "_t";
}

// Every class boundary +-3, then every `stride`-th value from the bottom of the range.
inline std::vector<int32_t> SampleValues(int64_t stride) {
  std::vector<int32_t> values = BoundaryValues<int32_t>(3);
  for (int64_t value = kInt32Min; value <= kInt32Max; value += stride) {
    values.push_back(static_cast<int32_t>(value));
  }
  return values;
}

// The sample's values as uint32_t: the non-negative ones as they are, the negative
// ones 2^32 up, which puts the top of the range and its end, 4294967295, in the sample.
inline std::vector<uint32_t> AsUnsigned(const std::vector<int32_t>& values) {
  return {values.begin(), values.end()};
}

// Every power of ten +-3 that the type holds, of both signs, and its ends; then
// `random_count` values with random bits, shifted right by a random count, so that
// every length is as likely, and of random sign.
template <typename Int>
std::vector<Int> SixtyFourBitSample(int random_count) {
  std::vector<Int> values = BoundaryValues<Int>(3);
  std::mt19937_64 random(64);
  for (int i = 0; i < random_count; ++i) {
    values.push_back(static_cast<Int>(random() >> (random() % 64)));
  }
  return values;
}

}  // namespace exhaustive
