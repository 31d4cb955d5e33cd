// Every 32-bit value through the 32-bit conversions, compared with the independent
// reference of support/grouped_reference.h, split across all hardware threads, once
// for each backend (ctest runs the program once per backend): IntToGrouped with a
// separator of the caller's for int32_t and uint32_t into UTF-8 buffers and UTF-16
// strings, which between them take both of a backend's writers (the UTF-8 strings
// and UTF-16 buffers, which take the same writers with the same room, on the
// samples), and the calls that group as in India, "\3\2"; and the process-wide
// IntToGrouped, which no backend serves, in the run of the backend the process
// chooses by itself. The first mismatch stops every thread and fails the test with
// the conversion, the value, the expected and the actual text.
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
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "grouped_int/backends.h"
#include "grouped_int/cislice_table.h"
#include "grouped_int/grouped_int.h"
#include "grouped_int/parse_grouped.h"
#include "support/grouped_reference.h"
#include "tests/exhaustive/exhaustive_support.h"

namespace {

using namespace grouped_int;
using namespace exhaustive;

// A separator for each kind of text: the process-wide one and UTF-16 take `unit`, UTF-8
// takes `utf8`. Each is stored as it is, so the expected texts put them in place of ",".
struct Separators {
  char16_t unit;
  std::string_view utf8;
};

// The texts of one magnitude m from every conversion of the whole-range check: as
// int32_t +m and -m (where int32_t holds them) and as uint32_t.
struct MagnitudeTexts {
  // Reused: no allocation after the first conversion.
  std::u16string process_wide, process_wide_negative, utf16, utf16_negative, utf16_unsigned;
  // The UTF-8 buffer call, into room for the longest text, as the string calls
  // give their writer.
  using Buffer = std::array<char, kMaxGroupedLength<int32_t>>;
  Buffer buffer8{}, buffer8_negative{}, buffer8_unsigned{};
  std::string_view in_buffer8, in_buffer8_negative, in_buffer8_unsigned;
  // Grouped as in India, "\3\2": the UTF-8 buffer call of int32_t, the UTF-16
  // string call of uint32_t.
  using IndianBuffer = std::array<char, MaxGroupedLength<int32_t>(Grouping("\3\2"))>;
  IndianBuffer indian8{}, indian8_negative{};
  std::string_view in_indian8, in_indian8_negative;
  std::u16string indian16_unsigned;
};

// Magnitudes `first` to `last`, each converted as uint32_t, as +m (up to 2^31 - 1)
// and as -m (1 to 2^31) by every conversion, into a text of each conversion's own,
// against a GroupedCounter in threes and one in "\3\2", which meet the reference
// every kCounterCheckInterval magnitudes and at `last`. Flattened: every conversion and compare is
// inlined into the loop, as into a caller's loop, which keeps 2^32 magnitudes quick to check. The
// texts of the next magnitude are made before those of this one are read, in a second set: a text
// read back at once, by loads wider than the stores that wrote it, waits for them to reach the
// cache: a quarter of the profile's samples.
template <bool kWithProcessWide>
[[gnu::flatten]] std::optional<Mismatch> CheckMagnitudes(int64_t first, int64_t last,
                                                         char16_t separator,
                                                         const Utf8Separator& utf8_separator) {
  std::array<MagnitudeTexts, 2> texts_of;  // of even and of odd magnitudes
  GroupedReferenceBuffer reference{};
  GroupedCounter counter(first, separator);
  GroupedCounter indian_counter(first, separator, "\3\2");
  // Each magnitude's conversions in the order they are checked.
  const auto order = [](int64_t m, int kind) { return static_cast<uint64_t>(m) * 16 + kind; };
  constexpr const char* kProcessWide = "IntToGrouped(int32_t, std::u16string&)";
  constexpr const char* kUtf16 = "IntToGrouped(int32_t, std::u16string&, u',')";
  constexpr const char* kUtf8Buffer = "IntToGrouped(int32_t, char*, char*, \",\")";
  constexpr const char* kIndian8 = "IntToGrouped(int32_t, char*, char*, \",\", \"\\3\\2\")";
  const auto into_buffer8 = [&](auto value, MagnitudeTexts::Buffer& buffer) {
    return std::string_view(
        buffer.data(),
        IntToGrouped(value, buffer.data(), buffer.data() + buffer.size(), utf8_separator).ptr);
  };
  constexpr Grouping kIndian("\3\2");
  const auto into_indian8 = [&](int32_t value, MagnitudeTexts::IndianBuffer& buffer) {
    return std::string_view(
        buffer.data(),
        IntToGrouped(value, buffer.data(), buffer.data() + buffer.size(), utf8_separator, kIndian)
            .ptr);
  };
  const auto convert = [&](int64_t m, MagnitudeTexts& texts) {
    if (m <= kInt32Max) {
      const auto value = static_cast<int32_t>(m);
      if constexpr (kWithProcessWide) IntToGrouped(value, texts.process_wide);
      IntToGrouped(value, texts.utf16, separator);
      texts.in_buffer8 = into_buffer8(value, texts.buffer8);
      texts.in_indian8 = into_indian8(value, texts.indian8);
    }
    if (m >= 1 && m <= kInt32Max + 1) {
      const auto value = static_cast<int32_t>(-m);
      if constexpr (kWithProcessWide) IntToGrouped(value, texts.process_wide_negative);
      IntToGrouped(value, texts.utf16_negative, separator);
      texts.in_buffer8_negative = into_buffer8(value, texts.buffer8_negative);
      texts.in_indian8_negative = into_indian8(value, texts.indian8_negative);
    }
    const auto value = static_cast<uint32_t>(m);
    IntToGrouped(value, texts.utf16_unsigned, separator);
    texts.in_buffer8_unsigned = into_buffer8(value, texts.buffer8_unsigned);
    IntToGrouped(value, texts.indian16_unsigned, separator, kIndian);
  };
  // The first mismatch of m's texts, in the order of the kinds 1 to 14.
  const auto check = [&](int64_t m, const MagnitudeTexts& texts) -> std::optional<Mismatch> {
    const auto mismatch = [&](int kind, const char* conversion, int64_t value, auto expected,
                              const auto& actual) {
      using Char = typename decltype(expected)::value_type;
      return MismatchOf(order(m, kind), conversion, value, expected,
                        std::basic_string<Char>(actual));
    };
    if (m <= kInt32Max) {
      if (kWithProcessWide && !SameText(texts.process_wide, counter.text())) {
        return mismatch(1, kProcessWide, m, counter.text(), texts.process_wide);
      }
      if (!SameText(texts.utf16, counter.text())) {
        return mismatch(2, kUtf16, m, counter.text(), texts.utf16);
      }
      if (!SameText(texts.in_buffer8, counter.utf8())) {
        return mismatch(9, kUtf8Buffer, m, counter.utf8(), texts.in_buffer8);
      }
      if (!SameText(texts.in_indian8, indian_counter.utf8())) {
        return mismatch(12, kIndian8, m, indian_counter.utf8(), texts.in_indian8);
      }
    }
    if (m >= 1 && m <= kInt32Max + 1) {
      if (kWithProcessWide && !SameText(texts.process_wide_negative, counter.negative())) {
        return mismatch(4, kProcessWide, -m, counter.negative(), texts.process_wide_negative);
      }
      if (!SameText(texts.utf16_negative, counter.negative())) {
        return mismatch(5, kUtf16, -m, counter.negative(), texts.utf16_negative);
      }
      if (!SameText(texts.in_buffer8_negative, counter.negative_utf8())) {
        return mismatch(10, kUtf8Buffer, -m, counter.negative_utf8(), texts.in_buffer8_negative);
      }
      if (!SameText(texts.in_indian8_negative, indian_counter.negative_utf8())) {
        return mismatch(13, kIndian8, -m, indian_counter.negative_utf8(),
                        texts.in_indian8_negative);
      }
    }
    if (!SameText(texts.utf16_unsigned, counter.text())) {
      return mismatch(7, "IntToGrouped(uint32_t, std::u16string&, u',')", m, counter.text(),
                      texts.utf16_unsigned);
    }
    if (!SameText(texts.in_buffer8_unsigned, counter.utf8())) {
      return mismatch(11, "IntToGrouped(uint32_t, char*, char*, \",\")", m, counter.utf8(),
                      texts.in_buffer8_unsigned);
    }
    if (!SameText(texts.indian16_unsigned, indian_counter.text())) {
      return mismatch(14, "IntToGrouped(uint32_t, std::u16string&, u',', \"\\3\\2\")", m,
                      indian_counter.text(), texts.indian16_unsigned);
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
      const std::u16string indian_expected = GroupedReference(m, separator, "\3\2");
      if (indian_expected != indian_counter.text()) {
        return MismatchOf(order(m, 0), "the test's own GroupedCounter in \"\\3\\2\"", m,
                          std::u16string_view(indian_expected),
                          std::u16string(indian_counter.text()));
      }
    }
    if (auto mismatch = check(m, texts_of[m % 2])) return mismatch;
    if (m == last) return std::nullopt;
    // Stored now, read after the next magnitude's conversions.
    counter.Increment();
    indian_counter.Increment();
  }
}

// Whether the conversions use the backend that the process would choose by
// itself, the fastest that this processor runs.
bool UsesOwnChoice() {
  const auto backends = Backends();
  const auto fastest = std::find_if(backends.begin(), backends.end(),
                                    [](const BackendInfo& backend) { return backend.runs_here; });
  return fastest != backends.end() && std::string_view(fastest->name) == BackendInUse();
}

// Every 32-bit value: magnitudes 0 to 2^32 - 1 in chunks, on every hardware thread.
std::optional<Mismatch> CheckEveryValue(char16_t separator, bool with_process_wide) {
  const Utf8Separator utf8_separator(std::string(1, static_cast<char>(separator)));
  return RunInParallel(kMagnitudeCount / kChunkSize, [&](uint64_t chunk) {
    const auto first = static_cast<int64_t>(chunk * kChunkSize);
    const auto last = first + static_cast<int64_t>(kChunkSize) - 1;
    return with_process_wide ? CheckMagnitudes<true>(first, last, separator, utf8_separator)
                             : CheckMagnitudes<false>(first, last, separator, utf8_separator);
  });
}

// Whether ParseGrouped reads `text` strictly back to `value`, to its end.
template <typename Int, typename Char, typename Separator>
bool ReadsBack(std::basic_string_view<Char> text, Int value, const Separator& separator) {
  Int read{};
  const auto [end, error] = ParseGrouped(text.data(), text.data() + text.size(), read, separator);
  return error == std::errc{} && end == text.data() + text.size() && read == value;
}

template <typename Char>
[[gnu::noinline]] Mismatch ReadBackMismatch(uint64_t order, const std::string& call,
                                            const std::string& value,
                                            std::basic_string_view<Char> text) {
  return {order, call + " does not read \"" + Printable(text) + "\" back to " + value};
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
        if (!ReadsBack(std::string_view(utf8), value, utf8_separators[k]) ||
            !ReadsBack(std::u16string_view(utf16), value, separator.unit)) {
          return ReadBackMismatch(i, "ParseGrouped(" + TypeName<Int>() + ")", std::to_string(value),
                                  std::string_view(utf8));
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

// Every 32-bit magnitude, as uint32_t and as int32_t -m, written in threes
// with "," by the UTF-8 buffer call and read back strictly, on every hardware
// thread: +m as int32_t has the text of m, which differs from uint32_t's
// reading only at the type's ends, which the unit tests meet. Unused where a
// build checks the samples only.
[[maybe_unused]] std::optional<Mismatch> CheckEveryValueReadsBack() {
  const Utf8Separator comma(",");
  return RunInParallel(
      kMagnitudeCount / kChunkSize, [&](uint64_t chunk) -> std::optional<Mismatch> {
        const auto first = static_cast<int64_t>(chunk * kChunkSize);
        std::array<char, kMaxGroupedLength<int32_t>> buffer{};
        const auto text_of = [&](auto value) {
          return std::string_view(
              buffer.data(),
              IntToGrouped(value, buffer.data(), buffer.data() + buffer.size(), comma).ptr);
        };
        for (int64_t m = first; m < first + static_cast<int64_t>(kChunkSize); ++m) {
          const auto as_unsigned = static_cast<uint32_t>(m);
          if (std::string_view text = text_of(as_unsigned); !ReadsBack(text, as_unsigned, comma)) {
            return ReadBackMismatch(static_cast<uint64_t>(m), "ParseGrouped(uint32_t)",
                                    std::to_string(m), text);
          }
          if (m >= 1 && m <= kInt32Max + 1) {
            const auto value = static_cast<int32_t>(-m);
            if (std::string_view text = text_of(value); !ReadsBack(text, value, comma)) {
              return ReadBackMismatch(static_cast<uint64_t>(m), "ParseGrouped(int32_t)",
                                      std::to_string(value), text);
            }
          }
        }
        return std::nullopt;
      });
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
    const bool with_process_wide = UsesOwnChoice();
    const std::optional<Mismatch> mismatch = CheckEveryValue(separator, with_process_wide);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_FALSE(mismatch) << mismatch->description;
    // Per magnitude: three of uint32_t, and three of int32_t (four with the
    // process-wide call) for each of +m and -m, which int32_t holds for half.
    const int64_t conversions = kMagnitudeCount * (with_process_wide ? 7 : 6);
    std::printf(
        "checked all %lld magnitudes, %lld conversions (backend %s%s), on %u threads in "
        "%.1f s\n",
        static_cast<long long>(kMagnitudeCount), static_cast<long long>(conversions),
        BackendInUse(), with_process_wide ? ", and the process-wide call" : "", ThreadCount(),
        elapsed.count());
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

TEST_F(ExhaustiveTest, EveryValueWithComma) {
#ifdef GROUPED_INT_EXHAUSTIVE_SAMPLE_ONLY
  GTEST_SKIP() << "this build checks the sample only (SampleWithComma)";
#else
  CheckWholeRange(u',');
#endif
}

// Reading back is the same code whichever backend writes: once, in the run of
// the process's own choice.
TEST_F(ExhaustiveTest, EveryValueReadsBack) {
#ifdef GROUPED_INT_EXHAUSTIVE_SAMPLE_ONLY
  GTEST_SKIP() << "this build reads back the sample only (SampleWithComma)";
#else
  if (!UsesOwnChoice()) GTEST_SKIP() << "read back in the run of the process's own backend";
  const auto start = std::chrono::steady_clock::now();
  const std::optional<Mismatch> mismatch = CheckEveryValueReadsBack();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(mismatch) << mismatch->description;
  std::printf("read back all %lld magnitudes on %u threads in %.1f s\n",
              static_cast<long long>(kMagnitudeCount), ThreadCount(), elapsed.count());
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
