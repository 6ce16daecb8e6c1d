#include "root_sides.h"

#include <cmath>

#include "error_free.h"

namespace quadratic {
namespace {

using Products = SplitProducts;  // no fused multiply-add assumed: this is off the fast path

// Returned by the estimates where the doubles cannot tell.
constexpr int kUndecided = 2;

// 0, or a magnitude within 2^±200: every step below then stays in the normal range, and the
// split products are exact.
bool within_estimate_range(double x) {
    const double magnitude = std::fabs(x);
    return x == 0 || (magnitude >= 0x1p-200 && magnitude <= 0x1p200);
}

int sign_of(double x) { return (x > 0) - (x < 0); }

// The sign of value, an estimate whose error is below `bound`, or kUndecided. `exact` says that
// every step was exact, so that the value is too.
int decided_sign(double value, double bound, bool exact) {
    if (exact || std::fabs(value) > bound) {
        return sign_of(value);
    }
    return kUndecided;
}

// The sum of the magnitudes of the terms, times the bound of the error relative to it, and an
// absolute part for what falls below 2^−1000.
double error_bound(double magnitudes) { return 0x1p-100 * magnitudes + 0x1p-1000; }

// f(point) = a·point² + b·point + c and f'(point) = 2a·point + b, by Horner's scheme with error-
// free steps: a·point + b = s + s_error + p_error exactly, and f(point) = u + u_error + t_error
// + (s_error + p_error)·point. Then the side as root_against_signs gives it.
int real_root_estimate(double a, double b, double c, RootSide side, double point) {
    if (!(within_estimate_range(a) && within_estimate_range(b) && within_estimate_range(c)
          && within_estimate_range(point))) {
        return kUndecided;
    }
    const DoubleDouble p = Products::two_product(a, point);
    const DoubleDouble s = two_sum(p.hi, b);
    const DoubleDouble t = Products::two_product(s.hi, point);
    const DoubleDouble u = two_sum(t.hi, c);
    const double low = (u.lo + t.lo) + (s.lo + p.lo) * point;
    const bool exact = p.lo == 0 && s.lo == 0 && t.lo == 0 && u.lo == 0;
    const int value = decided_sign(
        u.hi + low, error_bound(std::fabs(u.hi) + std::fabs(t.hi) + std::fabs(p.hi * point)), exact);
    if (value == kUndecided) {
        return kUndecided;
    }
    const int sign_a = sign_of(a);
    if (value == 0) {
        return 0;
    }
    const double slope = (2.0 * p.hi + b) + 2.0 * p.lo;
    const int slope_sign =
        decided_sign(slope, 0x1p-50 * (2.0 * std::fabs(p.hi) + std::fabs(b)) + 0x1p-1000, false);
    if (slope_sign == kUndecided) {
        return kUndecided;
    }
    return root_against_signs(side, value * sign_a, slope_sign * sign_a);
}

// 4a²·point² + b² − 4ac, whose sign is the opposite of the side: the big terms (2a·point)², b²
// and −4ac are summed exactly, and the error terms after them.
int imaginary_part_estimate(double a, double b, double c, double point) {
    if (!(within_estimate_range(a) && within_estimate_range(b) && within_estimate_range(c)
          && within_estimate_range(point))) {
        return kUndecided;
    }
    const DoubleDouble w = Products::two_product(2.0 * a, point);
    const DoubleDouble square_w = Products::two_product(w.hi, w.hi);
    const DoubleDouble square_b = Products::two_product(b, b);
    const DoubleDouble minus_four_a_c = Products::two_product(-4.0 * a, c);
    const DoubleDouble x = two_sum(square_w.hi, minus_four_a_c.hi);
    const DoubleDouble y = two_sum(x.hi, square_b.hi);
    const double low = ((x.lo + y.lo) + (square_w.lo + square_b.lo + minus_four_a_c.lo)) + 2.0 * w.hi * w.lo;
    const bool exact =
        w.lo == 0 && square_w.lo == 0 && square_b.lo == 0 && minus_four_a_c.lo == 0 && x.lo == 0 && y.lo == 0;
    const int value = decided_sign(
        y.hi + low,
        error_bound(std::fabs(square_w.hi) + std::fabs(square_b.hi) + std::fabs(minus_four_a_c.hi)), exact);
    return value == kUndecided ? kUndecided : -value;
}

// 2^doubling·p·point + q, whose sign with p's gives the side.
int quotient_estimate(double p, int doubling, double q, double point) {
    if (!(within_estimate_range(p) && within_estimate_range(q) && within_estimate_range(point))) {
        return kUndecided;
    }
    const double factor = doubling != 0 ? 2.0 : 1.0;
    const DoubleDouble product = Products::two_product(p * factor, point);
    const DoubleDouble h = two_sum(product.hi, q);
    const DoubleDouble low = two_sum(h.lo, product.lo);
    const int value =
        decided_sign(h.hi + low.hi, error_bound(std::fabs(product.hi) + std::fabs(q)), low.lo == 0);
    if (value == kUndecided) {
        return kUndecided;
    }
    return p < 0 ? value : -value;
}

// −b/(2a) against its rounding: an exact 0 where b = 0.
int half_quotient_side(double a, double b, double point) {
    return b == 0 ? 0 : quotient_side(a, 1, b, point);
}

}  // namespace

int real_root_side(double a, double b, double c, RootSide side, double point) {
    const int estimate = real_root_estimate(a, b, c, side, point);
    return estimate != kUndecided ? estimate : root_against(a, b, c, side, point);
}

int imaginary_part_side(double a, double b, double c, double point) {
    if (point == 0) {
        return 1;
    }
    const int estimate = imaginary_part_estimate(a, b, c, point);
    return estimate != kUndecided ? estimate : imaginary_against(a, b, c, point);
}

int quotient_side(double p, int doubling, double q, double point) {
    const int estimate = quotient_estimate(p, doubling, q, point);
    return estimate != kUndecided ? estimate : quotient_against(p, doubling, q, point);
}

RealSides real_roots_sides(double a, double b, double c, const RealRoots& roots) {
    switch (roots.count) {
        case 2:
            if (c == 0) {
                // 0 and −b/a, −b/a the smaller where a and b have one sign.
                const int side =
                    quotient_side(a, 0, b, std::signbit(a) == std::signbit(b) ? roots.x1 : roots.x2);
                return std::signbit(a) == std::signbit(b) ? RealSides{side, 0} : RealSides{0, side};
            }
            return {real_root_side(a, b, c, RootSide::kSmaller, roots.x1),
                    real_root_side(a, b, c, RootSide::kLarger, roots.x2)};
        case 1: {
            // The linear equation's −c/b, or the double root −b/(2a); an exact 0 where c or b is.
            int side = 0;
            if (a == 0) {
                side = c == 0 ? 0 : quotient_side(b, 0, c, roots.x1);
            } else {
                side = half_quotient_side(a, b, roots.x1);
            }
            return {side, side};
        }
        default:
            return {0, 0};
    }
}

PairSides pair_sides(double a, double b, double c, const ComplexRoots& roots) {
    return {half_quotient_side(a, b, roots.z2.real()), imaginary_part_side(a, b, c, roots.z2.imag())};
}

}  // namespace quadratic
