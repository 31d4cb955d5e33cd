// What the library takes from the compiler and the standard library, in one
// place: the spellings that differ between compilers, and each feature the fast
// paths use, as a macro of 0 or 1 that a build may set itself (-D...=0 turns a
// fast path off; the portable path is then compiled instead).
#pragma once

#include <version>

#include "grouped_int/version.h"

// GROUPED_INT_HAS_INT128: the compiler has a 128-bit unsigned integer, with
// which the library takes the high half of a 64-bit product.
#ifndef GROUPED_INT_HAS_INT128
#if defined(__SIZEOF_INT128__)
#define GROUPED_INT_HAS_INT128 1
#else
#define GROUPED_INT_HAS_INT128 0
#endif
#endif

// GROUPED_INT_HAS_AVX512: the library holds its AVX-512 backend (IFMA and
// VBMI), for x86-64 compilers that build functions for a target of their own
// (g++, clang). It runs only where the processor has the instructions.
#ifndef GROUPED_INT_HAS_AVX512
#if (defined(__x86_64__) || defined(_M_X64)) && defined(__GNUC__)
#define GROUPED_INT_HAS_AVX512 1
#else
#define GROUPED_INT_HAS_AVX512 0
#endif
#endif

// GROUPED_INT_HAS_RESIZE_AND_OVERWRITE: std::basic_string::resize_and_overwrite
// (C++23), with which the library's string calls give a string its new length
// and its text in one pass. The library's own files are built as C++23 where
// the compiler has it, whatever its users' standard.
#ifndef GROUPED_INT_HAS_RESIZE_AND_OVERWRITE
#if defined(__cpp_lib_string_resize_and_overwrite)
#define GROUPED_INT_HAS_RESIZE_AND_OVERWRITE 1
#else
#define GROUPED_INT_HAS_RESIZE_AND_OVERWRITE 0
#endif
#endif

#if GROUPED_INT_HAS_INT128
namespace grouped_int::detail {
// __extension__: no -Wpedantic warning in a consumer's strict build.
__extension__ using UInt128 = unsigned __int128;
}  // namespace grouped_int::detail
#endif

// Forces inlining where the compiler offers it: the calls' few instructions
// where they are made, and the library's own helpers.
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

// Optimiser barriers for timed loops and tests, never used by the conversions.
// GROUPED_INT_OPAQUE(variable): the optimiser forgets what it knew of the
// variable's value, as if something had changed it, so that a conversion
// inlined after it folds nothing of where the value came from.
// GROUPED_INT_KEEP(object): the object counts as read, and any memory with it,
// so that every store into it stays.
#if defined(__GNUC__)
#define GROUPED_INT_OPAQUE(variable) asm("" : "+r"(variable))
#define GROUPED_INT_KEEP(object) asm volatile("" : : "m"(object) : "memory")
#else
#define GROUPED_INT_OPAQUE(variable) \
  ((variable) = *static_cast<volatile decltype(variable)*>(&(variable)))
#define GROUPED_INT_KEEP(object) \
  static_cast<void>(             \
      *static_cast<const volatile unsigned char*>(static_cast<const void*>(&(object))))
#endif

// Marks the tables the conversions read: each library or program that uses
// them keeps its own copy, which it never exports, so that a shared library
// can be unloaded (a shared symbol of an inline variable would pin it) and
// position-independent code reads them at a fixed offset, not through the
// global offset table.
#if defined(__GNUC__) && !defined(_WIN32)
#define GROUPED_INT_TABLE [[gnu::visibility("hidden")]]
#else
#define GROUPED_INT_TABLE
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
