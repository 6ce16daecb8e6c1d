// The library's per-call functions, real_roots and complex_roots, each through the variant for
// the processor; the complex roots by the exact path, which answers every equation; and the C
// interface of the per-call functions and of the version. The real roots are the solver's own
// (solver_variants.cpp), with their count decided by the exact discriminant; the common case of
// the complex roots is common_case.h's (root_arrays.cpp).
//
// Method for a negative exact discriminant: the real part −b/(2a) is one correctly rounded
// division. The imaginary part √(4ac − b²)/(2|a|) is taken on the scaled equation, where a'
// and c' lie near 1 and 4a'c' − b'² is at least 2^−104: the exact discriminant as a
// double-double (relative error a few units of 2^−106), its square root with the first-order
// correction (2^−106), and the quotient with the correction from its remainder, good to about
// 2^−100 in all. That estimate is rounded once as it is scaled back; where it lies too near a
// rounding boundary, 4a²m² + b² − 4ac at the midpoint m decides exactly (near_tie.h).
#include "quadratic/roots.h"

#include <cmath>
#include <limits>

#include "environment.h"
#include "error_free.h"
#include "near_tie.h"
#include "quadratic/roots.hpp"
#include "root_rounding.h"
#include "rounding_directions.h"
#include "scaled_equation.h"
#include "solver.h"

namespace quadratic {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// √(4a'c' − b'²)/(2|a'|) of the scaled equation, given its exact discriminant (negative),
// times 2^shift and correctly rounded: the imaginary part of the roots of a, b, c.
double imaginary_part(double a, double b, double c, const ScaledEquation& scaled,
                      const ExactDiscriminant& exact) {
    using Products = SplitProducts;
    const DoubleDouble negated = exact.value();
    const double hi = -negated.hi;
    const double lo = -negated.lo;
    const double root = std::sqrt(hi);
    const double root_low = (Products::residual(hi, root, root) + lo) / (2.0 * root);
    const double divisor = 2.0 * std::fabs(scaled.a);
    const double estimate = root / divisor;
    const double estimate_low = (Products::residual(root, estimate, divisor) + root_low) / divisor;
    // The part is at least 2^−52/4 in the scaled equation, and below 2.
    constexpr int kLowest = -55;
    const RoundedRoot rounded =
        round_scaled_estimate<Products>(estimate, estimate_low, scaled.shift, kLowest);
    if (near_tie(rounded)) {
        return settle_imaginary_tie(a, b, c, rounded.value, rounded.other);
    }
    return rounded.value;
}

// The imaginary part where the exact discriminant is negative (it may round to +0), and NaN
// otherwise. Only finite coefficients with a ≠ 0 and c ≠ 0 can have a negative one (c = 0
// leaves b² ≥ 0), and not where the linear term dominates.
double imaginary_part_if_complex(double a, double b, double c) {
    if (!all_finite(a, b, c) || a == 0 || c == 0) {
        return kNaN;
    }
    UnboundedCoefficients split = unbounded_coefficients(a, b, c);
    if (linear_term_dominates(split)) {
        return kNaN;
    }
    // Where b² is below 2^−800 of |4ac|, it changes neither the sign nor the part beyond far less
    // than the estimate's error: it is left out, so that the scaled b' and its square, which
    // would lie below the normal range, are not computed (nor raise underflow).
    if (2 * split.b.exponent < split.a.exponent + split.c.exponent - 800) {
        split.b = {0.0, 0};
    }
    const ScaledEquation scaled = scale_equation(split);
    const ExactDiscriminant exact = exact_discriminant<SplitProducts>(scaled.a, scaled.b, scaled.c);
    if (sign_of(exact) != Sign::kNegative) {
        return kNaN;
    }
    return imaginary_part(a, b, c, scaled, exact);
}

}  // namespace

