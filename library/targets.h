// The instruction sets that this build of the core holds code for, decided here once for every
// file of it: dispatch.cpp picks among them at run time, and solver_variants.cpp,
// root_arrays.cpp and complex_roots.cpp build their variants for them.
//
//   QUADRATIC_FMA_GUARANTEED   the target itself has fused multiply-add (GCC and Clang define
//                              __FMA__ for it; MSVC's /arch:AVX2 defines __AVX2__, which implies
//                              it; AArch64 always has it): the base code takes fused products;
//   QUADRATIC_X86_VARIANTS     x86-64 with GCC or Clang, which can build a function for an
//                              instruction set beyond the target's and ask the processor for it:
//                              variants for FMA, AVX2 with FMA, and AVX-512 are built too;
//   QUADRATIC_AVX512_SOLVER    the per-call solver has a variant of its own for AVX-512 (below).
// QUADRATIC_SPLIT_PRODUCTS_ONLY builds the base code alone, with split products, whatever the
// target offers.
#pragma once

#if !defined(QUADRATIC_SPLIT_PRODUCTS_ONLY) \
    && (defined(__FMA__) || (defined(_MSC_VER) && defined(__AVX2__)) || defined(__aarch64__) \
        || defined(_M_ARM64))
#define QUADRATIC_FMA_GUARANTEED 1
#else
#define QUADRATIC_FMA_GUARANTEED 0
#endif

#if !defined(QUADRATIC_SPLIT_PRODUCTS_ONLY) && (defined(__GNUC__) || defined(__clang__)) \
    && defined(__x86_64__)
#define QUADRATIC_X86_VARIANTS 1
#define QUADRATIC_FMA_ATTRIBUTE __attribute__((target("fma")))
#define QUADRATIC_AVX2_ATTRIBUTE __attribute__((target("avx2,fma")))
// For the vector loops: Clang widens them to 512 bits only for a function that asks; GCC, by
// its option.
#if defined(__clang__)
#define QUADRATIC_AVX512_ATTRIBUTE __attribute__((target("avx512f,avx512vl,avx2,fma"), min_vector_width(512)))
#else
#define QUADRATIC_AVX512_ATTRIBUTE \
    __attribute__((target("avx512f,avx512vl,avx2,fma,prefer-vector-width=512")))
#endif
// For the per-call solver, which is scalar code.
#define QUADRATIC_AVX512_SCALAR_ATTRIBUTE __attribute__((target("fma,avx512f,avx512vl")))
#else
#define QUADRATIC_X86_VARIANTS 0
#endif

// The per-call solver's variant for AVX-512, under the Windows x64 calling convention (_WIN64):
// the fused solver with 32 vector registers instead of 16. Its common path keeps more values in
// registers at once than the six that this convention lets a function use freely: a function
// that uses xmm6 to xmm15 must give them back as it found them, a store and a load of each on
// every call, while xmm16 to xmm31 are free. Under the System V convention, where all are free,
// the longer instructions make it a little slower than the fused variant, so it is not built
// there, but for its tests (QUADRATIC_AVX512_VARIANT_ANYWHERE); nor where the target has
// AVX-512 already.
#if QUADRATIC_X86_VARIANTS && !(defined(__AVX512F__) && defined(__AVX512VL__)) \
    && (defined(_WIN64) || defined(QUADRATIC_AVX512_VARIANT_ANYWHERE))
#define QUADRATIC_AVX512_SOLVER 1
#else
#define QUADRATIC_AVX512_SOLVER 0
#endif
