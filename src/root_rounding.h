// The last step of every computed root: its estimate hi + lo (a double-double, not normalized,
// |lo| at most about ulp(hi)) rounded once to a double, with a cheap check that the rounding is
// certain. It is unless the estimate lies within its error bound of a rounding boundary, the
// midpoint between two doubles; then the caller decides exactly (exact_tie.h).
//
// Method: r = fl(hi + lo) and its exact error e = hi + lo − r (Knuth's two-sum). The nearest
// boundary on e's side lies half the gap to the neighbour away from r: ulp(r)/2, or ulp(r)/4
// below a power of two. A result below the normal range is rounded once, straight from the
// double-double, to the subnormal grid: in units of 2^−1074 it is the nearest whole number.
// Error bound: the estimates are good to about 2^−95 of the root (accurate_roots.h); the check
// allows 2^−70, a margin of 2^25, so that a near tie is never missed. Random roots come within
// it of a boundary about once in 2^17.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "binary_scaling.h"
#include "error_free.h"

namespace quadratic {

inline constexpr double kEstimateErrorBound = 0x1p-70;  // relative to the root

struct RoundedRoot {
    double value;
    // Set when the estimate lies too close to a boundary: the root is `value` or its neighbour
    // on the side `direction` (+1 or −1) of it, for the exact decision to settle.
    bool near_tie;
    int direction;
};

// hi + lo rounded to a double, for a result in the normal range (or infinite).
QUADRATIC_INLINE RoundedRoot round_estimate(double hi, double lo) {
    const double r = hi + lo;
    const double e = two_sum_error(hi, lo, r);
    const std::uint64_t r_bits = std::bit_cast<std::uint64_t>(r);
    // Half an ulp of r: its exponent less 53, built on the bits (r is far above 2^−969).
    const double half_ulp = std::bit_cast<double>((r_bits & kExponentMask) - (std::uint64_t{53} << 52));
    const bool toward_zero = std::signbit(e) != std::signbit(r);
    const bool power_of_two = (r_bits & 0xFFFFFFFFFFFFFu) == 0;
    const double half_gap = toward_zero && power_of_two ? 0.5 * half_ulp : half_ulp;
    const bool near_tie = std::fabs(e) + std::fabs(r) * kEstimateErrorBound >= half_gap && e != 0;
    return {r, near_tie, std::signbit(e) ? -1 : 1};
}

// (hi + lo)·2^shift rounded once to a double, whatever range the result falls in; hi + lo
// itself must be normal.
QUADRATIC_INLINE RoundedRoot round_scaled_estimate(double hi, double lo, int shift) {
    const double r = hi + lo;
    if (r == 0 || binary_exponent(r) + shift >= -1022) {
        RoundedRoot rounded = round_estimate(hi, lo);
        rounded.value = scale_by_power_of_two(rounded.value, shift);  // exact, or an overflow
        return rounded;
    }
    // Below the normal range: the nearest multiple k of 2^−1074, taken from the magnitudes in
    // units of 2^−1074. Both scalings are exact but for parts far below one unit.
    const double sign = std::signbit(r) ? -1.0 : 1.0;
    const double units_hi = scale_by_power_of_two(hi, 1074 + shift) * sign;
    const double units_lo = scale_by_power_of_two(lo, 1074 + shift) * sign;
    constexpr double kWholeNumbers = 0x1p52;  // adding it rounds anything below it to a whole number
    double k = ((units_hi + units_lo) + kWholeNumbers) - kWholeNumbers;
    double remainder = (units_hi - k) + units_lo;  // the first difference is exact
    // The sum was rounded before k was, so k may be one off just past a half: the remainder,
    // which sees units_lo whole, puts it right.
    if (remainder > 0.5) {
        k += 1;
        remainder -= 1;
    } else if (remainder < -0.5) {
        k -= 1;
        remainder += 1;
    }
    const double margin = units_hi * kEstimateErrorBound + 0x1p-50;
    const bool near_tie = std::fabs(std::fabs(remainder) - 0.5) <= margin;
    const std::uint64_t sign_bit = std::bit_cast<std::uint64_t>(sign) & ~kMagnitudeMask;
    const double value = std::bit_cast<double>(sign_bit | static_cast<std::uint64_t>(k));
    return {value, near_tie, (remainder < 0) != (sign < 0) ? -1 : 1};
}

}  // namespace quadratic
