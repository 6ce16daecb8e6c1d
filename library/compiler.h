// The compiler's hints that the solver uses, one macro each, for GCC and Clang, MSVC, and any
// other compiler (which goes without them).
//   QUADRATIC_INLINE            always inline: the solver builds its steps into a fused
//                               multiply-add variant chosen at run time, and they must be
//                               inlined there to take its instruction set;
//   QUADRATIC_NOINLINE          never inline: keeps a variant out of the caller that picks it,
//                               so the caller stays small;
//   QUADRATIC_HIDDEN            a name that one file of the core defines and another uses,
//                               hidden from the shared library's users like every other name
//                               but its functions: said on the declaration too, so that the
//                               user reaches it directly rather than through the GOT.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define QUADRATIC_INLINE inline __attribute__((always_inline))
#define QUADRATIC_NOINLINE __attribute__((noinline))
#if defined(_WIN32) || defined(__CYGWIN__)
#define QUADRATIC_HIDDEN  // a DLL exports only what it lists
#else
#define QUADRATIC_HIDDEN __attribute__((visibility("hidden")))
#endif
#elif defined(_MSC_VER)
#define QUADRATIC_INLINE __forceinline
#define QUADRATIC_NOINLINE __declspec(noinline)
#define QUADRATIC_HIDDEN
#else
#define QUADRATIC_INLINE inline
#define QUADRATIC_NOINLINE
#define QUADRATIC_HIDDEN
#endif
