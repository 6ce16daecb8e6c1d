// The library's array forms: common_case.h's lanes, run over blocks of equations as vector
// code, in a variant for each instruction set that the processor may have (SSE2, AVX2 with
// FMA, AVX-512), of which dispatch.cpp picks one. Where the common case flags much of a block,
// scaled_lanes.h's lanes answer it again, as vector code too, for coefficients of any magnitude
// and discriminants that cancel deeply; the lanes that they flag in turn are answered by the
// exact path, one equation at a time.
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
// Blocks: the vector pass reads a block of kBlock equations whole, from the caller's arrays
// where they are contiguous and from copies otherwise. The real form writes its roots straight to
// the caller's contiguous arrays where they overlap no coefficient that it reads; everything
// else goes to arrays of the block's own, copied out after it; so an output may be the very array of
// an input (NumPy's out=a), and no output that the vector loops write aliases what they read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common_case.h"
#include "dispatch.h"
#include "environment.h"
#include "quadratic/roots.h"
#include "quadratic/roots.hpp"
#include "rounding_directions.h"
#include "scaled_lanes.h"
#include "scaled_equation.h"
#include "single_loops.h"
#include "solver.h"
#include "strided.h"
#include "targets.h"

namespace quadratic {
namespace {

// 128 equations: the block's arrays (6 and 8 KiB) stay in the first-level cache with room to
// spare, and a call on a few equations computes no more lanes than it has.
constexpr std::size_t kBlock = 128;

// The block's coefficients: the caller's own arrays where they are contiguous, or copies.
struct Coefficients {
    const double* a;
    const double* b;
    const double* c;
};

struct RealBlock {
    double count[kBlock], x1[kBlock], x2[kBlock];
};

// Where the vector pass writes a block's real answers: the block's own arrays, or for the roots
// the caller's contiguous x1 and x2 themselves, where they overlap no coefficient that the pass
// reads in place (see solve_in_blocks).
struct RealAnswers {
    double* count;
    double* x1;
    double* x2;
};

struct ComplexBlock {
    double count[kBlock], re1[kBlock], im1[kBlock], re2[kBlock], im2[kBlock];
};

// ---------------------------------------------------------------------------------------------
// The vector loops, one per form and kind of lane, inlined into each variant. Each returns how
// many lanes it flagged, counted in a double, as the loop holds doubles alone (a narrower type
// keeps GCC from vectorizing it for SSE2).

// A lane's answer into the block's answers, for each form.
QUADRATIC_INLINE void store_lane(RealAnswers out, std::size_t i, const RealLane& lane) {
    out.count[i] = lane.count;
    out.x1[i] = lane.x1;
    out.x2[i] = lane.x2;
}

QUADRATIC_INLINE void store_lane(ComplexBlock& out, std::size_t i, const ComplexLane& lane) {
    out.count[i] = lane.count;
    out.re1[i] = lane.re1;
    out.im1[i] = lane.im1;
    out.re2[i] = lane.re2;
    out.im2[i] = lane.im2;
}

// The lanes lane_at(in, i) of a block, stored.
template <auto lane_at, class In, class Out>
QUADRATIC_INLINE std::size_t store_lanes(const In& in, Out& out, std::size_t m) {
    double flagged = 0;
#pragma omp simd reduction(+ : flagged)
    for (std::size_t i = 0; i < m; ++i) {
        const auto lane = lane_at(in, i);
        store_lane(out, i, lane);
        flagged += lane.count == kFlagged ? 1.0 : 0.0;
    }
    return static_cast<std::size_t>(flagged);
}

template <class Products>
QUADRATIC_INLINE RealLane common_real_lane(Coefficients in, std::size_t i) {
    return real_lane<Products>(in.a[i], in.b[i], in.c[i]);
}

template <class Products>
QUADRATIC_INLINE ComplexLane common_complex_lane(Coefficients in, std::size_t i) {
    return complex_lane<Products>(in.a[i], in.b[i], in.c[i]);
}

template <class Products>
QUADRATIC_INLINE std::size_t solve_real_block(Coefficients in, RealAnswers out, std::size_t m) {
    return store_lanes<common_real_lane<Products>>(in, out, m);
}

template <class Products>
QUADRATIC_INLINE std::size_t solve_complex_block(Coefficients in, ComplexBlock& out, std::size_t m) {
    return store_lanes<common_complex_lane<Products>>(in, out, m);
}

// The scaled lanes' first step over a block (scaled_lanes.h): the equations in y.
struct ScaledEquations {
    double a[kBlock], b[kBlock], c[kBlock], far_first[kBlock], far_second[kBlock], near_first[kBlock],
        near_second[kBlock], taken[kBlock], pair_taken[kBlock], delta_hi[kBlock], delta_lo[kBlock];

