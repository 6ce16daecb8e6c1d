// The library's array forms and its per-call complex roots: common_case.h's lanes, run over
// blocks of equations as vector code, in a variant for each instruction set that the processor
// may have (SSE2, AVX2 with FMA, AVX-512), picked on the first call; the lanes that the common
// case flags are answered by the exact path, one equation at a time.
//
// The vector code is the compiler's: each block is one loop over the lanes under
// `#pragma omp simd` (-fopenmp-simd, which needs no OpenMP runtime), built once per variant
// with the variant's instruction set. So the lane is the scalar code, line for line, which one
// source gives every instruction set and the loop's scalar remainder, and the products are the
// solver's own (error_free.h): fused where the variant has FMA, from split halves on SSE2. A
// SIMD library (xsimd) would give the same instructions through a type of its own for every step;
// plain intrinsics, a copy of the lane for each instruction set. A test reads the machine code
// of each variant's loops and fails where they are not vector code (tests/vectorized.cmake).
//
// Blocks: each block of kBlock equations is copied in whole, from any steps, before its
// answers are copied out; so an output may be the very array of an input, and the vector loops
// see contiguous arrays that nothing else aliases.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>

#include "common_case.h"
#include "quadratic/roots.h"
#include "quadratic/roots.hpp"
#include "solver.h"

