// Every 32-bit value through the 32-bit conversions, compared with the independent
// reference of support/grouped_reference.h, split across all hardware threads: the
// process-wide IntToGrouped, and IntToGrouped with a separator of the caller's for
// int32_t and uint32_t into UTF-16 and UTF-8 strings and UTF-8 buffers (the UTF-16
// buffers, which share the arithmetic, on the samples). The first mismatch stops every
// thread and fails the test with the conversion, the value, the expected and the
// actual text.
//
// With "," the test covers every magnitude 0 to 2^32 - 1 in one pass: each is
// converted as uint32_t, and as +m and -m where int32_t holds them, by every
// conversion. The expected text of each magnitude comes from a GroupedCounter,
// which counts the reference text up by one instead of calling std::to_chars 2^32
// times, and which must meet the reference itself every 4096 values and at the end
// of every chunk; all conversions share it.
// Other separators are checked on a deterministic sample, each value against its
// own reference text: every class boundary (each power of ten, 0 and both ends of
// the range) +-3, and a stride through the whole range. Builds that define
// GROUPED_INT_EXHAUSTIVE_SAMPLE_ONLY (sanitizer, Debug and cross builds, where the whole
// range would take too long) check "," on the sample too; builds for another processor,
// run under qemu-user, also thin every sample (GROUPED_INT_EXHAUSTIVE_SAMPLE_THINNING).
// The 64-bit conversions are checked on every power of ten +-3 of both signs and a
// large random sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "grouped_int/grouped_int.h"
#include "support/boundary_values.h"
#include "support/grouped_reference.h"

