#include "solver.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "accurate_roots.h"
#include "binary_scaling.h"
#include "error_free.h"
#include "exact_tie.h"
#include "platform.h"
#include "root_rounding.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The discriminant that decides the outcome: (b·b) − ((4·a)·c), each step rounded to double
// precision, as if the exponent range had no bounds. It is computed as (b·b) + ((−4·a)·c),
// which is the same to the bit, rounding being symmetric, and lets the roots reuse −4ac.

double plain_discriminant(double a, double b, double c) {
    return (b * b) + ((-4.0 * a) * c);
}

// The value mantissa·2^exponent.
struct Scaled {
    double mantissa;
    int exponent;
};

// x − y rounded to double precision without exponent bounds; mantissas are 0 or in [1/4, 1).
// Both terms are aligned to the larger exponent, but by no more than a distance past which the
// smaller lies far below half an ulp of the larger, whose rounding it then cannot change: so
// both aligned terms stay normal, and the one subtraction rounds as the unbounded one would.
Scaled rounded_difference(Scaled x, Scaled y) {
    if (y.mantissa == 0) {
        return x;
    }
    if (x.mantissa == 0) {
        return {-y.mantissa, y.exponent};
    }
    constexpr int kFarApart = 200;
    const int top = std::max(x.exponent, y.exponent);
    const auto aligned = [top](Scaled v) {
        return v.mantissa * quadratic::power_of_two(std::max(v.exponent - top, -kFarApart));
    };
    return {aligned(x) - aligned(y), top};
}

// Finite coefficients split once into mantissas and exponents, for the paths that scale.
struct SplitCoefficients {
    quadratic::SplitDouble a, b, c;
};

SplitCoefficients split_coefficients(double a, double b, double c) {
    return {quadratic::split_exponent(a), quadratic::split_exponent(b), quadratic::split_exponent(c)};
}

Scaled unbounded_discriminant(const SplitCoefficients& split) {
    // Products of mantissas in [1/2, 1) lie in [1/4, 1), where double rounding is the
    // unbounded rounding; the factor 4 is exact.
    const Scaled square_b{split.b.mantissa * split.b.mantissa, 2 * split.b.exponent};
    const Scaled four_a_c{split.a.mantissa * split.c.mantissa, split.a.exponent + split.c.exponent + 2};
    return rounded_difference(square_b, four_a_c);
}

// Coefficients a and c with magnitudes in [2^−255, 2^257), and b below 2^257 (0 and subnormal
// included): no intermediate of the solver leaves the normal range but b², and that only where
// it is below 2^−510, negligible beside 4ac ≥ 2^−508 (it changes neither the rounded
// discriminant nor the roots beyond 2^−500 of their size). So the plain discriminant is the
// unbounded one. This is the common case and the fast path, so the test for a and c works on
// their bits: shifted past the sign, less the bits of 2^−255, a magnitude in the window of 512
// binades lies below 2^62, and so do both ORed together.
bool well_scaled(double a, double b, double c) {
    constexpr std::uint64_t kLowest = std::uint64_t{1023 - 255} << 53;  // 2^−255, shifted
    const auto offset = [](double x) { return (std::bit_cast<std::uint64_t>(x) << 1) - kLowest; };
    return ((offset(a) | offset(c)) >> 62) == 0 && std::fabs(b) < 0x1p257;
}

bool all_finite(double a, double b, double c) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

// The sign of the discriminant that decides the outcome; a NaN has none.
enum class Sign { kNegative, kZero, kPositive, kNaN };

Sign sign_of(double x) {
    if (x > 0) {
        return Sign::kPositive;
    }
    if (x == 0) {
        return Sign::kZero;
    }
    return x < 0 ? Sign::kNegative : Sign::kNaN;
}

struct Discriminant {
    double stored;  // as the report shows it: rounded into the double range
    Sign sign;      // of the value that decides the outcome
};

// The unbounded discriminant of finite coefficients, stored rounded into the double range.
Discriminant wide_discriminant(const SplitCoefficients& split) {
    const Scaled d = unbounded_discriminant(split);
    const quadratic::SplitDouble normalized = quadratic::split_exponent(d.mantissa);
    return {quadratic::scale_unit_into_range(normalized.mantissa, normalized.exponent + d.exponent),
            sign_of(d.mantissa)};
}