namespace quadratic {
namespace {

// 128 equations: the block's arrays (6 and 8 KiB) stay in the first-level cache with room to
// spare, and a call on a few equations computes no more lanes than it has.
constexpr std::size_t kBlock = 128;

struct Coefficients {
    double a[kBlock], b[kBlock], c[kBlock];
};

struct RealBlock {
    Coefficients in;
    double count[kBlock], x1[kBlock], x2[kBlock];
};

struct ComplexBlock {
    Coefficients in;
    double count[kBlock], re1[kBlock], im1[kBlock], re2[kBlock], im2[kBlock];
};

// ---------------------------------------------------------------------------------------------
// The vector loops, one per form, inlined into each variant.

template <class Products>
QUADRATIC_INLINE void solve_real_block(RealBlock& block, std::size_t m) {
#pragma omp simd
    for (std::size_t i = 0; i < m; ++i) {
        const RealLane lane = real_lane<Products>(block.in.a[i], block.in.b[i], block.in.c[i]);
        block.count[i] = lane.count;
        block.x1[i] = lane.x1;
        block.x2[i] = lane.x2;
    }
}

template <class Products>
QUADRATIC_INLINE void solve_complex_block(ComplexBlock& block, std::size_t m) {
#pragma omp simd
    for (std::size_t i = 0; i < m; ++i) {
        const ComplexLane lane = complex_lane<Products>(block.in.a[i], block.in.b[i], block.in.c[i]);
        block.count[i] = lane.count;
        block.re1[i] = lane.re1;
        block.im1[i] = lane.im1;
        block.re2[i] = lane.re2;
        block.im2[i] = lane.im2;
    }
}

template <class Products>
QUADRATIC_INLINE ComplexRoots complex_roots_with(double a, double b, double c) {
    const ComplexLane lane = complex_lane<Products>(a, b, c);
    if (lane.count == kFlagged) [[unlikely]] {
        return complex_roots_exactly(a, b, c);
    }
    return {static_cast<int>(lane.count), {lane.re1, lane.im1}, {lane.re2, lane.im2}};
}

// ---------------------------------------------------------------------------------------------
// The lanes one at a time: those flagged, and whole blocks where most are (see solve_in_blocks).

void answer_exactly(RealBlock& block, std::size_t i) {
    const RealRoots roots = real_roots(block.in.a[i], block.in.b[i], block.in.c[i]);
    block.count[i] = roots.count;
    block.x1[i] = roots.x1;
    block.x2[i] = roots.x2;
}

void answer_exactly(ComplexBlock& block, std::size_t i) {
    const ComplexRoots roots = complex_roots_exactly(block.in.a[i], block.in.b[i], block.in.c[i]);
    block.count[i] = roots.count;
    block.re1[i] = roots.z1.real();
    block.im1[i] = roots.z1.imag();
    block.re2[i] = roots.z2.real();
    block.im2[i] = roots.z2.imag();
}

// Answers the flagged lanes; returns how many there were.
template <class Block>
std::size_t answer_flagged(Block& block, std::size_t m) {
    std::size_t flagged = 0;
    for (std::size_t i = 0; i < m; ++i) {
        if (block.count[i] == kFlagged) [[unlikely]] {
            answer_exactly(block, i);
            ++flagged;
        }
    }
    return flagged;
}

template <class Block>
void answer_each(Block& block, std::size_t m) {
    for (std::size_t i = 0; i < m; ++i) {
        answer_exactly(block, i);
    }
}

// ---------------------------------------------------------------------------------------------
// Strided arrays, steps in bytes, read and written through memcpy: a step need not keep the
// elements aligned.

using Byte = unsigned char;

const Byte* element(const void* base, std::ptrdiff_t step, std::size_t i) {
    return static_cast<const Byte*>(base) + static_cast<std::ptrdiff_t>(i) * step;
}

Byte* element(void* base, std::ptrdiff_t step, std::size_t i) {
    return static_cast<Byte*>(base) + static_cast<std::ptrdiff_t>(i) * step;
}

void gather(double* to, const double* from, std::ptrdiff_t step, std::size_t start, std::size_t m) {
    if (step == sizeof(double)) {
        std::memcpy(to, element(from, step, start), m * sizeof(double));
        return;
    }
    for (std::size_t i = 0; i < m; ++i) {
        std::memcpy(&to[i], element(from, step, start + i), sizeof(double));
    }
}

void gather(Coefficients& in, const double* a, std::ptrdiff_t a_step, const double* b, std::ptrdiff_t b_step,
            const double* c, std::ptrdiff_t c_step, std::size_t start, std::size_t m) {
    gather(in.a, a, a_step, start, m);
    gather(in.b, b, b_step, start, m);
    gather(in.c, c, c_step, start, m);
}

void scatter(double* to, std::ptrdiff_t step, std::size_t start, const double* from, std::size_t m) {
    if (step == sizeof(double)) {
        std::memcpy(element(to, step, start), from, m * sizeof(double));
        return;
    }
    for (std::size_t i = 0; i < m; ++i) {
        std::memcpy(element(to, step, start + i), &from[i], sizeof(double));
    }
}

// Complex numbers as (re, im) pairs, a step from one pair to the next.
void scatter(double* to, std::ptrdiff_t step, std::size_t start, const double* re, const double* im,
             std::size_t m) {
    for (std::size_t i = 0; i < m; ++i) {
        Byte* pair = element(to, step, start + i);
        std::memcpy(pair, &re[i], sizeof(double));
        std::memcpy(pair + sizeof(double), &im[i], sizeof(double));
    }
}

void scatter_counts(int* to, std::ptrdiff_t step, std::size_t start, const double* from, std::size_t m) {
    for (std::size_t i = 0; i < m; ++i) {
        const int count = static_cast<int>(from[i]);
        std::memcpy(element(to, step, start + i), &count, sizeof count);
    }
}

void scatter(const RealBlock& block, std::size_t start, std::size_t m, int* count, std::ptrdiff_t count_step,
             double* x1, std::ptrdiff_t x1_step, double* x2, std::ptrdiff_t x2_step) {
    scatter_counts(count, count_step, start, block.count, m);
    scatter(x1, x1_step, start, block.x1, m);
    scatter(x2, x2_step, start, block.x2, m);
}

void scatter(const ComplexBlock& block, std::size_t start, std::size_t m, int* count, std::ptrdiff_t count_step,
             double* z1, std::ptrdiff_t z1_step, double* z2, std::ptrdiff_t z2_step) {
    scatter_counts(count, count_step, start, block.count, m);
    scatter(z1, z1_step, start, block.re1, block.im1, m);
    scatter(z2, z2_step, start, block.re2, block.im2, m);
}

// Where more than half of a block's lanes were flagged (coefficients far from 1 throughout, say),
// the next blocks skip the vector pass, whose work would be thrown away, and only every
// kProbeEvery-th block tries it again: such data then costs at most a part in kProbeEvery more
// than the exact path alone.
constexpr int kProbeEvery = 8;

template <class Block, void (*solve_block)(Block&, std::size_t)>
void solve_in_blocks(std::size_t n, const double* a, std::ptrdiff_t a_step, const double* b, std::ptrdiff_t b_step,
                     const double* c, std::ptrdiff_t c_step, int* count, std::ptrdiff_t count_step, double* out1,
                     std::ptrdiff_t out1_step, double* out2, std::ptrdiff_t out2_step) {
    Block block;
    int blocks_without_vectors = 0;
    for (std::size_t start = 0; start < n; start += kBlock) {
        const std::size_t m = std::min(kBlock, n - start);
        gather(block.in, a, a_step, b, b_step, c, c_step, start, m);
        if (blocks_without_vectors > 0) {
            --blocks_without_vectors;
            answer_each(block, m);
        } else {
            solve_block(block, m);
            if (2 * answer_flagged(block, m) > m) {
                blocks_without_vectors = kProbeEvery - 1;
            }
        }
        scatter(block, start, m, count, count_step, out1, out1_step, out2, out2_step);
    }
}

// ---------------------------------------------------------------------------------------------
// The variants. The base one takes the products that the target guarantees: fused where it has
// FMA (AArch64, or an x86-64 target that defines __FMA__), split halves otherwise (SSE2, the
// x86-64 baseline). On x86-64 with GCC or Clang, two more are built for the processors that have
// them: AVX2 with FMA, four lanes, and AVX-512, eight. QUADRATIC_SPLIT_PRODUCTS_ONLY builds the
// base one alone, with split products.
#if !defined(QUADRATIC_SPLIT_PRODUCTS_ONLY) \
    && (defined(__FMA__) || (defined(_MSC_VER) && defined(__AVX2__)) || defined(__aarch64__) || defined(_M_ARM64))
using BaseProducts = FusedProducts;
#else
using BaseProducts = SplitProducts;
#endif

#if !defined(QUADRATIC_SPLIT_PRODUCTS_ONLY) && (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#define QUADRATIC_WIDE_VARIANTS 1
#define QUADRATIC_AVX2_ATTRIBUTE __attribute__((target("avx2,fma")))
// Clang widens its vector loops to 512 bits only for a function that asks; GCC, by its option.
#if defined(__clang__)
#define QUADRATIC_AVX512_ATTRIBUTE __attribute__((target("avx512f,avx512vl,avx2,fma"), min_vector_width(512)))
#else
#define QUADRATIC_AVX512_ATTRIBUTE __attribute__((target("avx512f,avx512vl,avx2,fma,prefer-vector-width=512")))
#endif
bool has_avx2() {
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}
bool has_avx512() {
    return has_avx2() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
}
#else
#define QUADRATIC_WIDE_VARIANTS 0
#endif

#define QUADRATIC_DEFINE_ARRAY_VARIANT(name, Products, attribute)                                             \
    QUADRATIC_NOINLINE attribute void real_block_##name(RealBlock& block, std::size_t m) {                    \
        solve_real_block<Products>(block, m);                                                                  \
    }                                                                                                          \
    QUADRATIC_NOINLINE attribute void complex_block_##name(ComplexBlock& block, std::size_t m) {              \
        solve_complex_block<Products>(block, m);                                                               \
    }                                                                                                          \
    QUADRATIC_NOINLINE attribute ComplexRoots complex_roots_##name(double a, double b, double c) {            \
        return complex_roots_with<Products>(a, b, c);                                                          \
    }                                                                                                          \
    constexpr ArrayVariant k_##name{#name, solve_in_blocks<RealBlock, real_block_##name>,                     \
                                    solve_in_blocks<ComplexBlock, complex_block_##name>, complex_roots_##name};

