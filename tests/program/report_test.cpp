// The built program, run as a child process under locales made for the tests.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/locales.h"
#include "tests/support/process.h"

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

const std::vector<std::string> kProgram = {GROUPED_INT_BENCH_PATH};

ProcessResult RunUnderLocale(const std::string& locale) {
  return RunProcess(kProgram, LocaleEnvironment(GeneratedLocaleDir(), locale));
}

std::vector<std::string> CommaEnvironment() {
  return LocaleEnvironment(GeneratedLocaleDir(), "comma.UTF-8");
}

bool IsTimingLine(const std::string& line) {
  return line.rfind("Last time = [", 0) == 0 || line.rfind("Min time = [", 0) == 0;
}

// The report without its timing lines, whose values vary from run to run.
std::string FixedLines(const std::string& report) {
  std::istringstream lines(report);
  std::string fixed;
  for (std::string line; std::getline(lines, line);) {
    if (!IsTimingLine(line)) fixed += line + "\n";
  }
  return fixed;
}

// The fixed lines as they must read with the given separator bytes and
// decimal text of 23.0.
std::string ExpectedFixedLines(int separator_code, const std::string& s,
                               const std::string& compiler) {
  return "ThousandSeparator:" + std::to_string(separator_code) + "\n" +
         "Autor: Berovin,  kompilator:" + compiler + "\n" +
         "Kontrola:\n"
         "-123" +
         s + "456" + s + "789, 12\n" + "-2" + s + "147" + s + "483" + s + "647, 14\n" + "2" + s +
         "147" + s + "483" + s + "647, 13\n" + "123" + s + "456, 7\n" +
         "-1, 2\n"
         "0, 1\n";
}

// The report under comma.UTF-8, with each run time shown as N.
constexpr std::string_view kCommaReport =
    "ThousandSeparator:44\n"
    "Autor: Berovin,  kompilator:23.00\n"
    "Last time = [N]\n"
    "Min time = [N], Average time = [N], Max time = [N]\n"
    "Kontrola:\n"
    "-123,456,789, 12\n"
    "-2,147,483,647, 14\n"
    "2,147,483,647, 13\n"
    "123,456, 7\n"
    "-1, 2\n"
    "0, 1\n";

// `report` with each run time, whole or cut short, shown as N.
std::string WithRunTimesAsN(const std::string& report) {
  static const std::regex run_time(R"(\[\d+)");
  return std::regex_replace(report, run_time, "[N");
}

TEST(ReportTest, CommaLocaleGivesTheReferenceReport) {
  const ProcessResult run = RunUnderLocale("comma.UTF-8");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.err, "");
  ASSERT_EQ(WithRunTimesAsN(run.out), kCommaReport);
  std::vector<unsigned long> times;  // last, min, average, max
  const std::regex run_time(R"(\[(\d+)\])");
  for (std::sregex_iterator it(run.out.begin(), run.out.end(), run_time), end; it != end; ++it) {
    times.push_back(std::stoul((*it)[1]));
  }
  ASSERT_EQ(times.size(), 4u);
  const unsigned long last = times[0], min = times[1], average = times[2], max = times[3];
  EXPECT_LE(min, average);
  EXPECT_LE(average, max);
  EXPECT_LE(min, last);
  EXPECT_LE(last, max);
}

TEST(ReportTest, FollowsTheLocaleSeparators) {
  const struct {
    std::vector<std::string> locale_vars;
    int separator_code;
    std::string separator_bytes;
    const char* compiler;
  } cases[] = {
      {{"LC_ALL=nbsp.UTF-8"}, 160, "\xC2\xA0", "23.00"},
      {{"LC_ALL=nbsp.ISO-8859-1"}, 160, "\xA0", "23.00"},
      // Separators decode from the numeric locale's charset, output follows LC_CTYPE's.
      {{"LC_CTYPE=comma.UTF-8", "LC_NUMERIC=nbsp.ISO-8859-1"}, 160, "\xC2\xA0", "23.00"},
      {{"LC_ALL=decimal_comma.UTF-8"}, 46, ".", "23,00"},
      {{"LC_ALL=no_separator.UTF-8"}, 0, "\0"s, "23.00"},
      {{"LC_ALL=wide_separator.UTF-8"}, 44, ",", "23.00"},  // two UTF-16 units
      {{"LC_ALL=no_decimal.UTF-8"}, 44, ",", "2300"},
      {{"LC_ALL=C"}, 0, "\0"s, "23.00"},
      {{"LC_ALL=xx_NO.UTF-8"}, 44, ",", "23.00"},  // cannot be loaded
  };
  for (const auto& c : cases) {
    std::vector<std::string> env = LocaleEnvironment(GeneratedLocaleDir(), "");
    env.insert(env.end(), c.locale_vars.begin(), c.locale_vars.end());
    const ProcessResult run = RunProcess(kProgram, env);
    const std::string what = c.locale_vars.back();
    EXPECT_EQ(run.exit_status, 0) << what;
    EXPECT_EQ(run.err, "") << what;
    EXPECT_EQ(FixedLines(run.out),
              ExpectedFixedLines(c.separator_code, c.separator_bytes, c.compiler))
        << what;
  }
}

