#include "solver.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "error_free.h"
#include "platform.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The discriminant as the program defines it: (b·b) − ((4·a)·c), each step rounded to double
// precision, as if the exponent range had no bounds.

// The value mantissa·2^exponent.
struct Scaled {
    double mantissa;
    int exponent;
};

// x − y rounded to double precision without exponent bounds; mantissas are 0 or in [1/4, 1).
Scaled rounded_difference(Scaled x, Scaled y) {
    if (y.mantissa == 0) {
        return x;
    }
    if (x.mantissa == 0) {
        return {-y.mantissa, y.exponent};
    }
    // Past this distance the smaller term lies far below half an ulp of the larger one, which
    // is then the rounded difference.
    constexpr int kFarApart = 200;
    if (x.exponent - y.exponent > kFarApart) {
        return x;
    }
    if (y.exponent - x.exponent > kFarApart) {
        return {-y.mantissa, y.exponent};
    }
    const int top = std::max(x.exponent, y.exponent);
    // Both aligned terms stay normal, so the one subtraction rounds as the unbounded one would.
    return {std::ldexp(x.mantissa, x.exponent - top) - std::ldexp(y.mantissa, y.exponent - top), top};
}

Scaled rounded_discriminant_unbounded(double a, double b, double c) {
    int exponent_a = 0;
    int exponent_b = 0;
    int exponent_c = 0;
    const double mantissa_a = std::frexp(a, &exponent_a);
    const double mantissa_b = std::frexp(b, &exponent_b);
    const double mantissa_c = std::frexp(c, &exponent_c);
    // Products of mantissas in [1/2, 1) lie in [1/4, 1), where double rounding is the
    // unbounded rounding; the factor 4 is exact.
    const Scaled square_b{mantissa_b * mantissa_b, 2 * exponent_b};
    const Scaled four_a_c{mantissa_a * mantissa_c, exponent_a + exponent_c + 2};
    return rounded_difference(square_b, four_a_c);
}

double plain_discriminant(double a, double b, double c) {
    return (b * b) - ((4.0 * a) * c);
}

// The biased exponent field of a double: 0 for zero and subnormals, 2047 for inf and NaN.
int biased_exponent(double x) {
    return static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7FF);
}

// Coefficients whose magnitudes lie in [2^−250, 2^251) (b may also be 0): no product, square
// root or quotient of the solver can leave the normal range, so plain double steps suffice.
bool well_scaled(double a, double b, double c) {
    constexpr int kLow = 1023 - 250;
    constexpr int kHigh = 1023 + 250;
    const auto inside = [](double x) {
        const int e = biased_exponent(x);
        return e >= kLow && e <= kHigh;
    };
    return inside(a) && inside(c) && (b == 0 || inside(b));
}

struct Discriminant {
    double stored;  // the value rounded into the double range
    int sign;       // of the unbounded value: 1, 0, or −1 (NaN counts as negative)
};

Discriminant discriminant_of(double a, double b, double c) {
    if (!(std::isfinite(a) && std::isfinite(b) && std::isfinite(c)) || well_scaled(a, b, c)) {
        // Non-finite coefficients keep IEEE arithmetic; well-scaled ones cannot leave the range.
        const double d = plain_discriminant(a, b, c);
        return {d, d > 0 ? 1 : (d == 0 ? 0 : -1)};
    }
    const Scaled d = rounded_discriminant_unbounded(a, b, c);
    const double stored = std::ldexp(d.mantissa, d.exponent);
    return {stored, d.mantissa > 0 ? 1 : (d.mantissa == 0 ? 0 : -1)};
}

// ---------------------------------------------------------------------------------------------
// Roots.

// −b/(2a) in one correctly rounded division: the halving moves to whichever operand takes it
// exactly, so that 2a cannot overflow while the quotient is in range.
double half_quotient(double b, double a) {
    const double half_b = b * 0.5;
    if (half_b * 2.0 == b) {
        return -half_b / a;
    }
    return -b / (2.0 * a);  // b is subnormal: 2a overflows only when the quotient is below range
}

