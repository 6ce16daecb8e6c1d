// The common case of both root forms, one equation at a time and without a branch, so that a
// loop over arrays of equations runs as vector code, one equation in each lane: coefficients
// within 2^±257 whose plain discriminant d = (b·b) + ((−4·a)·c) has the sign of the exact one
// and has not cancelled deeply, and whose roots are in no doubt. Such a lane gives its answer;
// every other lane is flagged (kFlagged), and the caller answers it by the exact path. The
// answer of a lane that is not flagged is the correctly rounded one, and so the same to the bit
// as that path's.
//
// Method. Real roots: those of root_steps (accurate_roots.h), from Δ = d + lo, where lo is the
// rounding error of d plus the error terms of b² and 4ac; they are rounded and checked as the
// per-call solver rounds and checks them (root_rounding.h). A complex pair, where d < 0: with the
// same steps on |Δ| = −d − lo, √|Δ| and its first-order correction, and h/a = −sign(b)/(2a) to
// a few ulps, the imaginary part √|Δ|/(2|a|) is the estimate √|Δ|·|h/a| and its correction from
// the exact remainder √|Δ| − estimate·2|a|, so that it takes no division or square root beyond
// those of the real roots; the real part −b/(2a) is one division, correctly rounded as it is.
//
// Error bound of the imaginary part: outside deep cancellation (|d| at least 2^−20·|4ac|), Δ is
// good to 2^−105·(b² + 4|ac|) ≤ 2^−84·|Δ|, so the part to about 2^−85 of itself, well inside the
// 2^−75 that the rounding check takes (root_rounding.h). It is normal, at least 2^−522, and so is
// its correction.
//
// Lanes that take neither answer compute those of x² − 3x + 2 instead: nothing that they compute
// is kept, and so the lanes raise no invalid-operation or division-by-zero exception that the
// per-call functions would not.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "accurate_roots.h"
#include "error_free.h"
#include "root_rounding.h"

