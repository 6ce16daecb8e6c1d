// The hard families of the array forms as vector code: coefficients of any magnitude, and
// discriminants that cancel to any depth, one equation in each lane and without a branch, as
// common_case.h's lanes are. root_arrays.cpp runs these lanes over a block where the common lanes
// flagged much of it.
//
// Method. Each lane brings its equation near 1 by powers of two, as scaled_equation.h does one
// equation at a time, but in double arithmetic on the bits (vector code on SSE2 has no 64-bit
// integer comparison, nor a conversion of such integers to double). With E the binary exponents
// and s = ⌊(E_c − E_a)/2⌋, x = 2^s·y gives a'·y² + b'·y + c' = 0 with a' = a·2^(2s−E_c) in
// [1/2, 2) and c' = c·2^(−E_c) in [1, 2), both exact, and b' = b·2^(s−E_c). Two regimes:
// - b' below 2^52: the common steps on (a', b', c') with the discriminant of
//   exact_lane_discriminant, good to a relative 2^−100 however deeply b'² and 4a'c' cancel; the
//   roots in y, rounded and checked, times 2^s.
// - b' of 2^52 or more, where the linear term dominates (b'² ≥ 2^100·|4a'c'|): the roots are
//   −b/a and −c/b to a relative 2^−100, which the common steps give on the mantissas (a_m, b_m,
//   c_m) in [1, 2) with b_m² for the discriminant; rounded and checked, times 2^(E_b−E_a) and
//   2^(E_c−E_b).
// Either way the roots in y are good to about 2^−95 of themselves, the bound that the rounding
// check takes (root_rounding.h). A root y rounded correctly, times a power of two, is the root x
// rounded correctly wherever x is normal, and where it overflows too: the product's one rounding
// gives ±inf exactly where x's does. A root below the normal range flags the lane, as the y that
// was rounded had the wrong precision for it; so does a pair whose b' fell below the normal range
// (the real part −b'/(2a') needs b' exact). a = 0, c = 0, a or c subnormal, an infinite or NaN
// coefficient and a discriminant of exactly 0 flag the lane too.
//
// Flags: a lane raises inexact alone for the equations that it answers, and only overflow where
// a root overflows. Lanes that it flags compute on x² − 3x + 2 past the discriminant, and may
// raise invalid for NaN or infinite coefficients, and overflow or underflow in taking the stand-in
// roots back by their powers of two; the array forms keep none of those (root_arrays.cpp keeps
// overflow and underflow only where an answer overflows or underflows).
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "common_case.h"

namespace quadratic {

// The biased exponent field of x, 0 to 2047, as a whole double: the field put in the low bits of
// 2^52, less 2^52.
QUADRATIC_INLINE double exponent_field(double x) {
    constexpr std::uint64_t kField = 0x7FF;
    const std::uint64_t field = (std::bit_cast<std::uint64_t>(x) >> 52) & kField;
    return std::bit_cast<double>(field | std::bit_cast<std::uint64_t>(0x1p52)) - 0x1p52;
}

// 2^n for a whole n from −1022 to 1023: the biased exponent n + 1023 is the low bits of
// n + 1023 + 2^52, moved up into the exponent field.
QUADRATIC_INLINE double lane_power_of_two(double n) {
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(n + (1023 + 0x1p52)) << 52);
}

// The sign and mantissa of a normal x with the exponent n (whole, −1022 to 1023).
QUADRATIC_INLINE double with_exponent(double x, double n) {
    constexpr std::uint64_t kSignAndMantissa = 0x800FFFFFFFFFFFFFu;
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(x) & kSignAndMantissa)
                                 | std::bit_cast<std::uint64_t>(lane_power_of_two(n)));
}

// ⌊v/2⌋ for a whole v below 2^50 in magnitude: v/2 − 1/4 rounded to a whole number, which adding
// and taking away 1.5·2^52 does in the pass's rounding to nearest.
QUADRATIC_INLINE double half_floor(double v) {
    constexpr double kWholeNumbers = 0x1.8p52;
    return ((v * 0.5 - 0.25) + kWholeNumbers) - kWholeNumbers;
}

