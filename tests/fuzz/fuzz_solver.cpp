// Arbitrary bit patterns as a, b, c through the solver: an outcome that the coefficients allow,
// values where the outcome has them and NaN where it has none, no NaN root from finite
// coefficients, and solve_quadratic writing exactly the outputs that its outcome names. The
// library's real_roots and complex_roots on the same: a count with its roots in order, the
// program's roots wherever the rounded discriminant is not 0, and a complex pair exactly where
// there is no real root of an equation.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "quadratic/roots.hpp"
#include "result_codes.h"
#include "solver.h"
#include "verdict.h"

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

bool same_bits(double x, double y) {
    return std::memcmp(&x, &y, sizeof x) == 0;
}

void check_solution(double a, double b, double c, const quadratic::Solution& s) {
    const bool finite = std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
    switch (s.outcome) {
        case Outcome::kNoEquation:
            fuzz::require(a == 0 && std::isnan(s.D) && std::isnan(s.root1) && std::isnan(s.root2),
                          "a = 0, and nothing to show");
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
        case Outcome::kNoRealRoots:
        case Outcome::kNoRoots:
            fuzz::require(a != 0 && std::isnan(s.root1) && std::isnan(s.root2), "no root shown");
            // D may be stored as −0 when its negative value lies below the range; a NaN is no sign.
            fuzz::require((s.outcome == Outcome::kNoRealRoots) == (b == 0 && !std::isnan(s.D)),
                          "b = 0 with D < 0 has its own verdict");
            break;
    }
}

void check_library(double a, double b, double c, const quadratic::Solution& s) {
    const quadratic::RealRoots real = quadratic::real_roots(a, b, c);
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
        const bool ascending = same_bits(real.x1, s.root2) && same_bits(real.x2, s.root1);
        const bool descending = same_bits(real.x1, s.root1) && same_bits(real.x2, s.root2);
        fuzz::require(ascending || descending, "the program's two roots");
    }
    if (finite && s.D < 0) {
        fuzz::require(real.count == 0, "a negative rounded discriminant means none");
    }

    const quadratic::ComplexRoots z = quadratic::complex_roots(a, b, c);
    if (real.count == 0 && finite && a != 0) {
        fuzz::require(same_bits(z.z1.real(), z.z2.real()), "one real part");
        fuzz::require(z.z2.imag() > 0 && same_bits(z.z1.imag(), -z.z2.imag()), "conjugates");
    } else if (real.count > 0 && a != 0) {
        fuzz::require(same_bits(z.z1.real(), real.x1) && same_bits(z.z2.real(), real.x2), "the real roots");
        fuzz::require(same_bits(z.z1.imag(), 0.0) && same_bits(z.z2.imag(), 0.0), "imaginary parts +0");
    } else {
        fuzz::require(std::isnan(z.z1.real()) && std::isnan(z.z1.imag()) && std::isnan(z.z2.real())
                          && std::isnan(z.z2.imag()),
                      "no roots, all NaN");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silence_standard_output();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3 * sizeof(double)) {
        return 0;
    }
    double a = 0;
    double b = 0;
    double c = 0;
    std::memcpy(&a, data, sizeof a);
    std::memcpy(&b, data + sizeof a, sizeof b);
    std::memcpy(&c, data + 2 * sizeof a, sizeof c);

    const quadratic::Solution solution = quadratic::solve(a, b, c);
    check_solution(a, b, c, solution);
    check_library(a, b, c, solution);

    double D = unset();
    double root1 = unset();
    double root2 = unset();
    const int result = solve_quadratic(a, b, c, &D, &root1, &root2);
    fuzz::require(result == quadratic::result_code(solution.outcome), "the result code of the outcome");
    const Outcome o = solution.outcome;
    fuzz::require(written(D) == quadratic::decided_by_discriminant(o), "D written exactly when computed");
    fuzz::require(written(root1) == (o == Outcome::kTwoRoots || o == Outcome::kOneRoot || o == Outcome::kZeroConstant),
                  "x1 written exactly where there is a root");
    fuzz::require(written(root2) == (o == Outcome::kTwoRoots || o == Outcome::kZeroConstant),
                  "x2 written exactly where there is a second root");
    return 0;
}