QUADRATIC_DEFINE_ARRAY_VARIANT(base, BaseProducts, )
#if QUADRATIC_WIDE_VARIANTS
QUADRATIC_DEFINE_ARRAY_VARIANT(avx2, FusedProducts, QUADRATIC_AVX2_ATTRIBUTE)
QUADRATIC_DEFINE_ARRAY_VARIANT(avx512, FusedProducts, QUADRATIC_AVX512_ATTRIBUTE)
#endif

const ArrayVariant& pick() {
#if QUADRATIC_WIDE_VARIANTS
    if (has_avx512()) {
        return k_avx512;
    }
    if (has_avx2()) {
        return k_avx2;
    }
#endif
    return k_base;
}

// The variant, picked on the first call. Threads that race to pick it store the same one.
std::atomic<const ArrayVariant*> chosen_variant{nullptr};

const ArrayVariant& chosen() {
    const ArrayVariant* variant = chosen_variant.load(std::memory_order_relaxed);
    if (variant == nullptr) [[unlikely]] {
        variant = &pick();
        chosen_variant.store(variant, std::memory_order_relaxed);
    }
    return *variant;
}

// The per-call complex roots, called straight through the pointer once resolved, as solver.cpp
// resolves its own.
using ComplexSolver = ComplexRoots (*)(double a, double b, double c);
ComplexRoots resolve_complex_roots(double a, double b, double c);
std::atomic<ComplexSolver> chosen_complex_roots{resolve_complex_roots};