struct RootPair {
    double with_plus_root;   // (−b + √Δ)/(2a)
    double with_minus_root;  // (−b − √Δ)/(2a)
};

// The exact discriminant b² − 4ac of the given doubles: b² = p + e and 4ac = r + f exactly, and
// (p + e) − (r + f) = x3 + x2 + x1 + x0 exactly, as a nonoverlapping expansion (Shewchuk's
// Two-Two-Diff), whose sign is the sign of its largest nonzero term.
struct ExactDiscriminant {
    double x3, x2, x1, x0;
};

ExactDiscriminant exact_discriminant(double a, double b, double c) {
    const DoubleDouble square_b = two_product(b, b);
    const DoubleDouble four_a_c = two_product(4.0 * a, c);
    const DoubleDouble low = two_sum(square_b.lo, -four_a_c.lo);
    const DoubleDouble middle = two_sum(square_b.hi, low.hi);
    const DoubleDouble high_less_r = two_sum(middle.lo, -four_a_c.hi);
    const DoubleDouble top = two_sum(middle.hi, high_less_r.hi);
    return {top.hi, top.lo, high_less_r.lo, low.lo};
}

bool is_positive(const ExactDiscriminant& d) {
    for (const double term : {d.x3, d.x2, d.x1, d.x0}) {
        if (term != 0) {
            return term > 0;
        }
    }
    return false;
}

// The roots of a·x² + b·x + c for coefficients whose every intermediate stays in the normal
// range. False when the exact discriminant is not positive.
bool accurate_roots(double a, double b, double c, RootPair* roots) {
    const ExactDiscriminant exact = exact_discriminant(a, b, c);
    if (!is_positive(exact)) {
        return false;
    }
    const DoubleDouble delta = add({exact.x3, exact.x2}, {exact.x1, exact.x0});
    const DoubleDouble root_of_delta = square_root(delta);
    // q = −(b + sign(b)·√Δ)/2 adds two terms of one sign: no cancellation. Then q/a and c/q are
    // the two roots, the one with the sign of −b first.
    const DoubleDouble sum = add_same_sign(std::fabs(b), root_of_delta);
    const double half = std::signbit(b) ? 0.5 : -0.5;
    const DoubleDouble q{sum.hi * half, sum.lo * half};
    const double far_root = divide(q, a);
    const double near_root = divide(c, q);
    if (std::signbit(b)) {
        *roots = {far_root, near_root};
    } else {
        *roots = {near_root, far_root};
    }
    return true;
}

// Past this many binary orders of magnitude between b² and 4ac, √Δ = |b| to far better than an
// ulp, and the roots are −b/a and −c/b within an ulp.
constexpr int kLinearTermDominates = 112;

// Two roots for coefficients of any magnitude: the equation and the unknown are scaled by
// powers of two so that a and c come near 1, which keeps every intermediate in range.
RootPair scaled_roots(double a, double b, double c) {
    const int exponent_a = std::ilogb(a);
    const int exponent_c = std::ilogb(c);
    if (b != 0 && 2 * std::ilogb(b) > exponent_a + exponent_c + kLinearTermDominates) {
        const double far_root = -b / a;
        const double near_root = -c / b;
        return std::signbit(b) ? RootPair{far_root, near_root} : RootPair{near_root, far_root};
    }
    // x = 2^shift·y turns the equation into a·2^(2·shift)·y² + b·2^shift·y + c = 0; dividing by
    // 2^exponent_c then leaves a' in [1/2, 2), c' in [1, 2) and |b'| below 2^57. A b' so small
    // that it underflows cannot change the roots by any representable amount.
    const int shift = (exponent_c - exponent_a) >> 1;
    const double scaled_a = std::ldexp(a, 2 * shift - exponent_c);
    const double scaled_b = std::ldexp(b, shift - exponent_c);
    const double scaled_c = std::ldexp(c, -exponent_c);
    RootPair roots{};
    if (!accurate_roots(scaled_a, scaled_b, scaled_c, &roots)) {
        const double root = half_quotient(b, a);
        return {root, root};
    }
    return {std::ldexp(roots.with_plus_root, shift), std::ldexp(roots.with_minus_root, shift)};
}

