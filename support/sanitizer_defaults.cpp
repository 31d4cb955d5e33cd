// Sanitizer defaults compiled into every executable of a GROUPED_INT_SANITIZE build,
// so that they also hold in the child processes of the end-to-end tests, which run
// with a minimal environment (no ASAN_OPTIONS, LSAN_OPTIONS or UBSAN_OPTIONS).
// Options set in the environment still override them.

// glibc's newlocale() (2.36) never frees the copy of LOCPATH it splits with argz;
// the end-to-end tests select their generated locales through LOCPATH.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
  return "leak:argz_add_sep\n";
}

// Silent about the suppression above: the tests read the child's stderr.
extern "C" const char* __lsan_default_options() {  // NOLINT(bugprone-reserved-identifier)
  return "print_suppressions=0";
}

// A stack trace for every report of undefined behaviour (the build halts on the first).
extern "C" const char* __ubsan_default_options() {  // NOLINT(bugprone-reserved-identifier)
  return "print_stacktrace=1";
}