TEST(ReportTest, TerminalGetsTheSameLinesAsARedirect) {
  const auto env = LocaleEnvironment(GeneratedLocaleDir(), "nbsp.UTF-8");
  const ProcessResult terminal = RunOnTerminal(kProgram, env);
  const ProcessResult redirected = RunProcess(kProgram, env);
  EXPECT_EQ(terminal.exit_status, 0);
  EXPECT_EQ(FixedLines(terminal.out), FixedLines(redirected.out));
  EXPECT_EQ(FixedLines(terminal.out), ExpectedFixedLines(160, "\xC2\xA0", "23.00"));
}

TEST(ReportTest, FailedWriteEndsTheRunWithStatusOne) {
  const struct {
    const char* what;
    std::function<void()> setup_stdout;
  } cases[] = {
      {"/dev/full", [] { dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO); }},
      {"closed", [] { close(STDOUT_FILENO); }},
      {"read-only", [] { dup2(open("/dev/null", O_RDONLY), STDOUT_FILENO); }},
      {"reader gone",
       [] {
         int fds[2];
         if (pipe(fds) == 0) {
           close(fds[0]);
           dup2(fds[1], STDOUT_FILENO);
         }
       }},
  };
  for (const auto& c : cases) {
    const ProcessResult run = RunProcess(kProgram, CommaEnvironment(), c.setup_stdout);
    EXPECT_EQ(run.exit_status, 1) << c.what;
    EXPECT_NE(run.err.find("standard output"), std::string::npos) << c.what << ": " << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.what << ": one line";
  }
}

std::string FileContent(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Standard output is a file that may grow to `size` bytes. SIGXFSZ is left as a
// shell leaves it: it ends the process, unless the program guards against it.
ProcessResult RunIntoFileOfAtMost(rlim_t size) {
  const std::string file = ::testing::TempDir() + "report_size_limit.txt";
  ProcessResult run = RunProcess(kProgram, CommaEnvironment(), [&file, size] {
    dup2(open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
    const rlimit limit{size, size};
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, SIG_DFL);
  });
  run.out = FileContent(file);
  return run;
}

// The program's writes to standard output (a pipe) go short or fail as `plan`
// says (see write_faults.cpp).
ProcessResult RunWithWriteFaults(const std::string& plan) {
  std::vector<std::string> env = CommaEnvironment();
  env.insert(env.end(), {"LD_PRELOAD="s + WRITE_FAULTS_PATH, "WRITE_FAULTS=" + plan,
                         // In a sanitizer build the shim comes before the sanitizer's runtime.
                         "ASAN_OPTIONS=verify_asan_link_order=0"});
  return RunProcess(kProgram, env);
}

// Standard output is `child_end` of a pipe or socket; `out` is what reaches
// `reader_end`, read from `read_delay` after the start until the program ends.
// Both ends close on exec: the program holds only its descriptor 1.
ProcessResult RunReadingLater(int child_end, int reader_end, std::chrono::milliseconds read_delay) {
  std::string received;
  std::thread reader([&received, reader_end, read_delay] {
    std::this_thread::sleep_for(read_delay);
    char chunk[4096];
    for (ssize_t n; (n = read(reader_end, chunk, sizeof chunk)) > 0;) {
      received.append(chunk, static_cast<size_t>(n));
    }
  });
  ProcessResult run =
      RunProcess(kProgram, CommaEnvironment(), [child_end] { dup2(child_end, STDOUT_FILENO); });
  close(child_end);
  reader.join();
  close(reader_end);
  run.out = received;
  return run;
}

ProcessResult RunOnSocket() {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return {};
  return RunReadingLater(ends[1], ends[0], 0ms);
}

// A non-blocking pipe, full when the program starts and read only a second
// later, after the program's first write in an optimised build.
ProcessResult RunOnFullNonBlockingPipe() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return {};
  fcntl(ends[1], F_SETFL, O_NONBLOCK);
  const std::string filler(4096, '#');
  size_t filled = 0;
  for (ssize_t n; (n = write(ends[1], filler.data(), filler.size())) > 0;) {
    filled += static_cast<size_t>(n);
  }
  ProcessResult run = RunReadingLater(ends[1], ends[0], 1s);
  run.out.erase(0, filled);
  return run;
}

// A device takes each line at once, so a full one fails at the first line. This
// program's counter would end the run at the first timing computation, before
// the buffer of a file or pipe was written out: the error shows which came first.
ProcessResult RunOnFullDevice() {
  return RunProcess({ZERO_FREQUENCY_BENCH_PATH}, CommaEnvironment(),
                    [] { dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO); });
}

constexpr size_t kWholeReport = std::string::npos;

