/*
 * Checks the timing part of the benchmark: ticks turned into 32-bit milliseconds, run statistics
 * kept in globals, the order in which the counter is read, and the range of the sweep. The
 * statistics tests share those globals, so their fixture resets them first. A fake counter with
 * fixed ticks makes the timed runs predictable.
 */
#include "bench/timing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "bench/run_error.h"

namespace {

TEST(ElapsedMsTest, RoundsHalvesToEvenAndKeepsTheLow32Bits) {
  constexpr int64_t kMicroseconds = 1000000;
  const struct {
    int64_t ticks;
    int64_t frequency;
    uint32_t ms;
  } cases[] = {
      {2500, kMicroseconds, 2},
      {3500, kMicroseconds, 4},
      {500, kMicroseconds, 0},
      {1500, kMicroseconds, 2},
      {490, kMicroseconds, 0},
      {2501, kMicroseconds, 3},
      {266123456789, 1000000000, 266123},  // nanosecond ticks
      {((int64_t{1} << 32) + 5) * 1000, kMicroseconds, 5},
  };
  for (const auto& c : cases) {
    // For example, 2500 ticks are 2.5 ms, a tie that goes to 2, while 2501 are past the tie and
    // give 3. In the last case 2^32 + 5 ms keeps only the 5.
    EXPECT_EQ(ElapsedMs(c.ticks, c.frequency), c.ms) << c.ticks << " / " << c.frequency;
  }
}

TEST(ElapsedMsTest, ZeroFrequencyFails) {
  EXPECT_THROW(ElapsedMs(12345, 0), RunError);
  EXPECT_THROW(ElapsedMs(0, 0), RunError);
}

class RunTimesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetRunTimes(); }
};

TEST_F(RunTimesTest, KeepsLastMinAverageAndMax) {
  for (uint32_t ms : {100u, 101u, 101u}) RecordRunTime(ms);
  EXPECT_EQ(LastTimeLine(), u"Last time = [101]");
  // The average drops its fraction: 302 / 3 gives 100.
  EXPECT_EQ(RunTimesLine(), u"Min time = [100], Average time = [100], Max time = [101]");
}

TEST_F(RunTimesTest, EqualRunsGiveThatTimeThrice) {
  for (int run = 0; run < RunCount; ++run) RecordRunTime(4294967295u);
  EXPECT_EQ(MinMs, 4294967295u);    // a real minimum, equal to the starting value
  // Three runs of 2^32 - 1 add up to 2^32 - 3 after wrapping, and the average is taken from that
  // wrapped total.
  EXPECT_EQ(TotalMs, 4294967293u);  // wrapped modulo 2^32
  EXPECT_EQ(RunTimesLine(),
            u"Min time = [4294967295], Average time = [1431655764], Max time = [4294967295]");
}

TEST_F(RunTimesTest, MinIsTheSmallestRunNotTheStartingValue) {
  for (uint32_t ms : {7u, 3u, 9u}) RecordRunTime(ms);
  EXPECT_EQ(MinMs, 3u);
  EXPECT_EQ(MaxMs, 9u);
  EXPECT_EQ(TotalMs, 19u);
  EXPECT_EQ(LastMs, 9u);
}

// A counter that logs each reading and hands out fixed tick counts.
std::string call_log;
// Global, like the log, because the counter's lambdas capture nothing.
int64_t next_tick;

TEST_F(RunTimesTest, TimedRunsReadTheCounterAroundTheSweepOnly) {
  call_log.clear();
  next_tick = 0;
  const TickCounter logging_counter = {
      [] {
        call_log += 'F';
        return int64_t{1000};  // millisecond ticks
      },
      [] {
        call_log += 'N';
        return next_tick += 40;
      },
  };
  TimedRuns(logging_counter, [] { call_log += 'S'; });
  // Each run reads the frequency, then the counter, sweeps, and reads the counter again. The two
  // readings are 40 ticks apart, 40 ms at this frequency, so three runs total 120.
  EXPECT_EQ(call_log, "FNSNFNSNFNSN");
  EXPECT_EQ(LastMs, 40u);
  EXPECT_EQ(TotalMs, 120u);
}

TEST(SweepTest, CoversItsRangeInSteps) {
  uint32_t count = 0;
  int32_t first = 0;
  int32_t last = 0;
  ForEachSweepValue([&](int32_t value) {
    if (count++ == 0) first = value;
    last = value;
  });
  // The step is 100: -2147483647 + 32212254 * 100 = 1073741753, with one more value than steps.
  EXPECT_EQ(count, 32212255u);
  EXPECT_EQ(first, -2147483647);
  EXPECT_EQ(last, 1073741753);
  EXPECT_EQ(SweepValueCount(), 32212255);
}

}  // namespace