// The discriminant of coefficients that are not well scaled: IEEE arithmetic as written when
// some coefficient is infinite or NaN, the unbounded value otherwise.
Discriminant discriminant_off_the_fast_path(double a, double b, double c) {
    if (!all_finite(a, b, c)) {
        const double d = plain_discriminant(a, b, c);
        return {d, sign_of(d)};
    }
    return wide_discriminant(split_coefficients(a, b, c));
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

// The far root q/a takes +√Δ, and so goes to root1, when b < 0 (q has the sign of −b). The
// outputs are exchanged by masking their addresses: a compiler may turn a choice between two
// pointers into a branch, which a random sign of b would mispredict half the time.
QUADRATIC_INLINE void place_roots(double b, double far, double near, double* root1, double* root2) {
    const auto first = reinterpret_cast<std::uintptr_t>(root1);
    const auto second = reinterpret_cast<std::uintptr_t>(root2);
    const std::uintptr_t far_is_first = std::uintptr_t{0} - static_cast<std::uintptr_t>(std::signbit(b));
    const std::uintptr_t far_output = (first & far_is_first) | (second & ~far_is_first);
    *reinterpret_cast<double*>(far_output) = far;
    *reinterpret_cast<double*>(first ^ second ^ far_output) = near;
}

// The two roots stored where they belong, the estimates that left the rounding in doubt decided
// exactly first: rare, so kept out of line, where the common path need not make room for it.
// The root with +√Δ is the larger when a > 0.
QUADRATIC_NOINLINE int store_settled_roots(double a, double b, double c, quadratic::RoundedRoot far,
                                           quadratic::RoundedRoot near, double* root1, double* root2) {
    using quadratic::RootSide;
    const bool far_is_larger = std::signbit(b) == (a > 0);
    if (quadratic::near_tie(far)) {
        far.value = quadratic::settle_near_tie(a, b, c, far_is_larger ? RootSide::kLarger : RootSide::kSmaller,
                                               far.value, far.other);
    }
    if (quadratic::near_tie(near)) {
        near.value = quadratic::settle_near_tie(a, b, c, far_is_larger ? RootSide::kSmaller : RootSide::kLarger,
                                                near.value, near.other);
    }
    place_roots(b, far.value, near.value, root1, root2);
    return kResultTwoRoots;
}

// The common case of the above: no doubt.
QUADRATIC_INLINE int store_roots(double a, double b, double c, quadratic::RoundedRoot far,
                                 quadratic::RoundedRoot near, double* root1, double* root2) {
    if (quadratic::either_near_tie(far, near)) [[unlikely]] {
        return store_settled_roots(a, b, c, far, near, root1, root2);
    }
    place_roots(b, far.value, near.value, root1, root2);
    return kResultTwoRoots;
}

// Past this many binary orders of magnitude between b² and 4ac, √Δ = |b| to far better than the
// estimates need (2^−112 of it), and the roots are −b/a and −c/b as closely.
constexpr int kLinearTermDominates = 112;

// The quotient x/y of doubles in [1, 2) as an estimate, given 1/y to a few ulps: x·(1/y) and the
// correction from its exact remainder, which makes up for those ulps.
template <class Products>
QUADRATIC_INLINE DoubleDouble quotient_estimate(double x, double y, double inverse_y) {
    const double estimate = x * inverse_y;
    return {estimate, Products::residual(x, estimate, y) * inverse_y};
}

// Two roots for finite coefficients of any magnitude, given split: the equation and the unknown
// are scaled by powers of two so that a and c come near 1, which keeps every intermediate in
// range; each root is then rounded once as it is scaled back. A coefficient x scaled to
// [1, 2) is 2·mantissa, exactly.
template <class Products>
QUADRATIC_INLINE int scaled_roots(double a, double b, double c, const SplitCoefficients& split,
                                  double* root1, double* root2) {
    using quadratic::round_scaled_estimate;
    const int exponent_a = split.a.exponent - 1;  // ⌊log₂|a|⌋
    const int exponent_b = split.b.exponent - 1;
    const int exponent_c = split.c.exponent - 1;
    if (b != 0 && 2 * exponent_b > exponent_a + exponent_c + kLinearTermDominates) {
        // −b/a and −c/b, each from operands brought near 1 so that its result may fall below
        // the normal range and still be rounded once.
        const double unit_a = 2 * split.a.mantissa;
        const double unit_b = 2 * split.b.mantissa;
        const double unit_c = 2 * split.c.mantissa;
        // One division gives both inverses: 1/(a'·b') times b' and times a'.
        const double inverse_ab = 1.0 / (unit_a * unit_b);
        const DoubleDouble far = quotient_estimate<Products>(-unit_b, unit_a, unit_b * inverse_ab);
        const DoubleDouble near = quotient_estimate<Products>(-unit_c, unit_b, unit_a * inverse_ab);
        constexpr int kLowest = -1;  // quotients of values in [1, 2) lie in (1/2, 2)
        return store_roots(a, b, c, round_scaled_estimate<Products>(far.hi, far.lo, exponent_b - exponent_a, kLowest),
                           round_scaled_estimate<Products>(near.hi, near.lo, exponent_c - exponent_b, kLowest),
                           root1, root2);
    }
    // x = 2^shift·y turns the equation into a·2^(2·shift)·y² + b·2^shift·y + c = 0; dividing by
    // 2^exponent_c then leaves a' in [1/2, 2) and c' in [1, 2), exactly, and |b'| below 2^57.
    // Where there are two roots, b' ≥ √2 unless ac < 0; then b' may round, as it falls below
    // the normal range, but only where b'² is far below the rounding of 4a'c'. The discriminant
    // is scaled by a power of two, so it keeps its sign.
    const int shift = (exponent_c - exponent_a) >> 1;
    const double scaled_a = split.a.mantissa * (((exponent_c - exponent_a) & 1) != 0 ? 1.0 : 2.0);
    const double scaled_b = quadratic::scale_unit_into_range(split.b.mantissa, split.b.exponent + shift - exponent_c);
    const double scaled_c = 2 * split.c.mantissa;
    const double scaled_d = plain_discriminant(scaled_a, scaled_b, scaled_c);
    const RootEstimates roots = accurate_roots<Products>(scaled_a, scaled_b, scaled_c, scaled_d);
    // The far root q'/a' is above 1/4, as q' ≥ max(|b'|, √Δ')/2 ≥ √2/2 where there are two
    // roots; the near root c'/q' is above 2^−58, as q' ≤ |b'| + 2.
    constexpr int kLowest = -60;
    return store_roots(a, b, c, round_scaled_estimate<Products>(roots.far.hi, roots.far.lo, shift, kLowest),
                       round_scaled_estimate<Products>(roots.near.hi, roots.near.lo, shift, kLowest), root1, root2);
}

// ---------------------------------------------------------------------------------------------
// Outcomes. The templates are inlined into each variant of compute_roots, so that the fused
// multiply-add variant takes its instruction set all through.

// How a root is computed: for infinities or NaN among the coefficients, in IEEE arithmetic
// as it comes; for finite ones, correctly rounded.
enum class Arithmetic { kAsWritten, kCorrectlyRounded };

// The outcomes of a discriminant that is not positive.
int outcome_without_two_roots(double a, double b, Sign sign, Arithmetic arithmetic, double* root1,
                              double* root2) {
    if (sign == Sign::kZero) {
        if (b == 0) {
            // c = 0 too: the double root is 0, stored as +0 so that it never prints "-0.00".
            *root1 = 0.0;
            *root2 = 0.0;
        } else {
            *root1 = arithmetic == Arithmetic::kAsWritten ? -b / (2.0 * a) : half_quotient(b, a);
        }
        return kResultOneRoot;
    }
    // The text for no real roots answers b = 0 with D < 0 only; a NaN is no answer of that kind.
    return b == 0 && sign == Sign::kNegative ? kResultNoRealRoots : kResultNoRoots;
}

// Two roots of coefficients that are not all finite, in IEEE arithmetic as written.
int two_roots_as_written(double a, double b, double d, double* root1, double* root2) {
    const double root_of_d = std::sqrt(d);
    *root1 = (-b + root_of_d) / (2.0 * a);
    *root2 = (-b - root_of_d) / (2.0 * a);
    return kResultTwoRoots;
}

// Everything else: a = 0, c = 0, coefficients far from 1, and infinities or NaN.
template <class Products>
QUADRATIC_INLINE int compute_elsewhere(double a, double b, double c, double* D, double* root1,
                                       double* root2) {
    if (a == 0) {
        return kResultNotQuadratic;
    }
    if (b != 0 && c == 0) {
        *root1 = 0.0;
        *root2 = -b / a;
        return kResultOneRoot;
    }
    if (!all_finite(a, b, c)) {
        const double d = plain_discriminant(a, b, c);
        *D = d;
        if (d > 0) {
            return two_roots_as_written(a, b, d, root1, root2);
        }
        return outcome_without_two_roots(a, b, sign_of(d), Arithmetic::kAsWritten, root1, root2);
    }
    // The sign of the unbounded discriminant decides.
    const SplitCoefficients split = split_coefficients(a, b, c);
    const Discriminant d = wide_discriminant(split);
    *D = d.stored;
    if (d.sign == Sign::kPositive) {
        return scaled_roots<Products>(a, b, c, split, root1, root2);
    }
    return outcome_without_two_roots(a, b, d.sign, Arithmetic::kCorrectlyRounded, root1, root2);
}

// Exact products through fused multiply-add when the processor has it: chosen at compile time
// where the target guarantees it, and at run time on x86-64 compilers that can ask. Each
// variant is the whole solver built for its kind of product. QUADRATIC_SPLIT_PRODUCTS_ONLY
// builds no fused variant at all, whatever the target offers.
#if defined(QUADRATIC_SPLIT_PRODUCTS_ONLY)
#define QUADRATIC_FUSED_VARIANT 0
#elif defined(__FMA__) || defined(__AVX2__) || defined(__aarch64__) || defined(_M_ARM64)
#define QUADRATIC_FUSED_VARIANT 1
#define QUADRATIC_FUSED_ATTRIBUTE
bool has_fused_multiply_add() {
    return true;
}
#elif (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#define QUADRATIC_FUSED_VARIANT 1
#define QUADRATIC_FUSED_ATTRIBUTE __attribute__((target("fma")))
bool has_fused_multiply_add() {
    return __builtin_cpu_supports("fma");
}
#else
#define QUADRATIC_FUSED_VARIANT 0
#endif

using Solve = int (*)(double a, double b, double c, double* D, double* root1, double* root2);

// The solver for one kind of product: the common case inline, the rest (`elsewhere`) out of
// line, so that the common case stays small.
template <class Products, Solve elsewhere>
QUADRATIC_INLINE int compute_with(double a, double b, double c, double* D, double* root1, double* root2) {
    if (well_scaled(a, b, c)) {
        // The common case: a ≠ 0, c ≠ 0, and the plain discriminant is exact to the last bit.
        const double d = plain_discriminant(a, b, c);
        *D = d;
        if (d > 0) {
            const RootEstimates estimates = accurate_roots<Products>(a, b, c, d);
            return store_roots(a, b, c, quadratic::round_estimate<Products>(estimates.far.hi, estimates.far.lo),
                               quadratic::round_estimate<Products>(estimates.near.hi, estimates.near.lo), root1,
                               root2);
        }
        return outcome_without_two_roots(a, b, sign_of(d), Arithmetic::kCorrectlyRounded, root1, root2);
    }
    return elsewhere(a, b, c, D, root1, root2);
}

#if QUADRATIC_FUSED_VARIANT
QUADRATIC_NOINLINE QUADRATIC_FUSED_ATTRIBUTE int elsewhere_fused(double a, double b, double c, double* D,
                                                                 double* root1, double* root2) {
    return compute_elsewhere<FusedProducts>(a, b, c, D, root1, root2);
}

QUADRATIC_NOINLINE QUADRATIC_FUSED_ATTRIBUTE int compute_fused(double a, double b, double c, double* D,
                                                               double* root1, double* root2) {
    return compute_with<FusedProducts, elsewhere_fused>(a, b, c, D, root1, root2);
}
#endif

QUADRATIC_NOINLINE int elsewhere_split(double a, double b, double c, double* D, double* root1, double* root2) {
    return compute_elsewhere<SplitProducts>(a, b, c, D, root1, root2);
}

QUADRATIC_NOINLINE int compute_split(double a, double b, double c, double* D, double* root1, double* root2) {
    return compute_with<SplitProducts, elsewhere_split>(a, b, c, D, root1, root2);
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
#if QUADRATIC_FUSED_VARIANT
    if (has_fused_multiply_add()) {
        return compute_fused(a, b, c, D, root1, root2);
    }
#endif
    return compute_split(a, b, c, D, root1, root2);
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
        *D = discriminant_off_the_fast_path(a, b, c).stored;  // c = 0: not well scaled
    } else if (result == kResultOneRoot && b != 0) {
        *root2 = *root1;
    }
}
