/*
 * Runs the report, or prints a given list of lines, and turns a RunError into exit status 1. The
 * digit table is filled before the first conversion and released after both a complete report and
 * one that a RunError ended.
 */
#include "bench/report.h"

#include <string>

#include "bench/run_error.h"
#include "bench/text_format.h"
#include "bench/timing.h"
#include "grouped_int/cislice_table.h"

namespace {

void WriteReport(Console& out, const TickCounter& counter) {
  // The run times are globals, so a second report in one process would otherwise add to the first
  // one's total.
  ResetRunTimes();
  WriteLine(out, FormatText(u"ThousandSeparator:%d",
                            {int32_t{grouped_int::FormatSettings.ThousandSeparator}}));
  TimedRuns(counter);
  WriteLine(out, FormatText(u"Autor: Berovin,  kompilator:%f", {kCompilerVersion}));
  WriteLine(out, LastTimeLine());
  WriteLine(out, RunTimesLine());
  WriteLine(out, u"Kontrola:");
  for (int32_t value : kCheckValues) PrintCheckLine(out, value);
  FlushConsole(out);
}

// The last-resort handler: write out what is left if possible, then one line on stderr.
int ReportRunError(Console& out, const RunError& error) {
  // After a failed write `pending` still holds what did not go out, so this tries once more; a
  // second failure is dropped so that the stderr line and status 1 still follow.
  try {
    FlushConsole(out);
  } catch (const RunError&) {
  }
  WriteErrorLine(std::string("grouped_int_bench: ") + error.what());
  return 1;
}

}  // namespace

void PrintCheckLine(Console& out, int32_t value) {
  std::u16string text;
  grouped_int::IntToGrouped(value, text);
  // With a comma as separator, 123456 gives "123,456, 7".
  WriteLine(out, FormatText(u"%s, %d", {text, static_cast<int32_t>(text.size())}));
}

int RunBenchmarkReport(Console& out, const TickCounter& counter) {
  grouped_int::FillCisliceTable();
  int status = 0;
  try {
    WriteReport(out, counter);
  } catch (const RunError& error) {
    status = ReportRunError(out, error);
  }
  grouped_int::ReleaseCisliceTable();
  return status;
}

int PrintLines(Console& out, const std::vector<std::u16string_view>& lines) {
  try {
    for (std::u16string_view line : lines) WriteLine(out, line);
    FlushConsole(out);
  } catch (const RunError& error) {
    return ReportRunError(out, error);
  }
  return 0;
}