    ScaledLaneEquation at(std::size_t i) const {
        return {a[i],           b[i],     c[i],          far_first[i], far_second[i], near_first[i],
                near_second[i], taken[i], pair_taken[i], delta_hi[i],  delta_lo[i]};
    }
};

template <class Products>
QUADRATIC_INLINE void scale_block(Coefficients in, ScaledEquations& y, std::size_t m) {
#pragma omp simd
    for (std::size_t i = 0; i < m; ++i) {
        const ScaledLaneEquation lane = scaled_lane_equation<Products>(in.a[i], in.b[i], in.c[i]);
        y.a[i] = lane.a;
        y.b[i] = lane.b;
        y.c[i] = lane.c;
        y.far_first[i] = lane.far_first;
        y.far_second[i] = lane.far_second;
        y.near_first[i] = lane.near_first;
        y.near_second[i] = lane.near_second;
        y.taken[i] = lane.taken;
        y.pair_taken[i] = lane.pair_taken;
        y.delta_hi[i] = lane.delta_hi;
        y.delta_lo[i] = lane.delta_lo;
    }
}

// The second step of the scaled lanes, for each form.
template <class Products>
QUADRATIC_INLINE RealLane second_real_lane(const ScaledEquations& y, std::size_t i) {
    return scaled_real_lane<Products>(y.at(i));
}

template <class Products>
QUADRATIC_INLINE ComplexLane second_complex_lane(const ScaledEquations& y, std::size_t i) {
    return scaled_complex_lane<Products>(y.at(i));
}

template <class Products>
QUADRATIC_INLINE std::size_t solve_scaled_real_block(Coefficients in, RealAnswers out, std::size_t m) {
    ScaledEquations y;
    scale_block<Products>(in, y, m);
    return store_lanes<second_real_lane<Products>>(y, out, m);
}

template <class Products>
QUADRATIC_INLINE std::size_t solve_scaled_complex_block(Coefficients in, ComplexBlock& out, std::size_t m) {
    ScaledEquations y;
    scale_block<Products>(in, y, m);
    return store_lanes<second_complex_lane<Products>>(y, out, m);
}

// ---------------------------------------------------------------------------------------------
// Strided arrays (strided.h).

// The caller's arrays of one form: the coefficients, the counts, and the two roots (x1 and x2,
// or z1 and z2).
struct Arrays {
    const double* a;
    std::ptrdiff_t a_step;
    const double* b;
    std::ptrdiff_t b_step;
    const double* c;
    std::ptrdiff_t c_step;
    int* count;
    std::ptrdiff_t count_step;
    double* first;
    std::ptrdiff_t first_step;
    double* second;
    std::ptrdiff_t second_step;
};

// ---------------------------------------------------------------------------------------------
// The lanes that the vector pass flagged, by the exact path, and a block's answers written out.
// The exact path may build a root below the normal range from its bits, raising nothing: the
// underflow that its answers imply, as the per-call functions imply it, is raised for them, once
// for the call (raising it costs a microcode assist), for the default environment's flags to
// keep (in_any_environment).
bool implies_underflow(double c, const RealRoots& roots) {
    return (untrapped_flags_to_nearest(c, roots) & kUnderflow) != 0;
}

bool implies_underflow(double b, double c, const ComplexRoots& roots) {
    return (untrapped_flags_to_nearest(b, c, roots) & kUnderflow) != 0;
}

void raise_underflow_if(bool implied) { DefaultEnvironment::raise(implied ? kUnderflow : 0); }

void answer_flagged(Coefficients in, RealAnswers out, std::size_t m, bool& underflow) {
    for (std::size_t i = 0; i < m; ++i) {
        if (out.count[i] == kFlagged) {
            const RealRoots roots =
                chosen.real_roots.load(std::memory_order_relaxed)(in.a[i], in.b[i], in.c[i]);
            underflow |= implies_underflow(in.c[i], roots);
            out.count[i] = roots.count;
            out.x1[i] = roots.x1;
            out.x2[i] = roots.x2;
        }
    }
}

void answer_flagged(Coefficients in, ComplexBlock& out, std::size_t m, bool& underflow) {
    for (std::size_t i = 0; i < m; ++i) {
        if (out.count[i] == kFlagged) {
            const ComplexRoots roots = complex_roots_exactly(in.a[i], in.b[i], in.c[i]);
            underflow |= implies_underflow(in.b[i], in.c[i], roots);
            out.count[i] = roots.count;
            out.re1[i] = roots.z1.real();
            out.im1[i] = roots.z1.imag();
            out.re2[i] = roots.z2.real();
            out.im2[i] = roots.z2.imag();
        }
    }
}

void write_out(const RealBlock& block, RealAnswers answers, const Arrays& out, std::size_t start,
               std::size_t m) {
    scatter(out.count, out.count_step, start, block.count, m);
    if (answers.x1 == block.x1) {
        scatter(out.first, out.first_step, start, block.x1, m);
    }
    if (answers.x2 == block.x2) {
        scatter(out.second, out.second_step, start, block.x2, m);
    }
}

void write_out(const ComplexBlock& block, ComplexBlock&, const Arrays& out, std::size_t start,
               std::size_t m) {
    scatter(out.count, out.count_step, start, block.count, m);
    scatter_pairs(out.first, out.first_step, start, block.re1, block.im1, m);
    scatter_pairs(out.second, out.second_step, start, block.re2, block.im2, m);
}

// Elements start to start + m − 1 one at a time, straight from the caller's arrays to the
// caller's arrays: each is read whole before its answer is written.
void answer_each(const RealBlock&, const Arrays& arrays, std::size_t start, std::size_t m, bool& underflow) {
    for (std::size_t i = start; i < start + m; ++i) {
        const double c = load(arrays.c, arrays.c_step, i);
        const RealRoots roots = chosen.real_roots.load(std::memory_order_relaxed)(
            load(arrays.a, arrays.a_step, i), load(arrays.b, arrays.b_step, i), c);
        underflow |= implies_underflow(c, roots);
        store(arrays.count, arrays.count_step, i, roots.count);
        store(arrays.first, arrays.first_step, i, roots.x1);
        store(arrays.second, arrays.second_step, i, roots.x2);
    }
}

void answer_each(const ComplexBlock&, const Arrays& arrays, std::size_t start, std::size_t m,
                 bool& underflow) {
    for (std::size_t i = start; i < start + m; ++i) {
        const double b = load(arrays.b, arrays.b_step, i);
        const double c = load(arrays.c, arrays.c_step, i);
        const ComplexRoots roots =
            chosen.complex_roots.load(std::memory_order_relaxed)(load(arrays.a, arrays.a_step, i), b, c);
        underflow |= implies_underflow(b, c, roots);
        store(arrays.count, arrays.count_step, i, roots.count);
        store_pair(arrays.first, arrays.first_step, i, roots.z1.real(), roots.z1.imag());
        store_pair(arrays.second, arrays.second_step, i, roots.z2.real(), roots.z2.imag());
    }
}

// Where more than half of a block's lanes were flagged (coefficients far from 1 throughout, say),
// the next blocks skip the vector pass, whose work would be thrown away, and go one equation at
// a time; only every kProbeEvery-th block tries the vector pass again. Such data then costs at
// most a part in kProbeEvery of a vector pass more than the exact path alone.
constexpr int kProbeEvery = 64;

// Where more than one lane in kScaledPassEvery of a block is flagged by the common lanes, the
// block is answered again by the scaled ones (scaled_lanes.h), which take coefficients of any
// magnitude and deep cancellation for nearly twice what the common lanes cost, and
// the next blocks go to the scaled lanes straight away; every kProbeEvery-th block tries the
// common lanes again.
constexpr std::size_t kScaledPassEvery = 8;

// Whether m doubles from p overlap m doubles from q.
bool overlap(const double* p, const double* q, std::size_t m) {
    return overlap(Bytes{p, m * sizeof(double)}, Bytes{q, m * sizeof(double)});
}

// A contiguous output of roots that overlaps none of the block's coefficients.
double* in_place(double* out, std::ptrdiff_t step, std::size_t start, Coefficients in, std::size_t m) {
    double* place = contiguous_from(out, step, start, 1);
    if (place == nullptr) {
        return nullptr;
    }
    const bool clear = !overlap(place, in.a, m) && !overlap(place, in.b, m) && !overlap(place, in.c, m);
    return clear ? place : nullptr;
}

// The real answers go straight to the caller's roots where they can: the vector pass then reads
// and writes the caller's memory as a loop of the textbook formula would, and nothing is copied
// twice. The flagged lanes read the coefficients again after it, so an output over an input
// goes through the block.
RealAnswers answers_for(RealBlock& block, const Arrays& arrays, Coefficients in, std::size_t start,
                        std::size_t m) {
    double* x1 = in_place(arrays.first, arrays.first_step, start, in, m);
    double* x2 = in_place(arrays.second, arrays.second_step, start, in, m);
    if (x1 == nullptr || x2 == nullptr || overlap(x1, x2, m)) {
        return {block.count, block.x1, block.x2};
    }
    return {block.count, x1, x2};
}

ComplexBlock& answers_for(ComplexBlock& block, const Arrays&, Coefficients, std::size_t, std::size_t) {
    return block;
}

template <class Block, class Answers, std::size_t (*solve_block)(Coefficients, Answers, std::size_t),
          std::size_t (*solve_scaled_block)(Coefficients, Answers, std::size_t)>
void solve_in_blocks(std::size_t n, const double* a, std::ptrdiff_t a_step, const double* b,
                     std::ptrdiff_t b_step, const double* c, std::ptrdiff_t c_step, int* count,
                     std::ptrdiff_t count_step, double* first, std::ptrdiff_t first_step, double* second,
                     std::ptrdiff_t second_step) {
    const Arrays arrays{a,     a_step,     b,     b_step,     c,      c_step,
                        count, count_step, first, first_step, second, second_step};
    Block block;
    double room_a[kBlock];
    double room_b[kBlock];
    double room_c[kBlock];
    int blocks_one_at_a_time = 0;
    int blocks_scaled = 0;
    bool underflow = false;  // implied by an answer of the exact path
    for (std::size_t start = 0; start < n; start += kBlock) {
        const std::size_t m = std::min(kBlock, n - start);
        if (blocks_one_at_a_time > 0) {
            --blocks_one_at_a_time;
            answer_each(block, arrays, start, m, underflow);
            continue;
        }
        const Coefficients in{coefficients(a, a_step, start, m, room_a),
                              coefficients(b, b_step, start, m, room_b),
                              coefficients(c, c_step, start, m, room_c)};
        Answers answers = answers_for(block, arrays, in, start, m);
        std::size_t flagged = 0;
        if (blocks_scaled > 0) {
            --blocks_scaled;
            flagged = solve_scaled_block(in, answers, m);
        } else {
            flagged = solve_block(in, answers, m);
            if (kScaledPassEvery * flagged > m) {
                flagged = solve_scaled_block(in, answers, m);
                blocks_scaled = kProbeEvery - 1;
            }
        }
        if (flagged > 0) {
            answer_flagged(in, answers, m, underflow);
            if (2 * flagged > m) {
                blocks_one_at_a_time = kProbeEvery - 1;
            }
        }
        write_out(block, answers, arrays, start, m);
    }
    raise_underflow_if(underflow);
}

// ---------------------------------------------------------------------------------------------
// The variants, for the instruction sets that targets.h says this build holds. The base one
// takes the products that the target guarantees: fused where it has FMA, split halves otherwise
// (SSE2, the x86-64 baseline). On x86-64 with GCC or Clang, two more: AVX2 with FMA, four lanes,
// and AVX-512, eight.
// GCC's partial redundancy elimination turns some of the float lanes' choices into choices
// between masks, which its vectorizer does not take: the float loops go without it.
#if defined(__GNUC__) && !defined(__clang__)
#define QUADRATIC_SINGLE_LOOP __attribute__((optimize("no-tree-pre")))
#else
#define QUADRATIC_SINGLE_LOOP
#endif

#define QUADRATIC_DEFINE_ARRAY_VARIANT(name, Products, attribute) \
    QUADRATIC_NOINLINE attribute std::size_t real_block_##name(Coefficients in, RealAnswers out, \
                                                               std::size_t m) { \
        return solve_real_block<Products>(in, out, m); \
    } \
    QUADRATIC_NOINLINE attribute std::size_t complex_block_##name(Coefficients in, ComplexBlock& out, \
                                                                  std::size_t m) { \
        return solve_complex_block<Products>(in, out, m); \
    } \
    QUADRATIC_NOINLINE attribute std::size_t scaled_real_block_##name(Coefficients in, RealAnswers out, \
                                                                      std::size_t m) { \
        return solve_scaled_real_block<Products>(in, out, m); \
    } \
    QUADRATIC_NOINLINE attribute std::size_t scaled_complex_block_##name(Coefficients in, ComplexBlock& out, \
                                                                         std::size_t m) { \
        return solve_scaled_complex_block<Products>(in, out, m); \
    } \
    QUADRATIC_NOINLINE attribute QUADRATIC_SINGLE_LOOP std::size_t single_real_block_##name( \
        SingleBlockIn in, SingleRealAnswers out, std::size_t m) { \
        return solve_single_real_block(in, out, m); \
    } \
    QUADRATIC_NOINLINE attribute QUADRATIC_SINGLE_LOOP std::size_t single_complex_block_##name( \
        SingleBlockIn in, SingleComplexAnswers out, std::size_t m) { \
        return solve_single_complex_block(in, out, m); \
    } \
    QUADRATIC_NOINLINE attribute QUADRATIC_SINGLE_LOOP std::size_t single_bounds_block_##name( \
        SingleBlockIn in, SingleBoundsOut& out, std::size_t m) { \
        return solve_single_bounds_block(in, out, m); \
    }

