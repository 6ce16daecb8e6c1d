// The solver against an exact oracle (MPFR), over families of coefficients that break the
// textbook formula or sit on the edges of the double range: random exponents across the whole
// range, a linear term whose square vanishes beside 4ac, discriminants in the subnormal range,
// scaled equations with two roots, close roots, a dominant linear term, the Fibonacci
// equations whose discriminant is ±4 however large the coefficients grow, known hard roots,
// subnormal roots, roots at midpoints between doubles (from the continued fractions of m², and
// from x² = 1 − k·2^−53), roots at the midpoint where rounding begins to overflow, and −c/b on
// a midpoint of the subnormal grid.
//
// For every equation: the outcome and the stored D must match the program's grouping
// (b·b) − ((4·a)·c) rounded step by step with unbounded exponents; every root must be the
// exact root of the given doubles rounded to nearest with ties to even (on one root, −b/(2a)
// so rounded), subnormal results included. The library's real_roots must count the roots by
// the sign of the exact discriminant and give them in ascending order, each so rounded; its
// complex_roots must round both parts of complex roots so, and otherwise give the real ones.
// A last family makes b·b − 4·a·c round to 0, or to the wrong sign when fused, while the exact
// discriminant is not 0.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <array>
#include <bit>
#include <complex>
#include <cstddef>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "caller_environments.h"
#include "exact_oracle.h"
#include "quadratic/roots.hpp"
#include "rounding_directions.h"
#include "dispatch.h"
#include "solver.h"

