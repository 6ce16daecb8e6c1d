// The library's per-call complex roots, whole: the common case, with branches, in a variant for
// each instruction set of the array forms (dispatch.cpp picks one); the exact path, which
// answers every equation; and the C++ and C functions, in the caller's environment.
//
// Method for a negative exact discriminant: the real part −b/(2a) is one correctly rounded
// division. The imaginary part √(4ac − b²)/(2|a|) is taken on the scaled equation, where a'
// and c' lie near 1 and 4a'c' − b'² is at least 2^−104: the exact discriminant as a
// double-double (relative error a few units of 2^−106), its square root with the first-order
// correction (2^−106), and the quotient with the correction from its remainder, good to about
// 2^−100 in all. That estimate is rounded once as it is scaled back; where it lies too near a
// rounding boundary, 4a²m² + b² − 4ac at the midpoint m decides exactly (near_tie.h).
#include <cmath>
#include <limits>

#include "common_case.h"
#include "dispatch.h"
#include "environment.h"
#include "error_free.h"
#include "near_tie.h"
#include "quadratic/roots.h"
#include "quadratic/roots.hpp"
#include "root_rounding.h"
#include "rounding_directions.h"
#include "scaled_equation.h"
#include "solver.h"
#include "targets.h"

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

// The per-call complex roots: the common case with branches, which one equation at a time
// predicts well, so that each kind of root does only its own work. (Branch-free, as a lane, one
// call's long chain of dependent steps would leave the processor little to overlap with the
// next call.)
template <class Products>
QUADRATIC_INLINE ComplexRoots complex_roots_with(double a, double b, double c) {
    if (well_scaled(a, b, c)) {
        const double square_b = b * b;
        const double minus_four_a_c = (-4.0 * a) * c;
        const double d = square_b + minus_four_a_c;
        if (d > 0) {
            // real_roots' own common case, step for step.
            const RootEstimates estimates = accurate_roots<Products>(a, b, c, d);
            const CommonRealRoots roots{round_estimate<Products>(estimates.far.hi, estimates.far.lo),
                                        round_estimate<Products>(estimates.near.hi, estimates.near.lo)};
            if (!roots.doubt()) [[likely]] {
                return {2, {roots.x1(), 0.0}, {roots.x2(), 0.0}};
            }
        } else if (takes_pair(d, minus_four_a_c)) {
            // As lane_discriminant, with Dekker's sum: where d < 0, −4ac is the larger term.
            const DoubleDouble exact_square_b = Products::two_product(b, b);
            const DoubleDouble exact_minus_four_a_c = Products::two_product(-4.0 * a, c);
            const DoubleDouble delta{d, fast_two_sum_error(minus_four_a_c, square_b, d)
                                            + (exact_square_b.lo + exact_minus_four_a_c.lo)};
            const CommonPair pair =
                pair_from<Products>(root_steps<Products>(a, b, c, {-delta.hi, -delta.lo}), a, b);
            if (!pair.doubt()) [[likely]] {
                return {0, {pair.re, -pair.im()}, {pair.re, pair.im()}};
            }
        }
    }
    return complex_roots_exactly(a, b, c);
}

// One variant of the common case per array variant, built with its instruction set.
#define QUADRATIC_DEFINE_COMPLEX_VARIANT(name, Products, attribute) \
    QUADRATIC_NOINLINE attribute ComplexRoots complex_roots_##name(double a, double b, double c) { \
        return complex_roots_with<Products>(a, b, c); \
    }

}  // namespace

QUADRATIC_DEFINE_COMPLEX_VARIANT(base, BaseProducts, )
#if QUADRATIC_X86_VARIANTS
QUADRATIC_DEFINE_COMPLEX_VARIANT(avx2, FusedProducts, QUADRATIC_AVX2_ATTRIBUTE)
QUADRATIC_DEFINE_COMPLEX_VARIANT(avx512, FusedProducts, QUADRATIC_AVX512_ATTRIBUTE)
#endif

ComplexRoots complex_roots_exactly(double a, double b, double c) {
    const double im = imaginary_part_if_complex(a, b, c);
    if (!std::isnan(im)) {
        const double re = b == 0 ? 0.0 : half_quotient(b, a);  // +0, whatever the signs
        return {0, {re, -im}, {re, im}};
    }
    const RealRoots real = chosen.real_roots.load(std::memory_order_relaxed)(a, b, c);
    if (real.count <= 0) {
        return {real.count, {kNaN, kNaN}, {kNaN, kNaN}};
    }
    return {real.count, {real.x1, 0.0}, {real.x2, 0.0}};
}

namespace {

ComplexRoots complex_roots_per_call(double a, double b, double c) {
    const ComplexSolver nearest = chosen.complex_roots.load(std::memory_order_relaxed);
    if (rounds_to_nearest() && within_common_window(a, b, c)) [[likely]] {
        return nearest(a, b, c);
    }
    return complex_roots_in_any_environment(nearest, a, b, c);
}

}  // namespace

ComplexRoots complex_roots(double a, double b, double c) noexcept { return complex_roots_per_call(a, b, c); }

}  // namespace quadratic

extern "C" int quadratic_complex_roots(double a, double b, double c, double re[2],
                                       double im[2]) QUADRATIC_NOEXCEPT {
    const quadratic::ComplexRoots roots = quadratic::complex_roots_per_call(a, b, c);
    re[0] = roots.z1.real();
    im[0] = roots.z1.imag();
    re[1] = roots.z2.real();
    im[1] = roots.z2.imag();
    return roots.count;
}