ComplexRoots resolve_complex_roots(double a, double b, double c) {
    const ComplexSolver solver = chosen().complex_roots_one;
    chosen_complex_roots.store(solver, std::memory_order_relaxed);
    return solver(a, b, c);
}

}  // namespace

int runnable_array_variants(ArrayVariant (&variants)[3]) {
    int count = 0;
    variants[count++] = k_base;
#if QUADRATIC_WIDE_VARIANTS
    if (has_avx2()) {
        variants[count++] = k_avx2;
    }
    if (has_avx512()) {
        variants[count++] = k_avx512;
    }
#endif
    const char* first = chosen().name;
    for (int i = 1; i < count; ++i) {
        if (variants[i].name == first) {
            std::swap(variants[0], variants[i]);
        }
    }
    return count;
}

ComplexRoots complex_roots(double a, double b, double c) noexcept {
    return chosen_complex_roots.load(std::memory_order_relaxed)(a, b, c);
}

}  // namespace quadratic

extern "C" void quadratic_real_roots_strided(size_t n, const double* a, ptrdiff_t a_step, const double* b,
                                             ptrdiff_t b_step, const double* c, ptrdiff_t c_step, int* count,
                                             ptrdiff_t count_step, double* x1, ptrdiff_t x1_step, double* x2,
                                             ptrdiff_t x2_step) {
    quadratic::chosen().real_roots(n, a, a_step, b, b_step, c, c_step, count, count_step, x1, x1_step, x2,
                                   x2_step);
}

extern "C" void quadratic_complex_roots_strided(size_t n, const double* a, ptrdiff_t a_step, const double* b,
                                                ptrdiff_t b_step, const double* c, ptrdiff_t c_step, int* count,
                                                ptrdiff_t count_step, double* z1, ptrdiff_t z1_step, double* z2,
                                                ptrdiff_t z2_step) {
    quadratic::chosen().complex_roots(n, a, a_step, b, b_step, c, c_step, count, count_step, z1, z1_step, z2,
                                      z2_step);
}

extern "C" void quadratic_real_roots_array(size_t n, const double* a, const double* b, const double* c, int* count,
                                           double* x1, double* x2) {
    constexpr ptrdiff_t kDouble = sizeof(double);
    quadratic_real_roots_strided(n, a, kDouble, b, kDouble, c, kDouble, count, sizeof(int), x1, kDouble, x2,
                                 kDouble);
}

extern "C" void quadratic_complex_roots_array(size_t n, const double* a, const double* b, const double* c,
                                              int* count, double* z1, double* z2) {
    constexpr ptrdiff_t kDouble = sizeof(double);
    quadratic_complex_roots_strided(n, a, kDouble, b, kDouble, c, kDouble, count, sizeof(int), z1, 2 * kDouble, z2,
                                    2 * kDouble);
}
