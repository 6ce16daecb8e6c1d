// Finite coefficients of any magnitude brought near 1 by powers of two, so that the solver's
// steps stay in the normal range, and the exact sign of the discriminant, which only such
// coefficients can give without overflow or underflow.
//
// Method: x = 2^shift·y turns a·x² + b·x + c = 0 into a·2^(2·shift)·y² + b·2^shift·y + c = 0;
// dividing by 2^exponent_c then leaves a' in [1/2, 2) and c' in [1, 2), exactly. The roots in y
// are those in x divided by 2^shift, the discriminant is scaled by a power of two and keeps its
// sign. b' is exact unless b'² lies far below 4a'c' (it falls below the normal range there),
// and is below 2^57 unless the linear term dominates.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "accurate_roots.h"
#include "binary_scaling.h"
#include "error_free.h"

namespace quadratic {

// Finite coefficients as mantissas and unbounded exponents, taken apart once.
struct UnboundedCoefficients {
    UnboundedDouble a, b, c;
};

inline UnboundedCoefficients unbounded_coefficients(double a, double b, double c) {
    return {as_unbounded(a), as_unbounded(b), as_unbounded(c)};
}

// Past this many binary orders of magnitude between b² and 4ac, √Δ = |b| to far better than the
// root estimates need (2^−112 of it), and the roots are −b/a and −c/b as closely.
inline constexpr int kLinearTermDominates = 112;

// For nonzero a and c.
inline bool linear_term_dominates(const UnboundedCoefficients& split) {
    return split.b.mantissa != 0
           && 2 * split.b.exponent > split.a.exponent + split.c.exponent + kLinearTermDominates;
}

// The equation in y, for nonzero a and c.
struct ScaledEquation {
    double a, b, c;
    int shift;  // x = 2^shift·y
};

inline ScaledEquation scale_equation(const UnboundedCoefficients& split) {
    const int exponent_a = split.a.exponent - 1;  // ⌊log₂|a|⌋
    const int exponent_c = split.c.exponent - 1;
    const int shift = (exponent_c - exponent_a) >> 1;
    return {split.a.mantissa * (((exponent_c - exponent_a) & 1) != 0 ? 1.0 : 2.0),
            scale_unit_into_range(split.b.mantissa, split.b.exponent + shift - exponent_c),
            2 * split.c.mantissa, shift};
}

// The sign of a discriminant; a NaN has none.
enum class Sign { kNegative, kZero, kPositive, kNaN };

inline Sign sign_of(double x) {
    if (x > 0) {
        return Sign::kPositive;
    }
    if (x == 0) {
        return Sign::kZero;
    }
    return x < 0 ? Sign::kNegative : Sign::kNaN;
}

// The sign of an exact expansion: that of its largest nonzero part.
inline Sign sign_of(const ExactDiscriminant& exact) {
    for (const double part : {exact.x3, exact.x2, exact.x1, exact.x0}) {
        if (part != 0) {
            return sign_of(part);
        }
    }
    return Sign::kZero;
}

// The exact b² − 4ac, for coefficients whose products neither overflow nor fall below the
// normal range (a scaled equation whose linear term does not dominate, say; a b'² so small
// that its products round leaves the sign to 4a'c' all the same).
template <class Products>
QUADRATIC_INLINE ExactDiscriminant exact_discriminant(double a, double b, double c) {
    return ExactDiscriminant(Products::two_product(b, b), Products::two_product(-4.0 * a, c));
}

template <class Products>
QUADRATIC_INLINE Sign exact_discriminant_sign(double a, double b, double c) {
    return sign_of(exact_discriminant<Products>(a, b, c));
}

// Coefficients a and c with magnitudes in [2^−255, 2^257), and b below 2^257 (0 and subnormal
// included): no intermediate of the solver leaves the normal range but b², and that only where
// b² is below 2^−510, negligible beside 4ac, whose magnitude is at least 2^−508 (b² then
// changes neither the rounded discriminant nor the roots beyond 2^−500 of their size). So the
// plain discriminant is the unbounded one. This is the common case and the fast path, so the
// test for a and c works on their bits: shifted past the sign, less the bits of 2^−255, a
// magnitude in the window of 512 binades lies below 2^62, and so do both ORed together.
inline std::uint64_t offset_in_window(double x) {
    constexpr std::uint64_t kLowest = std::uint64_t{1023 - 255} << 53;  // 2^−255, shifted
    return (std::bit_cast<std::uint64_t>(x) << 1) - kLowest;
}

inline bool well_scaled(double a, double b, double c) {
    return ((offset_in_window(a) | offset_in_window(c)) >> 62) == 0 && std::isless(std::fabs(b), 0x1p257);
}

// well_scaled with b = 0 or within the same window as a and c: then no operand or result of the
// common case is subnormal (b², at least 2^−510, and the error terms of the products, at least
// 2^−616, are normal), so it is the same with flush-to-zero or denormals-are-zero, and it raises
// no flag but inexact.
inline bool within_common_window(double a, double b, double c) {
    // b = ±0 on its bits: with denormals-are-zero, a subnormal b compares equal to 0.
    const bool zero_b = (std::bit_cast<std::uint64_t>(b) << 1) == 0;
    const std::uint64_t offset_b = zero_b ? 0 : offset_in_window(b);
    return ((offset_in_window(a) | offset_in_window(c) | offset_b) >> 62) == 0;
}

inline bool all_finite(double a, double b, double c) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

// −b/(2a) in one correctly rounded division: the halving moves to whichever operand takes it
// exactly, so that 2a cannot overflow while the quotient is in range.
inline double half_quotient(double b, double a) {
    const double half_b = b * 0.5;
    if (half_b * 2.0 == b) {
        return -half_b / a;
    }
    return -b / (2.0 * a);  // b is subnormal: 2a overflows only when the quotient is below range
}

}  // namespace quadratic
