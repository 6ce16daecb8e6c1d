// Binary exponents and scaling by powers of two, done on the bits of a double: the C library's
// ilogb, frexp and ldexp without its calls (the program loads no libm), and inlined where the
// solver needs them on its paths for coefficients far from 1.
//
// Method: the exponent field gives the exponent of a normal number; a subnormal one, m·2^−1074
// with m its 52-bit field, has the exponent of m's leading bit. Scaling multiplies by 2^n built
// from its bits, in at most three steps when 2^n itself is out of range; the steps towards the
// subnormal range stop 53 binades short of it, so that only the last multiplication rounds.
// Special cases: binary_exponent takes finite nonzero values only, as_unbounded finite ones
// (±0 splits into itself and the exponent 0);
// scale_by_power_of_two(x, n) is x·2^n correctly rounded for any x and n (±0, infinities and
// NaN pass through), so it is exact unless the result overflows or is subnormal;
// scale_unit_into_range does the same without branches for x = 0 and 2^−64 ≤ |x| < 2^64.
#pragma once

#include <bit>
#include <cstdint>

namespace quadratic {

inline constexpr std::uint64_t kExponentMask = 0x7FF0000000000000u;
inline constexpr std::uint64_t kMagnitudeMask = 0x7FFFFFFFFFFFFFFFu;
inline constexpr int kExponentBias = 1023;

// ⌊log₂|x|⌋, as ilogb(x), for finite nonzero x.
inline int binary_exponent(double x) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x) & kMagnitudeMask;
    const int biased = static_cast<int>(bits >> 52);
    if (biased != 0) {
        return biased - kExponentBias;
    }
    return -1011 - std::countl_zero(bits);  // (63 − leading zeros) − 1074
}

// 2^n for −1022 ≤ n ≤ 1023.
inline double power_of_two(int n) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(n + kExponentBias) << 52);
}

// x·2^n, correctly rounded, as ldexp(x, n).
inline double scale_by_power_of_two(double x, int n) {
    constexpr double kTowardsSubnormal = 0x1p-1022 * 0x1p53;  // keeps 53 binades above them
    constexpr int kTowardsSubnormalExponent = -1022 + 53;
    if (n > 1023) {
        x *= 0x1p1023;
        n -= 1023;
        if (n > 1023) {
            x *= 0x1p1023;
            n -= 1023;
            n = n > 1023 ? 1023 : n;  // infinite by now, unless x was 0
        }
    } else if (n < -1022) {
        x *= kTowardsSubnormal;
        n -= kTowardsSubnormalExponent;
        if (n < -1022) {
            x *= kTowardsSubnormal;
            n -= kTowardsSubnormalExponent;
            n = n < -1022 ? -1022 : n;  // zero by now, or subnormal and rounded in the last step
        }
    }
    return x * power_of_two(n);
}

// The value mantissa·2^exponent, whose exponent has no bounds: a step of the discriminant kept
// exact in its exponent, past the double range.
struct UnboundedDouble {
    double mantissa;
    int exponent;
};

// x = mantissa·2^exponent with |mantissa| in [1/2, 1), as frexp(x), for finite x: the exponent
// field is replaced by that of 1/2, after a subnormal x is brought up by 2^64, exactly.
inline UnboundedDouble as_unbounded(double x) {
    constexpr std::uint64_t kHalfExponent = std::uint64_t{kExponentBias - 1} << 52;
    std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    int raised = 0;
    if ((bits & kExponentMask) == 0) {
        if (x == 0) {
            return {x, 0};
        }
        bits = std::bit_cast<std::uint64_t>(x * 0x1p64);
        raised = 64;
    }
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF) - (kExponentBias - 1) - raised;
    return {std::bit_cast<double>((bits & ~kExponentMask) | kHalfExponent), exponent};
}

// x·2^n, correctly rounded, for x = 0 or 2^−64 ≤ |x| < 2^64 and any n, without branches: the
// first step keeps the value normal (or makes it overflow, as the result does) and so is exact,
// and only the second rounds. Past the clamps the result is infinite or zero either way. (Not
// so for a larger x: 2^1000 and n = −3000 give 2^−980, as two steps reach no further down. The
// callers scale mantissas and roots of scaled equations, all below 2^64.)
inline double scale_unit_into_range(double x, int n) {
    constexpr int kLowestExact = -1022 + 64;  // 2^−64 · 2^−958 is still normal
    const int first = n < kLowestExact ? kLowestExact : (n > 1023 ? 1023 : n);
    const int rest = n - first;
    const int second = rest < -1022 ? -1022 : (rest > 1023 ? 1023 : rest);
    return (x * power_of_two(first)) * power_of_two(second);
}

}  // namespace quadratic
