// The float forms: per call, over arrays and over strided arrays, for the real roots, the complex
// roots and the bounds. Every root and part is the exact root of the given floats rounded to
// float once, in the caller's direction.
//
// Method. The common case is single_lanes.h's: computed in double from the widened floats and
// rounded to float where no rounding boundary lies within its error. Everything else takes the
// exact path: the floats widened exactly (they are doubles too, and the exact roots are those of
// the same equation), the double library's answer to nearest and the side of the exact root
// against it (root_sides.h), so the root rounded to odd in double: the double below or above
// it whose last bit is 1, or the root itself where it is a double. Rounding to odd at 53 bits,
// then once to float's 24 in any direction, gives the exact root correctly rounded in that
// direction (Boldo and Melquiond, "Emulation of FMA and correctly rounded sums: proved
// algorithms using rounding to odd", 2008), where rounding the double to nearest first could
// round twice. The roots of float coefficients lie within 2^±277, far inside the normal double
// range, so the double answers are never subnormal or infinite.
//
// The environment: the per-call functions take the double solver's common case and the lane's
// rounding step in the caller's environment where it rounds to nearest and every coefficient is
// finite and none subnormal (flush-to-zero cannot touch their steps, all normal, and no
// comparison meets a NaN); otherwise they enter the default environment (environment.h), round
// each part in the caller's direction by hand, and raise the flags that the parts imply. The array
// forms run the vector pass in the caller's direction, with flush-to-zero and
// denormals-are-zero off and every exception masked, the flagged lanes to nearest by the exact
// path, and raise the implied flags on return.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "dispatch.h"
#include "environment.h"
#include "quadratic/roots.h"
#include "quadratic/roots.hpp"
#include "root_sides.h"
#include "scaled_equation.h"
#include "single_blocks.h"
#include "single_lanes.h"
#include "single_loops.h"
#include "solver.h"
#include "strided.h"

