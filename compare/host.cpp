/*
 * Builds the report's description of machine and build as plain strings. The functions share no
 * state and read their source anew on each call, so main can take the load average before and
 * after the runs.
 */
#include "compare/host.h"

#include <fmt/core.h>
#include <gnu/libc-version.h>
#include <unicode/uvernum.h>

#include <cstdio>
#include <fstream>

#include "grouped_int/backends.h"
#ifdef GROUPED_INT_COMPARE_QT
#include <QtGlobal>
#endif

std::string CpuName() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);) {
    // The first match stands for the whole machine; the + 2 steps over the colon and the space
    // after it.
    if (line.starts_with("model name")) return line.substr(line.find(':') + 2);
  }
  // Also reached when the file cannot be opened, as getline then fails at once.
  return "unknown CPU";
}

std::string CompilerName() {
#if defined(__clang__)
  std::string name = "clang " __clang_version__;
#elif defined(__GNUC__)
  std::string name = "g++ " __VERSION__;
#else
  std::string name = "unknown compiler";
#endif
#ifdef NDEBUG
  return name + " (optimised build)";
#else
  return name + " (debug build)";
#endif
}

std::string LibraryVersions() {
  // FMT_VERSION packs major, minor and patch in decimal: 90100 gives 9, 901 % 100 = 1 and 0, so
  // "9.1.0".
  std::string versions = "fmt " + std::to_string(FMT_VERSION / 10000) + "." +
                         std::to_string(FMT_VERSION / 100 % 100) + "." +
                         std::to_string(FMT_VERSION % 100) + ", ICU " U_ICU_VERSION;
#ifdef GROUPED_INT_COMPARE_QT
  versions += ", Qt " QT_VERSION_STR;
#endif
  return versions + ", glibc " + gnu_get_libc_version();
}

std::string LoadAverage() {
  double one_minute = 0;
  FILE* loadavg = std::fopen("/proc/loadavg", "r");
  if (loadavg == nullptr) return "unknown";
  const int read = std::fscanf(loadavg, "%lf", &one_minute);
  std::fclose(loadavg);
  // Checked only after fclose, so that a failed read does not leak the handle.
  if (read != 1) return "unknown";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", one_minute);
  return text;
}

std::string BackendsInUse() {
  std::string text = std::string("backend ") + grouped_int::BackendInUse();
  std::string lacking;
  for (const grouped_int::BackendInfo& backend : grouped_int::Backends()) {
    if (backend.runs_here) continue;
    // Empty before the first name, so the separator falls only between names.
    lacking += lacking.empty() ? "" : ", ";
    lacking += backend.name;
  }
  if (!lacking.empty()) text += " (this processor lacks " + lacking + ")";
  return text;
}
