// The solver's steps, from the coefficients to the answer, for one kind of product (split
// halves or fused multiply-add): the discriminant, the roots, the outcomes, and the common case
// of solve and of the library's real_roots. Everything here is inlined into each variant that
// solver_variants.cpp builds, with the variant's instruction set, and only there: the file is
// included by solver_variants.cpp alone, so its names have internal linkage.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "accurate_roots.h"
#include "binary_scaling.h"
#include "compiler.h"
#include "error_free.h"
#include "near_tie.h"
#include "quadratic/roots.hpp"
#include "root_rounding.h"
#include "scaled_equation.h"
#include "solver.h"

namespace quadratic {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---------------------------------------------------------------------------------------------
// The discriminant that decides the outcome: (b·b) − ((4·a)·c), each step rounded to double
// precision, as if the exponent range had no bounds. It is computed as (b·b) + ((−4·a)·c),
// which is the same to the bit, rounding being symmetric, and lets the roots reuse −4ac.

double plain_discriminant(double a, double b, double c) { return (b * b) + ((-4.0 * a) * c); }

// x − y rounded to double precision without exponent bounds; mantissas are 0 or in [1/4, 1).
// Both terms are aligned to the larger exponent, but by no more than a distance past which the
// smaller lies far below half an ulp of the larger, whose rounding it then cannot change: so
// both aligned terms stay normal, and the one subtraction rounds as the unbounded one would.
QUADRATIC_INLINE UnboundedDouble rounded_difference(UnboundedDouble x, UnboundedDouble y) {
    if (y.mantissa == 0) {
        return x;
    }
    if (x.mantissa == 0) {
        return {-y.mantissa, y.exponent};
    }
    constexpr int kFarApart = 200;
    const int top = std::max(x.exponent, y.exponent);
    const auto aligned = [top](UnboundedDouble v) {
        return v.mantissa * power_of_two(std::max(v.exponent - top, -kFarApart));
    };
    return {aligned(x) - aligned(y), top};
}

QUADRATIC_INLINE UnboundedDouble unbounded_discriminant(const UnboundedCoefficients& split) {
    // Products of mantissas in [1/2, 1) lie in [1/4, 1), where double rounding is the
    // unbounded rounding; the factor 4 is exact.
    const UnboundedDouble square_b{split.b.mantissa * split.b.mantissa, 2 * split.b.exponent};
    const UnboundedDouble four_a_c{split.a.mantissa * split.c.mantissa,
                                   split.a.exponent + split.c.exponent + 2};
    return rounded_difference(square_b, four_a_c);
}

struct Discriminant {
    double stored;  // as the report shows it: rounded into the double range
    Sign sign;      // of the value that decides the outcome
};

// The unbounded discriminant of finite coefficients, stored rounded into the double range.
// Inlined, with the two functions above, into each variant's wide path: out of line, it would
// be a call on every wide equation, built for no variant's instruction set, and every value
// live across it would take a register that the Windows x64 convention makes a function save
// for its caller (bench/README.md has what that cost).
QUADRATIC_INLINE Discriminant wide_discriminant(const UnboundedCoefficients& split) {
    const UnboundedDouble d = unbounded_discriminant(split);
    const UnboundedDouble normalized = as_unbounded(d.mantissa);
    return {scale_unit_into_range(normalized.mantissa, normalized.exponent + d.exponent),
            sign_of(d.mantissa)};
}

// ---------------------------------------------------------------------------------------------
// Roots.

// The far root q/a takes +√Δ, and so is root1, when b < 0 (q has the sign of −b). A plain
// choice, which GCC makes a branch on the sign of b: the benchmark finds it no slower than
// exchanging the roots without a branch (bench/README.md).
QUADRATIC_INLINE Solution two_roots(double d, double b, double far, double near) {
    if (std::signbit(b)) {
        return {Outcome::kTwoRoots, d, far, near};
    }
    return {Outcome::kTwoRoots, d, near, far};
}

// The two roots, the estimates that left the rounding in doubt decided exactly first: rare, so
// kept out of line, where the common path need not make room for it. The root with +√Δ is the
// larger when a > 0.
QUADRATIC_NOINLINE Solution settled_roots(double a, double b, double c, double d, RoundedRoot far,
                                          RoundedRoot near) {
    const bool far_is_larger = std::signbit(b) == (a > 0);
    if (near_tie(far)) {
        far.value = settle_near_tie(a, b, c, far_is_larger ? RootSide::kLarger : RootSide::kSmaller,
                                    far.value, far.other);
    }
    if (near_tie(near)) {
        near.value = settle_near_tie(a, b, c, far_is_larger ? RootSide::kSmaller : RootSide::kLarger,
                                     near.value, near.other);
    }
    return two_roots(d, b, far.value, near.value);
}

// The common case of the above: no doubt.
QUADRATIC_INLINE Solution rounded_roots(double a, double b, double c, double d, RoundedRoot far,
                                        RoundedRoot near) {
    if (either_near_tie(far, near)) [[unlikely]] {
        return settled_roots(a, b, c, d, far, near);
    }
    return two_roots(d, b, far.value, near.value);
}

// The answer stored where the caller keeps it, for the solver's pointer form.
QUADRATIC_INLINE Outcome store(const Solution& solution, double* D, double* root1, double* root2) {
    *D = solution.D;
    *root1 = solution.root1;
    *root2 = solution.root2;
    return solution.outcome;
}

// Two roots stored as two_roots places them, without a branch on the sign of b, which random
// equations would mispredict half the time: the outputs' addresses are exchanged by a mask.
QUADRATIC_INLINE void place_roots(double b, double far, double near, double* root1, double* root2) {
    const auto first = reinterpret_cast<std::uintptr_t>(root1);
    const auto second = reinterpret_cast<std::uintptr_t>(root2);
    const std::uintptr_t far_is_first = std::uintptr_t{0} - static_cast<std::uintptr_t>(std::signbit(b));
    const std::uintptr_t far_output = (first & far_is_first) | (second & ~far_is_first);
    *reinterpret_cast<double*>(far_output) = far;
    *reinterpret_cast<double*>(first ^ second ^ far_output) = near;
}

// settled_roots, stored: out of line, so that the common path can jump to it.
QUADRATIC_NOINLINE Outcome store_settled_roots(double a, double b, double c, double d, RoundedRoot far,
                                               RoundedRoot near, double* D, double* root1, double* root2) {
    return store(settled_roots(a, b, c, d, far, near), D, root1, root2);
}

// The quotient x/y of doubles whose magnitudes lie in [1, 2) as an estimate, given 1/y to a few
// ulps: x·(1/y) and the correction from its exact remainder, which makes up for those ulps.
template <class Products>
QUADRATIC_INLINE DoubleDouble quotient_estimate(double x, double y, double inverse_y) {
    const double estimate = x * inverse_y;
    return {estimate, Products::residual(x, estimate, y) * inverse_y};
}

// Two roots for finite coefficients of any magnitude, given split: the equation and the unknown
// are scaled by powers of two so that a and c come near 1, which keeps every intermediate in
// range; each root is then rounded once as it is scaled back. A coefficient x scaled to
// [1, 2) is 2·mantissa, exactly. `d` is the discriminant as stored; the exact one is positive.
template <class Products>
QUADRATIC_INLINE Solution scaled_roots(double a, double b, double c, double d,
                                       const UnboundedCoefficients& split) {
    if (linear_term_dominates(split)) {
        const int exponent_a = split.a.exponent - 1;  // ⌊log₂|a|⌋
        const int exponent_b = split.b.exponent - 1;
        const int exponent_c = split.c.exponent - 1;
        // −b/a and −c/b, each from operands brought near 1 so that its result may fall below
        // the normal range and still be rounded once.
        const double unit_a = 2 * split.a.mantissa;
        const double unit_b = 2 * split.b.mantissa;
        const double unit_c = 2 * split.c.mantissa;
        // One division gives both inverses: 1/(a'·b') times b' and times a'.
        const double inverse_ab = 1.0 / (unit_a * unit_b);
        const DoubleDouble far = quotient_estimate<Products>(-unit_b, unit_a, unit_b * inverse_ab);
        const DoubleDouble near = quotient_estimate<Products>(-unit_c, unit_b, unit_a * inverse_ab);
        constexpr int kLowest = -1;  // quotients of magnitudes in [1, 2) lie in (1/2, 2)
        return rounded_roots(
            a, b, c, d, round_scaled_estimate<Products>(far.hi, far.lo, exponent_b - exponent_a, kLowest),
            round_scaled_estimate<Products>(near.hi, near.lo, exponent_c - exponent_b, kLowest));
    }
    // The equation in y = x/2^shift, with a' and c' near 1 and |b'| below 2^57. Where there are
    // two roots, b' ≥ √2 unless ac < 0; then b' may round, as it falls below the normal range,
    // but only where b'² is far below the rounding of 4a'c'.
    const ScaledEquation scaled = scale_equation(split);
    const int shift = scaled.shift;
    const double scaled_d = plain_discriminant(scaled.a, scaled.b, scaled.c);
    const RootEstimates roots = accurate_roots<Products>(scaled.a, scaled.b, scaled.c, scaled_d);
    // The far root q'/a' is above 1/4, as q' ≥ max(|b'|, √Δ')/2 ≥ √2/2 where there are two
    // roots; the near root c'/q' is above 2^−58, as q' ≤ |b'| + 2.
    constexpr int kLowest = -60;
    return rounded_roots(a, b, c, d,
                         round_scaled_estimate<Products>(roots.far.hi, roots.far.lo, shift, kLowest),
                         round_scaled_estimate<Products>(roots.near.hi, roots.near.lo, shift, kLowest));
}

// ---------------------------------------------------------------------------------------------
// Outcomes. The templates are inlined into each variant of solve, so that the fused
// multiply-add variant takes its instruction set all through.

// The outcomes of a discriminant that is not positive, stored as `d`.
Solution without_two_roots(double a, double b, double d, Sign sign) {
    if (sign == Sign::kZero) {
        // With b = 0, c = 0 too: the double root is 0, stored as +0 so that it never prints
        // "-0.00".
        const double root = b == 0 ? 0.0 : half_quotient(b, a);
        return {Outcome::kOneRoot, d, root, root};
    }
    // The text for no real roots answers b = 0 with D < 0 only; a NaN is no answer of that kind.
    const Outcome outcome =
        b == 0 && sign == Sign::kNegative ? Outcome::kPurelyImaginaryRoots : Outcome::kNoRoots;
    return {outcome, d, kNaN, kNaN};
}

// c = 0 with b ≠ 0: the roots 0 and −b/a, and the discriminant b·b as stored.
Solution zero_constant(double a, double b, double d) { return {Outcome::kZeroConstant, d, 0.0, -b / a}; }

// What a finite value x gives a step of the unbounded discriminant beside an infinity: only its
// sign, or that it is 0, can change the result.
double sign_or_zero(double x) { return x == 0 ? 0.0 : std::copysign(1.0, x); }

// (b·b) − ((4·a)·c) where a coefficient is infinite or NaN: a step with such an operand follows
// IEEE arithmetic, and every other step stays unbounded, standing in by its sign alone (it
// cannot overflow into an infinity of its own). So the result is infinite or NaN, never 0:
// 1, inf, 1e308 gives +inf (b·b is, (4·a)·c is finite), and 1, 1e200, inf gives −inf.
double non_finite_discriminant(double a, double b, double c) {
    const double square_b = std::isfinite(b) ? sign_or_zero(std::fabs(b)) : b * b;
    const double four_a = std::isfinite(a) ? sign_or_zero(a) : 4.0 * a;
    const double c_step = std::isfinite(c) ? sign_or_zero(c) : c;
    return square_b - four_a * c_step;
}

// Coefficients that are not all finite: the discriminant as above, and the roots by their
// formulas in IEEE arithmetic as written. The discriminant is infinite or NaN, never 0.
Solution solve_as_written(double a, double b, double c) {
    const double d = non_finite_discriminant(a, b, c);
    if (b != 0 && c == 0) {
        return zero_constant(a, b, d);
    }
    if (d > 0) {
        const double root_of_d = std::sqrt(d);
        return {Outcome::kTwoRoots, d, (-b + root_of_d) / (2.0 * a), (-b - root_of_d) / (2.0 * a)};
    }
    return without_two_roots(a, b, d, sign_of(d));
}

// What decides the outcome: the discriminant rounded at each step, whose sign the program's
// report shows, or the exact b² − 4ac, which the library's roots answer to. They differ only
// where the rounded one is 0 (rounding is monotone, so a nonzero one has the exact sign).
enum class Decision { kRoundedDiscriminant, kExactDiscriminant };

// The rounded discriminant is 0, for finite coefficients with a ≠ 0 and c ≠ 0: the exact one
// decides, from the scaled equation (whose b' is exact here, b'² being as large as 4a'c').
// Rare, so out of line and with split products, which every processor can take.
QUADRATIC_NOINLINE Solution decided_exactly(double a, double b, double c) {
    const UnboundedCoefficients split = unbounded_coefficients(a, b, c);
    const ScaledEquation scaled = scale_equation(split);
    const Sign sign = exact_discriminant_sign<SplitProducts>(scaled.a, scaled.b, scaled.c);
    if (sign == Sign::kPositive) {
        return scaled_roots<SplitProducts>(a, b, c, 0.0, split);
    }
    return without_two_roots(a, b, 0.0, sign);
}

// The same for well-scaled coefficients, whose plain discriminant is 0: their products are exact
// as they are (b² and 4ac are then above 2^−508), so the exact sign and the roots come straight
// from them. Close roots make this common where roots come from rounded data, so it is taken in
// the variant's own products.
template <class Products>
QUADRATIC_INLINE Solution well_scaled_decided_exactly(double a, double b, double c) {
    const Sign sign = exact_discriminant_sign<Products>(a, b, c);
    if (sign == Sign::kPositive) {
        const RootEstimates estimates = accurate_roots<Products>(a, b, c, 0.0);
        return rounded_roots(a, b, c, 0.0, round_estimate<Products>(estimates.far.hi, estimates.far.lo),
                             round_estimate<Products>(estimates.near.hi, estimates.near.lo));
    }
    return without_two_roots(a, b, 0.0, sign);
}

// a = 0 for the library: the linear equation b·x + c = 0. Its root is stored as both roots, +0
// where c = 0; every number solves 0 = 0 (kEveryNumber), and none solves c = 0 for c ≠ 0.
Solution linear_root(double b, double c) {
    if (b == 0) {
        return {c == 0 ? Outcome::kEveryNumberSolves : Outcome::kNoRoots, kNaN, kNaN, kNaN};
    }
    const double root = c == 0 ? 0.0 : -c / b;
    return {Outcome::kOneRoot, kNaN, root, root};
}

// Everything but the common case: a = 0, c = 0, coefficients far from 1, and infinities or NaN.
// For the library, an infinite or NaN coefficient leaves no root: the polynomial is infinite or
// NaN at every x.
template <class Products, Decision decision>
QUADRATIC_INLINE Solution solve_uncommon_case(double a, double b, double c) {
    if constexpr (decision == Decision::kExactDiscriminant) {
        if (!all_finite(a, b, c)) {
            return {Outcome::kNoRoots, kNaN, kNaN, kNaN};
        }
        if (a == 0) {
            return linear_root(b, c);
        }
    } else {
        if (a == 0) {
            return {Outcome::kNotQuadratic, kNaN, kNaN, kNaN};
        }
        if (!all_finite(a, b, c)) {
            return solve_as_written(a, b, c);
        }
    }
    // The sign of the unbounded discriminant decides. The library's answer has no D: it is not
    // stored, which could overflow or underflow where no root does and raise that flag.
    const UnboundedCoefficients split = unbounded_coefficients(a, b, c);
    const Discriminant d = decision == Decision::kRoundedDiscriminant
                               ? wide_discriminant(split)
                               : Discriminant{0.0, sign_of(unbounded_discriminant(split).mantissa)};
    if (b != 0 && c == 0) {
        return zero_constant(a, b, d.stored);
    }
    if (d.sign == Sign::kPositive) {
        return scaled_roots<Products>(a, b, c, d.stored, split);
    }
    if (decision == Decision::kExactDiscriminant && d.sign == Sign::kZero) {
        return decided_exactly(a, b, c);
    }
    return without_two_roots(a, b, d.stored, d.sign);
}

// The solver for one kind of product, storing its answer: the common case inline, the rest
// (`uncommon_case`) out of line, so that the common case stays small and needs no stack frame.
template <class Products, Solver uncommon_case>
QUADRATIC_INLINE Outcome solve_with(double a, double b, double c, double* D, double* root1, double* root2) {
    if (well_scaled(a, b, c)) {
        // The common case: a ≠ 0, c ≠ 0, and the plain discriminant, rounded at each step, is
        // the one rounded without exponent bounds.
        const double d = plain_discriminant(a, b, c);
        if (d > 0) {
            const RootEstimates estimates = accurate_roots<Products>(a, b, c, d);
            const RoundedRoot far = round_estimate<Products>(estimates.far.hi, estimates.far.lo);
            const RoundedRoot near = round_estimate<Products>(estimates.near.hi, estimates.near.lo);
            if (either_near_tie(far, near)) [[unlikely]] {
                return store_settled_roots(a, b, c, d, far, near, D, root1, root2);
            }
            *D = d;
            place_roots(b, far.value, near.value, root1, root2);
            return Outcome::kTwoRoots;
        }
        return store(without_two_roots(a, b, d, sign_of(d)), D, root1, root2);
    }
    return uncommon_case(a, b, c, D, root1, root2);
}

// The library's answer from the solver's: the count, and the roots in ascending order (the one
// with +√Δ is the larger when a > 0; of 0 and −b/a, −b/a is the smaller when a and b have one
// sign).
QUADRATIC_INLINE RealRoots as_real_roots(double a, double b, const Solution& solution) {
    switch (solution.outcome) {
        case Outcome::kTwoRoots:
            if (a > 0) {
                return {2, solution.root2, solution.root1};
            }
            return {2, solution.root1, solution.root2};
        case Outcome::kZeroConstant:
            if (std::signbit(a) == std::signbit(b)) {
                return {2, solution.root2, 0.0};
            }
            return {2, 0.0, solution.root2};
        case Outcome::kOneRoot:
            return {1, solution.root1, solution.root1};
        case Outcome::kEveryNumberSolves:
            return {kEveryNumber, kNaN, kNaN};
        case Outcome::kNotQuadratic:  // not an answer of the library's path
        case Outcome::kPurelyImaginaryRoots:
        case Outcome::kNoRoots:
            break;
    }
    return {0, kNaN, kNaN};
}

// The library's two roots where the estimates left the rounding in doubt: out of line, as the
// program's are.
QUADRATIC_NOINLINE RealRoots settled_real_roots(double a, double b, double c, RoundedRoot far,
                                                RoundedRoot near) {
    return as_real_roots(a, b, settled_roots(a, b, c, 0.0, far, near));
}

// The library's real roots for one kind of product: the common case of solve_with (written
// out again: a struct of both rounded roots, shared, makes GCC realign the stack here, 8 to
// 12 % of a call), answered in the library's form, and the rest (a plain discriminant of 0
// among it) as `uncommon_case` answers it, out of line, so that the common case needs no stack
// frame. In the common case both roots are normal numbers, so their order as doubles is their
// order as exact numbers (or they are equal), and the smaller comes first without a branch on
// the signs.
template <class Products, RealSolver uncommon_case>
QUADRATIC_INLINE RealRoots real_roots_with(double a, double b, double c) {
    if (well_scaled(a, b, c)) {
        const double d = plain_discriminant(a, b, c);
        if (d > 0) {
            const RootEstimates estimates = accurate_roots<Products>(a, b, c, d);
            const RoundedRoot far = round_estimate<Products>(estimates.far.hi, estimates.far.lo);
            const RoundedRoot near = round_estimate<Products>(estimates.near.hi, estimates.near.lo);
            if (either_near_tie(far, near)) [[unlikely]] {
                return settled_real_roots(a, b, c, far, near);
            }
            return {2, std::min(far.value, near.value), std::max(far.value, near.value)};
        }
        if (d < 0) {
            return {0, kNaN, kNaN};
        }
    }
    return uncommon_case(a, b, c);
}

// Everything but the common case of real_roots_with, in the library's form: well-scaled
// coefficients whose plain discriminant is 0, and the rest as solve_uncommon_case decides it.
template <class Products>
QUADRATIC_INLINE RealRoots real_roots_uncommon_case(double a, double b, double c) {
    if (well_scaled(a, b, c)) {
        return as_real_roots(a, b, well_scaled_decided_exactly<Products>(a, b, c));
    }
    return as_real_roots(a, b, solve_uncommon_case<Products, Decision::kExactDiscriminant>(a, b, c));
}

}  // namespace
}  // namespace quadratic
