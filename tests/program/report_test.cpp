// The built program, run as a child process under locales made for the tests.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/locales.h"
#include "tests/support/process.h"

namespace {

using namespace std::string_literals;

const std::vector<std::string> kProgram = {GROUPED_INT_BENCH_PATH};

ProcessResult RunUnderLocale(const std::string& locale) {
  return RunProcess(kProgram, LocaleEnvironment(GeneratedLocaleDir(), locale));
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

TEST(ReportTest, CommaLocaleGivesTheReferenceReport) {
  const ProcessResult run = RunUnderLocale("comma.UTF-8");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.err, "");
  const std::regex reference(
      "ThousandSeparator:44\n"
      "Autor: Berovin,  kompilator:23\\.00\n"
      "Last time = \\[(\\d+)\\]\n"
      "Min time = \\[(\\d+)\\], Average time = \\[(\\d+)\\], Max time = \\[(\\d+)\\]\n"
      "Kontrola:\n"
      "-123,456,789, 12\n"
      "-2,147,483,647, 14\n"
      "2,147,483,647, 13\n"
      "123,456, 7\n"
      "-1, 2\n"
      "0, 1\n");
  std::smatch times;
  ASSERT_TRUE(std::regex_match(run.out, times, reference)) << run.out;
  const unsigned long last = std::stoul(times[1]), min = std::stoul(times[2]),
                      average = std::stoul(times[3]), max = std::stoul(times[4]);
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
  const std::string file = ::testing::TempDir() + "report_full_file.txt";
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
      // The report is one full buffer and a rest written at exit: the final write fails.
      {"file full after one buffer",
       [&file] {
         dup2(open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
         const rlimit limit{128, 128};
         setrlimit(RLIMIT_FSIZE, &limit);
         signal(SIGXFSZ, SIG_IGN);
       }},
  };
  for (const auto& c : cases) {
    const ProcessResult run = RunProcess(
        kProgram, LocaleEnvironment(GeneratedLocaleDir(), "comma.UTF-8"), c.setup_stdout);
    EXPECT_EQ(run.exit_status, 1) << c.what;
    EXPECT_NE(run.err.find("standard output"), std::string::npos) << c.what << ": " << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.what << ": one line";
  }

  // The first buffer reached the file; the rest, written out at exit, did not,
  // and that failure counts like any other.
  std::ifstream written(file, std::ios::binary);
  const std::string content{std::istreambuf_iterator<char>(written), {}};
  EXPECT_EQ(content.size(), 128u);
  EXPECT_EQ(content.rfind("ThousandSeparator:44\nAutor: Berovin,  kompilator:23.00\n", 0), 0u);
}

TEST(ReportTest, ZeroCounterFrequencyEndsTheRunAfterTheSeparatorLine) {
  const ProcessResult run = RunProcess({ZERO_FREQUENCY_BENCH_PATH},
                                       LocaleEnvironment(GeneratedLocaleDir(), "comma.UTF-8"));
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.out, "ThousandSeparator:44\n");
  EXPECT_NE(run.err.find("floating-point"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
}

}  // namespace