// A variant's entries, from the functions that QUADRATIC_DEFINE_ARRAY_VARIANT built for it.
// clang-format off
#define QUADRATIC_ARRAY_VARIANT(name) \
    {#name, \
     solve_in_blocks<RealBlock, RealAnswers, real_block_##name, scaled_real_block_##name>, \
     solve_in_blocks<ComplexBlock, ComplexBlock&, complex_block_##name, scaled_complex_block_##name>, \
     complex_roots_##name, \
     {single_real_block_##name, single_complex_block_##name, single_bounds_block_##name}}
// clang-format on

QUADRATIC_DEFINE_ARRAY_VARIANT(base, BaseProducts, )
#if QUADRATIC_X86_VARIANTS
QUADRATIC_DEFINE_ARRAY_VARIANT(avx2, FusedProducts, QUADRATIC_AVX2_ATTRIBUTE)
QUADRATIC_DEFINE_ARRAY_VARIANT(avx512, FusedProducts, QUADRATIC_AVX512_ATTRIBUTE)
#endif

}  // namespace

extern const ArrayVariant kBaseArrays QUADRATIC_ARRAY_VARIANT(base);
#if QUADRATIC_X86_VARIANTS
extern const ArrayVariant kAvx2Arrays QUADRATIC_ARRAY_VARIANT(avx2);
extern const ArrayVariant kAvx512Arrays QUADRATIC_ARRAY_VARIANT(avx512);
#endif

namespace {

// ---------------------------------------------------------------------------------------------
// The caller's floating-point environment (environment.h), read once per call.
//
// Where it is the default one, the vector pass runs as it is, with the flags cleared, and of the
// flags that it raised those are kept that the answers imply: inexact; overflow where a root is
// infinite, and underflow where one lies below the normal range. Invalid and divide-by-zero are
// never implied; the pass raises them in lanes whose values it discards. Otherwise each block is
// copied, answered to nearest by the pass in the default environment, and each answer rounded
// in the caller's direction as the per-call functions round it, with the flags that it implies.

// Whether any of n doubles (pairs of them for the complex form) at `base` is infinite, or below
// the normal range.
struct OutputRanges {
    bool infinite = false;
    bool tiny = false;
    void see(double x) {
        infinite |= std::isinf(x);
        tiny |= std::isless(std::fabs(x), 0x1p-1022);  // quiet for a NaN
    }
};

unsigned kept_flags(unsigned raised, const OutputRanges& ranges) {
    return (raised & kInexact) | (ranges.infinite ? raised & kOverflow : 0)
           | (ranges.tiny ? raised & kUnderflow : 0);
}

OutputRanges ranges_of(const Arrays& arrays, std::size_t n, int doubles_per_element) {
    OutputRanges ranges;
    for (std::size_t i = 0; i < n; ++i) {
        for (int part = 0; part < doubles_per_element; ++part) {
            double x = 0;
            double y = 0;
            std::memcpy(&x, element(arrays.first, arrays.first_step, i) + part * sizeof(double), sizeof x);
            std::memcpy(&y, element(arrays.second, arrays.second_step, i) + part * sizeof(double), sizeof y);
            ranges.see(x);
            ranges.see(y);
        }
    }
    return ranges;
}

// One block of elements start to start + m − 1, copied: its coefficients, read whole before any
// answer is written.
struct CopiedBlock {
    double a[kBlock], b[kBlock], c[kBlock];
    int count[kBlock];
    double first[2 * kBlock], second[2 * kBlock];  // x1 and x2, or the pairs of z1 and z2

    void read(const Arrays& arrays, std::size_t start, std::size_t m) {
        for (std::size_t i = 0; i < m; ++i) {
            a[i] = load(arrays.a, arrays.a_step, start + i);
            b[i] = load(arrays.b, arrays.b_step, start + i);
            c[i] = load(arrays.c, arrays.c_step, start + i);
        }
    }
};

constexpr std::ptrdiff_t kDoubleStep = sizeof(double);

void rounded_real_blocks(Direction direction, RealRootsStrided nearest, const Arrays& arrays, std::size_t n,
                         unsigned& flags) {
    CopiedBlock block;
    for (std::size_t start = 0; start < n; start += kBlock) {
        const std::size_t m = std::min(kBlock, n - start);
        block.read(arrays, start, m);
        nearest(m, block.a, kDoubleStep, block.b, kDoubleStep, block.c, kDoubleStep, block.count, sizeof(int),
                block.first, kDoubleStep, block.second, kDoubleStep);
        for (std::size_t i = 0; i < m; ++i) {
            const RealRoots roots =
                rounded_real_roots(direction, block.a[i], block.b[i], block.c[i],
                                   {block.count[i], block.first[i], block.second[i]}, flags);
            store(arrays.count, arrays.count_step, start + i, roots.count);
            store(arrays.first, arrays.first_step, start + i, roots.x1);
            store(arrays.second, arrays.second_step, start + i, roots.x2);
        }
    }
}

void rounded_complex_blocks(Direction direction, ComplexRootsStrided nearest, const Arrays& arrays,
                            std::size_t n, unsigned& flags) {
    CopiedBlock block;
    for (std::size_t start = 0; start < n; start += kBlock) {
        const std::size_t m = std::min(kBlock, n - start);
        block.read(arrays, start, m);
        nearest(m, block.a, kDoubleStep, block.b, kDoubleStep, block.c, kDoubleStep, block.count, sizeof(int),
                block.first, 2 * kDoubleStep, block.second, 2 * kDoubleStep);
        for (std::size_t i = 0; i < m; ++i) {
            const ComplexRoots nearest_roots{block.count[i],
                                             {block.first[2 * i], block.first[2 * i + 1]},
                                             {block.second[2 * i], block.second[2 * i + 1]}};
            const ComplexRoots roots =
                rounded_complex_roots(direction, block.a[i], block.b[i], block.c[i], nearest_roots, flags);
            store(arrays.count, arrays.count_step, start + i, roots.count);
            store_pair(arrays.first, arrays.first_step, start + i, roots.z1.real(), roots.z1.imag());
            store_pair(arrays.second, arrays.second_step, start + i, roots.z2.real(), roots.z2.imag());
        }
    }
}

void call(RealRootsStrided form, const Arrays& arrays, std::size_t n) {
    form(n, arrays.a, arrays.a_step, arrays.b, arrays.b_step, arrays.c, arrays.c_step, arrays.count,
         arrays.count_step, arrays.first, arrays.first_step, arrays.second, arrays.second_step);
}

using RoundedBlocks = void (*)(Direction direction, RealRootsStrided nearest, const Arrays& arrays,
                               std::size_t n, unsigned& flags);

// One form in the caller's environment: `nearest` is the variant's form, `doubles_per_root` 1 for
// real roots and 2 for complex ones.
void in_any_environment(RealRootsStrided nearest, RoundedBlocks rounded_blocks, int doubles_per_root,
                        const Arrays& arrays, std::size_t n) {
    DefaultEnvironment environment;
    if (environment.caller_is_default()) {
        call(nearest, arrays, n);
        const unsigned raised = environment.raised();
        if ((raised & (kOverflow | kUnderflow)) != 0) {
            environment.imply(kept_flags(raised, ranges_of(arrays, n, doubles_per_root)));
        } else {
            environment.imply(raised);
        }
        return;
    }
    unsigned flags = 0;
    rounded_blocks(environment.direction(), nearest, arrays, n, flags);
    environment.imply(flags);
}

}  // namespace

void real_roots_strided_with(const ArrayVariant& variant, std::size_t n, const double* a,
                             std::ptrdiff_t a_step, const double* b, std::ptrdiff_t b_step, const double* c,
                             std::ptrdiff_t c_step, int* count, std::ptrdiff_t count_step, double* x1,
                             std::ptrdiff_t x1_step, double* x2, std::ptrdiff_t x2_step) {
    in_any_environment(variant.real_roots, rounded_real_blocks, 1,
                       {a, a_step, b, b_step, c, c_step, count, count_step, x1, x1_step, x2, x2_step}, n);
}

void complex_roots_strided_with(const ArrayVariant& variant, std::size_t n, const double* a,
                                std::ptrdiff_t a_step, const double* b, std::ptrdiff_t b_step,
                                const double* c, std::ptrdiff_t c_step, int* count, std::ptrdiff_t count_step,
                                double* z1, std::ptrdiff_t z1_step, double* z2, std::ptrdiff_t z2_step) {
    in_any_environment(variant.complex_roots, rounded_complex_blocks, 2,
                       {a, a_step, b, b_step, c, c_step, count, count_step, z1, z1_step, z2, z2_step}, n);
}

// The bounds: each block answered to nearest by the pass, in the default environment, and each
// root rounded downward and upward.
void real_root_bounds_strided_with(const ArrayVariant& variant, std::size_t n, const double* a,
                                   std::ptrdiff_t a_step, const double* b, std::ptrdiff_t b_step,
                                   const double* c, std::ptrdiff_t c_step, int* count,
                                   std::ptrdiff_t count_step, double* x1_lower, std::ptrdiff_t x1_lower_step,
                                   double* x1_upper, std::ptrdiff_t x1_upper_step, double* x2_lower,
                                   std::ptrdiff_t x2_lower_step, double* x2_upper,
                                   std::ptrdiff_t x2_upper_step) {
    DefaultEnvironment environment;
    unsigned flags = 0;
    const Arrays arrays{a,     a_step,     b,        b_step,        c,        c_step,
                        count, count_step, x1_lower, x1_lower_step, x2_lower, x2_lower_step};
    CopiedBlock block;
    for (std::size_t start = 0; start < n; start += kBlock) {
        const std::size_t m = std::min(kBlock, n - start);
        block.read(arrays, start, m);
        variant.real_roots(m, block.a, kDoubleStep, block.b, kDoubleStep, block.c, kDoubleStep, block.count,
                           sizeof(int), block.first, kDoubleStep, block.second, kDoubleStep);
        for (std::size_t i = 0; i < m; ++i) {
            const RealRootBounds bounds = bounds_of(block.a[i], block.b[i], block.c[i],
                                                    {block.count[i], block.first[i], block.second[i]}, flags);
            store(count, count_step, start + i, bounds.count);
            store(x1_lower, x1_lower_step, start + i, bounds.x1.lower);
            store(x1_upper, x1_upper_step, start + i, bounds.x1.upper);
            store(x2_lower, x2_lower_step, start + i, bounds.x2.lower);
            store(x2_upper, x2_upper_step, start + i, bounds.x2.upper);
        }
    }
    environment.imply(flags);
}

}  // namespace quadratic

