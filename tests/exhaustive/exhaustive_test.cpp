// IntToGrouped for every int32_t value, compared with the independent reference of
// support/grouped_reference.h, split across all hardware threads. The first
// mismatch stops every thread and fails the test with the value, the expected and
// the actual text.
//
// With "," the test covers the whole range, -2147483648 to 2147483647. There the
// expected text of each value comes from a GroupedCounter, which counts the reference
// text up by one instead of calling std::to_chars 2^32 times, and which must meet the
// reference itself every 4096 values and at the end of every chunk.
// With U+00A0 and code 0 the test covers a deterministic sample, each value against
// its own reference text: every class boundary (each power of ten, 0 and both ends of
// the range) +-3, and a stride through the whole range. Builds that define
// GROUPED_INT_EXHAUSTIVE_SAMPLE_ONLY (sanitizer and Debug builds, where the whole range
// would take too long) check "," on the sample too.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "grouped_int/grouped_int.h"
#include "support/grouped_reference.h"

namespace {

using namespace grouped_int;

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// The magnitudes of all int32_t values: 0 to 2^31.
constexpr int64_t kMagnitudeCount = (int64_t{1} << 31) + 1;

// Values (or magnitudes) a thread takes at a time; the stop flag is read between chunks.
constexpr uint64_t kChunkSize = uint64_t{1} << 20;

// The counter of the whole-range check meets the reference at every value divisible by this.
constexpr int64_t kCounterCheckInterval = 4096;

// The stride of the sample: a prime, so that the low digits take every pattern.
constexpr int64_t kSampleStride = 211;

struct Mismatch {
  uint64_t order = 0;  // where it lies in the checked sequence: the first found wins
  int64_t value = 0;
  std::u16string expected;
  std::u16string actual;
  const char* what = "IntToGrouped";  // what gave `actual`
};

// ASCII as it is, every other unit as \uXXXX (code 0 shows as \u0000).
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

std::string Describe(const Mismatch& mismatch, char16_t separator) {
  return std::string(mismatch.what) + "(" + std::to_string(mismatch.value) + ") with separator " +
         Printable(std::u16string(1, separator)) + ": expected \"" + Printable(mismatch.expected) +
         "\" (" + std::to_string(mismatch.expected.size()) + " units), got \"" +
         Printable(mismatch.actual) + "\" (" + std::to_string(mismatch.actual.size()) + " units)";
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
class GroupedCounter {
 public:
  GroupedCounter(int64_t magnitude, char16_t separator) : separator_(separator) {
    Reset(magnitude);
  }

  std::u16string_view text() const { return {units_.data() + begin_, units_.size() - begin_}; }

  void Increment() {
    ++magnitude_;
    for (size_t p = units_.size(); p-- > begin_;) {
      if ((units_.size() - p) % 4 == 0) continue;  // a separator: the 4th, 8th, ... from the right
      if (units_[p] != u'9') {
        ++units_[p];
        return;
      }
      units_[p] = u'0';
    }
    Reset(magnitude_);  // every digit was a 9
  }

 private:
  void Reset(int64_t magnitude) {
    magnitude_ = magnitude;
    GroupedReferenceBuffer reference{};
    const size_t length = GroupedReferenceInto(magnitude, separator_, reference);
    begin_ = units_.size() - length;
    std::copy_n(reference.begin(), length, units_.begin() + static_cast<ptrdiff_t>(begin_));
  }

  char16_t separator_;
  int64_t magnitude_ = 0;
  std::array<char16_t, 16> units_{};  // right-aligned
  size_t begin_ = 0;
};

std::optional<Mismatch> MismatchOf(uint64_t order, int64_t value, std::u16string_view expected,
                                   const std::u16string& actual) {
  return Mismatch{order, value, std::u16string(expected), actual};
}

// Every int32_t: magnitudes 0 to 2^31 in chunks, each converted as +m (up to 2^31 - 1)
// and as -m (from 1), against a GroupedCounter that meets the reference every
// kCounterCheckInterval magnitudes and at the end of each chunk.
std::optional<Mismatch> CheckEveryValue(char16_t separator) {
  return RunInParallel(
      (kMagnitudeCount + kChunkSize - 1) / kChunkSize,
      [separator](uint64_t chunk) -> std::optional<Mismatch> {
        const auto first = static_cast<int64_t>(chunk * kChunkSize);
        const int64_t last =
            std::min(kMagnitudeCount, first + static_cast<int64_t>(kChunkSize)) - 1;
        std::u16string text;  // reused: no allocation after the first conversion
        GroupedReferenceBuffer reference{};
        GroupedCounter counter(first, separator);
        for (int64_t m = first;; counter.Increment(), ++m) {
          const std::u16string_view expected = counter.text();
          if (m % kCounterCheckInterval == 0 || m == last) {
            const size_t length = GroupedReferenceInto(m, separator, reference);
            if (expected != std::u16string_view(reference.data(), length)) {
              return Mismatch{static_cast<uint64_t>(m), m, std::u16string(reference.data(), length),
                              std::u16string(expected), "the test's own GroupedCounter"};
            }
          }
          if (m <= kInt32Max) {
            IntToGrouped(static_cast<int32_t>(m), text);
            if (text != expected) return MismatchOf(static_cast<uint64_t>(m), m, expected, text);
          }
          if (m >= 1) {
            IntToGrouped(static_cast<int32_t>(-m), text);
            if (text.empty() || text[0] != u'-' ||
                std::u16string_view(text).substr(1) != expected) {
              return MismatchOf(static_cast<uint64_t>(m), -m, u"-" + std::u16string(expected),
                                text);
            }
          }
          if (m == last) return std::nullopt;
        }
      });
}

// The listed values, each against its own reference text.
std::optional<Mismatch> CheckValues(const std::vector<int32_t>& values, char16_t separator) {
  const uint64_t chunk_count = (values.size() + kChunkSize - 1) / kChunkSize;
  return RunInParallel(
      chunk_count, [&values, separator](uint64_t chunk) -> std::optional<Mismatch> {
        const uint64_t first = chunk * kChunkSize;
        const uint64_t end = std::min<uint64_t>(values.size(), first + kChunkSize);
        std::u16string text;
        GroupedReferenceBuffer reference{};
        for (uint64_t i = first; i < end; ++i) {
          IntToGrouped(values[i], text);
          const size_t length = GroupedReferenceInto(values[i], separator, reference);
          const std::u16string_view expected(reference.data(), length);
          if (text != expected) return MismatchOf(i, values[i], expected, text);
        }
        return std::nullopt;
      });
}

// Every class boundary +-3, then every kSampleStride-th value from the bottom of the range.
std::vector<int32_t> SampleValues() {
  std::vector<int64_t> centres = {0, kInt32Min, kInt32Max};
  for (int64_t power = 1; power <= 1000000000; power *= 10) {
    centres.push_back(power);
    centres.push_back(-power);
  }
  std::vector<int32_t> values;
  for (const int64_t centre : centres) {
    for (int64_t near = centre - 3; near <= centre + 3; ++near) {
      if (near >= kInt32Min && near <= kInt32Max) values.push_back(static_cast<int32_t>(near));
    }
  }
  for (int64_t value = kInt32Min; value <= kInt32Max; value += kSampleStride) {
    values.push_back(static_cast<int32_t>(value));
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
    ASSERT_FALSE(mismatch) << Describe(*mismatch, separator);
    std::printf("checked all 4294967296 values on %u threads in %.1f s\n", ThreadCount(),
                elapsed.count());
  }

  static void CheckSample(char16_t separator) {
    FormatSettings.ThousandSeparator = separator;
    const std::vector<int32_t> values = SampleValues();
    const std::optional<Mismatch> mismatch = CheckValues(values, separator);
    ASSERT_FALSE(mismatch) << Describe(*mismatch, separator);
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
}

TEST(GroupedCounterTest, MatchesTheReferenceAtEveryStep) {
  for (const char16_t separator : {u',', char16_t{0}}) {
    for (const auto& [first, last] : {std::pair<int64_t, int64_t>{0, 1100000},
                                      {999990000, 1000010000},
                                      {kInt32Max - 1000000, kInt32Max + 1}}) {
      GroupedCounter counter(first, separator);
      for (int64_t m = first; m <= last; ++m, counter.Increment()) {
        ASSERT_EQ(counter.text(), GroupedReference(m, separator)) << m;
      }
    }
  }
}

TEST(GroupedReferenceTest, SampleHoldsTheBoundariesAndTheStride) {
  const std::vector<int32_t> values = SampleValues();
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
  CheckSample(u',');
}

TEST_F(ExhaustiveTest, SampleWithNoBreakSpace) {
  CheckSample(0xA0);
}

TEST_F(ExhaustiveTest, SampleWithCodeZero) {
  CheckSample(0);
}

}  // namespace
