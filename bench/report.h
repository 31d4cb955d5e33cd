// The benchmark program's report: the separator in effect, the timed runs,
// the author and compiler line and the check list of sample conversions.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "bench/console.h"
#include "bench/timing.h"

// The sample conversions of the check list, in report order.
inline constexpr int32_t kCheckValues[] = {-123456789, -2147483647, 2147483647, 123456, -1, 0};

// The compiler release named in the author line.
inline constexpr double kCompilerVersion = 23.0;

// Writes "<grouped value>, <its length in UTF-16 units>".
void PrintCheckLine(Console& out, int32_t value);

// Runs the whole program: fills the digit table, writes every line, times
// the runs with `counter`, flushes the output and releases the table. Returns the exit status: 0
// after a complete report; 1 when a failed write ended it early, after writing out what is still
// buffered (if it can be) and one line on stderr.
int RunBenchmarkReport(Console& out, const TickCounter& counter);

// Writes `lines` (a text the command line asks for in place of the report)
// and flushes the output. Returns the exit status as RunBenchmarkReport does.
int PrintLines(Console& out, const std::vector<std::u16string_view>& lines);
