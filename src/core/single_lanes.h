// The common case of the float forms, one equation at a time and without a branch, so that a loop
// over arrays of equations runs as vector code, one equation in each lane; the per-call float
// functions take the same lane. Each lane computes in double from the floats, widened exactly,
// and either gives its answer, the exact roots correctly rounded to float in the direction that
// it runs in, or is flagged (kFlagged) for the exact path.
//
// Method. The products b·b and 4·a·c of floats are exact in double (48 bits each, and no float's
// square leaves the double range), so d = b·b − 4·a·c is the exact discriminant rounded once:
// its sign is the exact one, and its relative error at most u (2^−53 to nearest, 2^−52 in a
// directed direction). Then √d (within 1.5u), q = −(b + sign(b)·√d)/2 (no cancellation: both
// terms have b's sign; within 2.5u), one division 1/(aq) (4.5u), and the roots q/a = q²/(aq)
// within 11.5u and c/q = ca/(aq) within 5.5u (ca is exact); the pair's real part −b·(1/(2a)) is
// within 2u and its imaginary part √(−d)·|1/(2a)| within 3.5u (to first order; the second-order
// terms are far smaller). A part x is then rounded to float twice, as x·(1 − 2^−47) and as
// x·(1 + 2^−47), whose interval holds the exact part with room to spare (2^−47 is 16·2^−51, and
// more than 11.5u): where the two round alike, no
// float (the boundary of a directed rounding) and no midpoint between floats (that of rounding to
// nearest) lies near it, and rounding being monotone, the exact part rounds as they do, in the
// direction that the lane runs in. An exact zero (c = 0, or the real part where b = 0) is +0.
//
// Flagged: a coefficient that is infinite or NaN, or a = 0; a discriminant of exactly 0; a part
// that does not round alike, or lies outside the normal float range (subnormal or beyond
// FLT_MAX), where the rounding needs the exact path's care for underflow and overflow.
//
// Flags: a lane raises inexact alone, and nothing else. Its equation is x² − 3x + 2 where it takes
// no answer, so that it divides by no zero and takes no square root of a negative number; a part
// outside the normal range is rounded as 1, so that no conversion overflows or underflows; no
// step leaves the normal double range, so flush-to-zero changes nothing.
#pragma once

#include <cmath>
#include <limits>

#include "compiler.h"

