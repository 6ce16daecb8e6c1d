// Equations through the solver, its every variant and the library's C and C++ functions: an
// outcome that the coefficients allow, values where the outcome has them and NaN where it has
// none, solve_quadratic writing exactly the outputs that its outcome names; and, for finite
// coefficients with a ≠ 0, every root and part against the exact oracle (MPFR), and for a = 0
// the linear root in both forms. The variants that this processor runs (split products, fused
// multiply-add, AVX-512's registers, and those of the per-call complex roots) must agree to the
// bit, and so must the C functions with the C++ ones.
//
// The first byte of an input chooses how the rest makes the equation, so that inputs of a few
// bytes reach the hard cases: raw bit patterns, or roots that lie near a midpoint between two
// doubles, where the solver's estimate is too close to call and its exact tie-break decides.
// It chooses a caller's environment too (a rounding direction, flush-to-zero and
// denormals-are-zero, traps on invalid and divide-by-zero), in which the library's functions
// must give the oracle's roots rounded in that direction, and the bounds, raise no flag that
// their answers do not imply, and keep the environment.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "caller_environments.h"
#include "exact_oracle.h"
#include "fuzz_support.h"
#include "quadratic/roots.h"
#include "quadratic/roots.hpp"
#include "result_codes.h"
#include "dispatch.h"
#include "solver.h"
#include "solve_quadratic.h"

