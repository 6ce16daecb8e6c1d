// The solver against an exact oracle (MPFR), over families of coefficients that break the
// textbook formula: the whole exponent range, close roots, a dominant linear term, and the
// Fibonacci equations whose discriminant is ±4 however large the coefficients grow.
//
// For every equation: the outcome and the stored D must match the program's grouping
// (b·b) − ((4·a)·c) rounded step by step with unbounded exponents; on two roots each must lie
// within one ulp of the exact root of the given doubles (or of −b/(2a) when the exact
// discriminant is not positive); on one root, −b/(2a) within one ulp.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "solver.h"

namespace {

// Enough bits to hold b² − 4ac exactly for any doubles: their binary places span 2^−2148 to
// 2^2050.
constexpr mpfr_prec_t kExactBits = 4300;

class Real {
public:
    explicit Real(mpfr_prec_t bits = kExactBits) { mpfr_init2(value_, bits); }
    ~Real() { mpfr_clear(value_); }
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }

private:
    mpfr_t value_;
};

// Widest exponent range for every MPFR value in this file: rounding without bounds.
class UnboundedExponents : public testing::Environment {
public:
    void SetUp() override {
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
    }
};
const testing::Environment* const kUnbounded =
    testing::AddGlobalTestEnvironment(new UnboundedExponents);

// The program's discriminant rounded to 53 bits at every step, with unbounded exponents.
void rounded_discriminant(double a, double b, double c, Real& d) {
    Real square(53);
    Real four_a(53);
    Real four_a_c(53);
    mpfr_set_d(square.get(), b, MPFR_RNDN);
    mpfr_sqr(square.get(), square.get(), MPFR_RNDN);
    mpfr_set_d(four_a.get(), a, MPFR_RNDN);
    mpfr_mul_2ui(four_a.get(), four_a.get(), 2, MPFR_RNDN);
    mpfr_mul_d(four_a_c.get(), four_a.get(), c, MPFR_RNDN);
    mpfr_sub(d.get(), square.get(), four_a_c.get(), MPFR_RNDN);
}

// The value as a double: rounded to nearest into the double range, subnormals included.
double to_double(const Real& x) {
    const mpfr_exp_t saved_min = mpfr_get_emin();
    const mpfr_exp_t saved_max = mpfr_get_emax();
    Real rounded(53);
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    const int inexact = mpfr_set(rounded.get(), x.get(), MPFR_RNDN);
    mpfr_subnormalize(rounded.get(), mpfr_check_range(rounded.get(), inexact, MPFR_RNDN), MPFR_RNDN);
    const double result = mpfr_get_d(rounded.get(), MPFR_RNDN);
    mpfr_set_emin(saved_min);
    mpfr_set_emax(saved_max);
    return result;
}

// |computed − exact| in ulps of the double binade of the exact value.
double ulp_error(double computed, const Real& exact) {
    if (mpfr_zero_p(exact.get())) {
        return computed == 0 ? 0 : std::numeric_limits<double>::infinity();
    }
    const long ulp_exponent = std::max<long>(mpfr_get_exp(exact.get()) - 53, -1074);
    Real difference;
    mpfr_set_d(difference.get(), computed, MPFR_RNDN);
    mpfr_sub(difference.get(), difference.get(), exact.get(), MPFR_RNDN);
    mpfr_abs(difference.get(), difference.get(), MPFR_RNDN);
    mpfr_div_2si(difference.get(), difference.get(), ulp_exponent, MPFR_RNDN);
    return mpfr_get_d(difference.get(), MPFR_RNDN);
}

// The exact roots, with the non-cancelling q = −(b + sign(b)·√Δ)/2; false when Δ ≤ 0.
bool exact_roots(double a, double b, double c, Real& with_plus_root, Real& with_minus_root) {
    Real delta;
    Real four_a_c;
    mpfr_set_d(delta.get(), b, MPFR_RNDN);
    mpfr_sqr(delta.get(), delta.get(), MPFR_RNDN);
    mpfr_set_d(four_a_c.get(), a, MPFR_RNDN);
    mpfr_mul_d(four_a_c.get(), four_a_c.get(), c, MPFR_RNDN);
    mpfr_mul_2ui(four_a_c.get(), four_a_c.get(), 2, MPFR_RNDN);
    mpfr_sub(delta.get(), delta.get(), four_a_c.get(), MPFR_RNDN);
    if (mpfr_sgn(delta.get()) <= 0) {
        return false;
    }
    Real q;
    mpfr_sqrt(q.get(), delta.get(), MPFR_RNDN);
    if (std::signbit(b)) {
        mpfr_sub_d(q.get(), q.get(), b, MPFR_RNDN);  // √Δ − b = |b| + √Δ
    } else {
        mpfr_add_d(q.get(), q.get(), b, MPFR_RNDN);
        mpfr_neg(q.get(), q.get(), MPFR_RNDN);
    }
    mpfr_div_2ui(q.get(), q.get(), 1, MPFR_RNDN);
    Real far;
    Real near;
    mpfr_div_d(far.get(), q.get(), a, MPFR_RNDN);
    mpfr_d_div(near.get(), c, q.get(), MPFR_RNDN);
    mpfr_set(with_plus_root.get(), std::signbit(b) ? far.get() : near.get(), MPFR_RNDN);
    mpfr_set(with_minus_root.get(), std::signbit(b) ? near.get() : far.get(), MPFR_RNDN);
    return true;
}

