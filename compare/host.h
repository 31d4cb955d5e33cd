// What the setting line says of the machine and the build the figures come from.
#pragma once

#include <string>

// The processor's model name, from /proc/cpuinfo.
std::string CpuName();

// The compiler and its version, and whether the build is optimised.
std::string CompilerName();

// The versions of the peers' libraries: fmt, ICU and Qt as compiled against, glibc as it runs.
std::string LibraryVersions();

// The one-minute load average, from /proc/loadavg, to two decimals.
std::string LoadAverage();

// The library's backend in use ("backend avx512"), and any of this build's
// that this processor cannot run, whose forced rows are left out.
std::string BackendsInUse();
