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
