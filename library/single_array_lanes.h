// The common case of the float array forms' real and complex roots, one equation at a time and
// without a branch, so that a loop over a block of equations runs as vector code, one equation in
// each lane, in two steps: the estimates of the parts, then their rounding (single_loops.h runs
// each as a loop over the block). Each lane computes in double from the floats, widened exactly,
// and either gives its answer, the exact roots correctly rounded to float in the direction that it
// runs in, or is flagged (count kSingleFlaggedCount) for the exact path.
//
// Method. The products b·b and 4·a·c of floats are exact in double (48 bits each, and no float's
// square leaves the double range), so d = b·b − 4·a·c is the exact discriminant rounded once: its
// sign is the exact one, and its relative error at most u (2^−53 to nearest, 2^−52 in a directed
// direction). Then √|d| (within 1.5u), q = −(b + sign(b)·√|d|)/2 (no cancellation: both terms
// have b's sign; within 2.5u), one division 1/(aq) (within 2u of 1/(a·q) for the q computed),
// and the roots q/a = q²/(aq) within 6.5u and c/q = ca/(aq) within 5.5u (ca is exact); the pair's
// real part −b/(2a) = (−bq/2)/(aq) within 4u and its imaginary part √(−d)/(2|a|) =
// (sign(a)·√(−d)·q/2)/(aq) within 5.5u, q's own error cancelling in both (to first order; the
// second-order terms are far smaller). So every part is within 6.5u, 13 of its double's ulps, of
// the exact one. Each part is its numerator times 1/(aq): the complex form picks the numerators
// by d's sign before the division is done, which keeps the steps after it as short as the real
// form's.
//
// The rounding step then reads each part's bits. A float has 24 bits of significand, a double
// 53: the floats and the midpoints between them are the doubles whose lowest 28 bits of
// significand are 0. Where those bits lie at least 64 from 0 (modulo 2^28), no float and no
// midpoint lies within 64 ulps of the estimate, so none between it and the exact part, 13 ulps
// away at most: rounding being monotone, the exact part rounds as the estimate does, in any
// direction, so the conversion of the estimate to float in the lane's direction is the exact
// part correctly rounded. The same
// holds below the normal range, whose floats and midpoints are among those of the estimate's own
// binade, but there the flags need the exact path's care, as they do at the top of the range: a
// part is taken only where it converts to a float strictly between 2^−126 and FLT_MAX, so that
// neither underflow nor overflow is implied. An exact zero (c = 0, or the pair's real part where
// b = 0) is +0.
//
// Flagged: a coefficient that is infinite or NaN (d is then infinite or NaN: the products of
// finite floats are finite), a discriminant of exactly 0, or a part that is not taken. a = 0 needs
// no test of its own: d = b² is then 0 (flagged), or the roots are infinite or NaN (not taken).
//
// Flags: the lanes divide by zero, or take the square root of a negative number, in lanes whose
// values they discard; they run where every exception is masked and flush-to-zero is off, and the
// array forms raise only the flags that their answers imply.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "compiler.h"

namespace quadratic {

// In a lane's count: this lane goes to the exact path.
inline constexpr int kSingleFlaggedCount = -2;

// The kind of d from the upper half of its bits (sign, exponent and the top of the significand),
// as a 32-bit integer, which the rounding step's loop takes eight to an AVX2 instruction.
QUADRATIC_INLINE std::int32_t upper_half(double x) {
    return static_cast<std::int32_t>(std::bit_cast<std::uint64_t>(x) >> 32);
}

// The first step's estimates: the upper half of d's bits, and in `first` and `second` the roots
// q/a and c/q, or, for the complex form where d < 0, the pair's real part and its imaginary part
// (positive).
struct SingleArrayEstimates {
    std::int32_t d_upper;
    double first, second;
};

// x with the sign of `sign`, x being positive or +0.
QUADRATIC_INLINE double with_sign_of(double x, double sign) {
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x)
                                 | (std::bit_cast<std::uint64_t>(sign) & 0x8000000000000000u));
}

// `pair_parts`: the complex form's, which takes the pair's parts where d < 0. The real form takes
// √d itself, NaN where d < 0, which it does not answer with roots.
template <bool pair_parts>
QUADRATIC_INLINE SingleArrayEstimates single_array_estimates(double a, double b, double c) {
    const double d = b * b - (4.0 * a) * c;
    const double root_of_d = std::sqrt(pair_parts ? std::fabs(d) : d);
    const double q = -0.5 * (b + with_sign_of(root_of_d, b));
    // One division for every part: q/a = q²/(aq), c/q = ca/(aq), and the pair's parts.
    const double inverse = 1.0 / (a * q);
    if constexpr (pair_parts) {
        const bool has_two_roots = d > 0;
        const double re_numerator = (-0.5 * b) * q;
        const double im_numerator = with_sign_of(0.5 * root_of_d, a) * q;
        return {upper_half(d), (has_two_roots ? q * q : re_numerator) * inverse,
                (has_two_roots ? c * a : im_numerator) * inverse};
    } else {
        return {upper_half(d), (q * q) * inverse, (c * a) * inverse};
    }
}