void exact_half_quotient(double a, double b, Real& root) {
    mpfr_set_d(root.get(), b, MPFR_RNDN);
    mpfr_div_d(root.get(), root.get(), a, MPFR_RNDN);
    mpfr_div_2ui(root.get(), root.get(), 1, MPFR_RNDN);
    mpfr_neg(root.get(), root.get(), MPFR_RNDN);
}

// Tallies of one family.
struct Tally {
    long equations = 0;
    long roots = 0;
    long correctly_rounded = 0;
    double worst_ulps = 0;
};

std::string describe(double a, double b, double c) {
    std::ostringstream text;
    text.precision(17);
    text << "a = " << a << ", b = " << b << ", c = " << c;
    return text.str();
}

// Checks one root; subnormal roots are exempt from the ulp bound but must not vanish or blow up.
void check_root(const char* which, double computed, const Real& exact, Tally& tally,
                const std::string& equation) {
    const double nearest = to_double(exact);
    ++tally.roots;
    if (std::isinf(nearest) || nearest == 0) {
        EXPECT_EQ(computed, nearest) << which << " out of range: " << equation;
        tally.correctly_rounded += computed == nearest;
        return;
    }
    if (std::fabs(nearest) < DBL_MIN) {
        EXPECT_TRUE(computed != 0 && std::isfinite(computed)) << which << " lost: " << equation;
        tally.correctly_rounded += computed == nearest;
        return;
    }
    const double ulps = ulp_error(computed, exact);
    EXPECT_LT(ulps, 1.0) << which << " = " << computed << " vs " << nearest << ": " << equation;
    tally.worst_ulps = std::max(tally.worst_ulps, ulps);
    tally.correctly_rounded += computed == nearest;
}

// Finite coefficients only: infinities and NaN keep IEEE arithmetic, tested with the outcomes.
void check_equation(double a, double b, double c, Tally& tally) {
    if (!(std::isfinite(a) && std::isfinite(b) && std::isfinite(c)) || a == 0) {
        return;
    }
    ++tally.equations;
    const std::string equation = describe(a, b, c);
    constexpr double kUnset = 0.125;
    double D = kUnset;
    double root1 = kUnset;
    double root2 = kUnset;
    const int result = compute_roots(a, b, c, &D, &root1, &root2);

    if (b != 0 && c == 0) {
        ASSERT_EQ(result, kResultOneRoot) << equation;
        EXPECT_EQ(root2, -b / a) << equation;
        return;
    }
    Real d(53);
    rounded_discriminant(a, b, c, d);
    const double expected_D = to_double(d);
    EXPECT_TRUE(D == expected_D && std::signbit(D) == std::signbit(expected_D))
        << "D = " << D << ", expected " << expected_D << ": " << equation;
    const int sign = mpfr_sgn(d.get());
    if (sign > 0) {
        ASSERT_EQ(result, kResultTwoRoots) << equation;
        Real with_plus;
        Real with_minus;
        if (exact_roots(a, b, c, with_plus, with_minus)) {
            check_root("root1", root1, with_plus, tally, equation);
            check_root("root2", root2, with_minus, tally, equation);
        } else {
            Real root;
            exact_half_quotient(a, b, root);
            check_root("root1", root1, root, tally, equation);
            check_root("root2", root2, root, tally, equation);
        }
    } else if (sign == 0) {
        ASSERT_EQ(result, kResultOneRoot) << equation;
        Real root;
        exact_half_quotient(a, b, root);
        if (b == 0) {
            EXPECT_TRUE(root1 == 0 && !std::signbit(root1) && root2 == 0 && !std::signbit(root2));
        } else {
            check_root("root1", root1, root, tally, equation);
            EXPECT_EQ(root2, kUnset) << equation;
        }
    } else {
        ASSERT_EQ(result, b == 0 ? kResultNoRealRoots : kResultNoRoots) << equation;
        EXPECT_EQ(root1, kUnset) << equation;
        EXPECT_EQ(root2, kUnset) << equation;
    }
}

void report(const char* family, const Tally& tally) {
    std::cout << "[ accuracy ] " << family << ": " << tally.equations << " equations, "
              << tally.roots << " roots, worst " << tally.worst_ulps << " ulp, "
              << 100.0 * static_cast<double>(tally.correctly_rounded)
                     / static_cast<double>(std::max(tally.roots, 1L))
              << "% correctly rounded\n";
}

