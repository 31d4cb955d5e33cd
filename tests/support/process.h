// Runs a program as a child process for end-to-end tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct ProcessResult {
  int exit_status = -1;  // -1 unless the child exited normally
  std::string out;       // what it wrote to stdout, when stdout was captured
  std::string err;       // what it wrote to stderr
};

// Environment entries ("NAME=value") for a child with a minimal environment
// and the given locale: LOCPATH=`locale_dir` and LC_ALL=`locale` when non-empty.
std::vector<std::string> LocaleEnvironment(const std::string& locale_dir,
                                           const std::string& locale);

// Runs `argv` with exactly `env`. Stdout is captured through a pipe unless
// `setup_stdout` is given; it runs in the child before exec and may redirect,
// close or limit descriptor 1 (async-signal-safe calls only).
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         const std::function<void()>& setup_stdout = nullptr);

// Runs `argv` on a pseudo-terminal and returns everything it wrote there.
ProcessResult RunOnTerminal(const std::vector<std::string>& argv,
                            const std::vector<std::string>& env);