extern "C" void quadratic_real_roots_strided(size_t n, const double* a, ptrdiff_t a_step, const double* b,
                                             ptrdiff_t b_step, const double* c, ptrdiff_t c_step, int* count,
                                             ptrdiff_t count_step, double* x1, ptrdiff_t x1_step, double* x2,
                                             ptrdiff_t x2_step) QUADRATIC_NOEXCEPT {
    quadratic::real_roots_strided_with(quadratic::chosen_array_variant(), n, a, a_step, b, b_step, c, c_step,
                                       count, count_step, x1, x1_step, x2, x2_step);
}

extern "C" void quadratic_complex_roots_strided(size_t n, const double* a, ptrdiff_t a_step, const double* b,
                                                ptrdiff_t b_step, const double* c, ptrdiff_t c_step,
                                                int* count, ptrdiff_t count_step, double* z1,
                                                ptrdiff_t z1_step, double* z2,
                                                ptrdiff_t z2_step) QUADRATIC_NOEXCEPT {
    quadratic::complex_roots_strided_with(quadratic::chosen_array_variant(), n, a, a_step, b, b_step, c,
                                          c_step, count, count_step, z1, z1_step, z2, z2_step);
}

extern "C" void quadratic_real_roots_array(size_t n, const double* a, const double* b, const double* c,
                                           int* count, double* x1, double* x2) QUADRATIC_NOEXCEPT {
    constexpr ptrdiff_t kDouble = sizeof(double);
    quadratic_real_roots_strided(n, a, kDouble, b, kDouble, c, kDouble, count, sizeof(int), x1, kDouble, x2,
                                 kDouble);
}

