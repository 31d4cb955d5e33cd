// Loads the shared library given as the argument, unloads it, and says whether
// it is still mapped: it must not be, or a plugin host could never let it go.
#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

bool Mapped(const std::string& file_name) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find(file_name) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: unload LIBRARY FILE_NAME\n");
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr || !Mapped(argv[2])) {
    std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
    return 1;
  }
  dlclose(library);
  if (Mapped(argv[2])) {
    std::printf("%s stays mapped after dlclose\n", argv[2]);
    return 1;
  }
  std::printf("unloaded\n");
  return 0;
}