namespace {

// The build of the variant for AVX-512 (QUADRATIC_AVX512_VARIANT_ANYWHERE) tests what a
// processor without AVX-512 never runs: the solver takes the fused variant there, which the
// plain build tests already, so the tests say they were skipped.
class SolverAccuracy : public testing::Test {
protected:
    void SetUp() override {
#ifdef QUADRATIC_AVX512_VARIANT_ANYWHERE
        if (!(__builtin_cpu_supports("fma") && __builtin_cpu_supports("avx512f")
              && __builtin_cpu_supports("avx512vl"))) {
            GTEST_SKIP() << "this processor has no AVX-512, so the solver runs no AVX-512 variant";
        }
#endif
    }
};

using exact_oracle::exact_discriminant;
using exact_oracle::exact_half_quotient;
using exact_oracle::exact_imaginary_part;
using exact_oracle::exact_real_roots;
using exact_oracle::exact_roots;
using exact_oracle::Real;
using exact_oracle::rounded_discriminant;
using exact_oracle::to_double;
using exact_oracle::use_unbounded_exponents;
using quadratic::Outcome;

// Widest exponent range for every MPFR value in this file: rounding without bounds.
class UnboundedExponents : public testing::Environment {
public:
    void SetUp() override { use_unbounded_exponents(); }
};
const testing::Environment* const kUnbounded = testing::AddGlobalTestEnvironment(new UnboundedExponents);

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

// Tallies of one family, and its equations with a ≠ 0, for the array forms.
struct Tally {
    long equations = 0;
    long roots = 0;
    long correctly_rounded = 0;
    double worst_ulps = 0;
    std::vector<double> a, b, c;
};

std::string describe(double a, double b, double c) {
    char text[128];
    std::snprintf(text, sizeof text, "a = %a, b = %a, c = %a", a, b, c);
    return text;
}

std::string hexadecimal(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", x);
    return text;
}

// Checks one root: it must be the exact root rounded to nearest, ties to even, subnormal and
// out-of-range results included. The error in ulps is tallied for the report.
void check_root(const char* which, double computed, const Real& exact, Tally& tally,
                const std::string& equation) {
    const double nearest = to_double(exact);
    ++tally.roots;
    const bool same = std::bit_cast<std::uint64_t>(computed) == std::bit_cast<std::uint64_t>(nearest);
    EXPECT_TRUE(same) << which << " = " << hexadecimal(computed) << ", correctly rounded "
                      << hexadecimal(nearest) << ": " << equation;
    tally.correctly_rounded += same;
    if (std::isfinite(nearest) && nearest != 0) {
        tally.worst_ulps = std::max(tally.worst_ulps, ulp_error(computed, exact));
    }
}

// A part that must be `exact` correctly rounded; an exact 0 must be +0.
void check_part(const char* which, double computed, const Real& exact, Tally& tally,
                const std::string& equation) {
    if (mpfr_zero_p(exact.get())) {
        ++tally.roots;
        const bool positive_zero = computed == 0 && !std::signbit(computed);
        EXPECT_TRUE(positive_zero) << which << " = " << hexadecimal(computed) << ", exactly +0: " << equation;
        tally.correctly_rounded += positive_zero;
        return;
    }
    check_root(which, computed, exact, tally, equation);
}

bool same_bits(double x, double y) {
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

// The answers of real_roots and complex_roots for finite coefficients with a ≠ 0, against the
// exact roots.
void check_answers(double a, double b, double c, const quadratic::RealRoots& real,
                   const quadratic::ComplexRoots& complex, Tally& tally, const std::string& equation) {
    Real delta;
    exact_discriminant(a, b, c, delta);
    const int sign = mpfr_sgn(delta.get());
    ASSERT_EQ(real.count, sign > 0 ? 2 : (sign == 0 ? 1 : 0)) << "real_roots: " << equation;
    ASSERT_EQ(complex.count, real.count) << "complex_roots: " << equation;
    if (sign < 0) {
        EXPECT_TRUE(std::isnan(real.x1) && std::isnan(real.x2)) << equation;
        Real re;
        exact_half_quotient(a, b, re);
        Real im;
        exact_imaginary_part(a, delta, im);
        check_part("re z1", complex.z1.real(), re, tally, equation);
        check_part("re z2", complex.z2.real(), re, tally, equation);
        check_part("im z2", complex.z2.imag(), im, tally, equation);
        EXPECT_TRUE(same_bits(complex.z1.imag(), -complex.z2.imag())) << equation;
        return;
    }
    Real low;
    Real high;
    exact_real_roots(a, b, c, sign, low, high);
    check_part("x1", real.x1, low, tally, equation);
    check_part("x2", real.x2, high, tally, equation);
    EXPECT_TRUE(same_bits(complex.z1.real(), real.x1) && same_bits(complex.z2.real(), real.x2))
        << "complex_roots: " << equation;
    EXPECT_TRUE(same_bits(complex.z1.imag(), 0.0) && same_bits(complex.z2.imag(), 0.0))
        << "complex_roots: " << equation;
}

void check_library(double a, double b, double c, Tally& tally, const std::string& equation) {
    tally.a.push_back(a);
    tally.b.push_back(b);
    tally.c.push_back(c);
    check_answers(a, b, c, quadratic::real_roots(a, b, c), quadratic::complex_roots(a, b, c), tally,
                  equation);
}

// The family's equations through each array variant: every answer the same to the bit as the
// per-call functions', and every 8th checked against the exact roots itself.
void check_arrays(Tally& tally) {
    const std::size_t n = tally.a.size();
    std::vector<int> count(n);
    std::vector<int> complex_count(n);
    std::vector<double> x1(n);
    std::vector<double> x2(n);
    std::vector<std::complex<double>> z1(n);
    std::vector<std::complex<double>> z2(n);
    quadratic::ArrayVariant variants[3];
    const int runnable = quadratic::runnable_array_variants(variants);
    for (int v = 0; v < runnable; ++v) {
        constexpr std::ptrdiff_t kDouble = sizeof(double);
        constexpr std::ptrdiff_t kComplex = sizeof(std::complex<double>);
        variants[v].real_roots(n, tally.a.data(), kDouble, tally.b.data(), kDouble, tally.c.data(), kDouble,
                               count.data(), sizeof(int), x1.data(), kDouble, x2.data(), kDouble);
        variants[v].complex_roots(n, tally.a.data(), kDouble, tally.b.data(), kDouble, tally.c.data(),
                                  kDouble, complex_count.data(), sizeof(int),
                                  reinterpret_cast<double*>(z1.data()), kComplex,
                                  reinterpret_cast<double*>(z2.data()), kComplex);
        for (std::size_t i = 0; i < n; ++i) {
            const double a = tally.a[i];
            const double b = tally.b[i];
            const double c = tally.c[i];
            const quadratic::RealRoots real = quadratic::real_roots(a, b, c);
            const quadratic::ComplexRoots complex = quadratic::complex_roots(a, b, c);
            const bool same =
                count[i] == real.count && same_bits(x1[i], real.x1) && same_bits(x2[i], real.x2)
                && complex_count[i] == complex.count && same_bits(z1[i].real(), complex.z1.real())
                && same_bits(z1[i].imag(), complex.z1.imag()) && same_bits(z2[i].real(), complex.z2.real())
                && same_bits(z2[i].imag(), complex.z2.imag());
            ASSERT_TRUE(same) << variants[v].name
                              << " array forms differ from the per-call ones: " << describe(a, b, c);
            if (i % 8 == 0) {
                check_answers(a, b, c, {count[i], x1[i], x2[i]}, {complex_count[i], z1[i], z2[i]}, tally,
                              std::string(variants[v].name) + " arrays: " + describe(a, b, c));
            }
        }
    }
}

// Finite coefficients only: infinities and NaN keep IEEE arithmetic, tested with the outcomes.
void check_equation(double a, double b, double c, Tally& tally) {
    if (!(std::isfinite(a) && std::isfinite(b) && std::isfinite(c)) || a == 0) {
        return;
    }
    ++tally.equations;
    const std::string equation = describe(a, b, c);
    check_library(a, b, c, tally, equation);
    const quadratic::Solution solution = quadratic::solve(a, b, c);
    const double D = solution.D;
    const double root1 = solution.root1;
    const double root2 = solution.root2;

    if (b != 0 && c == 0) {
        ASSERT_EQ(solution.outcome, Outcome::kZeroConstant) << equation;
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
        ASSERT_EQ(solution.outcome, Outcome::kTwoRoots) << equation;
        Real with_plus;
        Real with_minus;
        // A positive rounded discriminant means a positive exact one.
        ASSERT_TRUE(exact_roots(a, b, c, with_plus, with_minus)) << equation;
        check_root("root1", root1, with_plus, tally, equation);
        check_root("root2", root2, with_minus, tally, equation);
    } else if (sign == 0) {
        ASSERT_EQ(solution.outcome, Outcome::kOneRoot) << equation;
        Real root;
        exact_half_quotient(a, b, root);
        if (b == 0) {
            EXPECT_TRUE(root1 == 0 && !std::signbit(root1) && root2 == 0 && !std::signbit(root2));
        } else {
            check_root("root1", root1, root, tally, equation);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(root2), std::bit_cast<std::uint64_t>(root1)) << equation;
        }
    } else {
        ASSERT_EQ(solution.outcome, b == 0 ? Outcome::kPurelyImaginaryRoots : Outcome::kNoRoots) << equation;
        EXPECT_TRUE(std::isnan(root1) && std::isnan(root2)) << equation;
    }
}

// ---------------------------------------------------------------------------------------------
// Every form in every environment that a caller may set (caller_environments.h: each direction,
// flush-to-zero and denormals-are-zero, the invalid and divide-by-zero traps enabled), against the
// oracle rounded in that direction: the per-call functions as the library picks them and through
// each solver variant forced, the array forms of each array variant, and the bounds, which must
// be the exact roots rounded downward and upward whatever the environment.

using caller_environments::Environment;
using caller_environments::InEnvironment;
using exact_oracle::LibraryAnswer;

// The oracle's answer of each equation in each direction, in the order of caller_environments'
// Direction.
std::vector<std::array<LibraryAnswer, 4>> expected_answers(const Tally& tally) {
    std::vector<std::array<LibraryAnswer, 4>> expected(tally.a.size());
    for (std::size_t i = 0; i < tally.a.size(); ++i) {
        const exact_oracle::ExactAnswer exact(tally.a[i], tally.b[i], tally.c[i]);
        for (int d = 0; d < 4; ++d) {
            expected[i][d] =
                exact.rounded(exact_oracle::mpfr_direction(static_cast<caller_environments::Direction>(d)));
        }
    }
    return expected;
}

bool same_answer(const LibraryAnswer& x, const LibraryAnswer& y) {
    return x.count == y.count && same_bits(x.x1, y.x1) && same_bits(x.x2, y.x2);
}

bool same_complex_answer(const LibraryAnswer& x, const LibraryAnswer& y) {
    return x.count == y.count && same_bits(x.re1, y.re1) && same_bits(x.im1, y.im1) && same_bits(x.re2, y.re2)
           && same_bits(x.im2, y.im2);
}

std::string answer_text(const LibraryAnswer& x) {
    return "count " + std::to_string(x.count) + ", x1 " + hexadecimal(x.x1) + ", x2 " + hexadecimal(x.x2)
           + ", z1 " + hexadecimal(x.re1) + " " + hexadecimal(x.im1) + ", z2 " + hexadecimal(x.re2) + " "
           + hexadecimal(x.im2);
}

LibraryAnswer from_real(const quadratic::RealRoots& roots) {
    return {roots.count, roots.x1, roots.x2, 0, 0, 0, 0};
}

LibraryAnswer from_complex(const quadratic::ComplexRoots& roots) {
    return {roots.count, 0, 0, roots.z1.real(), roots.z1.imag(), roots.z2.real(), roots.z2.imag()};
}

// What one form gave for every equation of the family, in one environment.
struct FormAnswers {
    std::string form;
    bool complex;
    std::vector<LibraryAnswer> answers;
};

// The flags that a per-call answer raised may only be those that it implies.
void check_flags(unsigned flags, const LibraryAnswer& answer, bool complex, const std::string& where) {
    const std::string wrong = complex ? caller_environments::unimplied_flags(
                                  flags, {answer.re1, answer.im1, answer.re2, answer.im2})
                                      : caller_environments::unimplied_flags(flags, {answer.x1, answer.x2});
    EXPECT_EQ(wrong, "") << where;
}

// The per-call forms in one environment, their flags checked call by call.
std::vector<FormAnswers> per_call_answers(const Tally& tally, const Environment& environment) {
    const std::size_t n = tally.a.size();
    std::vector<FormAnswers> forms = {{"real_roots", false, {}},
                                      {"complex_roots", true, {}},
                                      {"real_root_bounds, lower", false, {}},
                                      {"real_root_bounds, upper", false, {}}};
    std::vector<unsigned> real_flags(n);
    std::vector<unsigned> complex_flags(n);
    std::vector<unsigned> bounds_flags(n);
    {
        InEnvironment in(environment);
        for (std::size_t i = 0; i < n; ++i) {
            const double a = tally.a[i];
            const double b = tally.b[i];
            const double c = tally.c[i];
            forms[0].answers.push_back(from_real(quadratic::real_roots(a, b, c)));
            real_flags[i] = in.take_flags();
            forms[1].answers.push_back(from_complex(quadratic::complex_roots(a, b, c)));
            complex_flags[i] = in.take_flags();
            const quadratic::RealRootBounds bounds = quadratic::real_root_bounds(a, b, c);
            forms[2].answers.push_back({bounds.count, bounds.x1.lower, bounds.x2.lower, 0, 0, 0, 0});
            forms[3].answers.push_back({bounds.count, bounds.x1.upper, bounds.x2.upper, 0, 0, 0, 0});
            bounds_flags[i] = in.take_flags();
        }
        EXPECT_TRUE(in.control_kept()) << environment.name();
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::string where = environment.name() + ": " + describe(tally.a[i], tally.b[i], tally.c[i]);
        check_flags(real_flags[i], forms[0].answers[i], false, "real_roots, " + where);
        check_flags(complex_flags[i], forms[1].answers[i], true, "complex_roots, " + where);
        check_flags(bounds_flags[i], forms[2].answers[i], false, "real_root_bounds, " + where);
    }
    return forms;
}

// The forms of each variant, forced, in one environment.
std::vector<FormAnswers> variant_answers(const Tally& tally, const Environment& environment) {
    const std::size_t n = tally.a.size();
    std::vector<FormAnswers> forms;
    quadratic::SolverVariant solvers[3];
    const int solver_count = quadratic::runnable_solver_variants(solvers);
    quadratic::ArrayVariant arrays[3];
    const int array_count = quadratic::runnable_array_variants(arrays);
    std::vector<int> count(n);
    std::vector<double> first(2 * n);
    std::vector<double> second(2 * n);
    std::vector<double> third(n);
    std::vector<double> fourth(n);
    constexpr std::ptrdiff_t kDouble = sizeof(double);
    const auto real_arrays = [&](const std::string& form) {
        FormAnswers answers{form, false, {}};
        for (std::size_t i = 0; i < n; ++i) {
            answers.answers.push_back({count[i], first[i], second[i], 0, 0, 0, 0});
        }
        return answers;
    };
    for (int v = 0; v < solver_count; ++v) {
        FormAnswers answers{std::string(solvers[v].name) + " real_roots", false, {}};
        InEnvironment in(environment);
        for (std::size_t i = 0; i < n; ++i) {
            answers.answers.push_back(from_real(quadratic::real_roots_in_any_environment(
                solvers[v].real_roots, tally.a[i], tally.b[i], tally.c[i])));
        }
        forms.push_back(std::move(answers));
    }
    for (int v = 0; v < array_count; ++v) {
        const std::string name = arrays[v].name;
        {
            InEnvironment in(environment);
            quadratic::real_roots_strided_with(arrays[v], n, tally.a.data(), kDouble, tally.b.data(), kDouble,
                                               tally.c.data(), kDouble, count.data(), sizeof(int),
                                               first.data(), kDouble, second.data(), kDouble);
        }
        forms.push_back(real_arrays(name + " real_roots arrays"));
        {
            InEnvironment in(environment);
            quadratic::real_root_bounds_strided_with(arrays[v], n, tally.a.data(), kDouble, tally.b.data(),
                                                     kDouble, tally.c.data(), kDouble, count.data(),
                                                     sizeof(int), first.data(), kDouble, third.data(),
                                                     kDouble, second.data(), kDouble, fourth.data(), kDouble);
        }
        forms.push_back(real_arrays(name + " real_root_bounds arrays, lower"));
        std::copy(third.begin(), third.end(), first.begin());
        std::copy(fourth.begin(), fourth.end(), second.begin());
        forms.push_back(real_arrays(name + " real_root_bounds arrays, upper"));
        {
            InEnvironment in(environment);
            quadratic::complex_roots_strided_with(arrays[v], n, tally.a.data(), kDouble, tally.b.data(),
                                                  kDouble, tally.c.data(), kDouble, count.data(), sizeof(int),
                                                  first.data(), 2 * kDouble, second.data(), 2 * kDouble);
        }
        FormAnswers complex{name + " complex_roots arrays", true, {}};
        for (std::size_t i = 0; i < n; ++i) {
            complex.answers.push_back(
                {count[i], 0, 0, first[2 * i], first[2 * i + 1], second[2 * i], second[2 * i + 1]});
        }
        forms.push_back(std::move(complex));
        FormAnswers one{name + " complex_roots", true, {}};
        {
            InEnvironment in(environment);
            for (std::size_t i = 0; i < n; ++i) {
                one.answers.push_back(from_complex(quadratic::complex_roots_in_any_environment(
                    arrays[v].complex_roots_one, tally.a[i], tally.b[i], tally.c[i])));
            }
        }
        forms.push_back(std::move(one));
    }
    return forms;
}

void check_environments(const Tally& tally) {
    const std::vector<std::array<LibraryAnswer, 4>> expected = expected_answers(tally);
    const auto expected_of = [&](const std::string& form, std::size_t i, int direction) {
        if (form.find("lower") != std::string::npos) {
            return expected[i][static_cast<int>(caller_environments::Direction::kDownward)];
        }
        if (form.find("upper") != std::string::npos) {
            return expected[i][static_cast<int>(caller_environments::Direction::kUpward)];
        }
        return expected[i][direction];
    };
    for (const Environment& environment : caller_environments::every_environment()) {
        std::vector<FormAnswers> forms = per_call_answers(tally, environment);
        std::vector<FormAnswers> variants = variant_answers(tally, environment);
        forms.insert(forms.end(), variants.begin(), variants.end());
        const int direction = static_cast<int>(environment.direction);
        for (const FormAnswers& form : forms) {
            for (std::size_t i = 0; i < tally.a.size(); ++i) {
                LibraryAnswer want = expected_of(form.form, i, direction);
                if (!form.complex && want.count <= 0) {
                    want.x1 = want.x2 = std::nan("");  // real forms give NaN for complex pairs
                }
                const LibraryAnswer& got = form.answers[i];
                const bool same = form.complex ? same_complex_answer(got, want) : same_answer(got, want);
                ASSERT_TRUE(same) << form.form << ", " << environment.name() << ": "
                                  << describe(tally.a[i], tally.b[i], tally.c[i]) << "\n  gave     "
                                  << answer_text(got) << "\n  expected " << answer_text(want);
            }
        }
    }
}

void report(const char* family, Tally& tally) {
    check_arrays(tally);
    check_environments(tally);
    std::cout << "[ accuracy ] " << family << ": " << tally.equations << " equations, " << tally.roots
              << " roots, worst " << tally.worst_ulps << " ulp, "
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

TEST_F(SolverAccuracy, ExponentsAcrossTheWholeRange) {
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

// a and c of moderate size with a linear term so small that its square falls below the normal
// range, or is zero: the common path takes these, where b² is negligible beside 4ac.
TEST_F(SolverAccuracy, VanishingLinearTerm) {
    Random random(11);
    Tally tally;
    for (int i = 0; i < 20000 && !HasFailure(); ++i) {
        const double a = random.number(random.integer(-255, 256));
        const double c = random.number(random.integer(-255, 256));
        const int exponent_b = random.integer(-1080, -250);
        const double b = exponent_b < -1074 ? (exponent_b % 2 == 0 ? 0.0 : -0.0) : random.number(exponent_b);
        check_equation(a, b, c, tally);
    }
    report("vanishing linear term", tally);
}

// b² and 4ac near each other just above and within the subnormal range, so that the stored D
// is rounded into it, or underflows to zero, while its sign still decides.
TEST_F(SolverAccuracy, SubnormalDiscriminants) {
    Random random(13);
    Tally tally;
    for (int i = 0; i < 20000 && !HasFailure(); ++i) {
        const int exponent_b = random.integer(-600, -500);
        const int exponent_a = random.integer(-1000, 0);
        const double a = random.number(exponent_a);
        const double b = random.number(exponent_b);
        const double c = random.number(2 * exponent_b - exponent_a - 2 + random.integer(-2, 1));
        check_equation(a, b, c, tally);
    }
    report("subnormal discriminants", tally);
}

// Well-conditioned equations with two roots, the equation and the unknown scaled by powers of
// two that reach both ends of the range.
TEST_F(SolverAccuracy, ScaledEquationsWithTwoRoots) {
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
TEST_F(SolverAccuracy, CloseRoots) {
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
TEST_F(SolverAccuracy, DominantLinearTerm) {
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
TEST_F(SolverAccuracy, FibonacciEquations) {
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

// Equations from the field whose roots a double rounding or a neglected term once got wrong.
TEST_F(SolverAccuracy, KnownHardRoots) {
    struct Known {
        double a, b, c;
        double root1, root2;  // correctly rounded
    };
    // clang-format off
    const Known known[] = {
        // Scaled to the subnormal range from 53 bits, the second root was rounded twice.
        {0x1.fffffffffffffp+1023, 0x1p+1, -0x0.0000000000001p-1022, 0, -0x0.8000000000001p-1022},
        // −c/b falls exactly on a subnormal midpoint; the neglected term decides, upwards.
        {1, -2, 0x0.0000000000001p-1022, 0x1p+1, 0x0.0000000000001p-1022},
        // Roots within 2^−60 of an ulp of a midpoint.
        {1, 0, -0x1.fffffffffffffp-1, 0x1.fffffffffffffp-1, -0x1.fffffffffffffp-1},
        {1, 0, -0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+511, -0x1.fffffffffffffp+511},
        // b² exceeds 4ac by 2^90 only: √Δ is not yet |b| to the 2^−95 that the roots need.
        {25e-90, -5, 7e71, 0x1.922726dbaae39p+296, 0x1.448e37c020e55p+236},
        // The far root lies above the midpoint between the largest double and 2^1024: infinite.
        {1.0020841800044864e-292, -18014398509481984, 1.7976931348623157e308, INFINITY,
         0x1.fffffffffffffp+969},
        // The near root lies exactly on a midpoint of the subnormal grid: ties to even.
        {0x1p+1023, -0x1.fd9a2b44e6bd8p-3, -0x1.c04cba9763285p-1022, 0x1p-1022, -0x0.e0265d4bb1942p-1022},
        // Both roots just below the normal range on the scaled path: rounded once, straight to
        // the subnormal grid, not first to 53 bits.
        {-0x1.d194ed6eabf02p+1009, 0x1.2e876537608bep-11, -0x0.001661c540f95p-1022, 0x0.e95bee5007f79p-1022,
         0x1.b005c9b4604dap-1022},
        // b² exceeds 4ac by about 2^72 only, short of 2^112: the linear term does not yet dominate.
        {0x1.b789882875b78p-823, -0x1.04efe584241e2p-719, -0x1.8ea30ec6dd8bfp-687, 0x1.2ff4a0a122ccdp+103,
         -0x1.87182fd075abdp+32},
    };
    // clang-format on
    Tally tally;
    for (const Known& k : known) {
        const quadratic::Solution solution = quadratic::solve(k.a, k.b, k.c);
        ASSERT_EQ(solution.outcome, Outcome::kTwoRoots);
        EXPECT_EQ(hexadecimal(solution.root1), hexadecimal(k.root1)) << describe(k.a, k.b, k.c);
        EXPECT_EQ(hexadecimal(solution.root2), hexadecimal(k.root2)) << describe(k.a, k.b, k.c);
        check_equation(k.a, k.b, k.c, tally);
    }
    report("known hard roots", tally);
}

// Roots below the normal range: one of them (through the dominant-b path) or both (through the
// scaled one), from coefficients that still are doubles.
TEST_F(SolverAccuracy, SubnormalRoots) {
    Random random(17);
    Tally tally;
    for (int i = 0; i < 20000 && !HasFailure(); ++i) {
        double a = 0;
        double first = 0;
        double second = 0;
        if (i % 2 == 0) {
            a = random.number(random.integer(400, 1000));
            first = random.number(random.integer(-1080, -1023));
            second = random.number(random.integer(-60, 20));
        } else {
            a = random.number(random.integer(1000, 1023));
            first = random.number(random.integer(-1050, -1023));
            second = random.number(random.integer(-1050, -1023));
        }
        check_equation(a, -a * (first + second), a * first * second, tally);
    }
    report("subnormal roots", tally);
}

// The best rational approximations p/q of m², for m = odd/2^53 in [1, 2) halfway between two
// doubles: the convergents of m²'s continued fraction whose p and q stay below 2^53, and of
// those the closest ones, q above 2^44. Each is handed to `use` as doubles.
void closest_convergents_of_square(std::uint64_t odd, const std::function<void(double p, double q)>& use) {
    mpz_t numerator, denominator, h_prev, h, k_prev, k, quotient, remainder, next;
    mpz_inits(numerator, denominator, h_prev, h, k_prev, k, quotient, remainder, next, nullptr);
    mpz_import(numerator, 1, 1, sizeof odd, 0, 0, &odd);
    mpz_mul(numerator, numerator, numerator);  // m² = odd² / 2^106
    mpz_ui_pow_ui(denominator, 2, 106);
    mpz_set_ui(h_prev, 0);
    mpz_set_ui(h, 1);
    mpz_set_ui(k_prev, 1);
    mpz_set_ui(k, 0);
    while (mpz_sgn(denominator) != 0) {
        mpz_fdiv_qr(quotient, remainder, numerator, denominator);
        mpz_mul(next, quotient, h);
        mpz_add(next, next, h_prev);
        mpz_set(h_prev, h);
        mpz_set(h, next);
        mpz_mul(next, quotient, k);
        mpz_add(next, next, k_prev);
        mpz_set(k_prev, k);
        mpz_set(k, next);
        if (mpz_sizeinbase(h, 2) > 53 || mpz_sizeinbase(k, 2) > 53) {
            break;
        }
        if (mpz_sizeinbase(k, 2) > 44) {
            use(mpz_get_d(h), mpz_get_d(k));
        }
        mpz_set(numerator, denominator);
        mpz_set(denominator, remainder);
    }
    mpz_clears(numerator, denominator, h_prev, h, k_prev, k, quotient, remainder, next, nullptr);
}

// q·x² − p has a root √(p/q) within about 2^−106 of m: nearer to a rounding boundary than any
// estimate can tell, as is the imaginary part of the complex roots of q·x² + p and of
// q·x² + 2q·x + (p + q). Scaled by random powers of two, with random signs.
TEST_F(SolverAccuracy, RootsAtMidpoints) {
    Random random(19);
    Tally tally;
    for (int i = 0; i < 3000 && !HasFailure(); ++i) {
        const std::uint64_t odd = (std::uint64_t{1} << 53)
                                  + 2 * (static_cast<std::uint64_t>(random.integer(0, 1 << 30)) << 20)
                                  + 2 * static_cast<std::uint64_t>(random.integer(0, 1 << 19)) + 1;
        const int scale = random.integer(-500, 500);
        closest_convergents_of_square(odd, [&](double p, double q) {
            const double sign = random.integer(0, 1) == 0 ? 1.0 : -1.0;
            check_equation(sign * std::ldexp(q, -2 * scale), 0, -sign * p, tally);
            // q·x² + p and q·x² + 2q·x + (p + q): complex roots whose imaginary part is √(p/q).
            check_equation(sign * std::ldexp(q, -2 * scale), 0, sign * p, tally);
            if ((p + q) - p == q) {
                check_equation(sign * std::ldexp(q, -2 * scale), sign * std::ldexp(2 * q, -scale),
                               sign * (p + q), tally);
            }
        });
    }
    report("roots at midpoints", tally);
}

// The same for the midpoint between the largest double and 2^1024, where rounding to nearest
// begins to overflow: roots just below it are the largest double, roots at or above it are
// infinite. x² = (p/q)·2^2046 with c = −p·2^e and a = q·2^(e − 2046), for the e that keeps c
// finite, wherever a so scaled is exact (it is subnormal).
TEST_F(SolverAccuracy, RootsAtTheOverflowThreshold) {
    Tally tally;
    const std::uint64_t odd = (std::uint64_t{1} << 54) - 1;  // m·2^1023 = 2^1024 − 2^970
    closest_convergents_of_square(odd, [&](double p, double q) {
        const int exponent_c = 1023 - std::ilogb(p) - 1;
        const double c = -std::ldexp(p, exponent_c);
        const double a = std::ldexp(q, exponent_c - 2046);
        if (std::ldexp(a, 2046 - exponent_c) == q) {  // exact
            check_equation(a, 0, c, tally);
            check_equation(-a, 0, -c, tally);
        }
    });
    EXPECT_GT(tally.roots, 0);
    report("roots at the overflow threshold", tally);
}

// x² = 1 − k·2^−53 has the root 1 − k·2^−54 − k²·2^−110 − …: for odd k within k²·2^−110 of the
// midpoint 1 − k·2^−54. Moved by 1, x² − 2x + k·2^−53 = 0 has a root as near the midpoint
// 2 − k·2^−54 for k = 2·odd. Both scaled, and with their signs turned.
TEST_F(SolverAccuracy, RootsNearMidpointsBySquares) {
    Random random(29);
    Tally tally;
    for (int i = 0; i < 20000 && !HasFailure(); ++i) {
        const double k = static_cast<double>(random.integer(1, 1 << random.integer(0, 20)));
        const int scale = random.integer(-500, 500);
        const double sign = random.integer(0, 1) == 0 ? 1.0 : -1.0;
        const double a = sign * std::ldexp(1.0, -2 * scale);
        if (i % 2 == 0) {
            check_equation(a, 0, -sign * (1 - std::ldexp(k, -53)), tally);
        } else {
            check_equation(a, -sign * std::ldexp(2.0, -scale), sign * std::ldexp(k, -53), tally);
        }
    }
    report("roots near midpoints, by squares", tally);
}

// x² − 2^j·x + c with c a few units of 2^−1074: −c/b lies exactly on a midpoint of the subnormal
// grid for j = 1, and the root differs from it by the tiny a·c²/b³ alone.
TEST_F(SolverAccuracy, DominantLinearTermAtSubnormalMidpoints) {
    Random random(23);
    Tally tally;
    for (int i = 0; i < 20000 && !HasFailure(); ++i) {
        const double a = random.number(random.integer(-30, 30));
        const double b = (random.integer(0, 1) == 0 ? 1.0 : -1.0) * std::ldexp(1.0, random.integer(1, 3));
        const double c =
            (random.integer(0, 1) == 0 ? 1.0 : -1.0) * std::ldexp(random.integer(1, 1 << 20), -1074);
        check_equation(a, b, c, tally);
    }
    report("dominant b at subnormal midpoints", tally);
}

// b² within a few ulps of 4ac, at exponents across the range: b·b − 4·a·c rounds to 0 while the
// exact discriminant is not 0, or, fused as fma(b, b, −4ac), to the wrong sign. The count and
// the roots must follow the exact one.
TEST_F(SolverAccuracy, RoundedDiscriminantMisleads) {
    Random random(31);
    Tally tally;
    long rounds_to_zero = 0;
    long fused_sign_wrong = 0;
    for (int i = 0; i < 40000 && !HasFailure(); ++i) {
        const int scale = random.integer(-500, 500);
        const double a = random.number(scale + random.integer(-30, 30));
        double c = std::fabs(random.number(-scale + random.integer(-30, 30))) * (a > 0 ? 1 : -1);
        const double b = (random.integer(0, 1) == 0 ? 1.0 : -1.0) * 2.0 * std::sqrt(a * c);
        c = b * b / (4.0 * a);
        for (int step = random.integer(-4, 4); step != 0; step += step > 0 ? -1 : 1) {
            c = std::nextafter(c, step > 0 ? INFINITY : -INFINITY);
        }
        if (!std::isfinite(b) || !std::isfinite(c) || b == 0 || c == 0) {
            continue;
        }
        Real delta;
        exact_discriminant(a, b, c, delta);
        const int sign = mpfr_sgn(delta.get());
        if (sign != 0 && std::isfinite(b * b) && b * b - 4.0 * a * c == 0) {
            ++rounds_to_zero;
        }
        const double fused = std::fma(b, b, -(4.0 * a * c));
        if (sign != 0 && fused != 0 && (fused > 0) != (sign > 0)) {
            ++fused_sign_wrong;
        }
        check_equation(a, b, c, tally);
    }
    EXPECT_GT(rounds_to_zero, 1000);
    EXPECT_GT(fused_sign_wrong, 1000);
    report("rounded discriminant misleads", tally);
}

}  // namespace
