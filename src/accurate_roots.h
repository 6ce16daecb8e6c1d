// The two roots of a·x² + b·x + c = 0 from the exact discriminant of the given doubles, as
// double-double estimates good to about 2^−95 of each root, which root_rounding.h rounds once
// and correctly. Templates over the way exact products are formed (FusedProducts or
// SplitProducts from error_free.h), so the solver can build both and pick one at run time.
#pragma once

#include <cmath>

#include "error_free.h"

// The roots as unevaluated sums hi + lo: the far root q/a and the near root c/q.
struct RootEstimates {
    DoubleDouble far;
    DoubleDouble near;
};

// b² − 4ac exactly, from b² = p + e and 4ac = r + f: (p + e) − (r + f) = x3 + x2 + x1 + x0 as a
// nonoverlapping expansion (Shewchuk's Two-Two-Diff).
struct ExactDiscriminant {
    double x3, x2, x1, x0;

    ExactDiscriminant(DoubleDouble square_b, DoubleDouble four_a_c) {
        const DoubleDouble low = two_sum(square_b.lo, -four_a_c.lo);
        const DoubleDouble middle = two_sum(square_b.hi, low.hi);
        const DoubleDouble high_less_r = two_sum(middle.lo, -four_a_c.hi);
        const DoubleDouble top = two_sum(middle.hi, high_less_r.hi);
        x3 = top.hi;
        x2 = top.lo;
        x1 = high_less_r.lo;
        x0 = low.lo;
    }

    DoubleDouble value() const { return add({x3, x2}, {x1, x0}); }
};

// Where b² − 4ac has cancelled below this fraction of b², the discriminant is taken exactly as
// a normalized double-double. Above it, Δ = hi + lo with hi the rounded difference and lo its
// error plus the error terms of b² and 4ac, |lo| < 2^−32·hi: the square root's first-order
// correction is then good to 2^−67, and rounding lo is off by less than 2^−105·b², which moves
// the roots by less than 2^−105·(b²/Δ)^½ ≤ 2^−95 of their size.
inline constexpr double kDeepCancellation = 0x1p-20;

// The roots for coefficients whose every intermediate stays in the normal range (magnitudes
// within 2^±257, or a and c near 1 after scaling), when the exact discriminant Δ is positive.
// With q = −(b + sign(b)·√Δ)/2, which adds two terms of one sign and so cannot cancel, the roots
// are q/a and c/q. Each is a double estimate and its correction from the residual and the low
// part of q, which is computed while the divisions run.
// `d` is (b·b) − ((4·a)·c) in plain doubles, which the caller has at hand already, and it is
// positive. Rounding is monotone and 4a is exact, so d > 0 means b² > 4ac exactly: Δ is
// positive too, even where it has cancelled below the rounding of b² and 4ac.
template <class Products>
QUADRATIC_INLINE RootEstimates accurate_roots(double a, double b, double c, double d) {
    const DoubleDouble square_b = Products::two_product(b, b);
    const DoubleDouble four_a_c = Products::two_product(4.0 * a, c);
    DoubleDouble delta{};
    if (d >= kDeepCancellation * square_b.hi) {
        delta = {d, two_sum_error(square_b.hi, -four_a_c.hi, d) + (square_b.lo - four_a_c.lo)};
    } else {
        delta = ExactDiscriminant(square_b, four_a_c).value();
    }

    const double root_of_delta = std::sqrt(delta.hi);
    const double magnitude_b = std::fabs(b);
    const double half = std::copysign(0.5, -b);  // q = half·(|b| + √Δ); −0.5 for b = +0
    const double sum = magnitude_b + root_of_delta;
    const double q = sum * half;
    const double inverse_q = 1.0 / q;

    // One division gives both 1/a and 1/(2·hi), each to a few ulps: enough, as every estimate
    // they make is corrected below. √(hi + lo) = √hi + (hi − √hi² + lo)/(2√hi), with 1/(2√hi)
    // taken as √hi/(2·hi) so that the division need not wait for the square root.
    const double inverse_a_delta = 1.0 / (a * delta.hi);
    const double inverse_a = delta.hi * inverse_a_delta;
    const double half_inverse_delta = (0.5 * a) * inverse_a_delta;
    const double root_correction = (Products::residual(delta.hi, root_of_delta, root_of_delta) + delta.lo)
                                   * (root_of_delta * half_inverse_delta);
    const double q_low = (two_sum_error(magnitude_b, root_of_delta, sum) + root_correction) * half;

    const double far_estimate = q * inverse_a;
    const double near_estimate = c * inverse_q;
    return {{far_estimate, (Products::residual(q, far_estimate, a) + q_low) * inverse_a},
            {near_estimate, (Products::residual(c, near_estimate, q) - near_estimate * q_low) * inverse_q}};
}