namespace {

using namespace grouped_int;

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

// A separator for each kind of text: the process-wide one and UTF-16 take `unit`, UTF-8
// takes `utf8`. Each is stored as it is, so the expected texts put them in place of ",".
struct Separators {
  char16_t unit;
  std::string_view utf8;
};

struct Mismatch {
  uint64_t order = 0;  // where it lies in the checked sequence: the first found wins
  // cppcheck-suppress unusedStructMember ; read through std::optional, which cppcheck misses
  std::string description;
};

// ASCII as it is, every other unit as \uXXXX (code 0 shows as \u0000); in UTF-8, every
// other byte as \xNN.
std::string Printable(std::u16string_view text) {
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

std::string Printable(std::string_view text) {
  std::string printable;
  for (const char byte : text) {
    const auto code = static_cast<unsigned char>(byte);
    if (code >= 0x20 && code < 0x7F) {
      printable.push_back(byte);
    } else {
      std::array<char, 8> escape{};
      std::snprintf(escape.data(), escape.size(), "\\x%02X", static_cast<unsigned>(code));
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

unsigned ThreadCount() {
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
// It starts from the reference text, and takes the reference text again whenever
// the number grows a digit (999 to 1,000), so that only the carry is its own work.
// It keeps the text in UTF-16 and in UTF-8, each with a '-' in front for the
// negative value.
class GroupedCounter {
 public:
  GroupedCounter(int64_t magnitude, char16_t separator) : separator_(separator) {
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
      if ((units_.size() - p) % 4 == 0) continue;  // a separator: the 4th, 8th, ... from the right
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
    GroupedReferenceBuffer reference{};
    const size_t length = GroupedReferenceInto(magnitude, separator_, reference);
    begin_ = units_.size() - length;
    units_[begin_ - 1] = u'-';
    bytes_[begin_ - 1] = '-';
    for (size_t i = 0; i < length; ++i) {
      units_[begin_ + i] = reference[i];
      bytes_[begin_ + i] = static_cast<char>(reference[i]);
    }
  }

  char16_t separator_;
  int64_t magnitude_ = 0;
  std::array<char16_t, 16> units_{};  // right-aligned
  std::array<char, 16> bytes_{};
  size_t begin_ = 0;
};

// The texts of one magnitude m from every conversion of the whole-range check: as
// int32_t +m and -m (where int32_t holds them) and as uint32_t.
struct MagnitudeTexts {
  // Reused: no allocation after the first conversion.
  std::u16string process_wide, process_wide_negative, utf16, utf16_negative, utf16_unsigned;
  std::string utf8, utf8_negative, utf8_unsigned;
  // The UTF-8 buffer call, into room for the longest text: the fixed-window path,
  // whose arithmetic the UTF-16 one shares (that one is checked on the samples).
  using Buffer = std::array<char, kMaxGroupedLength<int32_t>>;
  Buffer buffer8{}, buffer8_negative{}, buffer8_unsigned{};
  std::string_view in_buffer8, in_buffer8_negative, in_buffer8_unsigned;
};

// Magnitudes `first` to `last`, each converted as uint32_t, as +m (up to 2^31 - 1)
// and as -m (1 to 2^31) by every conversion, into a text of each conversion's own,
// against a GroupedCounter that meets the reference every kCounterCheckInterval
// magnitudes and at `last`. Flattened: every conversion and compare is inlined into
// the loop, as into a caller's loop, which keeps 2^32 magnitudes quick to check.
// The texts of the next magnitude are made before those of this one are read, in a
// second set: a text read back at once, by loads wider than the stores that wrote
// it, waits for them to reach the cache: a quarter of the profile's samples.
[[gnu::flatten]] std::optional<Mismatch> CheckMagnitudes(int64_t first, int64_t last,
                                                         char16_t separator,
                                                         const Utf8Separator& utf8_separator) {
  std::array<MagnitudeTexts, 2> texts_of;  // of even and of odd magnitudes
  GroupedReferenceBuffer reference{};
  GroupedCounter counter(first, separator);
  // Each magnitude's conversions in the order they are checked.
  const auto order = [](int64_t m, int kind) { return static_cast<uint64_t>(m) * 16 + kind; };
  constexpr const char* kProcessWide = "IntToGrouped(int32_t, std::u16string&)";
  constexpr const char* kUtf16 = "IntToGrouped(int32_t, std::u16string&, u',')";
  constexpr const char* kUtf8 = "IntToGrouped(int32_t, std::string&, \",\")";
  constexpr const char* kUtf8Buffer = "IntToGrouped(int32_t, char*, char*, \",\")";
  const auto into_buffer8 = [&](auto value, MagnitudeTexts::Buffer& buffer) {
    return std::string_view(
        buffer.data(),
        IntToGrouped(value, buffer.data(), buffer.data() + buffer.size(), utf8_separator).ptr);
  };
  const auto convert = [&](int64_t m, MagnitudeTexts& texts) {
    if (m <= kInt32Max) {
      const auto value = static_cast<int32_t>(m);
      IntToGrouped(value, texts.process_wide);
      IntToGrouped(value, texts.utf16, separator);
      IntToGrouped(value, texts.utf8, utf8_separator);
      texts.in_buffer8 = into_buffer8(value, texts.buffer8);
    }
    if (m >= 1 && m <= kInt32Max + 1) {
      const auto value = static_cast<int32_t>(-m);
      IntToGrouped(value, texts.process_wide_negative);
      IntToGrouped(value, texts.utf16_negative, separator);
      IntToGrouped(value, texts.utf8_negative, utf8_separator);
      texts.in_buffer8_negative = into_buffer8(value, texts.buffer8_negative);
    }
    const auto value = static_cast<uint32_t>(m);
    IntToGrouped(value, texts.utf16_unsigned, separator);
    IntToGrouped(value, texts.utf8_unsigned, utf8_separator);
    texts.in_buffer8_unsigned = into_buffer8(value, texts.buffer8_unsigned);
  };
  // The first mismatch of m's texts, in the order of the kinds 1 to 11.
  const auto check = [&](int64_t m, const MagnitudeTexts& texts) -> std::optional<Mismatch> {
    const auto mismatch = [&](int kind, const char* conversion, int64_t value, auto expected,
                              const auto& actual) {
      using Char = typename decltype(expected)::value_type;
      return MismatchOf(order(m, kind), conversion, value, expected,
                        std::basic_string<Char>(actual));
    };
    if (m <= kInt32Max) {
      if (!SameText(texts.process_wide, counter.text())) {
        return mismatch(1, kProcessWide, m, counter.text(), texts.process_wide);
      }
      if (!SameText(texts.utf16, counter.text())) {
        return mismatch(2, kUtf16, m, counter.text(), texts.utf16);
      }
      if (!SameText(texts.utf8, counter.utf8())) {
        return mismatch(3, kUtf8, m, counter.utf8(), texts.utf8);
      }
      if (!SameText(texts.in_buffer8, counter.utf8())) {
        return mismatch(9, kUtf8Buffer, m, counter.utf8(), texts.in_buffer8);
      }
    }
    if (m >= 1 && m <= kInt32Max + 1) {
      if (!SameText(texts.process_wide_negative, counter.negative())) {
        return mismatch(4, kProcessWide, -m, counter.negative(), texts.process_wide_negative);
      }
      if (!SameText(texts.utf16_negative, counter.negative())) {
        return mismatch(5, kUtf16, -m, counter.negative(), texts.utf16_negative);
      }
      if (!SameText(texts.utf8_negative, counter.negative_utf8())) {
        return mismatch(6, kUtf8, -m, counter.negative_utf8(), texts.utf8_negative);
      }
      if (!SameText(texts.in_buffer8_negative, counter.negative_utf8())) {
        return mismatch(10, kUtf8Buffer, -m, counter.negative_utf8(), texts.in_buffer8_negative);
      }
    }
    if (!SameText(texts.utf16_unsigned, counter.text())) {
      return mismatch(7, "IntToGrouped(uint32_t, std::u16string&, u',')", m, counter.text(),
                      texts.utf16_unsigned);
    }
    if (!SameText(texts.utf8_unsigned, counter.utf8())) {
      return mismatch(8, "IntToGrouped(uint32_t, std::string&, \",\")", m, counter.utf8(),
                      texts.utf8_unsigned);
    }
    if (!SameText(texts.in_buffer8_unsigned, counter.utf8())) {
      return mismatch(11, "IntToGrouped(uint32_t, char*, char*, \",\")", m, counter.utf8(),
                      texts.in_buffer8_unsigned);
    }
    return std::nullopt;
  };
  convert(first, texts_of[first % 2]);
  for (int64_t m = first;; ++m) {
    if (m != last) convert(m + 1, texts_of[(m + 1) % 2]);
    if (m % kCounterCheckInterval == 0 || m == last) {
      const size_t length = GroupedReferenceInto(m, separator, reference);
      const std::u16string_view expected(reference.data(), length);
      if (expected != counter.text()) {
        return MismatchOf(order(m, 0), "the test's own GroupedCounter", m, expected,
                          std::u16string(counter.text()));
      }
    }
    if (auto mismatch = check(m, texts_of[m % 2])) return mismatch;
    if (m == last) return std::nullopt;
    // Stored now, read after the next magnitude's conversions.
    counter.Increment();
  }
}

// Every 32-bit value: magnitudes 0 to 2^32 - 1 in chunks, on every hardware thread.
std::optional<Mismatch> CheckEveryValue(char16_t separator) {
  const Utf8Separator utf8_separator(std::string(1, static_cast<char>(separator)));
  return RunInParallel(kMagnitudeCount / kChunkSize, [&](uint64_t chunk) {
    const auto first = static_cast<int64_t>(chunk * kChunkSize);
    return CheckMagnitudes(first, first + static_cast<int64_t>(kChunkSize) - 1, separator,
                           utf8_separator);
  });
}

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

// Each of `values` against its own reference text, through every conversion of its
// type with each of `separators`, and, for int32_t, through the process-wide
// IntToGrouped with FormatSettings.ThousandSeparator as it is set. The buffer
// calls get room for the longest text.
template <typename Int>
std::optional<Mismatch> CheckValues(const std::vector<Int>& values,
                                    const std::vector<Separators>& separators) {
  const uint64_t chunk_count = (values.size() + kChunkSize - 1) / kChunkSize;
  return RunInParallel(chunk_count, [&](uint64_t chunk) -> std::optional<Mismatch> {
    const uint64_t first = chunk * kChunkSize;
    const uint64_t end = std::min<uint64_t>(values.size(), first + kChunkSize);
    std::u16string process_wide, utf16;
    std::string utf8;
    // Room for the longest text with the widest separator.
    // cppcheck-suppress compareBoolExpressionWithInt ; a variable template, not a comparison
    char buffer8[kMaxGroupedLength<Int, 4>];
    char16_t buffer16[kMaxGroupedLength<Int>];
    GroupedReferenceBuffer reference{};
    std::array<char16_t, 64> expected16_units{};
    std::array<char, 64> expected8_bytes{};
    std::vector<Utf8Separator> utf8_separators;
    utf8_separators.reserve(separators.size());
    std::transform(separators.begin(), separators.end(), std::back_inserter(utf8_separators),
                   [](const Separators& separator) { return Utf8Separator(separator.utf8); });
    for (uint64_t i = first; i < end; ++i) {
      const Int value = values[i];
      const std::u16string_view comma(reference.data(),
                                      GroupedReferenceInto(value, u',', reference));
      if constexpr (std::is_same_v<Int, int32_t>) {
        const char16_t unit = FormatSettings.ThousandSeparator;
        const auto expected = WithSeparator(comma, std::u16string_view(&unit, 1), expected16_units);
        IntToGrouped(value, process_wide);
        if (!SameText(process_wide, expected)) {
          return MismatchOf<char16_t>(
              i,
              "IntToGrouped(int32_t, std::u16string&) with " + Printable(std::u16string(1, unit)),
              std::to_string(value), expected, process_wide);
        }
      }
      for (size_t k = 0; k < separators.size(); ++k) {
        const Separators& separator = separators[k];
        const auto expected16 =
            WithSeparator(comma, std::u16string_view(&separator.unit, 1), expected16_units);
        IntToGrouped(value, utf16, separator.unit);
        if (!SameText(utf16, expected16)) {
          return MismatchOf<char16_t>(i,
                                      "IntToGrouped(" + TypeName<Int>() + ", std::u16string&, " +
                                          Printable(std::u16string(1, separator.unit)) + ")",
                                      std::to_string(value), expected16, utf16);
        }
        const auto expected8 = WithSeparator(comma, separator.utf8, expected8_bytes);
        IntToGrouped(value, utf8, utf8_separators[k]);
        if (!SameText(utf8, expected8)) {
          return MismatchOf<char>(i,
                                  "IntToGrouped(" + TypeName<Int>() + ", std::string&, \"" +
                                      Printable(separator.utf8) + "\")",
                                  std::to_string(value), expected8, utf8);
        }
        const std::u16string_view buffer16_text(
            buffer16,
            IntToGrouped(value, std::begin(buffer16), std::end(buffer16), separator.unit).ptr);
        if (!SameText(buffer16_text, expected16)) {
          return MismatchOf<char16_t>(i,
                                      "IntToGrouped(" + TypeName<Int>() +
                                          ", char16_t*, char16_t*, " +
                                          Printable(std::u16string(1, separator.unit)) + ")",
                                      std::to_string(value), expected16, buffer16_text);
        }
        const std::string_view buffer8_text(
            buffer8,
            IntToGrouped(value, std::begin(buffer8), std::end(buffer8), utf8_separators[k]).ptr);
        if (!SameText(buffer8_text, expected8)) {
          return MismatchOf<char>(i,
                                  "IntToGrouped(" + TypeName<Int>() + ", char*, char*, \"" +
                                      Printable(separator.utf8) + "\")",
                                  std::to_string(value), expected8, buffer8_text);
        }
      }
    }
    return std::nullopt;
  });
}

// Every class boundary +-3, then every `stride`-th value from the bottom of the range.
std::vector<int32_t> SampleValues(int64_t stride) {
  std::vector<int32_t> values = BoundaryValues<int32_t>(3);
  for (int64_t value = kInt32Min; value <= kInt32Max; value += stride) {
    values.push_back(static_cast<int32_t>(value));
  }
  return values;
}

// The sample's values as uint32_t: the non-negative ones as they are, the negative
// ones 2^32 up, which puts the top of the range and its end, 4294967295, in the sample.
std::vector<uint32_t> AsUnsigned(const std::vector<int32_t>& values) {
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

class ExhaustiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = FormatSettings;
    FillCisliceTable();
  }
  void TearDown() override { FormatSettings = saved_; }

  static void CheckWholeRange(char16_t separator) {
    FormatSettings.ThousandSeparator = separator;
    const auto start = std::chrono::steady_clock::now();
    const std::optional<Mismatch> mismatch = CheckEveryValue(separator);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_FALSE(mismatch) << mismatch->description;
    std::printf(
        "checked all 4294967296 magnitudes, 30064771072 conversions, on %u threads in %.1f s\n",
        ThreadCount(), elapsed.count());
  }

  // The sample through every 32-bit conversion with `separators`; the process-wide
  // IntToGrouped runs with the first one's unit.
  static void CheckSample(const std::vector<Separators>& separators, int64_t stride) {
    FormatSettings.ThousandSeparator = separators.front().unit;
    const std::vector<int32_t> values = SampleValues(stride);
    std::optional<Mismatch> mismatch = CheckValues(values, separators);
    ASSERT_FALSE(mismatch) << mismatch->description;
    mismatch = CheckValues(AsUnsigned(values), separators);
    ASSERT_FALSE(mismatch) << mismatch->description;
    std::printf("checked a sample of %zu values on %u threads\n", values.size(), ThreadCount());
  }

 private:
  TFormatSettings saved_{};
};

TEST(GroupedReferenceTest, GivesTheKnownTexts) {
  EXPECT_EQ(GroupedReference(0, u','), u"0");
  EXPECT_EQ(GroupedReference(-7, u','), u"-7");
  EXPECT_EQ(GroupedReference(999, u','), u"999");
  EXPECT_EQ(GroupedReference(-1000, u','), u"-1,000");
  EXPECT_EQ(GroupedReference(123456, u','), u"123,456");
  EXPECT_EQ(GroupedReference(kInt32Min, u','), u"-2,147,483,648");
  EXPECT_EQ(GroupedReference(kInt32Max, 0xA0), u"2\u00A0147\u00A0483\u00A0647");
  EXPECT_EQ(GroupedReference(1234, 0), (std::u16string{u'1', 0, u'2', u'3', u'4'}));
  EXPECT_EQ(GroupedReference(std::numeric_limits<int64_t>::min(), u','),
            u"-9,223,372,036,854,775,808");
  EXPECT_EQ(GroupedReference(std::numeric_limits<uint64_t>::max(), u','),
            u"18,446,744,073,709,551,615");
  EXPECT_EQ(GroupedUtf8Reference(-1234567, "\u202F"), "-1\u202F234\u202F567");
  EXPECT_EQ(GroupedUtf8Reference(uint64_t{1000}, ""), "1000");
}

TEST(GroupedReferenceTest, TellsWellFormedUtf8) {
  for (const std::string_view bytes :
       {"", ",", "\u00A0", "\u202F", "\U0001F600", "\U0010FFFF", "\xEF\xBF\xBF", "a\u00A0"}) {
    EXPECT_TRUE(IsWellFormedUtf8(bytes)) << Printable(bytes);
  }
  for (const std::string_view bytes :
       {"\x80", "\xC1\xBF", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80", "\xC2", "\xE2\x80", "\xC2\x41", "\xFF"}) {
    EXPECT_FALSE(IsWellFormedUtf8(bytes)) << Printable(bytes);
  }
}

TEST(GroupedCounterTest, MatchesTheReferenceAtEveryStep) {
#ifdef GROUPED_INT_EXHAUSTIVE_SAMPLE_ONLY
  GTEST_SKIP() << "the counter serves only the whole-range check, which this build skips";
#else
  for (const char16_t separator : {u',', char16_t{0}}) {
    for (const auto& [first, last] : {std::pair<int64_t, int64_t>{0, 1100000},
                                      {999990000, 1000010000},
                                      {kInt32Max - 1000000, kInt32Max + 1},
                                      {(int64_t{1} << 32) - 1000000, (int64_t{1} << 32) - 1}}) {
      GroupedCounter counter(first, separator);
      for (int64_t m = first; m <= last; ++m, counter.Increment()) {
        ASSERT_EQ(counter.text(), GroupedReference(m, separator)) << m;
        if (m >= 1) {
          ASSERT_EQ(counter.negative(), GroupedReference(-m, separator)) << m;
        }
        if (separator == u',') {
          ASSERT_EQ(counter.utf8(), GroupedUtf8Reference(m, ",")) << m;
        }
      }
    }
  }
#endif
}

TEST(SameUnitsTest, SeesADifferenceInAnyUnitOfAnyLength) {
  for (size_t length = 1; length <= 16; ++length) {
    const std::u16string text(length, u'5');
    for (size_t at = 0; at < length; ++at) {
      std::u16string other = text;
      other[at] = u'6';
      ASSERT_FALSE(SameUnits(text.data(), other.data(), length)) << length << " " << at;
      std::string narrow(length * 2, '5');
      std::string narrow_other = narrow;
      narrow_other[at * 2 + 1] = '6';
      ASSERT_FALSE(SameUnits(narrow.data(), narrow_other.data(), length * 2))
          << length << " " << at;
    }
    ASSERT_TRUE(SameUnits(text.data(), std::u16string(text).data(), length));
  }
}

TEST(GroupedReferenceTest, SampleHoldsTheBoundariesAndTheStride) {
  const std::vector<int32_t> values = SampleValues(kSampleStride);
  for (const int64_t value :
       {kInt32Min, kInt32Min + 3, kInt32Max - 3, kInt32Max, int64_t{-3}, int64_t{3}, int64_t{997},
        int64_t{1003}, int64_t{-999999997}, int64_t{-1000000003}, int64_t{1000000003}}) {
    EXPECT_NE(std::find(values.begin(), values.end(), value), values.end()) << value;
  }
  EXPECT_GT(values.size(), static_cast<size_t>((kInt32Max - kInt32Min) / kSampleStride));
}

TEST_F(ExhaustiveTest, EveryValueWithComma) {
#ifdef GROUPED_INT_EXHAUSTIVE_SAMPLE_ONLY
  GTEST_SKIP() << "this build checks the sample only (SampleWithComma)";
#else
  CheckWholeRange(u',');
#endif
}

TEST_F(ExhaustiveTest, SampleWithComma) {
  CheckSample({{u',', ","}}, kSampleStride);
}

TEST_F(ExhaustiveTest, SampleWithNoBreakSpace) {
  CheckSample({{0xA0, "\u00A0"}}, kSampleStride);
}

// UTF-16 code 0, and the empty UTF-8 separator.
TEST_F(ExhaustiveTest, SampleWithCodeZero) {
  CheckSample({{0, ""}}, kSampleStride);
}

TEST_F(ExhaustiveTest, SampleWithWideSeparators) {
  CheckSample({{0x202F, "\u202F"}, {u'\'', "\U0001F600"}}, kWideSeparatorSampleStride);
}

TEST_F(ExhaustiveTest, SixtyFourBitPowersOfTenAndRandomSample) {
  const std::vector<Separators> separators = {
      {u',', ","}, {0xA0, "\u00A0"}, {0, ""}, {0x202F, "\u202F"}, {u'\'', "\U0001F600"}};
  std::optional<Mismatch> mismatch =
      CheckValues(SixtyFourBitSample<int64_t>(kSixtyFourBitRandomCount), separators);
  ASSERT_FALSE(mismatch) << mismatch->description;
  mismatch = CheckValues(SixtyFourBitSample<uint64_t>(kSixtyFourBitRandomCount), separators);
  ASSERT_FALSE(mismatch) << mismatch->description;
}

}  // namespace