namespace {

using quadratic::Outcome;

// A NaN with a payload no arithmetic produces: an output still holding it was left alone.
constexpr std::uint64_t kUnsetBits = 0x7FF4DEADBEEF1234u;

double unset() {
    double value = 0;
    std::memcpy(&value, &kUnsetBits, sizeof value);
    return value;
}

bool written(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits != kUnsetBits;
}

bool same_bits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// The same double, or both NaN.
bool same_value(double x, double y) { return same_bits(x, y) || (std::isnan(x) && std::isnan(y)); }

// Reads the input's bytes in order; past its end, zeros.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint64_t take(std::size_t count) {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            value |= static_cast<std::uint64_t>(next_ < size_ ? data_[next_] : 0) << (8 * i);
            ++next_;
        }
        return value;
    }
    double take_double() {
        const std::uint64_t bits = take(8);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    int take_exponent(int low, int high) {
        return low + static_cast<int>(take(2) % static_cast<unsigned>(high - low + 1));
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t next_ = 0;
};

struct Equation {
    double a, b, c;
};

// x² = 1 − k·2^−53 for odd k, scaled: the roots ±√(1 − k·2^−53) lie just inside the midpoint
// 1 − k·2^−54 of the doubles below 1, by about k²·2^−109; a linear term of a few units of 2^−52
// moves them off it again by as little.
Equation squares_near_midpoints(Bytes& in) {
    const auto k = static_cast<double>((in.take(4) & 0x3FFFFFF) | 1);
    const int scale = in.take_exponent(-1000, 1000);
    const int root_scale = in.take_exponent(-500, 500);
    const double nudge = static_cast<double>(static_cast<std::int8_t>(in.take(1)));
    const double a = std::ldexp(1.0, scale);
    const double b = std::ldexp(nudge, scale + root_scale - 52);
    const double c = -std::ldexp(1.0 - k * 0x1p-53, scale + 2 * root_scale);
    return {a, b, c};
}

// −c/b on a midpoint (m + ½)·2^−1074 of the subnormal grid, b = 2^j, with a·c²/b³ beyond it:
// a dominant linear term whose small root is decided by the quadratic one.
Equation dominant_linear_term_at_subnormal_midpoints(Bytes& in) {
    const std::uint64_t m = in.take(7) & ((std::uint64_t{1} << 51) - 1);
    const int j = in.take_exponent(1, 1023);
    const int i = in.take_exponent(-1074, 1023);
    const double sign = (in.take(1) & 1) != 0 ? -1.0 : 1.0;
    const double b = std::ldexp(1.0, j);
    const double c = sign * std::ldexp(static_cast<double>(2 * m + 1), j - 1075);
    return {std::ldexp(1.0, i), b, c};
}

// (x − p)(x − q) scaled, for doubles p and q of random digits: b and c round, so the roots lie
// within a few units of p and q, anywhere in the range.
Equation nearly_given_roots(Bytes& in) {
    const double p = std::ldexp(1.0 + static_cast<double>(in.take(6)) * 0x1p-48, in.take_exponent(-500, 500));
    const double q =
        -std::ldexp(1.0 + static_cast<double>(in.take(6)) * 0x1p-48, in.take_exponent(-500, 500));
    const double a = std::ldexp(1.0, in.take_exponent(-400, 400));
    return {a, -a * (p + q), a * p * q};
}

// (x − m)² nearly, m = (2k + 1)·2^(e − 54) the midpoint between two doubles: b = −2m·a is exact
// but m² is not, so c = a·m² rounds, nudged by a few units; the two roots then lie a hair from
// the midpoint, one on each side of it or both on one, or none at all.
Equation close_roots_around_a_midpoint(Bytes& in) {
    const auto k = static_cast<double>(in.take(7) & ((std::uint64_t{1} << 52) - 1));
    const int e = in.take_exponent(-450, 450);
    const double a = std::ldexp(1.0, in.take_exponent(-300, 300));
    const double m = std::ldexp(2 * k + 1, e - 54);
    const double c = a * (m * m);
    const auto nudge = static_cast<std::int8_t>(in.take(1));
    return {a, -2 * m * a, nudge >= 0 ? std::nextafter(c, nudge * HUGE_VAL) : std::nextafter(c, -HUGE_VAL)};
}

Equation equation_of(const std::uint8_t* data, std::size_t size) {
    Bytes in(data + 1, size - 1);
    switch (data[0] % 5) {
        case 4:
            return close_roots_around_a_midpoint(in);
        case 1:
            return squares_near_midpoints(in);
        case 2:
            return dominant_linear_term_at_subnormal_midpoints(in);
        case 3:
            return nearly_given_roots(in);
        default:
            return {in.take_double(), in.take_double(), in.take_double()};
    }
}

void check_solution(double a, double b, double c, const quadratic::Solution& s) {
    const bool finite = std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
    switch (s.outcome) {
        case Outcome::kNotQuadratic:
            fuzz::require(a == 0 && std::isnan(s.D) && std::isnan(s.root1) && std::isnan(s.root2),
                          "a = 0, and nothing to show");
            break;
        case Outcome::kEveryNumberSolves:
            fuzz::require(false, "solve gives the library's 0 = 0");
            break;
        case Outcome::kZeroConstant:
            fuzz::require(a != 0 && b != 0 && c == 0, "c = 0 with a, b nonzero");
            fuzz::require(s.root1 == 0 && same_bits(s.root2, -b / a), "roots 0 and -b/a");
            break;
        case Outcome::kTwoRoots:
            // D may be stored as +0 when its positive value lies below the range.
            fuzz::require(a != 0 && c != 0 && (s.D > 0 || (s.D == 0 && !std::signbit(s.D))),
                          "two roots from a positive D");
            fuzz::require(!finite || (!std::isnan(s.root1) && !std::isnan(s.root2)),
                          "finite coefficients give no NaN root");
            break;
        case Outcome::kOneRoot:
            fuzz::require(a != 0 && s.D == 0 && same_bits(s.root1, s.root2), "the double root as both");
            fuzz::require(!finite || !std::isnan(s.root1), "finite coefficients give no NaN root");
            break;
        case Outcome::kPurelyImaginaryRoots:
        case Outcome::kNoRoots:
            fuzz::require(a != 0 && std::isnan(s.root1) && std::isnan(s.root2), "no root shown");
            // D may be stored as −0 when its negative value lies below the range; a NaN is no sign.
            fuzz::require((s.outcome == Outcome::kPurelyImaginaryRoots) == (b == 0 && !std::isnan(s.D)),
                          "b = 0 with D < 0 has its own verdict");
            break;
    }
}

// The program's solve against the oracle: the discriminant rounded at each step without
// exponent bounds decides, and each root it calls for is correctly rounded.
void check_solution_exactly(double a, double b, double c, const quadratic::Solution& s) {
    using exact_oracle::Real;
    if (b != 0 && c == 0) {
        return;  // 0 and −b/a, checked above
    }
    Real d(53);
    exact_oracle::rounded_discriminant(a, b, c, d);
    const double expected_D = exact_oracle::to_double(d);
    fuzz::require(s.D == expected_D && std::signbit(s.D) == std::signbit(expected_D),
                  "D rounded at each step");
    const int sign = mpfr_sgn(d.get());
    if (sign > 0) {
        Real with_plus;
        Real with_minus;
        fuzz::require(exact_oracle::exact_roots(a, b, c, with_plus, with_minus),
                      "a positive D, a positive exact one");
        fuzz::require(same_bits(s.root1, exact_oracle::to_double(with_plus))
                          && same_bits(s.root2, exact_oracle::to_double(with_minus)),
                      "the program's two roots correctly rounded");
    } else if (sign == 0 && b != 0) {
        Real root;
        exact_oracle::exact_half_quotient(a, b, root);
        fuzz::require(same_bits(s.root1, exact_oracle::to_double(root)), "the double root correctly rounded");
    } else if (sign == 0) {
        fuzz::require(same_bits(s.root1, 0.0), "the double root of b = 0 and D = 0 is +0");
    }
}

void check_library(double a, double b, double c, const quadratic::Solution& s,
                   const quadratic::RealRoots& real, const quadratic::ComplexRoots& z) {
    const bool finite = std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
    fuzz::require((real.count == quadratic::kEveryNumber) == (a == 0 && b == 0 && c == 0), "every number");
    fuzz::require(real.count >= quadratic::kEveryNumber && real.count <= 2, "a count");
    fuzz::require(finite || real.count == 0, "no root beside an infinity or a NaN");
    if (real.count <= 0) {
        fuzz::require(std::isnan(real.x1) && std::isnan(real.x2), "NaN where there is no root");
    } else if (real.count == 1) {
        fuzz::require(same_bits(real.x1, real.x2), "one root given twice");
    } else {
        fuzz::require(real.x1 <= real.x2, "two roots in order");
    }
    if (finite && a != 0 && s.outcome == Outcome::kTwoRoots) {
        fuzz::require(real.count == 2, "a positive rounded discriminant means two roots");
    }
    fuzz::require(z.count == real.count, "complex_roots counts as real_roots does");
    if (real.count <= 0 && (!finite || a == 0)) {
        fuzz::require(std::isnan(z.z1.real()) && std::isnan(z.z1.imag()) && std::isnan(z.z2.real())
                          && std::isnan(z.z2.imag()),
                      "no roots, all NaN");
        return;
    }
    if (a == 0) {
        fuzz::require(same_bits(z.z1.real(), real.x1) && same_bits(z.z2.real(), real.x2)
                          && same_bits(z.z1.imag(), 0.0) && same_bits(z.z2.imag(), 0.0),
                      "complex_roots gives the linear root with imaginary parts +0");
        return;
    }
    const exact_oracle::LibraryAnswer exact = exact_oracle::library_answer(a, b, c);
    fuzz::require(real.count == exact.count, "real_roots counts by the exact discriminant");
    fuzz::require(same_value(real.x1, exact.x1) && same_value(real.x2, exact.x2),
                  "real_roots correctly rounded, in order");
    fuzz::require(same_bits(z.z1.real(), exact.re1) && same_bits(z.z1.imag(), exact.im1)
                      && same_bits(z.z2.real(), exact.re2) && same_bits(z.z2.imag(), exact.im2),
                  "complex_roots correctly rounded, part by part");
}

// Every variant that this processor runs, and the C functions, give the chosen one's answer.
void check_variants_and_c(double a, double b, double c, const quadratic::Solution& s,
                          const quadratic::RealRoots& real, const quadratic::ComplexRoots& z) {
    quadratic::SolverVariant variants[3];
    const int count = quadratic::runnable_solver_variants(variants);
    for (int i = 0; i < count; ++i) {
        quadratic::Solution other{};
        other.outcome = variants[i].solve(a, b, c, &other.D, &other.root1, &other.root2);
        fuzz::require(other.outcome == s.outcome && same_value(other.D, s.D)
                          && same_value(other.root1, s.root1) && same_value(other.root2, s.root2),
                      "every variant's solve gives the same");
        const quadratic::RealRoots other_real = variants[i].real_roots(a, b, c);
        fuzz::require(other_real.count == real.count && same_value(other_real.x1, real.x1)
                          && same_value(other_real.x2, real.x2),
                      "every variant's real_roots gives the same");
    }
    double roots[2] = {1, 1};
    fuzz::require(quadratic_real_roots(a, b, c, roots) == real.count && same_value(roots[0], real.x1)
                      && same_value(roots[1], real.x2),
                  "quadratic_real_roots gives real_roots' answer");
    quadratic::ArrayVariant array_variants[3];
    const int array_count = quadratic::runnable_array_variants(array_variants);
    for (int i = 0; i < array_count; ++i) {
        const quadratic::ComplexRoots other = array_variants[i].complex_roots_one(a, b, c);
        fuzz::require(other.count == z.count && same_value(other.z1.real(), z.z1.real())
                          && same_value(other.z1.imag(), z.z1.imag())
                          && same_value(other.z2.real(), z.z2.real())
                          && same_value(other.z2.imag(), z.z2.imag()),
                      "every variant's complex_roots gives the same");
    }
    double re[2] = {1, 1};
    double im[2] = {1, 1};
    fuzz::require(quadratic_complex_roots(a, b, c, re, im) == z.count,
                  "quadratic_complex_roots counts as complex_roots does");
    fuzz::require(same_value(re[0], z.z1.real()) && same_value(im[0], z.z1.imag())
                      && same_value(re[1], z.z2.real()) && same_value(im[1], z.z2.imag()),
                  "quadratic_complex_roots gives complex_roots' answer");
}

// The library's functions in the environment given, against their answers in the default one
// and, for finite coefficients with a ≠ 0, against the oracle rounded in its direction.
void check_in_environment(const caller_environments::Environment& environment, double a, double b, double c,
                          const quadratic::RealRoots& nearest) {
    const quadratic::RealRootBounds plain_bounds = quadratic::real_root_bounds(a, b, c);
    quadratic::RealRoots real{};
    quadratic::ComplexRoots z{};
    quadratic::RealRootBounds bounds{};
    unsigned flags[3] = {};
    bool kept = false;
    {
        caller_environments::InEnvironment in(environment);
        real = quadratic::real_roots(a, b, c);
        flags[0] = in.take_flags();
        z = quadratic::complex_roots(a, b, c);
        flags[1] = in.take_flags();
        bounds = quadratic::real_root_bounds(a, b, c);
        flags[2] = in.take_flags();
        kept = in.control_kept();
    }
    fuzz::require(kept, "a call changed the caller's environment");
    fuzz::require(caller_environments::unimplied_flags(flags[0], {real.x1, real.x2}).empty()
                      && caller_environments::unimplied_flags(
                             flags[1], {z.z1.real(), z.z1.imag(), z.z2.real(), z.z2.imag()})
                             .empty()
                      && caller_environments::unimplied_flags(
                             flags[2], {bounds.x1.lower, bounds.x1.upper, bounds.x2.lower, bounds.x2.upper})
                             .empty(),
                  "a call raised a flag that its answer does not imply");
    fuzz::require(real.count == nearest.count && z.count == nearest.count && bounds.count == nearest.count,
                  "the count is the same in every environment");
    fuzz::require(same_value(bounds.x1.lower, plain_bounds.x1.lower)
                      && same_value(bounds.x1.upper, plain_bounds.x1.upper)
                      && same_value(bounds.x2.lower, plain_bounds.x2.lower)
                      && same_value(bounds.x2.upper, plain_bounds.x2.upper),
                  "the bounds are the same in every environment");
    if (!(std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && a != 0)) {
        return;
    }
    const exact_oracle::ExactAnswer exact(a, b, c);
    exact_oracle::LibraryAnswer want = exact.rounded(exact_oracle::mpfr_direction(environment.direction));
    if (want.count <= 0) {
        want.x1 = want.x2 = std::nan("");
    }
    fuzz::require(same_value(real.x1, want.x1) && same_value(real.x2, want.x2),
                  "real_roots correctly rounded in the caller's direction");
    fuzz::require(same_bits(z.z1.real(), want.re1) && same_bits(z.z1.imag(), want.im1)
                      && same_bits(z.z2.real(), want.re2) && same_bits(z.z2.imag(), want.im2),
                  "complex_roots correctly rounded in the caller's direction, part by part");
    const exact_oracle::LibraryAnswer lower = exact.rounded(MPFR_RNDD);
    const exact_oracle::LibraryAnswer upper = exact.rounded(MPFR_RNDU);
    if (want.count > 0) {
        fuzz::require(same_bits(bounds.x1.lower, lower.x1) && same_bits(bounds.x1.upper, upper.x1)
                          && same_bits(bounds.x2.lower, lower.x2) && same_bits(bounds.x2.upper, upper.x2),
                      "the bounds are the roots rounded downward and upward");
    }
}

// The float functions in the environment given, for the equation rounded to float, against the
// oracle rounded once to float in its direction.
void check_floats_in_environment(const caller_environments::Environment& environment, double da, double db,
                                 double dc) {
    const auto a = static_cast<float>(da);
    const auto b = static_cast<float>(db);
    const auto c = static_cast<float>(dc);
    quadratic::RealRootsF real{};
    quadratic::ComplexRootsF z{};
    quadratic::RealRootBoundsF bounds{};
    unsigned flags = 0;
    bool kept = false;
    {
        caller_environments::InEnvironment in(environment);
        real = quadratic::real_roots(a, b, c);
        z = quadratic::complex_roots(a, b, c);
        bounds = quadratic::real_root_bounds(a, b, c);
        flags = in.take_flags();
        kept = in.control_kept();
    }
    fuzz::require(kept, "a float call changed the caller's environment");
    fuzz::require((flags & (caller_environments::kInvalid | caller_environments::kDivideByZero)) == 0,
                  "a float call raised invalid or divide-by-zero");
    if (!(std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && a != 0)) {
        return;
    }
    const exact_oracle::ExactAnswer exact(a, b, c);
    const exact_oracle::FloatAnswer want =
        exact.rounded_to_float(exact_oracle::mpfr_direction(environment.direction));
    const auto same = [](float x, float y) {
        return std::memcmp(&x, &y, sizeof x) == 0 || (x != x && y != y);
    };
    fuzz::require(real.count == want.count, "real_rootsf counts as the exact discriminant does");
    if (want.count > 0) {
        fuzz::require(same(real.x1, want.x1) && same(real.x2, want.x2),
                      "real_rootsf correctly rounded once to float in the caller's direction");
        const exact_oracle::FloatAnswer lower = exact.rounded_to_float(MPFR_RNDD);
        const exact_oracle::FloatAnswer upper = exact.rounded_to_float(MPFR_RNDU);
        fuzz::require(same(bounds.x1.lower, lower.x1) && same(bounds.x1.upper, upper.x1)
                          && same(bounds.x2.lower, lower.x2) && same(bounds.x2.upper, upper.x2),
                      "real_root_boundsf: the roots rounded to float downward and upward");
    }
    fuzz::require(same(z.z1.real(), want.re1) && same(z.z1.imag(), want.im1) && same(z.z2.real(), want.re2)
                      && same(z.z2.imag(), want.im2),
                  "complex_rootsf correctly rounded once to float, part by part");
}

void check_solve_quadratic(double a, double b, double c, const quadratic::Solution& solution) {
    double D = unset();
    double root1 = unset();
    double root2 = unset();
    const int result = solve_quadratic(a, b, c, &D, &root1, &root2);
    fuzz::require(result == quadratic::result_code(solution.outcome), "the result code of the outcome");
    const Outcome o = solution.outcome;
    fuzz::require(written(D) == quadratic::decided_by_discriminant(o), "D written exactly when computed");
    fuzz::require(
        written(root1) == (o == Outcome::kTwoRoots || o == Outcome::kOneRoot || o == Outcome::kZeroConstant),
        "x1 written exactly where there is a root");
    fuzz::require(written(root2) == (o == Outcome::kTwoRoots || o == Outcome::kZeroConstant),
                  "x2 written exactly where there is a second root");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silence_standard_output();
    exact_oracle::use_unbounded_exponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto [a, b, c] = equation_of(data, size);
    const quadratic::Solution solution = quadratic::solve(a, b, c);
    const quadratic::RealRoots real = quadratic::real_roots(a, b, c);
    const quadratic::ComplexRoots z = quadratic::complex_roots(a, b, c);
    check_solution(a, b, c, solution);
    if (std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && a != 0) {
        check_solution_exactly(a, b, c, solution);
    }
    check_library(a, b, c, solution, real, z);
    check_variants_and_c(a, b, c, solution, real, z);
    check_solve_quadratic(a, b, c, solution);
    static const std::vector<caller_environments::Environment> environments =
        caller_environments::every_environment();
    check_in_environment(environments[(data[0] / 5) % environments.size()], a, b, c, real);
    check_floats_in_environment(environments[(data[0] / 5) % environments.size()], a, b, c);
    return 0;
}