// 1 where d, from the upper half of its bits, is positive and finite, else 0.
QUADRATIC_INLINE int positive_finite(std::int32_t upper) {
    return (upper > 0 ? 1 : 0) & (upper < 0x7FF00000 ? 1 : 0);
}

// 1 where d is negative and finite (−0 is neither), else 0.
QUADRATIC_INLINE int negative_finite(std::int32_t upper) {
    return (upper > std::numeric_limits<std::int32_t>::min() ? 1 : 0) & (upper < -0x00100000 ? 1 : 0);
}

// A part rounded to float in the lane's direction, and whether it is taken (1) or not (0).
struct SingleArrayPart {
    float value;
    int taken;
};

// `zero`: 1 where the part is an exact 0 (the root c/q where c = 0, or the pair's real part where
// b = 0), known from the float coefficient; it is then +0.
QUADRATIC_INLINE SingleArrayPart single_array_part(double x, int zero) {
    // The lowest 28 bits of the significand are the lowest of the lower half.
    constexpr std::uint32_t kMargin = 64;
    constexpr std::uint32_t kGrid = (std::uint32_t{1} << 28) - 1;
    const auto lower_half = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(x));
    const int clear = ((lower_half + kMargin) & kGrid) >= 2 * kMargin ? 1 : 0;
    const auto rounded = static_cast<float>(x);
    // Strictly between 2^−126 and FLT_MAX in magnitude, in one unsigned comparison of the bits.
    constexpr std::uint32_t kAboveLowest = 0x00800001u;
    constexpr std::uint32_t kLargest = 0x7F7FFFFFu;
    const std::uint32_t magnitude = std::bit_cast<std::uint32_t>(rounded) & 0x7FFFFFFFu;
    const int in_range = magnitude - kAboveLowest < kLargest - kAboveLowest ? 1 : 0;
    return {zero != 0 ? 0.0f : rounded, (clear & in_range) | zero};
}

// The second step of each form: the count (2, 0, or kSingleFlaggedCount) and the parts.
struct SingleRealAnswer {
    int count;
    float x1, x2;
};

struct SingleComplexAnswer {
    int count;
    float re1, im1, re2, im2;
};

// Each takes the lane's coefficients b and c, as floats, for its exact zeros. The real roots are
// sorted as floats: rounding being monotone, they keep the order of the exact roots.
QUADRATIC_INLINE SingleRealAnswer single_real_answer(const SingleArrayEstimates& e, float /*b*/, float c) {
    const SingleArrayPart far = single_array_part(e.first, 0);
    const SingleArrayPart near = single_array_part(e.second, c == 0 ? 1 : 0);
    const int two_roots = positive_finite(e.d_upper) & far.taken & near.taken;
    const int no_roots = negative_finite(e.d_upper);
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const bool far_first = far.value < near.value;
    const float x1 = far_first ? far.value : near.value;
    const float x2 = far_first ? near.value : far.value;
    return {2 * two_roots + kSingleFlaggedCount * (1 - two_roots - no_roots), no_roots != 0 ? kNaN : x1,
            no_roots != 0 ? kNaN : x2};
}

QUADRATIC_INLINE SingleComplexAnswer single_complex_answer(const SingleArrayEstimates& e, float b, float c) {
    const int has_two_roots = positive_finite(e.d_upper);
    const int has_pair = negative_finite(e.d_upper);
    const SingleArrayPart first = single_array_part(e.first, has_pair & (b == 0 ? 1 : 0));
    const SingleArrayPart second = single_array_part(e.second, has_two_roots & (c == 0 ? 1 : 0));
    // −im rounds, in a directed direction, otherwise than im; its bits but the sign are im's, so
    // it is taken where im is. It is written 0 − im, which is −im for the positive im of a pair:
    // a compiler that assumes rounding to nearest would convert −im as −(im converted).
    const auto negated_second = static_cast<float>(0.0 - e.second);
    const int taken = first.taken & second.taken;
    const int two_roots = has_two_roots & taken;
    const int pair = has_pair & taken;
    const int count = 2 * two_roots + kSingleFlaggedCount * (1 - two_roots - pair);
    const bool first_first = first.value < second.value;
    const float x1 = first_first ? first.value : second.value;
    const float x2 = first_first ? second.value : first.value;
    return {count, two_roots != 0 ? x1 : first.value, two_roots != 0 ? 0.0f : negated_second,
            two_roots != 0 ? x2 : first.value, two_roots != 0 ? 0.0f : second.value};
}

}  // namespace quadratic
