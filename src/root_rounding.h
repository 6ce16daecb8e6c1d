// The last step of every computed root: its estimate hi + lo (a double-double, not normalized:
// |lo| a few ulps of hi at most) rounded once to a double, with a cheap check that the rounding is
// certain. It is unless the estimate lies within its error bound of a rounding boundary, the
// midpoint between two doubles; then the caller decides exactly (exact_tie.h).
//
// Method: the estimate moved up and down by its error bound is rounded; when both round to the
// same double, so does every value between them, the root among them, since rounding is
// monotone. A result below the normal range is rounded once, straight from the double-double,
// to the subnormal grid: in units of 2^−1074 it is the nearest whole number, and it is certain
// unless the remainder comes within the margin of a half.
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
    // The estimate moved up and down by its error bound, rounded: when they differ, the root is
    // `value` or its neighbour on the side of the one that differs from `value`. Below the normal
    // range, `above` and `below` stand for that side and the doubt in the same way.
    double above;
    double below;
};

inline bool near_tie(const RoundedRoot& root) {
    return root.above != root.below;
}

// Whether either root may be in doubt, in one comparison: rounding is monotone, so neither
// difference is negative, and their sum is positive exactly when one of them is. An infinite
// root makes the sum NaN, which counts as a doubt, for near_tie to look at each.
QUADRATIC_INLINE bool either_near_tie(const RoundedRoot& first, const RoundedRoot& second) {
    return !((first.above - first.below) + (second.above - second.below) <= 0);
}

// The side (+1 or −1) of a rounded root on which its estimate lies.
inline int direction_of(const RoundedRoot& root) {
    return root.above != root.value ? 1 : -1;
}

// hi + lo rounded to a double, for a result in the normal range (or infinite): certain when the
// estimate moved by its error bound either way rounds to the same double, as rounding is
// monotone. Adding the margin to lo rounds by a part in 2^53 of lo, far below the margin.
QUADRATIC_INLINE RoundedRoot round_estimate(double hi, double lo) {
    const double margin = std::fabs(hi) * kEstimateErrorBound;
    return {hi + lo, hi + (lo + margin), hi + (lo - margin)};
}

// (hi + lo)·2^shift rounded once to a double, whatever range the result falls in; hi + lo
// itself must be normal.
QUADRATIC_INLINE RoundedRoot round_scaled_estimate(double hi, double lo, int shift) {
    const double r = hi + lo;
    if (r == 0 || binary_exponent(r) + shift >= -1022) {
        RoundedRoot rounded = round_estimate(hi, lo);
        rounded.value = scale_by_power_of_two(rounded.value, shift);  // exact, or an overflow
        rounded.above = scale_by_power_of_two(rounded.above, shift);
        rounded.below = scale_by_power_of_two(rounded.below, shift);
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
    const bool in_doubt = std::fabs(std::fabs(remainder) - 0.5) <= margin;
    const std::uint64_t sign_bit = std::bit_cast<std::uint64_t>(sign) & ~kMagnitudeMask;
    const double value = std::bit_cast<double>(sign_bit | static_cast<std::uint64_t>(k));
    // In doubt, the estimate's side: above the value when its magnitude is larger and it is
    // positive, or smaller and negative; the neighbour that way stands in for the doubt.
    if (!in_doubt) {
        return {value, value, value};
    }
    const bool estimate_above = (remainder > 0) == (sign > 0);
    return estimate_above ? RoundedRoot{value, value + 0x1p-1074, value}
                          : RoundedRoot{value, value, value - 0x1p-1074};
}

}  // namespace quadratic
