// The two roots of a·x² + b·x + c = 0 as double-double estimates good to about 2^−95 of each
// root, which root_rounding.h rounds once and correctly. The discriminant is taken exactly where
// b² and 4ac cancel deeply, and as a double-double otherwise, close enough for that bound.
// Templates over the way exact products are formed (FusedProducts or SplitProducts from
// error_free.h), so the solver can build both and pick one at run time.
#pragma once

#include <algorithm>
#include <cmath>

#include "error_free.h"

namespace quadratic {

// The roots as unevaluated sums hi + lo: the far root q/a and the near root c/q.
struct RootEstimates {
    DoubleDouble far;
    DoubleDouble near;
};

// b² − 4ac exactly, from b² = p + e and −4ac = r + f: (p + e) + (r + f) = x3 + x2 + x1 + x0 as
// a nonoverlapping expansion (Shewchuk's Two-Two-Sum).
struct ExactDiscriminant {
    double x3, x2, x1, x0;

    ExactDiscriminant(DoubleDouble square_b, DoubleDouble minus_four_a_c) {
        const DoubleDouble low = two_sum(square_b.lo, minus_four_a_c.lo);
        const DoubleDouble middle = two_sum(square_b.hi, low.hi);
        const DoubleDouble high_plus_r = two_sum(middle.lo, minus_four_a_c.hi);
        const DoubleDouble top = two_sum(middle.hi, high_plus_r.hi);
        x3 = top.hi;
        x2 = top.lo;
        x1 = high_plus_r.lo;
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

// copysign by the compiler's builtin where there is one: MinGW's <math.h> defines copysign
// inline through a union of words, which keeps a loop from being vectorized.
QUADRATIC_INLINE double copy_sign(double magnitude, double sign) {
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_copysign(magnitude, sign);
#else
    return std::copysign(magnitude, sign);
#endif
}

// The roots from a positive discriminant hi + lo, and the steps on the way that the imaginary
// and the real part of complex roots take too (common_case.h). With
// q = −(b + sign(b)·√Δ)/2, which adds two terms of one sign and so cannot cancel, the roots are
// q/a and c/q. They are taken as s/(a/h) and (c/h)/s, where s = |b| + √Δ and h = −sign(b)/2,
// so that q = h·s; the factor 1/h is ±2 and exact, and the division by s need not wait for q.
// Each root is a double estimate and its correction from the residual and the low part of s,
// which is computed while the divisions run.
// A correction term, or 0 where it is below 2^−160 of the value that it corrects: it then changes
// no estimate by more than 2^−160 of itself, far inside the 2^−75 that the rounding check takes,
// and products of such a term with others could fall below the normal range (raising underflow,
// or flushed to zero) even for coefficients in the common window. Kept, a term has a granularity
// of at least 2^−213 of that value, which keeps every later step normal. Taken on sum_low, which
// both roots' corrections take, and on the root's own correction where the imaginary part takes
// it (common_case.h).
QUADRATIC_INLINE double negligible_dropped(double term, double value) {
    return std::fabs(term) >= std::fabs(value) * 0x1p-160 ? term : 0.0;
}

struct RootSteps {
    double root_of_delta;    // √hi
    double root_correction;  // √(hi + lo) − √hi, to first order
    double inverse_h;        // 1/h = −2·sign(b)
    double h_over_a;         // h/a = −sign(b)/(2a), to a few ulps
    RootEstimates roots;
};

template <class Products>
QUADRATIC_INLINE RootSteps root_steps(double a, double b, double c, DoubleDouble delta) {
    const double root_of_delta = std::sqrt(delta.hi);
    const double magnitude_b = std::fabs(b);
    const double sum = magnitude_b + root_of_delta;
    const double inverse_sum = 1.0 / sum;
    const double inverse_h = copy_sign(2.0, -b);  // −2 for b = +0, as q = −√Δ/2 then
    const double a_over_h = a * inverse_h;
    const double c_over_h = c * inverse_h;

    // One division gives both h/a and 1/(2·hi), each to a few ulps: enough, as every estimate
    // they make is corrected below. √(hi + lo) = √hi + (hi − √hi² + lo)/(2√hi), with 1/(2√hi)
    // taken as √hi/(2·hi) so that the division need not wait for the square root.
    const double inverse_a_delta = 1.0 / (a_over_h * delta.hi);
    const double h_over_a = delta.hi * inverse_a_delta;
    const double half_inverse_delta = (0.5 * a_over_h) * inverse_a_delta;
    const double root_correction = (Products::residual(delta.hi, root_of_delta, root_of_delta) + delta.lo)
                                   * (root_of_delta * half_inverse_delta);
    // Both terms of s are positive, so the larger is the larger in magnitude.
    const double sum_low = negligible_dropped(
        fast_two_sum_error(std::max(magnitude_b, root_of_delta), std::min(magnitude_b, root_of_delta), sum)
            + root_correction,
        sum);

    const double far_estimate = sum * h_over_a;
    const double near_estimate = c_over_h * inverse_sum;
    return {root_of_delta,
            root_correction,
            inverse_h,
            h_over_a,
            {{far_estimate, (Products::residual(sum, far_estimate, a_over_h) + sum_low) * h_over_a},
             {near_estimate, Products::multiply_add(-near_estimate, sum_low,
                                                    Products::residual(c_over_h, near_estimate, sum))
                                 * inverse_sum}}};
}

// The roots for coefficients whose every intermediate stays in the normal range (magnitudes
// within 2^±257, or a and c near 1 after scaling), b² excepted where it is negligible beside
// 4ac, when the exact discriminant Δ is positive, by root_steps.
// `d` is (b·b) + ((−4·a)·c) in plain doubles, which the caller has at hand already, and it is
// positive. Rounding is monotone and 4a is exact, so d > 0 means b² > 4ac exactly: Δ is
// positive too, even where it has cancelled below the rounding of b² and 4ac.
template <class Products>
QUADRATIC_INLINE RootEstimates accurate_roots(double a, double b, double c, double d) {
    const DoubleDouble square_b = Products::two_product(b, b);
    const DoubleDouble minus_four_a_c = Products::two_product(-4.0 * a, c);
    DoubleDouble delta{};
    if (d >= kDeepCancellation * square_b.hi) {
        // b² ≥ 0, and where −4ac < 0 it is the smaller in magnitude as d > 0 (b = 0 comes
        // here with −4ac > 0): the larger of the two is the larger in magnitude.
        const double larger = std::max(square_b.hi, minus_four_a_c.hi);
        const double smaller = std::min(square_b.hi, minus_four_a_c.hi);
        delta = {d, fast_two_sum_error(larger, smaller, d) + (square_b.lo + minus_four_a_c.lo)};
    } else {
        delta = ExactDiscriminant(square_b, minus_four_a_c).value();
    }
    return root_steps<Products>(a, b, c, delta).roots;
}

}  // namespace quadratic