// b² − 4ac as hi + lo, |lo| at most half an ulp of hi, to a relative 2^−100 whatever the
// cancellation, for coefficients whose products stay in the normal range. The four parts of the
// exact products are summed as Δ = (p + r) + (e + f), with the error of each sum kept: where
// b² and 4ac cancel (p and −r within a factor 2), p + r is exact by Sterbenz and every rounding
// left is of a term below 2^−104 of the result, or exact; elsewhere Δ is at least a third of
// b² + 4|ac|, which bounds the rounding of the low terms. Its sign is Δ's, and hi = 0 only where
// Δ is 0.
template <class Products>
QUADRATIC_INLINE DoubleDouble exact_lane_discriminant(double a, double b, double c) {
    const DoubleDouble square_b = Products::two_product(b, b);
    const DoubleDouble minus_four_a_c = Products::two_product(-4.0 * a, c);
    const DoubleDouble high = two_sum(square_b.hi, minus_four_a_c.hi);
    const DoubleDouble low = two_sum(square_b.lo, minus_four_a_c.lo);
    const DoubleDouble sum = two_sum(high.hi, high.lo + low.hi);
    return two_sum(sum.hi, sum.lo + low.lo);
}

// A lane's equation in y, how its roots go back to x, and its discriminant: the first of the
// lane's two steps. The second, below, takes the roots. As two loops over a block, each loop's
// chain of dependent steps is shorter, and the processor overlaps more lanes at once: a quarter
// faster than one loop on AVX2.
struct ScaledLaneEquation {
    double a, b, c;                  // the equation in y
    double far_first, far_second;    // x = y·first·second for the far root q/a, the first product exact
    double near_first, near_second;  // and for the near root c/q
    double taken;                    // 1 where the lane takes the equation, else 0
    double pair_taken;               // 1 where b' is exact too, which a pair's real part needs
    double delta_hi, delta_lo;       // Δ of the equation in y, or b'² where the linear term dominates
};

// Taken: a and c normal, b finite, and a and b below 2^1022 (c of any normal magnitude), so that
// every power of two below is a normal double (s and s − E_c are at least −1022) and each first
// product exact: y·2^−E_a and y·2^−E_b for y in [1/2, 2].
template <class Products>
QUADRATIC_INLINE ScaledLaneEquation scaled_lane_equation(double a, double b, double c) {
    const double field_a = exponent_field(a);
    const double field_b = exponent_field(b);
    const double field_c = exponent_field(c);
    const double exponent_a = field_a - 1023;
    const double exponent_b = field_b - 1023;  // −1023 for 0 and subnormals, which are never linear
    const double exponent_c = field_c - 1023;
    const double shift = half_floor(exponent_c - exponent_a);
    const double b_shift = shift - exponent_c;
    const bool taken =
        (field_a >= 1) & (field_a <= 2044) & (field_c >= 1) & (field_c <= 2046) & (field_b <= 2044);
    // b' lies in [2^k, 2^(k+1)) for a normal b, and below 2^(k+1) for any, k = E_b + s − E_c. Below
    // 2^−1000 it is negligible beside 4a'c' ≥ 2 for the real roots, and taken as 0, so that its
    // scaling raises no underflow; a pair then needs b = 0.
    const double scaled_exponent_b = exponent_b + b_shift;
    const bool linear = scaled_exponent_b >= 52;
    const bool negligible_b = scaled_exponent_b < -1000;
    const double scaled_b = ((linear | negligible_b) ? 0.0 : b) * lane_power_of_two(b_shift);
    const double mantissa_c = with_exponent(c, 0);
    // 2s − E_c + E_a is 0 or −1.
    const double y_a = with_exponent(a, linear ? 0.0 : 2 * shift - exponent_c + exponent_a);
    const double y_b = linear ? with_exponent(b, 0) : scaled_b;
    const DoubleDouble delta = exact_lane_discriminant<Products>(y_a, y_b, linear ? 0.0 : mantissa_c);
    const bool exact_b = (b == 0) | (std::fabs(scaled_b) >= 0x1p-1022);
    // The roots go back by 2^s, or by 2^(E_b−E_a) and 2^(E_c−E_b) in two steps each.
    const double by_shift = lane_power_of_two(shift);
    const bool in_range = taken & !linear;
    return {y_a,
            y_b,
            mantissa_c,
            linear ? lane_power_of_two(-exponent_a) : by_shift,
            linear ? lane_power_of_two(exponent_b) : 1.0,
            linear ? lane_power_of_two(std::min(-exponent_b, 1023.0)) : by_shift,
            linear ? lane_power_of_two(exponent_c) : 1.0,
            taken ? 1.0 : 0.0,
            (in_range & exact_b) ? 1.0 : 0.0,
            delta.hi,
            delta.lo};
}

