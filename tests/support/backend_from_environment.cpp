// Linked into the test programs that ctest runs once per backend, with
// GROUPED_INT_BACKEND naming it: the run uses that backend, and where the
// processor has not got it, every test of the run is skipped, saying which.
#include <gtest/gtest.h>

#include <cstdlib>

#include "grouped_int/backends.h"

namespace {

class BackendFromEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    const char* const name = std::getenv("GROUPED_INT_BACKEND");
    if (name == nullptr) return;
    if (!grouped_int::UseBackend(name)) {
      GTEST_SKIP() << "cannot run the backend \"" << name
                   << "\": this build has none such, or this processor lacks its instructions";
    }
    std::printf("backend: %s\n", grouped_int::BackendInUse());
  }
};

[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new BackendFromEnvironment);

}  // namespace