TEST(ReportTest, EveryKindOfStandardOutputGetsTheReportOnceOrOneError) {
  const struct {
    const char* what;
    std::function<ProcessResult()> run;
    int exit_status;
    size_t bytes_out;   // the report's first bytes that arrive, or kWholeReport
    const char* error;  // part of the one line on stderr; "" for none
  } cases[] = {
      {"file at a 100-byte limit: a short write, then EFBIG",
       [] { return RunIntoFileOfAtMost(100); }, 1, 100, "File too large"},
      // The report is one full buffer and a rest written at exit: the final write fails.
      {"file at a 128-byte limit: the final write fails", [] { return RunIntoFileOfAtMost(128); },
       1, 128, "File too large"},
      // The first 128-byte buffer goes out in parts; what the error leaves goes out at the end.
      {"short write, then an error", [] { return RunWithWriteFaults("50,EIO"); }, 1, 128,
       "Input/output error"},
      {"short, interrupted, would block, short, then an error",
       [] { return RunWithWriteFaults("50,EINTR,EAGAIN,30,EIO"); }, 1, 128, "Input/output error"},
      // A write that takes nothing would be tried for ever.
      {"short write, then one that takes nothing", [] { return RunWithWriteFaults("50,0"); }, 1,
       128, "Input/output error"},
      {"non-blocking pipe read late", RunOnFullNonBlockingPipe, 0, kWholeReport, ""},
      {"socket", RunOnSocket, 0, kWholeReport, ""},
      {"full device", RunOnFullDevice, 1, 0, "No space left on device"},
  };
  for (const auto& c : cases) {
    const ProcessResult run = c.run();
    EXPECT_EQ(run.exit_status, c.exit_status) << c.what;
    const std::string out = WithRunTimesAsN(run.out);
    if (c.bytes_out == kWholeReport) {
      EXPECT_EQ(out, kCommaReport) << c.what;
    } else {
      EXPECT_EQ(run.out.size(), c.bytes_out) << c.what << ": " << run.out;
      EXPECT_EQ(out, kCommaReport.substr(0, out.size())) << c.what << ": each byte once, in order";
    }
    if (*c.error == '\0') {
      EXPECT_EQ(run.err, "") << c.what;
    } else {
      EXPECT_NE(run.err.find(c.error), std::string::npos) << c.what << ": " << run.err;
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.what << ": one line";
    }
  }
}

TEST(ReportTest, ZeroCounterFrequencyEndsTheRunAfterTheSeparatorLine) {
  const ProcessResult run = RunProcess({ZERO_FREQUENCY_BENCH_PATH}, CommaEnvironment());
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.out, "ThousandSeparator:44\n");
  EXPECT_NE(run.err.find("floating-point"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
}

ProcessResult RunWithArguments(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = kProgram;
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunProcess(argv, CommaEnvironment());
}

TEST(CommandLineTest, HelpAndVersionPrintTheirText) {
  const ProcessResult version = RunWithArguments({"--version"});
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.out, "grouped_int_bench " EXPECTED_VERSION "\n");
  EXPECT_EQ(version.err, "");

  const ProcessResult help = RunWithArguments({"--help"});
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind("Usage: grouped_int_bench [--help | --version]\n\n", 0), 0u) << help.out;
  for (const char* word :
       {"LC_ALL", "LC_NUMERIC", "LANG", "LC_CTYPE", "Exit status: 0", " 1 ", " 2 "}) {
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  }
}

TEST(CommandLineTest, AnyOtherArgumentIsRefusedWithoutARun) {
  const struct {
    std::vector<std::string> arguments;
    std::string error;  // the one line on stderr, up to "; see grouped_int_bench --help"
  } cases[] = {
      {{"--hlep"}, "unknown argument '--hlep'"},
      {{""}, "unknown argument ''"},
      {{"-h"}, "unknown argument '-h'"},
      {{"--help", "--version"}, "unexpected argument '--version'"},
      {{"--version", "x"}, "unexpected argument 'x'"},
      {{"a\nb"}, "unknown argument 'a\\x0Ab'"},  // still one line
      {{"h\u00E9"}, "unknown argument 'h\\xC3\\xA9'"},
      {{std::string(100000, '-')}, "unknown argument '" + std::string(64, '-') + "...'"},
  };
  for (const auto& c : cases) {
    const ProcessResult run = RunWithArguments(c.arguments);
    const std::string what = c.arguments.back();
    EXPECT_EQ(run.exit_status, 2) << what;
    EXPECT_EQ(run.out, "") << what << ": no report";
    EXPECT_EQ(run.err, "grouped_int_bench: "s + c.error + "; see grouped_int_bench --help\n");
  }
}

TEST(CommandLineTest, AFailedWriteOfTheUsageEndsWithStatusOne) {
  const ProcessResult run = RunProcess({GROUPED_INT_BENCH_PATH, "--help"}, CommaEnvironment(),
                                       [] { dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO); });
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.err,
            "grouped_int_bench: cannot write to standard output: No space left on device\n");
}

}  // namespace
