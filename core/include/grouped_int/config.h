// Compiler-specific spellings, in one place.
#pragma once

// Forces inlining where the compiler offers it: the conversions are small, and a
// loop of them should compile into one piece.
#if defined(_MSC_VER) && !defined(__clang__)
#define GROUPED_INT_INLINE __forceinline
#define GROUPED_INT_NOINLINE __declspec(noinline)
#elif defined(__GNUC__)
#define GROUPED_INT_INLINE [[gnu::always_inline]] inline
#define GROUPED_INT_NOINLINE [[gnu::noinline]]
#else
#define GROUPED_INT_INLINE inline
#define GROUPED_INT_NOINLINE
#endif

// Tells the optimiser a condition that the code has already made sure of, where
// it cannot see that itself: it may drop checks and paths that contradict it.
#if defined(_MSC_VER) && !defined(__clang__)
#define GROUPED_INT_ASSUME(condition) __assume(condition)
#elif defined(__GNUC__)
#define GROUPED_INT_ASSUME(condition)          \
  do {                                         \
    if (!(condition)) __builtin_unreachable(); \
  } while (false)
#else
#define GROUPED_INT_ASSUME(condition) static_cast<void>(0)
#endif

// Marks what the library exports when it is built as a shared library
// (BUILD_SHARED_LIBS): its out-of-line functions and its global data. The build
// hides every other name. It defines GROUPED_INT_SHARED for the library and for
// every program that links the shared library, and GROUPED_INT_EXPORTS while
// building it.
#if !defined(GROUPED_INT_SHARED)
#define GROUPED_INT_API
#elif defined(_WIN32)
#if defined(GROUPED_INT_EXPORTS)
#define GROUPED_INT_API __declspec(dllexport)
#else
#define GROUPED_INT_API __declspec(dllimport)
#endif
#else
#define GROUPED_INT_API __attribute__((visibility("default")))
#endif