namespace quadratic {

// In a lane's count: this lane goes to the exact path.
inline constexpr double kSingleFlagged = -2;

// Everything a lane keeps is a double (a narrower type, or a bool, keeps GCC from vectorizing
// the loop for SSE2); the parts are floats held in doubles.
struct SingleRealLane {
    double count;  // 2, 0 or kSingleFlagged
    double x1, x2;
};

struct SingleComplexLane {
    double count;  // 2, 0 or kSingleFlagged
    double re1, im1, re2, im2;
};

// A rounded part, and whether it rounds alike over its interval (1) or not (0).
struct SinglePart {
    double value;
    double decided;
};

// 1 where x is a normal float, 0 otherwise (NaN and ±inf included). The lane's conditions are
// doubles, combined by products: GCC makes no vector code of some choices between boolean
// conditions (a mask chosen by a mask).
QUADRATIC_INLINE double normal_float(double x) {
    const double magnitude = std::fabs(x);
    // Quiet comparisons: an ordered one raises invalid for a NaN coefficient.
    constexpr double kLargest = std::numeric_limits<float>::max();
    return (std::isgreaterequal(magnitude, 0x1p-126) && std::islessequal(magnitude, kLargest)) ? 1.0 : 0.0;
}

// 1 where x is finite (NaN and ±inf fail).
QUADRATIC_INLINE double finite(double x) {
    return std::isless(std::fabs(x), std::numeric_limits<double>::infinity()) ? 1.0 : 0.0;
}

// Finite coefficients with a ≠ 0. Subnormal floats are taken too: widened exactly (the array
// forms run without denormals-are-zero, and the per-call functions send them elsewhere before
// the lane), they leave every step in the normal double range.
QUADRATIC_INLINE double single_window(double a, double b, double c) {
    return (a != 0 ? 1.0 : 0.0) * finite(a) * finite(b) * finite(c);
}

// x rounded to float in the lane's direction, where it rounds alike over x·(1 ± 2^−47).
QUADRATIC_INLINE SinglePart single_part(double x) {
    const double in_range = normal_float(x);
    const double taken = in_range != 0 ? x : 1.0;
    const double margin = taken * 0x1p-47;
    const double below = static_cast<float>(taken - margin);
    const double above = static_cast<float>(taken + margin);
    // The difference rather than a comparison: GCC would compare the floats themselves, and mix
    // masks of two widths in the loop, which it then leaves scalar.
    const double alike = in_range * (above - below == 0 ? 1.0 : 0.0);
    const bool zero = x == 0;
    return {zero ? 0.0 : below, zero ? 1.0 : alike};
}

// The steps that both forms share, on the lane's equation (the given one, or its stand-in).
struct SingleSteps {
    double two, none;  // 1 or 0
    double a, b, c, root_of_d;
    bool takes_two() const { return two != 0; }
    bool takes_none() const { return none != 0; }
};

QUADRATIC_INLINE SingleSteps single_steps(double a, double b, double c) {
    const double taken = single_window(a, b, c);
    const double taken_a = taken != 0 ? a : 1.0;
    const double taken_b = taken != 0 ? b : -3.0;
    const double taken_c = taken != 0 ? c : 2.0;
    const double d = taken_b * taken_b - (4.0 * taken_a) * taken_c;
    return {taken * (d > 0 ? 1.0 : 0.0), taken * (d < 0 ? 1.0 : 0.0), taken_a, taken_b, taken_c,
            std::sqrt(std::fabs(d))};
}

// The count of a lane from its kind and whether its parts are decided (1 or 0), in arithmetic on
// doubles: GCC makes no vector code of a choice between such conditions. `if_none` is the count
// of a decided lane with d < 0: 0, or kSingleFlagged where the form has no answer for it.
QUADRATIC_INLINE double single_count(const SingleSteps& s, double decided, double if_two) {
    const double answered = decided != 0 ? 1.0 : 0.0;
    const double flagged = 1.0 - answered * (s.two + s.none);
    return answered * s.two * if_two + flagged * kSingleFlagged;
}

// The real roots where d > 0: q/a and c/q, their estimates and their roundings, in ascending
// order as exact numbers.
struct SingleRealRoots {
    double far_estimate, near_estimate;
    SinglePart far, near;
    bool far_first() const { return far.value < near.value; }
    double x1() const { return far_first() ? far.value : near.value; }
    double x2() const { return far_first() ? near.value : far.value; }
    bool decided() const { return (far.decided * near.decided) != 0; }
};

QUADRATIC_INLINE SingleRealRoots single_real_roots(const SingleSteps& s) {
    SingleRealRoots roots;
    const double q = -0.5 * (s.b + __builtin_copysign(s.root_of_d, s.b));
    // One division for both: q/a = q²/(aq) and c/q = ca/(aq). q = 0 only where b = 0 and d = 0,
    // which no taken lane has; the stand-in keeps the division clear of it anyway.
    const double a_q = s.a * q;
    const double inverse = 1.0 / (a_q != 0 ? a_q : 1.0);
    roots.far_estimate = (q * q) * inverse;
    roots.near_estimate = (s.c * s.a) * inverse;
    roots.far = single_part(roots.far_estimate);
    roots.near = single_part(roots.near_estimate);
    return roots;
}

// On which side of its rounding to nearest, `rounded`, the exact part near `estimate` lies: +1
// above, −1 below, and 0 where the estimate is too near it to tell (or the part is an exact 0).
// Sterbenz: estimate − rounded is exact, the two lying within a float's ulp of each other.
QUADRATIC_INLINE double single_side(double estimate, double rounded) {
    const double margin = std::fabs(estimate) * 0x1p-47;
    const double difference = estimate - rounded;
    return difference > margin ? 1.0 : (difference < -margin ? -1.0 : 0.0);
}

QUADRATIC_INLINE SingleRealLane single_real_lane(double a, double b, double c) {
    const SingleSteps s = single_steps(a, b, c);
    const SingleRealRoots roots = single_real_roots(s);
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double count = single_count(s, roots.decided() ? 1.0 : 0.0, 2.0);
    return {count, s.takes_two() ? roots.x1() : kNaN, s.takes_two() ? roots.x2() : kNaN};
}

QUADRATIC_INLINE SingleComplexLane single_complex_lane(double a, double b, double c) {
    const SingleSteps s = single_steps(a, b, c);
    const SingleRealRoots roots = single_real_roots(s);
    const double half_inverse_a = 0.5 / s.a;
    const SinglePart re = single_part(-s.b * half_inverse_a);  // b = 0 gives ∓0, which single_part makes +0
    const double im_estimate = s.root_of_d * std::fabs(half_inverse_a);
    // Each part on its own: in a directed direction −im does not round as −(im rounded).
    const SinglePart im = single_part(im_estimate);
    const SinglePart negated_im = single_part(-im_estimate);
    const double decided = s.two * (roots.decided() ? 1.0 : 0.0) + s.none * re.decided * im.decided * negated_im.decided;
    const double count = single_count(s, decided, 2.0);
    return {count, s.takes_two() ? roots.x1() : re.value, s.takes_two() ? 0.0 : negated_im.value, s.takes_two() ? roots.x2() : re.value,
            s.takes_two() ? 0.0 : im.value};
}

// The bounds' lane, which runs to nearest: the real roots rounded to nearest, and on which side of
// each the exact root lies, so that the root rounded downward and upward follows. Flagged as the
// real lane is, and where a side is too near to tell.
struct SingleBoundsLane {
    double count;  // 2, 0 or kSingleFlagged
    double x1, side1, x2, side2;
};

QUADRATIC_INLINE SingleBoundsLane single_bounds_lane(double a, double b, double c) {
    const SingleSteps s = single_steps(a, b, c);
    const SingleRealRoots roots = single_real_roots(s);
    const double far_side = single_side(roots.far_estimate, roots.far.value);
    const double near_side = single_side(roots.near_estimate, roots.near.value);
    const double far_known = far_side != 0 ? 1.0 : 0.0;
    const double near_known = (near_side != 0 || roots.near_estimate == 0) ? 1.0 : 0.0;
    const double decided = (roots.decided() ? 1.0 : 0.0) * far_known * near_known;
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double count = single_count(s, decided, 2.0);
    const bool far_first = roots.far_first();
    return {count, s.takes_two() ? roots.x1() : kNaN, far_first ? far_side : near_side, s.takes_two() ? roots.x2() : kNaN,
            far_first ? near_side : far_side};
}

}  // namespace quadratic