namespace quadratic {

// In a lane's count: this lane goes to the exact path.
inline constexpr double kFlagged = -2;

struct RealLane {
    double count;  // 2, 0 or kFlagged
    double x1, x2;
};

struct ComplexLane {
    double count;  // 2, 0 or kFlagged
    double re1, im1, re2, im2;
};

// |a| and |c| in [2^−255, 2^257) and |b| below 2^257: no intermediate of the common case leaves
// the normal range but b², and that only where it is negligible beside 4ac. The same test as
// scaled_equation.h's well_scaled, which takes it on the bits, one equation at a time; this one
// is comparisons, which vector code takes a lane at a time. NaN fails every comparison.
QUADRATIC_INLINE bool within_common_range(double a, double b, double c) {
    const double magnitude_a = std::fabs(a);
    const double magnitude_c = std::fabs(c);
    return (magnitude_a >= 0x1p-255) & (magnitude_a < 0x1p257) & (magnitude_c >= 0x1p-255)
           & (magnitude_c < 0x1p257) & (std::fabs(b) < 0x1p257);
}

// The coefficients and d of a lane, or those of x² − 3x + 2 where the lane takes no answer.
struct LaneEquation {
    double a, b, c, d;
};

QUADRATIC_INLINE LaneEquation equation_or_placeholder(bool taken, double a, double b, double c, double d) {
    return {taken ? a : 1.0, taken ? b : -3.0, taken ? c : 2.0, taken ? d : 1.0};
}

// Δ = d + lo exactly but for the rounding of lo, with the exact products of b² and −4ac: the
// error of d is the same whichever of its terms is the larger, so Knuth's sum needs no order.
template <class Products>
QUADRATIC_INLINE DoubleDouble lane_discriminant(const LaneEquation& e) {
    const DoubleDouble square_b = Products::two_product(e.b, e.b);
    const DoubleDouble minus_four_a_c = Products::two_product(-4.0 * e.a, e.c);
    return {e.d, two_sum_error(square_b.hi, minus_four_a_c.hi, e.d) + (square_b.lo + minus_four_a_c.lo)};
}

// Which answer the common case takes, from d and the plain products b·b and (−4·a)·c: two real
// roots where d > 0 has not cancelled to 2^−20 of b², and a complex pair where d < 0 (which
// needs −4ac < 0) has not cancelled to 2^−20 of 4ac. One comparison each: d > 2^−20·b² ≥ 0,
// and d < 2^−20·(−4ac) holds for no d ≥ 0, as d ≥ −4ac there.
QUADRATIC_INLINE bool takes_two_roots(double d, double square_b) { return d > kDeepCancellation * square_b; }

QUADRATIC_INLINE bool takes_pair(double d, double minus_four_a_c) {
    return d < kDeepCancellation * minus_four_a_c;
}

// The two real roots from the steps of a positive Δ, in ascending order, and whether either is
// in doubt. (What a lane keeps is doubles alone: a bool kept in it keeps GCC from vectorizing.)
struct CommonRealRoots {
    RoundedRoot far, near;
    double x1() const { return std::min(far.value, near.value); }
    double x2() const { return std::max(far.value, near.value); }
    bool doubt() const { return either_near_tie(far, near); }
};

template <class Products>
QUADRATIC_INLINE CommonRealRoots real_roots_from(const RootSteps& steps) {
    return {round_estimate<Products>(steps.roots.far.hi, steps.roots.far.lo),
            round_estimate<Products>(steps.roots.near.hi, steps.roots.near.lo)};
}

// The pair re ± i·im from the steps of |Δ| for a negative Δ, and whether the imaginary part is
// in doubt. The real part −b/(2a) is one division, correctly rounded as it is (2a is exact),
// and +0 for b = 0, whatever the signs (a quotient that rounds to 0 keeps its sign).
struct CommonPair {
    double re;
    RoundedRoot im_rounded;
    double im() const { return im_rounded.value; }
    bool doubt() const { return near_tie(im_rounded); }
};

template <class Products>
QUADRATIC_INLINE CommonPair pair_from(const RootSteps& steps, double a, double b) {
    const double inverse_two_a = std::fabs(steps.h_over_a);  // 1/(2|a|), to a few ulps
    const double im_estimate = steps.root_of_delta * inverse_two_a;
    const double im_low = (Products::residual(steps.root_of_delta, im_estimate, 2.0 * std::fabs(a))
                           + negligible_dropped(steps.root_correction, steps.root_of_delta))
                          * inverse_two_a;
    return {b == 0 ? 0.0 : -b / (2.0 * a), round_estimate<Products>(im_estimate, im_low)};
}

template <class Products>
QUADRATIC_INLINE RealLane real_lane(double a, double b, double c) {
    const double square_b = b * b;
    const double d = square_b + ((-4.0 * a) * c);
    const bool in_common_range = within_common_range(a, b, c);
    const bool has_two_roots = in_common_range & takes_two_roots(d, square_b);
    const bool has_no_roots = in_common_range & (d < 0);

    const LaneEquation e = equation_or_placeholder(has_two_roots, a, b, c, d);
    const CommonRealRoots roots =
        real_roots_from<Products>(root_steps<Products>(e.a, e.b, e.c, lane_discriminant<Products>(e)));

    const double count = has_two_roots ? (roots.doubt() ? kFlagged : 2.0) : (has_no_roots ? 0.0 : kFlagged);
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    return {count, has_two_roots ? roots.x1() : kNaN, has_two_roots ? roots.x2() : kNaN};
}

// Both answers from one set of steps, on |Δ|: for a positive Δ that is Δ itself.
template <class Products>
QUADRATIC_INLINE ComplexLane complex_lane(double a, double b, double c) {
    const double square_b = b * b;
    const double minus_four_a_c = (-4.0 * a) * c;
    const double d = square_b + minus_four_a_c;
    const bool in_common_range = within_common_range(a, b, c);
    const bool has_two_roots = in_common_range & takes_two_roots(d, square_b);
    const bool pair = in_common_range & takes_pair(d, minus_four_a_c);

    const LaneEquation e = equation_or_placeholder(has_two_roots | pair, a, b, c, d);
    const DoubleDouble delta = lane_discriminant<Products>(e);
    const RootSteps steps =
        root_steps<Products>(e.a, e.b, e.c, {std::fabs(delta.hi), pair ? -delta.lo : delta.lo});
    const CommonRealRoots roots = real_roots_from<Products>(steps);
    const CommonPair complex = pair_from<Products>(steps, e.a, e.b);

    const bool doubt = has_two_roots ? roots.doubt() : complex.doubt();
    const double count = (has_two_roots | pair) ? (doubt ? kFlagged : (has_two_roots ? 2.0 : 0.0)) : kFlagged;
    return {count, has_two_roots ? roots.x1() : complex.re, has_two_roots ? 0.0 : -complex.im(),
            has_two_roots ? roots.x2() : complex.re, has_two_roots ? 0.0 : complex.im()};
}

}  // namespace quadratic
