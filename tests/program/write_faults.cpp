// Preloaded into the program by the end-to-end tests (LD_PRELOAD): makes its
// writes to standard output go short or fail as WRITE_FAULTS plans them, so
// that the tests reach faults a real file or pipe gives only by chance.
//
// WRITE_FAULTS is a comma-separated list with one entry for each write to
// descriptor 1, in order: a number n lets at most n bytes through (0 returns 0,
// as a device that takes nothing), EIO, EINTR or EAGAIN fails with that error.
// Writes past the list go through unchanged.
// Only the process the shim is preloaded into is affected: processes that it
// starts (a sanitizer's symbolizer) write unchanged.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

using WriteFunction = ssize_t (*)(int, const void*, size_t);

ssize_t RealWrite(int fd, const void* data, size_t size) {
  static const auto real = reinterpret_cast<WriteFunction>(dlsym(RTLD_NEXT, "write"));
  return real(fd, data, size);
}

// The error an entry names, or 0 for a byte count.
int ErrorNamed(const char* entry, size_t length) {
  const struct {
    const char* name;
    int error;
  } errors[] = {{"EIO", EIO}, {"EINTR", EINTR}, {"EAGAIN", EAGAIN}};
  for (const auto& e : errors) {
    if (std::strlen(e.name) == length && std::strncmp(entry, e.name, length) == 0) return e.error;
  }
  return 0;
}

char plan[256] = "";

// Reads the plan when the shim is loaded and leaves the environment without
// the shim, so that the processes the program starts do not load it.
const char* TakePlan() {
  if (const char* planned = std::getenv("WRITE_FAULTS")) {
    std::strncpy(plan, planned, sizeof plan - 1);
  }
  unsetenv("WRITE_FAULTS");
  unsetenv("LD_PRELOAD");
  return plan;
}

// The plan's entries not used yet; null once it is used up.
const char* remaining_plan = TakePlan();

}  // namespace

// glibc's own parameter names are reserved identifiers.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" ssize_t write(int fd, const void* data, size_t size) {
  if (fd != STDOUT_FILENO || remaining_plan == nullptr || *remaining_plan == '\0') {
    return RealWrite(fd, data, size);
  }
  const char* entry = remaining_plan;
  const size_t length = std::strcspn(entry, ",");
  remaining_plan = entry[length] == ',' ? entry + length + 1 : nullptr;

  if (const int error = ErrorNamed(entry, length); error != 0) {
    errno = error;
    return -1;
  }
  const size_t limit = std::strtoul(entry, nullptr, 10);
  if (limit == 0) return 0;
  return RealWrite(fd, data, size < limit ? size : limit);
}