class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}

    // A double of random sign and 53 random bits, scaled by 2^exponent (subnormal below −1022).
    double number(int exponent) {
        const double mantissa = 1.0 + std::ldexp(static_cast<double>(engine_() >> 12), -52);
        const double magnitude = std::ldexp(mantissa, exponent);
        return (engine_() & 1) != 0 ? -magnitude : magnitude;
    }
    int integer(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }

private:
    std::mt19937_64 engine_;
};

TEST(SolverAccuracy, ExponentsAcrossTheWholeRange) {
    Random random(20261220);
    Tally tally;
    for (int i = 0; i < 20000 && !HasFailure(); ++i) {
        const double a = random.number(random.integer(-1074, 1023));
        const double b = random.number(random.integer(-1074, 1023));
        const double c = random.number(random.integer(-1074, 1023));
        check_equation(a, b, c, tally);
    }
    report("whole exponent range", tally);
}

// Well-conditioned equations with two roots, the equation and the unknown scaled by powers of
// two that reach both ends of the range.
TEST(SolverAccuracy, ScaledEquationsWithTwoRoots) {
    Random random(7);
    Tally tally;
    for (int i = 0; i < 20000 && !HasFailure(); ++i) {
        const double leading = random.number(random.integer(-2, 2));
        const double root_a = random.number(random.integer(-4, 4));
        const double root_b = random.number(random.integer(-4, 4));
        const int equation_scale = random.integer(-1100, 1050);
        const int unknown_scale = random.integer(-500, 500);
        const double a = std::ldexp(leading, equation_scale - 2 * unknown_scale);
        const double b = std::ldexp(-leading * (root_a + root_b), equation_scale - unknown_scale);
        const double c = std::ldexp(leading * root_a * root_b, equation_scale);
        check_equation(a, b, c, tally);
    }
    report("scaled equations", tally);
}

// b² close to 4ac: b = 2√(ac) moved by a few ulps or by a relative 2^−k for k up to 60, so that
// the discriminant cancels to every depth, at exponents across the range.
TEST(SolverAccuracy, CloseRoots) {
    Random random(11);
    Tally tally;
    for (int i = 0; i < 40000 && !HasFailure(); ++i) {
        const int scale = random.integer(-1000, 1000);
        const double a = std::fabs(random.number(scale - random.integer(0, 40)));
        const double c = std::fabs(random.number(scale + random.integer(0, 40)));
        double b = 2.0 * std::sqrt(a) * std::sqrt(c);
        if (i % 2 == 0) {
            for (int step = random.integer(-3, 3); step != 0; step += step > 0 ? -1 : 1) {
                b = std::nextafter(b, step > 0 ? INFINITY : 0.0);
            }
        } else {
            b *= 1.0 + std::ldexp(random.number(0), -random.integer(1, 60));
        }
        if (!std::isfinite(b) || b == 0) {
            continue;
        }
        const double sign = random.integer(0, 1) == 0 ? 1.0 : -1.0;
        check_equation(sign * a, (random.integer(0, 1) == 0 ? 1.0 : -1.0) * b, sign * c, tally);
    }
    report("close roots", tally);
}

// A huge |b| with small a and c: the textbook formula cancels the small root away.
TEST(SolverAccuracy, DominantLinearTerm) {
    Random random(13);
    Tally tally;
    for (int i = 0; i < 20000 && !HasFailure(); ++i) {
        const int small = random.integer(-1074, 600);
        const double a = random.number(small + random.integer(-20, 20));
        const double c = random.number(small + random.integer(-20, 20));
        const double b = random.number(std::min(1023, small + random.integer(20, 1500)));
        check_equation(a, b, c, tally);
    }
    report("dominant linear term", tally);
}

// a = F(n), b = −2·F(n−1), c = F(n−2): b² − 4ac = 4·(−1)^n exactly, while b² grows to 2^108;
// the family is scaled by powers of two over the range as well.
TEST(SolverAccuracy, FibonacciEquations) {
    Tally tally;
    std::vector<double> fibonacci{0, 1};
    while (fibonacci.size() < 79) {  // F(78) < 2^53: every term is an exact double
        fibonacci.push_back(fibonacci[fibonacci.size() - 1] + fibonacci[fibonacci.size() - 2]);
    }
    for (std::size_t n = 3; n < fibonacci.size(); ++n) {
        for (int scale = -1070; scale <= 1000; scale += 10) {
            const double a = std::ldexp(fibonacci[n], scale);
            const double b = std::ldexp(-2.0 * fibonacci[n - 1], scale);
            const double c = std::ldexp(fibonacci[n - 2], scale);
            if (c == 0 || b == 0 || a == 0) {
                continue;
            }
            check_equation(a, b, c, tally);
        }
    }
    report("Fibonacci", tally);
}

}  // namespace