ComplexRoots complex_roots_exactly(double a, double b, double c) {
    const double im = imaginary_part_if_complex(a, b, c);
    if (!std::isnan(im)) {
        const double re = b == 0 ? 0.0 : half_quotient(b, a);  // +0, whatever the signs
        return {0, {re, -im}, {re, im}};
    }
    const RealRoots real = chosen_real_roots.load(std::memory_order_relaxed)(a, b, c);
    if (real.count <= 0) {
        return {real.count, {kNaN, kNaN}, {kNaN, kNaN}};
    }
    return {real.count, {real.x1, 0.0}, {real.x2, 0.0}};
}

std::atomic<RealSolver> chosen_real_roots{resolve_real_roots};
std::atomic<ComplexSolver> chosen_complex_roots{resolve_complex_roots};

namespace {

// The common case, to nearest in the caller's environment, as the probe finds it; the rest in
// the default environment, out of line (environment.h says why). The library's own names for
// the per-call functions, which its C functions call: a program's inline copy of the exported
// C++ ones (roots.hpp's, where QUADRATIC_CXX_INLINE is defined), which calls the C function, is
// never called in their place.
RealRoots real_roots_per_call(double a, double b, double c) {
    const RealSolver nearest = chosen_real_roots.load(std::memory_order_relaxed);
    if (rounds_to_nearest() && within_common_window(a, b, c)) [[likely]] {
        return nearest(a, b, c);
    }
    return real_roots_in_any_environment(nearest, a, b, c);
}

ComplexRoots complex_roots_per_call(double a, double b, double c) {
    const ComplexSolver nearest = chosen_complex_roots.load(std::memory_order_relaxed);
    if (rounds_to_nearest() && within_common_window(a, b, c)) [[likely]] {
        return nearest(a, b, c);
    }
    return complex_roots_in_any_environment(nearest, a, b, c);
}

}  // namespace

RealRoots real_roots(double a, double b, double c) noexcept { return real_roots_per_call(a, b, c); }

ComplexRoots complex_roots(double a, double b, double c) noexcept { return complex_roots_per_call(a, b, c); }

namespace {

// The bounds: in the common case the caller's environment serves as it is (no step of either
// the roots or their sides leaves the normal range); elsewhere the default one.
RealRootBounds real_root_bounds_in_caller_environment(double a, double b, double c) {
    const RealSolver nearest = chosen_real_roots.load(std::memory_order_relaxed);
    if (rounds_to_nearest() && within_common_window(a, b, c)) [[likely]] {
        unsigned flags = 0;  // raised by the steps themselves
        return real_root_bounds_of(nearest, a, b, c, flags);
    }
    return real_root_bounds_in_any_environment(nearest, a, b, c);
}

}  // namespace

}  // namespace quadratic

extern "C" int quadratic_real_roots(double a, double b, double c, double roots[2]) QUADRATIC_NOEXCEPT {
    const quadratic::RealRoots real = quadratic::real_roots_per_call(a, b, c);
    roots[0] = real.x1;
    roots[1] = real.x2;
    return real.count;
}

extern "C" int quadratic_complex_roots(double a, double b, double c, double re[2],
                                       double im[2]) QUADRATIC_NOEXCEPT {
    const quadratic::ComplexRoots roots = quadratic::complex_roots_per_call(a, b, c);
    re[0] = roots.z1.real();
    im[0] = roots.z1.imag();
    re[1] = roots.z2.real();
    im[1] = roots.z2.imag();
    return roots.count;
}

extern "C" int quadratic_real_root_bounds(double a, double b, double c, double lower[2],
                                          double upper[2]) QUADRATIC_NOEXCEPT {
    const quadratic::RealRootBounds bounds = quadratic::real_root_bounds_in_caller_environment(a, b, c);
    lower[0] = bounds.x1.lower;
    upper[0] = bounds.x1.upper;
    lower[1] = bounds.x2.lower;
    upper[1] = bounds.x2.upper;
    return bounds.count;
}

extern "C" int quadratic_version(void) QUADRATIC_NOEXCEPT { return QUADRATIC_VERSION; }
