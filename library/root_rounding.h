// The last step of every computed root: its estimate hi + lo (a double-double, not normalized:
// |lo| a few ulps of hi at most) rounded once to a double, with a cheap check that the rounding is
// certain. It is unless the estimate lies within its error bound of a rounding boundary, the
// midpoint between two doubles; then the caller decides exactly (near_tie.h).
//
// Method: hi + lo·(1 + 2^−20) and hi + lo·(1 − 2^−20) are rounded. When both give the same
// double, so does every value between them, the root among them, since rounding is monotone.
// Error bound: the estimates are good to about 2^−95 of the root (accurate_roots.h). Where the
// estimate lies near a boundary, lo is at least 2^−55 of the root, because hi is a double and
// doubles lie at least that far from every boundary; the interval then reaches 2^−75 of the
// root either way, a margin of 2^20, so that a near tie is never missed. Where lo is smaller
// still, the root and both ends round to hi. A random root is in doubt about once in 2^20
// (248 in 250,897,494 roots of uniform coefficients), an equation about once in 2^19.
// A result below the normal range is rounded once, straight from the double-double, to the
// subnormal grid: in units of 2^−1074 it is the nearest whole number, and it is certain unless
// the remainder comes within the margin of a half.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "binary_scaling.h"
#include "error_free.h"

namespace quadratic {

// The rounded root, or the two neighbouring doubles between which it lies when the estimate
// cannot tell them apart: `value` and `other` are then both candidates.
struct RoundedRoot {
    double value;
    double other;
};

// The candidates are never NaN; the ordered comparison costs a single test of the flags.
inline bool near_tie(const RoundedRoot& root) { return std::islessgreater(root.value, root.other); }

// Whether either root may be in doubt.
QUADRATIC_INLINE bool either_near_tie(const RoundedRoot& first, const RoundedRoot& second) {
    return near_tie(first) || near_tie(second);
}

// hi + lo rounded to a double, for a result in the normal range (or infinite). The split
// products round lo·(1 ± 2^−20) first, which moves the ends by a part in 2^53 of lo at most.
template <class Products>
QUADRATIC_INLINE RoundedRoot round_estimate(double hi, double lo) {
    constexpr double kWiden = 1 + 0x1p-20;
    constexpr double kNarrow = 1 - 0x1p-20;
    return {Products::multiply_add(lo, kWiden, hi), Products::multiply_add(lo, kNarrow, hi)};
}

// hi + lo, whose sum lies below 2^−1022·2^−shift, times 2^shift, rounded once to the subnormal
// grid: the nearest multiple k of 2^−1074, taken from the magnitudes in units of 2^−1074. Both
// scalings are exact but for parts far below one unit.
inline RoundedRoot round_to_subnormal(double hi, double lo, int shift) {
    const double sign = std::signbit(hi + lo) ? -1.0 : 1.0;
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
    // The estimate's error bound of 2^−95 of the root with a margin of 2^25, and what the
    // scalings lose of lo, far below 2^−50 of a unit.
    const double margin = units_hi * 0x1p-70 + 0x1p-50;
    const std::uint64_t sign_bit = std::bit_cast<std::uint64_t>(sign) & ~kMagnitudeMask;
    const double value = std::bit_cast<double>(sign_bit | static_cast<std::uint64_t>(k));
    if (std::fabs(std::fabs(remainder) - 0.5) > margin) {
        return {value, value};
    }
    // In doubt: the neighbour on the estimate's side, which is above the value when the
    // estimate's magnitude is larger and it is positive, or smaller and negative.
    return {value, (remainder > 0) == (sign > 0) ? value + 0x1p-1074 : value - 0x1p-1074};
}

// (hi + lo)·2^shift rounded once to a double, whatever range the result falls in; hi + lo
// itself must be normal, and at least 2^lowest in magnitude. That bound decides early, from the
// exponents alone, that the result cannot fall below the normal range, as it nearly never does;
// only otherwise does the rounded estimate have to be looked at. An end that overflows is
// infinite, and counts as the neighbour of the largest double.
template <class Products>
QUADRATIC_INLINE RoundedRoot round_scaled_estimate(double hi, double lo, int shift, int lowest) {
    if (shift + lowest < -1022) [[unlikely]] {
        const double r = hi + lo;
        if (r != 0 && binary_exponent(r) + shift < -1022) {
            return round_to_subnormal(hi, lo, shift);
        }
    }
    const RoundedRoot rounded = round_estimate<Products>(hi, lo);
    return {scale_unit_into_range(rounded.value, shift), scale_unit_into_range(rounded.other, shift)};
}

}  // namespace quadratic
