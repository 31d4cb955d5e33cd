// Conversions from eight threads at once through every call, over what they
// share: the digit-group table and the process-wide settings (filled and set
// before the threads start), the Utf8Separator objects, and the library's own
// tables. Each thread checks every text against the reference. Under
// ThreadSanitizer (GROUPED_INT_TSAN) a data race among them fails the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <latch>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "grouped_int/cislice_table.h"
#include "grouped_int/grouped_int.h"
#include "support/boundary_values.h"
#include "support/grouped_reference.h"

namespace {

using namespace grouped_int;

constexpr size_t kThreads = 8;
constexpr size_t kRounds = 3;

// One byte (the stores inlined at the call) and three (the library's code for
// other widths); UTF-16 and the process-wide setting take the same unit.
constexpr std::string_view kNarrowBytes = "'";
constexpr std::string_view kWideBytes = "\u202F";
constexpr size_t kWideWidth = kWideBytes.size();
constexpr char16_t kUnit = u'.';

template <typename Int>
struct Expected {
  Int value;
  std::string narrow;  // with kNarrowBytes
  std::string wide;    // with kWideBytes
  std::u16string utf16;
};

// Every length of both signs, and a spread of values through the whole range.
template <typename Int>
std::vector<Expected<Int>> ExpectedTexts() {
  std::vector<Int> values = BoundaryValues<Int>(3);
  std::mt19937_64 random(20240518);
  using Unsigned = std::make_unsigned_t<Int>;
  for (int i = 0; i < 3000; ++i) {
    // Of a random length: a random word shifted right by a random count, of a random sign.
    const auto magnitude =
        static_cast<Unsigned>(static_cast<Unsigned>(random()) >> random() % (sizeof(Int) * 8));
    values.push_back(static_cast<Int>(random() % 2 == 0 ? magnitude : Unsigned{0} - magnitude));
  }
  std::vector<Expected<Int>> texts;
  std::transform(values.begin(), values.end(), std::back_inserter(texts), [](Int value) {
    return Expected<Int>{value, GroupedUtf8Reference(value, kNarrowBytes),
                         GroupedUtf8Reference(value, kWideBytes), GroupedReference(value, kUnit)};
  });
  return texts;
}

template <typename Int, typename Text>
std::optional<std::string> Mismatch(const char* call, Int value, const Text& text,
                                    const Text& expected) {
  if (text == expected) return std::nullopt;
  std::ostringstream what;
  what << call << " on " << +value << " wrote " << text.size() << " units, not " << expected.size()
       << (text.size() == expected.size() ? " (other units)" : "");
  return what.str();
}

// The separators every thread shares, and a thread's own reused strings.
struct Separators {
  Utf8Separator narrow{kNarrowBytes};
  Utf8Separator wide{kWideBytes};
};
struct Strings {
  std::string utf8;
  std::u16string utf16;
};

// Converts `e.value` through every call that takes Int, and gives the first
// wrong text. The buffer calls take their fastest path (UTF-8, room for the
// longest text) and the one for short room (UTF-16, room for this text only).
template <typename Int>
std::optional<std::string> ConvertEach(const Expected<Int>& e, const Separators& separators,
                                       Strings& strings) {
  const Int value = e.value;
  std::optional<std::string> wrong;
  if constexpr (std::is_same_v<Int, int32_t>) {
    IntToGrouped(e.value, strings.utf16);
    if ((wrong = Mismatch("the table-driven call", value, strings.utf16, e.utf16))) return wrong;
  }
  IntToGrouped(e.value, strings.utf8, separators.narrow);
  if ((wrong = Mismatch("UTF-8 into a string", value, strings.utf8, e.narrow))) return wrong;
  IntToGrouped(e.value, strings.utf8, separators.wide);
  if ((wrong = Mismatch("UTF-8 into a string", value, strings.utf8, e.wide))) return wrong;
  IntToGrouped(e.value, strings.utf16, kUnit);
  if ((wrong = Mismatch("UTF-16 into a string", value, strings.utf16, e.utf16))) return wrong;

  char buffer[kMaxGroupedLength<Int, kWideWidth>]{};
  for (const auto& [separator, expected] :
       {std::pair{&separators.narrow, &e.narrow}, {&separators.wide, &e.wide}}) {
    char* end = IntToGrouped(e.value, std::begin(buffer), std::end(buffer), *separator).ptr;
    if ((wrong = Mismatch("UTF-8 into a buffer", value, std::string(buffer, end), *expected))) {
      return wrong;
    }
  }
  char16_t buffer16[kMaxGroupedLength<Int>]{};
  char16_t* end16 = IntToGrouped(e.value, buffer16, buffer16 + e.utf16.size(), kUnit).ptr;
  return Mismatch("UTF-16 into a buffer", value, std::u16string(buffer16, end16), e.utf16);
}

class ThreadsTest : public testing::Test {
 protected:
  void SetUp() override {
    FillCisliceTable();
    saved_ = FormatSettings;
    FormatSettings.ThousandSeparator = kUnit;
  }
  void TearDown() override {
    FormatSettings = saved_;
    ReleaseCisliceTable();
  }

 private:
  TFormatSettings saved_{};
};

// Each thread starts at a value of its own, so that at any moment the threads
// convert values of different lengths, and goes round every value of every type
// several times, the types interleaved.
TEST_F(ThreadsTest, EveryCallFromEightThreadsAtOnce) {
  const auto texts32 = ExpectedTexts<int32_t>();
  const auto texts64 = ExpectedTexts<int64_t>();
  const auto textsu64 = ExpectedTexts<uint64_t>();
  const Separators separators;
  const auto convert = [&](size_t at, Strings& strings) {
    auto wrong = ConvertEach(texts32[at % texts32.size()], separators, strings);
    if (!wrong) wrong = ConvertEach(texts64[at % texts64.size()], separators, strings);
    if (!wrong) wrong = ConvertEach(textsu64[at % textsu64.size()], separators, strings);
    return wrong;
  };
  const size_t count = kRounds * texts32.size();
  std::vector<std::optional<std::string>> wrong(kThreads);
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      Strings strings;
      start.arrive_and_wait();
      for (size_t i = 0; i < count && !wrong[t]; ++i) wrong[t] = convert(t * 997 + i, strings);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (size_t t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[t], std::nullopt) << "thread " << t;
}

}  // namespace
