// The common case of the float bounds, one equation at a time and without a branch, so that a loop
// over arrays of equations runs as vector code, one equation in each lane, in two steps: the
// estimates of the roots, then their rounding to nearest and the sides of the exact roots
// (single_loops.h runs each as a loop over the block; the real and complex array forms have lanes
// of their own, single_array_lanes.h). The per-call float functions take the rounding of a part
// alone, on the double solver's roots, and the per-call bounds both steps. Each lane computes in
// double from the floats, widened exactly, and either gives its answer or is flagged
// (kSingleFlagged) for the exact path.
//
// Method. The products b·b and 4·a·c of floats are exact in double (48 bits each, and no float's
// square leaves the double range), so d = b·b − 4·a·c is the exact discriminant rounded once:
// its sign is the exact one, and its relative error at most u (2^−53 to nearest, 2^−52 in a
// directed direction). Then √d (within 1.5u), q = −(b + sign(b)·√d)/2 (no cancellation: both
// terms have b's sign; within 2.5u), one division 1/(aq) (4.5u), and the roots q/a = q²/(aq)
// within 11.5u and c/q = ca/(aq) within 5.5u (ca is exact; to first order, the second-order
// terms being far smaller). A part x is then rounded to float twice, as x·(1 − 2^−47) and as
// x·(1 + 2^−47), whose interval holds the exact part with room to spare (2^−47 is 16·2^−51, and
// more than 11.5u): where the two round alike, no float (the boundary of a directed rounding)
// and no midpoint between floats (that of rounding to nearest) lies near it, and rounding being
// monotone, the exact part rounds as they do, in the direction that the lane runs in. The
// double solver's roots to nearest, within half a double's ulp, and their parts (the complex
// roots' too), pass the same check. An exact zero (c = 0) is +0.
//
// Flagged: a coefficient that is infinite or NaN, or a = 0; a discriminant of exactly 0; a part
// that does not round alike, or lies outside the normal float range (subnormal or beyond
// FLT_MAX), where the rounding needs the exact path's care for underflow and overflow.
//
// Flags: for finite coefficients a lane raises inexact alone, and nothing else: it divides by no
// zero and takes no square root of a negative number; a part outside the normal range is rounded
// as 1, so that no conversion overflows or underflows; no step leaves the normal double range, so
// flush-to-zero changes nothing. For others (NaN, ±inf) it may raise invalid, which the array
// forms, running with every exception masked, do not pass on.
#pragma once

#include <cmath>
#include <limits>

#include "compiler.h"