RootPair two_roots(double a, double b, double c) {
    if (!(std::isfinite(a) && std::isfinite(b) && std::isfinite(c))) {
        const double root_of_d = std::sqrt(plain_discriminant(a, b, c));
        return {(-b + root_of_d) / (2.0 * a), (-b - root_of_d) / (2.0 * a)};
    }
    RootPair roots{};
    if (well_scaled(a, b, c)) {
        if (!accurate_roots(a, b, c, &roots)) {
            // The rounded discriminant was noise: the roots coincide as far as doubles tell.
            const double root = half_quotient(b, a);
            roots = {root, root};
        }
        return roots;
    }
    return scaled_roots(a, b, c);
}

double double_root(double a, double b, double c) {
    if (!(std::isfinite(a) && std::isfinite(b) && std::isfinite(c))) {
        return -b / (2.0 * a);
    }
    return half_quotient(b, a);
}

void print_verdict(double a, double b, double c, int result, double root1, double root2) {
    switch (result) {
        case kResultNotQuadratic:
            console_printf(
                "Коэффициент а не может быть равен нулю. Уравнение не является квадратным\n");
            break;
        case kResultNoRealRoots:
            console_printf("Уравнение не имеет действительных корней\n");
            break;
        case kResultNoRoots:
            console_printf("Корней нет\n");
            break;
        case kResultOneRoot:
            if (computes_discriminant(a, b, c)) {
                console_printf("Один корень: %.2f\n", root1);
            } else {
                console_printf("Корни уравнения: x1 = 0 и x2 = %.2f\n", root2);
            }
            break;
        case kResultTwoRoots:
            console_printf("Два корня: %.2f и %.2f\n", root1, root2);
            break;
        default:
            break;
    }
}

}  // namespace

bool computes_discriminant(double a, double b, double c) {
    return a != 0 && (b == 0 || c != 0);
}

int compute_roots(double a, double b, double c, double* D, double* root1, double* root2) {
    if (a == 0) {
        return kResultNotQuadratic;
    }
    const bool no_linear_term = b == 0;
    if (!no_linear_term && c == 0) {
        *root1 = 0.0;
        *root2 = -b / a;
        return kResultOneRoot;
    }
    const Discriminant d = discriminant_of(a, b, c);
    *D = d.stored;
    if (d.sign > 0) {
        const RootPair roots = two_roots(a, b, c);
        *root1 = roots.with_plus_root;
        *root2 = roots.with_minus_root;
        return kResultTwoRoots;
    }
    if (d.sign == 0) {
        if (no_linear_term) {
            // c = 0 too: the double root is 0, stored as +0 so that it never prints "-0.00".
            *root1 = 0.0;
            *root2 = 0.0;
        } else {
            *root1 = double_root(a, b, c);
        }
        return kResultOneRoot;
    }
    return no_linear_term ? kResultNoRealRoots : kResultNoRoots;
}

int solve_quadratic(double a, double b, double c, double* D, double* root1, double* root2) {
    const int result = compute_roots(a, b, c, D, root1, root2);
    print_verdict(a, b, c, result, *root1, *root2);
    return result;
}

void complete_report_values(double a, double b, double c, int result, double* D, double* root1,
                            double* root2) {
    if (a == 0) {
        return;
    }
    if (!computes_discriminant(a, b, c)) {
        *D = discriminant_of(a, b, c).stored;
    } else if (result == kResultOneRoot && b != 0) {
        *root2 = *root1;
    }
}