// Whether a root in x is normal or infinite, as the scaling back needs (NaN fails).
QUADRATIC_INLINE bool normal_or_infinite(double x) { return std::isgreaterequal(std::fabs(x), 0x1p-1022); }

// A lane's count from the answer that it gives, two roots or none, in arithmetic on doubles: GCC
// makes masked stores of a choice between such conditions, which are slow on AMD's processors.
QUADRATIC_INLINE double scaled_count(bool two_roots, bool no_roots) {
    const double two = two_roots ? 1.0 : 0.0;
    const double none = no_roots ? 1.0 : 0.0;
    return two * 2.0 + (1.0 - two - none) * kFlagged;
}

// The second step of each form.
template <class Products>
QUADRATIC_INLINE RealLane scaled_real_lane(const ScaledLaneEquation& y) {
    const bool has_two_roots = (y.taken != 0) & (y.delta_hi > 0);
    const bool has_no_roots = (y.taken != 0) & (y.delta_hi < 0);

    const LaneEquation e = equation_or_placeholder(has_two_roots, y.a, y.b, y.c, y.delta_hi);
    const CommonRealRoots roots = real_roots_from<Products>(
        root_steps<Products>(e.a, e.b, e.c, {e.d, has_two_roots ? y.delta_lo : 0.0}));
    const double far = (roots.far.value * y.far_first) * y.far_second;
    const double near = (roots.near.value * y.near_first) * y.near_second;
    const bool certain = !roots.doubt() & normal_or_infinite(far) & normal_or_infinite(near);

    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    return {scaled_count(has_two_roots & certain, has_no_roots), has_two_roots ? std::min(far, near) : kNaN,
            has_two_roots ? std::max(far, near) : kNaN};
}

// Both answers from one set of steps on |Δ|, as complex_lane takes them. A pair is in the regime
// of b' below 2^52 alone, where both roots go back by 2^s.
template <class Products>
QUADRATIC_INLINE ComplexLane scaled_complex_lane(const ScaledLaneEquation& y) {
    const bool has_two_roots = (y.taken != 0) & (y.delta_hi > 0);
    const bool pair = (y.pair_taken != 0) & (y.delta_hi < 0);

    const bool answered = has_two_roots | pair;
    const LaneEquation e = equation_or_placeholder(answered, y.a, y.b, y.c, std::fabs(y.delta_hi));
    const double delta_lo = answered ? (pair ? -y.delta_lo : y.delta_lo) : 0.0;
    const RootSteps steps = root_steps<Products>(e.a, e.b, e.c, {e.d, delta_lo});
    const CommonRealRoots roots = real_roots_from<Products>(steps);
    const CommonPair complex = pair_from<Products>(steps, e.a, e.b);

    const double far = (roots.far.value * y.far_first) * y.far_second;
    const double near = (roots.near.value * y.near_first) * y.near_second;
    const double re = complex.re * y.far_first;
    const double im = complex.im() * y.far_first;
    const bool roots_certain = !roots.doubt() & normal_or_infinite(far) & normal_or_infinite(near);
    const bool pair_certain =
        !complex.doubt() & normal_or_infinite(im) & ((re == 0) | normal_or_infinite(re));

    return {scaled_count(has_two_roots & roots_certain, pair & pair_certain),
            has_two_roots ? std::min(far, near) : re, has_two_roots ? 0.0 : -im,
            has_two_roots ? std::max(far, near) : re, has_two_roots ? 0.0 : im};
}

}  // namespace quadratic