namespace quadratic {
namespace {

constexpr float kFloatNaN = std::numeric_limits<float>::quiet_NaN();

// ---------------------------------------------------------------------------------------------
// Rounding to float.

// A float widened to double exactly in any environment: a subnormal float through its integer
// significand, which denormals-are-zero would otherwise read as 0.
double widened(float x) {
    const auto bits = std::bit_cast<std::uint32_t>(x);
    if ((bits & 0x7F800000u) != 0 || (bits & 0x7FFFFFFFu) == 0) {
        return x;
    }
    const double magnitude = static_cast<double>(static_cast<std::int32_t>(bits & 0x7FFFFFu)) * 0x1p-149;
    return std::copysign(magnitude, static_cast<double>(bits >> 31 != 0 ? -1.0 : 1.0));
}

// x rounded to float in `direction`, to nearest in the environment that it runs in (the default
// one), then moved to the neighbour where the direction asks.
float rounded_to_float(Direction direction, double x) {
    const float nearest = static_cast<float>(x);
    if (direction == Direction::kToNearest || static_cast<double>(nearest) == x || std::isnan(x)) {
        return nearest;
    }
    const bool up = direction == Direction::kUpward || (direction == Direction::kTowardZero && x < 0);
    if (up) {
        return static_cast<double>(nearest) < x ? next_up(nearest) : nearest;
    }
    return static_cast<double>(nearest) > x ? next_down(nearest) : nearest;
}

// The exact value rounded to odd in double, from its rounding to nearest and its side.
double rounded_to_odd(double nearest, int side) {
    if (side == 0 || (std::bit_cast<std::uint64_t>(nearest) & 1) != 0) {
        return nearest;
    }
    return side > 0 ? next_up(nearest) : next_down(nearest);
}

// One part rounded to float in `direction` from its double rounding to nearest and its side,
// with the flags that it implies: inexact unless exact; underflow where it is inexact and below
// the normal range; overflow where it rounds, exponents unbounded, to 2^128 or beyond.
float part_rounded(Direction direction, double nearest, int side, unsigned& flags) {
    if (std::isnan(nearest)) {
        return kFloatNaN;
    }
    const double odd = rounded_to_odd(nearest, side);
    const float result = rounded_to_float(direction, odd);
    if (side != 0 || static_cast<double>(result) != odd) {
        flags |= kInexact;
        if (std::fabs(result) < 0x1p-126f) {
            flags |= kUnderflow;
        }
        if (std::fabs(rounded_to_float(direction, odd * 0x1p-128)) >= 1.0f) {
            flags |= kOverflow;
        }
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// The exact path, for any floats: to nearest in the environment that it runs in, which must be
// the default one but for the direction (the direction asked is `direction`).

RealRootsF exact_real_roots(Direction direction, float a, float b, float c, unsigned& flags) {
    const double wa = widened(a);
    const double wb = widened(b);
    const double wc = widened(c);
    const RealRoots nearest = chosen.real_roots.load(std::memory_order_relaxed)(wa, wb, wc);
    if (nearest.count <= 0) {
        return {nearest.count, kFloatNaN, kFloatNaN};
    }
    const RealSides sides = real_roots_sides(wa, wb, wc, nearest);
    return {nearest.count, part_rounded(direction, nearest.x1, sides.x1, flags),
            part_rounded(direction, nearest.x2, sides.x2, flags)};
}

ComplexRootsF exact_complex_roots(Direction direction, float a, float b, float c, unsigned& flags) {
    const double wa = widened(a);
    const double wb = widened(b);
    const double wc = widened(c);
    const ComplexRoots nearest = chosen.complex_roots.load(std::memory_order_relaxed)(wa, wb, wc);
    if (nearest.count > 0) {
        const RealRoots real{nearest.count, nearest.z1.real(), nearest.z2.real()};
        const RealSides sides = real_roots_sides(wa, wb, wc, real);
        return {nearest.count,
                {part_rounded(direction, real.x1, sides.x1, flags), 0.0f},
                {part_rounded(direction, real.x2, sides.x2, flags), 0.0f}};
    }
    if (nearest.count < 0 || std::isnan(nearest.z2.real())) {
        return {nearest.count, {kFloatNaN, kFloatNaN}, {kFloatNaN, kFloatNaN}};
    }
    // Each part on its own: z1's imaginary part is −im, rounded as −im is.
    const PairSides sides = pair_sides(wa, wb, wc, nearest);
    const float re = part_rounded(direction, nearest.z2.real(), sides.re, flags);
    return {0,
            {re, part_rounded(direction, nearest.z1.imag(), -sides.im, flags)},
            {re, part_rounded(direction, nearest.z2.imag(), sides.im, flags)}};
}

RootBoundsF bounds_of_part(double nearest, int side, unsigned& flags) {
    return {part_rounded(Direction::kDownward, nearest, side, flags),
            part_rounded(Direction::kUpward, nearest, side, flags)};
}

RealRootBoundsF exact_bounds(float a, float b, float c, unsigned& flags) {
    const double wa = widened(a);
    const double wb = widened(b);
    const double wc = widened(c);
    const RealRoots nearest = chosen.real_roots.load(std::memory_order_relaxed)(wa, wb, wc);
    if (nearest.count <= 0) {
        return {nearest.count, {kFloatNaN, kFloatNaN}, {kFloatNaN, kFloatNaN}};
    }
    const RealSides sides = real_roots_sides(wa, wb, wc, nearest);
    return {nearest.count, bounds_of_part(nearest.x1, sides.x1, flags),
            bounds_of_part(nearest.x2, sides.x2, flags)};
}

// ---------------------------------------------------------------------------------------------
// Per call.

// Every coefficient finite and none subnormal, on the bits: denormals-are-zero would read a
// subnormal one as 0, and the lane's comparisons must meet no NaN, which a compiler may compare
// with an instruction that raises invalid (and traps, where the caller enabled it).
bool for_the_lane(float a, float b, float c) {
    const auto taken = [](float x) {
        const auto bits = std::bit_cast<std::uint32_t>(x);
        const std::uint32_t exponent = bits & 0x7F800000u;
        return exponent != 0x7F800000u && (exponent != 0 || (bits & 0x7FFFFFFFu) == 0);
    };
    return taken(a) && taken(b) && taken(c);
}

// The exact path in the default environment, out of line, with the caller's direction and the
// flags that the answer implies raised on return.
template <class Exact>
QUADRATIC_NOINLINE auto in_any_environment(Exact exact, float a, float b, float c) {
    DefaultEnvironment environment;
    unsigned flags = 0;
    const auto answer = exact(environment.direction(), a, b, c, flags);
    environment.imply(flags);
    return answer;
}

RealRootsF real_roots_in_any_environment(float a, float b, float c) {
    return in_any_environment(exact_real_roots, a, b, c);
}

ComplexRootsF complex_roots_in_any_environment(float a, float b, float c) {
    return in_any_environment(exact_complex_roots, a, b, c);
}

RealRootBoundsF bounds_in_any_environment(float a, float b, float c) {
    return in_any_environment(
        [](Direction, float x, float y, float z, unsigned& flags) {
            return exact_bounds(x, y, z, flags);  // the same in every direction
        },
        a, b, c);
}

// Per call, the double solver's common case serves: its roots to nearest are within half a
// double's ulp of the exact ones, far inside the lane's check (single_lanes.h), which then
// rounds each to float where no boundary lies near it. One equation at a time, its branches
// predict well, where the lane's choices, taken as branches, would not.
bool in_double_common_case(float a, float b, float c) {
    return rounds_to_nearest() && for_the_lane(a, b, c) && within_common_window(a, b, c);
}

RealRootsF real_roots_of_floats(float a, float b, float c) {
    if (in_double_common_case(a, b, c)) [[likely]] {
        const RealRoots nearest = chosen.real_roots.load(std::memory_order_relaxed)(a, b, c);
        if (nearest.count == 0) {
            return {0, kFloatNaN, kFloatNaN};
        }
        const SinglePart x1 = single_part<false>(nearest.x1);
        const SinglePart x2 = single_part<false>(nearest.x2);
        if (nearest.count > 0 && x1.decided * x2.decided != 0) [[likely]] {
            return {nearest.count, static_cast<float>(x1.value), static_cast<float>(x2.value)};
        }
    }
    return real_roots_in_any_environment(a, b, c);
}

ComplexRootsF complex_roots_of_floats(float a, float b, float c) {
    if (in_double_common_case(a, b, c)) [[likely]] {
        const ComplexRoots nearest = chosen.complex_roots.load(std::memory_order_relaxed)(a, b, c);
        // To nearest, −im rounds as −(im rounded): three parts, each checked.
        const SinglePart re1 = single_part<false>(nearest.z1.real());
        const SinglePart re2 = single_part<false>(nearest.z2.real());
        const SinglePart im = single_part<false>(nearest.z2.imag());
        if (nearest.count >= 0 && !std::isnan(nearest.z2.real())
            && re1.decided * re2.decided * im.decided != 0) [[likely]] {
            const auto im2 = static_cast<float>(im.value);
            const float im1 = nearest.count > 0 ? 0.0f : -im2;
            return {
                nearest.count, {static_cast<float>(re1.value), im1}, {static_cast<float>(re2.value), im2}};
        }
    }
    return complex_roots_in_any_environment(a, b, c);
}

// The bounds from a lane to nearest: the rounded root and the next float on the exact root's side.
RootBoundsF bounds_from(double rounded, double side) {
    const auto x = static_cast<float>(rounded);  // a float already
    if (side > 0) {
        return {x, next_up(x)};
    }
    if (side < 0) {
        return {next_down(x), x};
    }
    return {x, x};
}

// The flags of a pair of bounds from a lane: inexact where they differ, underflow beside one below
// the normal range, overflow beside an infinite one (FLT_MAX and the next one up bound a root
// just beyond the range).
unsigned flags_of(RootBoundsF bounds) {
    if (bounds.lower == bounds.upper) {
        return 0;
    }
    unsigned flags = kInexact;
    if (std::fabs(bounds.lower) < 0x1p-126f || std::fabs(bounds.upper) < 0x1p-126f) {
        flags |= kUnderflow;
    }
    if (std::isinf(bounds.lower) || std::isinf(bounds.upper)) {
        flags |= kOverflow;
    }
    return flags;
}

RealRootBoundsF bounds_of_floats(float a, float b, float c) {
    if (rounds_to_nearest() && for_the_lane(a, b, c)) [[likely]] {
        const SingleBoundsLane lane = single_bounds_lane(a, b, c);
        if (lane.count == 0) {
            return {0, {kFloatNaN, kFloatNaN}, {kFloatNaN, kFloatNaN}};
        }
        if (lane.count != kSingleFlagged) {
            const RootBoundsF x1 = bounds_from(lane.x1, lane.side1);
            const RootBoundsF x2 = bounds_from(lane.x2, lane.side2);
            if (((flags_of(x1) | flags_of(x2)) & (kUnderflow | kOverflow)) == 0) [[likely]] {
                return {2, x1, x2};
            }
        }
    }
    return bounds_in_any_environment(a, b, c);
}

// ---------------------------------------------------------------------------------------------
// Arrays: the caller's arrays (strided.h). An output may be the very array of an input: the
// answers of a block go to the block's own arrays before any goes to the caller's, unless the
// caller's are contiguous and overlap none of the block's coefficients.

struct StridedFloats {
    const float* base;
    std::ptrdiff_t step;
};

// The coefficients of one block, and room for the copies of strided ones.
struct BlockCoefficients {
    float room_a[kSingleBlock], room_b[kSingleBlock], room_c[kSingleBlock];
    SingleBlockIn read(StridedFloats a, StridedFloats b, StridedFloats c, std::size_t start, std::size_t m) {
        return {coefficients(a.base, a.step, start, m, room_a),
                coefficients(b.base, b.step, start, m, room_b),
                coefficients(c.base, c.step, start, m, room_c)};
    }
};

// Whether any lane that the pass answered has a root (count 2; for the complex form, a pair too):
// such a root is inexact, as no float lies near it in a directed direction.
bool answered_a_root(const int* count, std::size_t m, bool pairs_too) {
    int roots = 0;
#pragma omp simd reduction(+ : roots)
    for (std::size_t i = 0; i < m; ++i) {
        roots += (count[i] == 2 || (pairs_too && count[i] == 0)) ? 1 : 0;
    }
    return roots > 0;
}

// Whether the block's outputs overlap neither one another nor any of its coefficients.
bool apart(const Bytes (&outputs)[3], SingleBlockIn in, std::size_t m) {
    const std::size_t size = m * sizeof(float);
    const Bytes inputs[] = {{in.a, size}, {in.b, size}, {in.c, size}};
    for (std::size_t i = 0; i < 3; ++i) {
        for (const Bytes& input : inputs) {
            if (overlap(outputs[i], input)) {
                return false;
            }
        }
        for (std::size_t j = i + 1; j < 3; ++j) {
            if (overlap(outputs[i], outputs[j])) {
                return false;
            }
        }
    }
    return true;
}

// Where a block's answers go: the caller's arrays, or the block's own, to be written out after.
template <class Answers>
struct Placed {
    Answers answers;
    bool in_place;
};

// The caller's arrays `to` where each is contiguous (not null) and they are apart (`first` and
// `second` its two arrays of parts, of `part_size` bytes an element), or else the block's `own`.
template <class Answers>
Placed<Answers> placed(Answers to, const void* first, const void* second, std::size_t part_size, Answers own,
                       SingleBlockIn in, std::size_t m) {
    if (to.count != nullptr && first != nullptr && second != nullptr
        && apart({{to.count, m * sizeof(int)}, {first, m * part_size}, {second, m * part_size}}, in, m)) {
        return {to, true};
    }
    return {own, false};
}

}  // namespace

namespace {

// One roots form over the caller's arrays, block by block, in the caller's direction: the
// answers placed (`place`: straight into the caller's contiguous arrays where they overlap no
// coefficient of the block, which the flagged lanes read again after the loop, or into the
// block's), the variant's loop (`solve`), the exact path for each lane that it flagged (`answer`,
// to nearest in that direction's stead), and the block's arrays written out (`write`) where they
// took the answers. `pairs_too`: whether a lane answered with count 0 holds a root (the complex
// form's pair).
template <class Place, class Solve, class Answer, class Write>
void roots_in_blocks(std::size_t n, StridedFloats a, StridedFloats b, StridedFloats c, bool pairs_too,
                     Place place, Solve solve, Answer answer, Write write) {
    DefaultEnvironment environment(DefaultEnvironment::kKeepDirection);
    const Direction direction = environment.direction();
    unsigned flags = 0;
    BlockCoefficients room;
    for (std::size_t start = 0; start < n; start += kSingleBlock) {
        const std::size_t m = std::min(kSingleBlock, n - start);
        const SingleBlockIn in = room.read(a, b, c, start, m);
        const auto placed = place(in, start, m);
        const std::size_t flagged = solve(in, placed.answers, m);
        flags |= answered_a_root(placed.answers.count, m, pairs_too) ? kInexact : 0;
        if (flagged > 0) {
            const ToNearestScope nearest(direction);
            for (std::size_t i = 0; i < m; ++i) {
                if (placed.answers.count[i] == kSingleFlaggedCount) {
                    answer(direction, in, placed.answers, i, flags);
                }
            }
        }
        if (!placed.in_place) {
            write(start, m);
        }
    }
    environment.imply(flags);
}

}  // namespace

void real_roots_strided_with(const ArrayVariant& variant, std::size_t n, const float* a,
                             std::ptrdiff_t a_step, const float* b, std::ptrdiff_t b_step, const float* c,
                             std::ptrdiff_t c_step, int* count, std::ptrdiff_t count_step, float* x1,
                             std::ptrdiff_t x1_step, float* x2, std::ptrdiff_t x2_step) {
    SingleRealBlock block;
    const auto place = [&](SingleBlockIn in, std::size_t start, std::size_t m) {
        const SingleRealAnswers to{contiguous_from(count, count_step, start, 1),
                                   contiguous_from(x1, x1_step, start, 1),
                                   contiguous_from(x2, x2_step, start, 1)};
        return placed(to, to.x1, to.x2, sizeof(float), block.answers(), in, m);
    };
    const auto answer = [](Direction direction, SingleBlockIn in, SingleRealAnswers out, std::size_t i,
                           unsigned& flags) {
        const RealRootsF roots = exact_real_roots(direction, in.a[i], in.b[i], in.c[i], flags);
        store(out, i, {roots.count, roots.x1, roots.x2});
    };
    const auto write = [&](std::size_t start, std::size_t m) {
        scatter(count, count_step, start, block.count, m);
        scatter(x1, x1_step, start, block.x1, m);
        scatter(x2, x2_step, start, block.x2, m);
    };
    roots_in_blocks(n, {a, a_step}, {b, b_step}, {c, c_step}, false, place, variant.single.real, answer,
                    write);
}

void complex_roots_strided_with(const ArrayVariant& variant, std::size_t n, const float* a,
                                std::ptrdiff_t a_step, const float* b, std::ptrdiff_t b_step, const float* c,
                                std::ptrdiff_t c_step, int* count, std::ptrdiff_t count_step, float* z1,
                                std::ptrdiff_t z1_step, float* z2, std::ptrdiff_t z2_step) {
    SingleComplexBlock block;
    const auto place = [&](SingleBlockIn in, std::size_t start, std::size_t m) {
        const SingleComplexAnswers to{contiguous_from(count, count_step, start, 1),
                                      contiguous_from(z1, z1_step, start, 2),
                                      contiguous_from(z2, z2_step, start, 2)};
        return placed(to, to.z1, to.z2, 2 * sizeof(float), block.answers(), in, m);
    };
    const auto answer = [](Direction direction, SingleBlockIn in, SingleComplexAnswers out, std::size_t i,
                           unsigned& flags) {
        const ComplexRootsF roots = exact_complex_roots(direction, in.a[i], in.b[i], in.c[i], flags);
        store(out, i, {roots.count, roots.z1.real(), roots.z1.imag(), roots.z2.real(), roots.z2.imag()});
    };
    const auto write = [&](std::size_t start, std::size_t m) {
        scatter(count, count_step, start, block.count, m);
        scatter_pairs(z1, z1_step, start, block.z1, m);
        scatter_pairs(z2, z2_step, start, block.z2, m);
    };
    roots_in_blocks(n, {a, a_step}, {b, b_step}, {c, c_step}, true, place, variant.single.complex, answer,
                    write);
}

// The bounds run to nearest in the default environment: each lane gives the rounded roots and
// their sides, and the bounds follow.
void real_root_bounds_strided_with(const ArrayVariant& variant, std::size_t n, const float* a,
                                   std::ptrdiff_t a_step, const float* b, std::ptrdiff_t b_step,
                                   const float* c, std::ptrdiff_t c_step, int* count,
                                   std::ptrdiff_t count_step, float* x1_lower, std::ptrdiff_t x1_lower_step,
                                   float* x1_upper, std::ptrdiff_t x1_upper_step, float* x2_lower,
                                   std::ptrdiff_t x2_lower_step, float* x2_upper,
                                   std::ptrdiff_t x2_upper_step) {
    DefaultEnvironment environment;
    unsigned flags = 0;
    BlockCoefficients room;
    SingleBoundsOut out;
    for (std::size_t start = 0; start < n; start += kSingleBlock) {
        const std::size_t m = std::min(kSingleBlock, n - start);
        const SingleBlockIn in = room.read({a, a_step}, {b, b_step}, {c, c_step}, start, m);
        variant.single.bounds(in, out, m);
        for (std::size_t i = 0; i < m; ++i) {
            RealRootBoundsF bounds{};
            if (out.count[i] == kSingleFlagged) {
                bounds = exact_bounds(in.a[i], in.b[i], in.c[i], flags);
            } else if (out.count[i] == 0) {
                bounds = {0, {kFloatNaN, kFloatNaN}, {kFloatNaN, kFloatNaN}};
            } else {
                bounds = {2, bounds_from(out.x1[i], out.side1[i]), bounds_from(out.x2[i], out.side2[i])};
                flags |= flags_of(bounds.x1) | flags_of(bounds.x2);
            }
            const std::size_t at = start + i;
            store(count, count_step, at, bounds.count);
            store(x1_lower, x1_lower_step, at, bounds.x1.lower);
            store(x1_upper, x1_upper_step, at, bounds.x1.upper);
            store(x2_lower, x2_lower_step, at, bounds.x2.lower);
            store(x2_upper, x2_upper_step, at, bounds.x2.upper);
        }
    }
    environment.imply(flags);
}

}  // namespace quadratic

extern "C" int quadratic_real_rootsf(float a, float b, float c, float roots[2]) QUADRATIC_NOEXCEPT {
    const quadratic::RealRootsF real = quadratic::real_roots_of_floats(a, b, c);
    roots[0] = real.x1;
    roots[1] = real.x2;
    return real.count;
}

extern "C" int quadratic_complex_rootsf(float a, float b, float c, float re[2],
                                        float im[2]) QUADRATIC_NOEXCEPT {
    const quadratic::ComplexRootsF roots = quadratic::complex_roots_of_floats(a, b, c);
    re[0] = roots.z1.real();
    im[0] = roots.z1.imag();
    re[1] = roots.z2.real();
    im[1] = roots.z2.imag();
    return roots.count;
}

extern "C" int quadratic_real_root_boundsf(float a, float b, float c, float lower[2],
                                           float upper[2]) QUADRATIC_NOEXCEPT {
    const quadratic::RealRootBoundsF bounds = quadratic::bounds_of_floats(a, b, c);
    lower[0] = bounds.x1.lower;
    upper[0] = bounds.x1.upper;
    lower[1] = bounds.x2.lower;
    upper[1] = bounds.x2.upper;
    return bounds.count;
}

extern "C" void quadratic_real_roots_stridedf(size_t n, const float* a, ptrdiff_t a_step, const float* b,
                                              ptrdiff_t b_step, const float* c, ptrdiff_t c_step, int* count,
                                              ptrdiff_t count_step, float* x1, ptrdiff_t x1_step, float* x2,
                                              ptrdiff_t x2_step) QUADRATIC_NOEXCEPT {
    quadratic::real_roots_strided_with(quadratic::chosen_array_variant(), n, a, a_step, b, b_step, c, c_step,
                                       count, count_step, x1, x1_step, x2, x2_step);
}

extern "C" void quadratic_complex_roots_stridedf(size_t n, const float* a, ptrdiff_t a_step, const float* b,
                                                 ptrdiff_t b_step, const float* c, ptrdiff_t c_step,
                                                 int* count, ptrdiff_t count_step, float* z1,
                                                 ptrdiff_t z1_step, float* z2,
                                                 ptrdiff_t z2_step) QUADRATIC_NOEXCEPT {
    quadratic::complex_roots_strided_with(quadratic::chosen_array_variant(), n, a, a_step, b, b_step, c,
                                          c_step, count, count_step, z1, z1_step, z2, z2_step);
}

extern "C" void quadratic_real_root_bounds_stridedf(size_t n, const float* a, ptrdiff_t a_step,
                                                    const float* b, ptrdiff_t b_step, const float* c,
                                                    ptrdiff_t c_step, int* count, ptrdiff_t count_step,
                                                    float* x1_lower, ptrdiff_t x1_lower_step, float* x1_upper,
                                                    ptrdiff_t x1_upper_step, float* x2_lower,
                                                    ptrdiff_t x2_lower_step, float* x2_upper,
                                                    ptrdiff_t x2_upper_step) QUADRATIC_NOEXCEPT {
    quadratic::real_root_bounds_strided_with(quadratic::chosen_array_variant(), n, a, a_step, b, b_step, c,
                                             c_step, count, count_step, x1_lower, x1_lower_step, x1_upper,
                                             x1_upper_step, x2_lower, x2_lower_step, x2_upper, x2_upper_step);
}

extern "C" void quadratic_real_roots_arrayf(size_t n, const float* a, const float* b, const float* c,
                                            int* count, float* x1, float* x2) QUADRATIC_NOEXCEPT {
    constexpr ptrdiff_t kFloat = sizeof(float);
    quadratic_real_roots_stridedf(n, a, kFloat, b, kFloat, c, kFloat, count, sizeof(int), x1, kFloat, x2,
                                  kFloat);
}

extern "C" void quadratic_complex_roots_arrayf(size_t n, const float* a, const float* b, const float* c,
                                               int* count, float* z1, float* z2) QUADRATIC_NOEXCEPT {
    constexpr ptrdiff_t kFloat = sizeof(float);
    quadratic_complex_roots_stridedf(n, a, kFloat, b, kFloat, c, kFloat, count, sizeof(int), z1, 2 * kFloat,
                                     z2, 2 * kFloat);
}

extern "C" void quadratic_real_root_bounds_arrayf(size_t n, const float* a, const float* b, const float* c,
                                                  int* count, float* x1_lower, float* x1_upper,
                                                  float* x2_lower, float* x2_upper) QUADRATIC_NOEXCEPT {
    constexpr ptrdiff_t kFloat = sizeof(float);
    quadratic_real_root_bounds_stridedf(n, a, kFloat, b, kFloat, c, kFloat, count, sizeof(int), x1_lower,
                                        kFloat, x1_upper, kFloat, x2_lower, kFloat, x2_upper, kFloat);
}
