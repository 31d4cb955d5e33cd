// The error that ends a run early: a failed write to standard output or a
// failed timing computation. Nothing handles it but the program's last-resort
// handler, which reports it on stderr and exits with status 1.
#pragma once

#include <stdexcept>

struct RunError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