extern "C" void quadratic_complex_roots_array(size_t n, const double* a, const double* b, const double* c,
                                              int* count, double* z1, double* z2) QUADRATIC_NOEXCEPT {
    constexpr ptrdiff_t kDouble = sizeof(double);
    quadratic_complex_roots_strided(n, a, kDouble, b, kDouble, c, kDouble, count, sizeof(int), z1,
                                    2 * kDouble, z2, 2 * kDouble);
}

extern "C" void quadratic_real_root_bounds_strided(
    size_t n, const double* a, ptrdiff_t a_step, const double* b, ptrdiff_t b_step, const double* c,
    ptrdiff_t c_step, int* count, ptrdiff_t count_step, double* x1_lower, ptrdiff_t x1_lower_step,
    double* x1_upper, ptrdiff_t x1_upper_step, double* x2_lower, ptrdiff_t x2_lower_step, double* x2_upper,
    ptrdiff_t x2_upper_step) QUADRATIC_NOEXCEPT {
    quadratic::real_root_bounds_strided_with(quadratic::chosen_array_variant(), n, a, a_step, b, b_step, c,
                                             c_step, count, count_step, x1_lower, x1_lower_step, x1_upper,
                                             x1_upper_step, x2_lower, x2_lower_step, x2_upper, x2_upper_step);
}

extern "C" void quadratic_real_root_bounds_array(size_t n, const double* a, const double* b, const double* c,
                                                 int* count, double* x1_lower, double* x1_upper,
                                                 double* x2_lower, double* x2_upper) QUADRATIC_NOEXCEPT {
    constexpr ptrdiff_t kDouble = sizeof(double);
    quadratic_real_root_bounds_strided(n, a, kDouble, b, kDouble, c, kDouble, count, sizeof(int), x1_lower,
                                       kDouble, x1_upper, kDouble, x2_lower, kDouble, x2_upper, kDouble);
}