namespace quadratic {

// In a lane's count: this lane goes to the exact path.
inline constexpr double kSingleFlagged = -2;

// Everything a lane keeps is a double (a narrower type, or a bool, keeps GCC from vectorizing
// the loop for SSE2); the parts are floats held in doubles.
struct SingleBoundsLane {
    double count;  // 2, 0 or kSingleFlagged
    double x1, side1, x2, side2;
};

// A rounded part, and whether it rounds alike over its interval (1) or not (0).
struct SinglePart {
    double value;
    double decided;
};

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
// `masked`: where every exception is masked and flush-to-zero is off (the array forms), the
// conversions may take a part outside the normal float range as it is; elsewhere (per call, in
// the caller's environment) such a part is converted as 1, so that no conversion raises overflow
// or underflow, and none is flushed.
template <bool masked>
QUADRATIC_INLINE SinglePart single_part(double x) {
    const double magnitude = std::fabs(x);
    constexpr double kLargest = std::numeric_limits<float>::max();
    const double in_range =
        (std::isgreaterequal(magnitude, 0x1p-126) && std::islessequal(magnitude, kLargest)) ? 1.0 : 0.0;
    double taken = x;
    if constexpr (!masked) {
        taken = in_range != 0 ? x : 1.0;
    }
    const double below = static_cast<float>(taken * (1.0 - 0x1p-47));
    const double above = static_cast<float>(taken * (1.0 + 0x1p-47));
    // The difference rather than a comparison: GCC would compare the floats themselves, and mix
    // masks of two widths in the loop, which it then leaves scalar.
    const double alike = in_range * (above - below == 0 ? 1.0 : 0.0);
    const bool zero = x == 0;
    return {zero ? 0.0 : below, zero ? 1.0 : alike};
}

// The first of a lane's two steps: the estimates of its parts, and its kind. The second step,
// below, rounds them and checks the rounding. As two loops over a block, each step's chains of
// dependent instructions are shorter, and the processor overlaps more lanes at once (a fifth
// faster than one loop, measured on AVX2).
struct SingleEstimates {
    double kind;           // kLaneTwoRoots, kLanePair (d < 0), or kLaneOther (flagged)
    double first, second;  // the roots q/a and c/q
};

inline constexpr double kLaneOther = 0;
inline constexpr double kLanePair = 1;
inline constexpr double kLaneTwoRoots = 2;

// `masked` as for single_part: the array forms run with every exception masked, and raise only
// the flags that their answers imply, so their lanes need no guard against a NaN or a division by
// zero in lanes that they flag anyway; elsewhere (the per-call bounds, which give the lane finite
// coefficients alone) the divisions are kept clear of a zero divisor.
template <bool masked>
QUADRATIC_INLINE SingleEstimates single_estimates(double a, double b, double c) {
    double taken = 0;
    if constexpr (masked) {
        // Finite coefficients have a finite sum (floats, widened, cannot overflow it); an infinite
        // or NaN one makes it infinite or NaN.
        taken = (a != 0 && std::isless(std::fabs(a + b + c), std::numeric_limits<double>::infinity())) ? 1.0
                                                                                                       : 0.0;
    } else {
        taken = single_window(a, b, c);
    }
    const double d = b * b - (4.0 * a) * c;
    const double kind = taken * (d > 0 ? kLaneTwoRoots : (d < 0 ? kLanePair : kLaneOther));
    const double root_of_d = std::sqrt(std::fabs(d));
    const double q = -0.5 * (b + __builtin_copysign(root_of_d, b));
    // One division for both roots: q/a = q²/(aq) and c/q = ca/(aq). q = 0 only where b = 0 and
    // d = 0, which no taken lane has.
    double a_q = a * q;
    if constexpr (!masked) {
        a_q = a_q != 0 ? a_q : 1.0;
    }
    const double inverse = 1.0 / a_q;
    const double far = (q * q) * inverse;
    const double near = (c * a) * inverse;
    return {kind, far, near};
}

// The count of a lane from its kind and whether its roots are decided (1 or 0), in arithmetic on
// doubles: GCC makes no vector code of a choice between such conditions.
QUADRATIC_INLINE double single_count(double kind, double decided) {
    const double has_two_roots = kind == kLaneTwoRoots ? 1.0 : 0.0;
    const double has_no_roots = kind == kLanePair ? 1.0 : 0.0;
    const double answered = has_two_roots * decided + has_no_roots;
    return has_two_roots * decided * 2.0 + (1.0 - answered) * kSingleFlagged;
}

// On which side of its rounding to nearest, `rounded`, the exact part near `estimate` lies: +1
// above, −1 below, and 0 where the estimate is too near it to tell (or the part is an exact 0).
// Sterbenz: estimate − rounded is exact, the two lying within a float's ulp of each other.
QUADRATIC_INLINE double single_side(double estimate, double rounded) {
    const double margin = std::fabs(estimate) * 0x1p-47;
    const double difference = estimate - rounded;
    return difference > margin ? 1.0 : (difference < -margin ? -1.0 : 0.0);
}

// The second step.
// The bounds', which runs to nearest: the real roots rounded to nearest, and on which side of
// each the exact root lies, so that the root rounded downward and upward follows. Flagged as the
// real lane is, and where a side is too near to tell.
template <bool masked>
QUADRATIC_INLINE SingleBoundsLane single_bounds_rounded(const SingleEstimates& e) {
    const SinglePart far = single_part<masked>(e.first);
    const SinglePart near = single_part<masked>(e.second);
    const double far_side = single_side(e.first, far.value);
    const double near_side = single_side(e.second, near.value);
    const double far_known = far_side != 0 ? 1.0 : 0.0;
    const double near_known = (near_side != 0 || e.second == 0) ? 1.0 : 0.0;
    const double count = single_count(e.kind, far.decided * near.decided * far_known * near_known);
    const bool far_first = far.value < near.value;
    const bool has_two_roots = e.kind == kLaneTwoRoots;
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    return {count, has_two_roots ? (far_first ? far.value : near.value) : kNaN,
            far_first ? far_side : near_side, has_two_roots ? (far_first ? near.value : far.value) : kNaN,
            far_first ? near_side : far_side};
}

// Both steps for one equation, as the per-call bounds take them.
QUADRATIC_INLINE SingleBoundsLane single_bounds_lane(double a, double b, double c) {
    return single_bounds_rounded<false>(single_estimates<false>(a, b, c));
}

}  // namespace quadratic
