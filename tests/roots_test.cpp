// The library's interface, as the library that ships gives it: its version, and real_roots and
// complex_roots and the same through the C functions, on every kind of answer, recorded: the
// count and the order of the roots, the linear and the degenerate equations, the special
// values, and equations whose discriminant rounds to 0 in doubles while the exact one is
// positive, 0 or negative. Then every form in every environment that a caller may set: answers
// recorded from MPFR in each rounding direction, the bounds against the directed roots over
// many equations, and special values under traps. (The exact oracle checks the rounding over
// many more equations where MPFR is at hand.)
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "caller_environments.h"
#include "quadratic/roots.h"
#include "quadratic/roots.hpp"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Case {
    const char* name;
    double a, b, c;
    int count;
    double x1, x2;
    std::complex<double> z1, z2;
};

void PrintTo(const Case& o, std::ostream* os) { *os << o.name; }

std::string text(double x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a", x);
    return buffer;
}

// The same double to the bit (−0 told apart from +0), or NaN for NaN.
void expect_same(const char* what, double expected, double actual) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << what << ": expected NaN, got " << text(actual);
        return;
    }
    EXPECT_EQ(std::bit_cast<std::uint64_t>(expected), std::bit_cast<std::uint64_t>(actual))
        << what << ": expected " << text(expected) << ", got " << text(actual);
}

constexpr std::complex<double> kNoRoot{kNaN, kNaN};

// clang-format off
const Case kCases[] = {
    {"TwoRoots", 1, -3, 2, 2, 1, 2, {1, 0}, {2, 0}},
    {"TwoRootsAscendingWhereANegative", -1, 3, -2, 2, 1, 2, {1, 0}, {2, 0}},
    {"DoubleRoot", 1, 2, 1, 1, -1, -1, {-1, 0}, {-1, 0}},
    {"DoubleRootAtZero", 3, 0, 0, 1, 0, 0, {0, 0}, {0, 0}},
    {"ZeroConstantNegativeRootFirst", 1, 5, 0, 2, -5, 0, {-5, 0}, {0, 0}},
    {"ZeroConstantZeroFirst", -1, 5, 0, 2, 0, 5, {0, 0}, {5, 0}},
    {"ComplexRoots", 1, 2, 5, 0, kNaN, kNaN, {-1, -2}, {-1, 2}},
    {"ImaginaryRootsHavePositiveZeroRealPart", -2, -0.0, -8, 0, kNaN, kNaN, {0, -2}, {0, 2}},
    {"Linear", 0, 2, -4, 1, 2, 2, {2, 0}, {2, 0}},
    {"LinearRootZeroIsPositive", 0, -2, 0, 1, 0, 0, {0, 0}, {0, 0}},
    {"LinearRootZeroIsPositiveForAPositiveSlope", 0, 1, 0, 1, 0, 0, {0, 0}, {0, 0}},
    {"LinearUnderflowsKeepingItsSign", 0, 0x1p1000, 0x1p-1000, 1, -0.0, -0.0, {-0.0, 0}, {-0.0, 0}},
    {"NoEquationNoRoot", 0, 0, 1, 0, kNaN, kNaN, kNoRoot, kNoRoot},
    {"EveryNumber", 0, -0.0, 0, quadratic::kEveryNumber, kNaN, kNaN, kNoRoot, kNoRoot},
    {"NaNCoefficient", 1, kNaN, 1, 0, kNaN, kNaN, kNoRoot, kNoRoot},
    {"NaNLeading", kNaN, 0, 0, 0, kNaN, kNaN, kNoRoot, kNoRoot},
    {"InfiniteLeading", kInf, 1, -1, 0, kNaN, kNaN, kNoRoot, kNoRoot},
    {"InfiniteLinear", 1, -kInf, 1, 0, kNaN, kNaN, kNoRoot, kNoRoot},
    {"InfiniteConstantWithoutLeading", 0, 1, kInf, 0, kNaN, kNaN, kNoRoot, kNoRoot},
    // b·b − 4·a·c rounds to 0 in doubles in these three; the exact discriminant is 2^−104, 0
    // and about −2^−77.
    {"RoundsToZeroExactlyPositive", 1, 0x1.0000000000001p+0, 0x1.0000000000002p-2, 2, -0x1.0000000000002p-1,
     -0x1p-1, {-0x1.0000000000002p-1, 0}, {-0x1p-1, 0}},
    {"RoundsToZeroExactlyZero", 1, 0x1.0000004p+0, 0x1.0000008000001p-2, 1, -0x1.0000004p-1, -0x1.0000004p-1,
     {-0x1.0000004p-1, 0}, {-0x1.0000004p-1, 0}},
    {"RoundsToZeroExactlyNegative", 1, 0x1.0000003ffffffp+0, 0x1.0000007ffffffp-2, 0, kNaN, kNaN,
     {-0x1.0000003ffffffp-1, -0x1.6a09e651531e6p-40}, {-0x1.0000003ffffffp-1, 0x1.6a09e651531e6p-40}},
    // Far from 1: roots beyond the double range, and below the normal range.
    {"RootBeyondRange", 0x1p-1074, -1, 0.5, 2, 0.5, kInf, {0.5, 0}, {kInf, 0}},
    {"ImaginaryPartBeyondRange", 0x1p-1074, 0, 0x1p1000, 0, kNaN, kNaN, {0, -kInf}, {0, kInf}},
    // The subnormal root lies just above the midpoint −(2^50 + ½)·2^−1074, by a·c²/b³: the linear
    // term dominates, but not by enough to drop the quadratic one.
    {"SubnormalRootJustAboveHalfway", 0x1p922, 0x1p22, 0x1.0000000000002p-1002, 2, -0x1p-900,
     -0x0.4000000000001p-1022, {-0x1p-900, 0}, {-0x0.4000000000001p-1022, 0}},
    {"ImaginaryPartSubnormal", 0x1p1000, 0, 0x1p-1074, 0, kNaN, kNaN, {0, -0x1p-1037}, {0, 0x1p-1037}},
    // The exact discriminant is −2^−101, and the imaginary parts round to ∓0: the count of 0 says
    // that this is a complex pair, not a double root.
    // −b/(2a) is a negative number far below the subnormal range: it rounds to −0, and only b = 0
    // gives +0.
    {"RealPartRoundsToNegativeZero", -0x1.4667901a852dap+190, -0x1.2c797939a188cp-973, -0x1.2baa20435dccap-36, 0,
     kNaN, kNaN, {-0.0, -0x1.ea9465a51ccacp-114}, {-0.0, 0x1.ea9465a51ccacp-114}},
    {"ImaginaryPartRoundsToZero", 0x1.ffffff0000003p+1023, 0x1.ffffff8p-25, 0x0.0000000000001p-1022, 0, kNaN,
     kNaN, {-0x0.0000002000001p-1022, -0.0}, {-0x0.0000002000001p-1022, 0}},
};
// clang-format on

class LibraryRoots : public testing::TestWithParam<Case> {};

using caller_environments::Environment;
using caller_environments::InEnvironment;

// The exact roots rounded by MPFR in each direction, in the order of caller_environments'
// Direction: to nearest, upward, downward, toward zero. x1 and x2 are NaN for a complex pair;
// re and im are the real roots with +0 where the count is not 0.
struct DirectedCase {
    const char* name;
    double a, b, c;
    int count;
    double x1[4], x2[4];
    double re1[4], im1[4];
    double re2[4], im2[4];
};

void PrintTo(const DirectedCase& o, std::ostream* os) { *os << o.name; }

// clang-format off
const DirectedCase kDirectedCases[] = {
    {"SquareRootOfTwo", 0x1p+0, 0.0, -0x1p+1, 2,
     {-0x1.6a09e667f3bcdp+0, -0x1.6a09e667f3bccp+0, -0x1.6a09e667f3bcdp+0, -0x1.6a09e667f3bccp+0}, {0x1.6a09e667f3bcdp+0, 0x1.6a09e667f3bcdp+0, 0x1.6a09e667f3bccp+0, 0x1.6a09e667f3bccp+0},
     {-0x1.6a09e667f3bcdp+0, -0x1.6a09e667f3bccp+0, -0x1.6a09e667f3bcdp+0, -0x1.6a09e667f3bccp+0}, {0.0, 0.0, 0.0, 0.0},
     {0x1.6a09e667f3bcdp+0, 0x1.6a09e667f3bcdp+0, 0x1.6a09e667f3bccp+0, 0x1.6a09e667f3bccp+0}, {0.0, 0.0, 0.0, 0.0}},
    {"ExactRoots", 0x1p+0, -0x1.8p+1, 0x1p+1, 2,
     {0x1p+0, 0x1p+0, 0x1p+0, 0x1p+0}, {0x1p+1, 0x1p+1, 0x1p+1, 0x1p+1},
     {0x1p+0, 0x1p+0, 0x1p+0, 0x1p+0}, {0.0, 0.0, 0.0, 0.0},
     {0x1p+1, 0x1p+1, 0x1p+1, 0x1p+1}, {0.0, 0.0, 0.0, 0.0}},
    {"ExactZeroRootIsPositive", 0x1p+0, 0x1.4p+2, 0.0, 2,
     {-0x1.4p+2, -0x1.4p+2, -0x1.4p+2, -0x1.4p+2}, {0.0, 0.0, 0.0, 0.0},
     {-0x1.4p+2, -0x1.4p+2, -0x1.4p+2, -0x1.4p+2}, {0.0, 0.0, 0.0, 0.0},
     {0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}},
    {"ExactDoubleRoot", 0x1p+2, -0x1p+2, 0x1p+0, 1,
     {0x1p-1, 0x1p-1, 0x1p-1, 0x1p-1}, {0x1p-1, 0x1p-1, 0x1p-1, 0x1p-1},
     {0x1p-1, 0x1p-1, 0x1p-1, 0x1p-1}, {0.0, 0.0, 0.0, 0.0},
     {0x1p-1, 0x1p-1, 0x1p-1, 0x1p-1}, {0.0, 0.0, 0.0, 0.0}},
    {"ComplexPair", 0x1p+0, 0.0, 0x1p+1, 0,
     {kNaN, kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN, kNaN},
     {0.0, 0.0, 0.0, 0.0}, {-0x1.6a09e667f3bcdp+0, -0x1.6a09e667f3bccp+0, -0x1.6a09e667f3bcdp+0, -0x1.6a09e667f3bccp+0},
     {0.0, 0.0, 0.0, 0.0}, {0x1.6a09e667f3bcdp+0, 0x1.6a09e667f3bcdp+0, 0x1.6a09e667f3bccp+0, 0x1.6a09e667f3bccp+0}},
    {"ExactComplexPair", 0x1p+0, 0x1p+1, 0x1.4p+2, 0,
     {kNaN, kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN, kNaN},
     {-0x1p+0, -0x1p+0, -0x1p+0, -0x1p+0}, {-0x1p+1, -0x1p+1, -0x1p+1, -0x1p+1},
     {-0x1p+0, -0x1p+0, -0x1p+0, -0x1p+0}, {0x1p+1, 0x1p+1, 0x1p+1, 0x1p+1}},
    {"NegativeLeadingComplexPair", -0x1.8p+1, 0x1p+0, -0x1p+0, 0,
     {kNaN, kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN, kNaN},
     {0x1.5555555555555p-3, 0x1.5555555555556p-3, 0x1.5555555555555p-3, 0x1.5555555555555p-3}, {-0x1.1b04c62a8f4cdp-1, -0x1.1b04c62a8f4cdp-1, -0x1.1b04c62a8f4cep-1, -0x1.1b04c62a8f4cdp-1},
     {0x1.5555555555555p-3, 0x1.5555555555556p-3, 0x1.5555555555555p-3, 0x1.5555555555555p-3}, {0x1.1b04c62a8f4cdp-1, 0x1.1b04c62a8f4cep-1, 0x1.1b04c62a8f4cdp-1, 0x1.1b04c62a8f4cdp-1}},
    {"ExactDiscriminantNegative", 0x1.36e1d0b2f97fcp+1, 0x1.2a2ced8a21edbp+81, 0x1.1dfcfeae0d7f2p+159, 0,
     {kNaN, kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN, kNaN},
     {-0x1.eb12bbafb4475p+78, -0x1.eb12bbafb4475p+78, -0x1.eb12bbafb4476p+78, -0x1.eb12bbafb4475p+78}, {-0x1.83466267a6c29p+51, -0x1.83466267a6c28p+51, -0x1.83466267a6c29p+51, -0x1.83466267a6c28p+51},
     {-0x1.eb12bbafb4475p+78, -0x1.eb12bbafb4475p+78, -0x1.eb12bbafb4476p+78, -0x1.eb12bbafb4475p+78}, {0x1.83466267a6c29p+51, 0x1.83466267a6c29p+51, 0x1.83466267a6c28p+51, 0x1.83466267a6c28p+51}},
    {"RootBeyondRange", 0x0.0000000000001p-1022, -0x1p+0, 0x1p-1, 2,
     {0x1p-1, 0x1.0000000000001p-1, 0x1p-1, 0x1p-1}, {kInf, kInf, 0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1023},
     {0x1p-1, 0x1.0000000000001p-1, 0x1p-1, 0x1p-1}, {0.0, 0.0, 0.0, 0.0},
     {kInf, kInf, 0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1023}, {0.0, 0.0, 0.0, 0.0}},
    {"NegativeRootBeyondRange", 0x0.0000000000001p-1022, 0x1p+0, 0x1p-1, 2,
     {-kInf, -0x1.fffffffffffffp+1023, -kInf, -0x1.fffffffffffffp+1023}, {-0x1p-1, -0x1p-1, -0x1.0000000000001p-1, -0x1p-1},
     {-kInf, -0x1.fffffffffffffp+1023, -kInf, -0x1.fffffffffffffp+1023}, {0.0, 0.0, 0.0, 0.0},
     {-0x1p-1, -0x1p-1, -0x1.0000000000001p-1, -0x1p-1}, {0.0, 0.0, 0.0, 0.0}},
    {"ImaginaryPartBeyondRange", 0x0.0000000000001p-1022, 0.0, 0x1p+1000, 0,
     {kNaN, kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN, kNaN},
     {0.0, 0.0, 0.0, 0.0}, {-kInf, -0x1.fffffffffffffp+1023, -kInf, -0x1.fffffffffffffp+1023},
     {0.0, 0.0, 0.0, 0.0}, {kInf, kInf, 0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1023}},
    {"ImaginaryPartSubnormal", 0x1p+1000, 0.0, 0x0.0000000000001p-1022, 0,
     {kNaN, kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN, kNaN},
     {0.0, 0.0, 0.0, 0.0}, {-0x0.0002p-1022, -0x0.0002p-1022, -0x0.0002p-1022, -0x0.0002p-1022},
     {0.0, 0.0, 0.0, 0.0}, {0x0.0002p-1022, 0x0.0002p-1022, 0x0.0002p-1022, 0x0.0002p-1022}},
    {"SubnormalRootJustAboveHalfway", 0x1p+922, 0x1p+22, 0x1.0000000000002p-1002, 2,
     {-0x1p-900, -0x1.fffffffffffffp-901, -0x1p-900, -0x1.fffffffffffffp-901}, {-0x0.4000000000001p-1022, -0x0.4p-1022, -0x0.4000000000001p-1022, -0x0.4p-1022},
     {-0x1p-900, -0x1.fffffffffffffp-901, -0x1p-900, -0x1.fffffffffffffp-901}, {0.0, 0.0, 0.0, 0.0},
     {-0x0.4000000000001p-1022, -0x0.4p-1022, -0x0.4000000000001p-1022, -0x0.4p-1022}, {0.0, 0.0, 0.0, 0.0}},
    {"DominantLinearTermAtASubnormalMidpoint", 0x1p+0, 0x1p+1, -0x0.0000000000003p-1022, 2,
     {-0x1p+1, -0x1p+1, -0x1.0000000000001p+1, -0x1p+1}, {0x0.0000000000001p-1022, 0x0.0000000000002p-1022, 0x0.0000000000001p-1022, 0x0.0000000000001p-1022},
     {-0x1p+1, -0x1p+1, -0x1.0000000000001p+1, -0x1p+1}, {0.0, 0.0, 0.0, 0.0},
     {0x0.0000000000001p-1022, 0x0.0000000000002p-1022, 0x0.0000000000001p-1022, 0x0.0000000000001p-1022}, {0.0, 0.0, 0.0, 0.0}},
    {"DominantLinearTerm", 0x1p+0, 0x1.2a05f2p+33, 0x1p+0, 2,
     {-0x1.2a05f2p+33, -0x1.2a05f1fffffffp+33, -0x1.2a05f2p+33, -0x1.2a05f1fffffffp+33}, {-0x1.b7cdfd9d7bdbbp-34, -0x1.b7cdfd9d7bdbap-34, -0x1.b7cdfd9d7bdbbp-34, -0x1.b7cdfd9d7bdbap-34},
     {-0x1.2a05f2p+33, -0x1.2a05f1fffffffp+33, -0x1.2a05f2p+33, -0x1.2a05f1fffffffp+33}, {0.0, 0.0, 0.0, 0.0},
     {-0x1.b7cdfd9d7bdbbp-34, -0x1.b7cdfd9d7bdbap-34, -0x1.b7cdfd9d7bdbbp-34, -0x1.b7cdfd9d7bdbap-34}, {0.0, 0.0, 0.0, 0.0}},
    {"RootJustBelowADouble", 0x1p+0, 0.0, -0x1.ffffffffffffep-1, 2,
     {-0x1.fffffffffffffp-1, -0x1.ffffffffffffep-1, -0x1.fffffffffffffp-1, -0x1.ffffffffffffep-1}, {0x1.fffffffffffffp-1, 0x1.fffffffffffffp-1, 0x1.ffffffffffffep-1, 0x1.ffffffffffffep-1},
     {-0x1.fffffffffffffp-1, -0x1.ffffffffffffep-1, -0x1.fffffffffffffp-1, -0x1.ffffffffffffep-1}, {0.0, 0.0, 0.0, 0.0},
     {0x1.fffffffffffffp-1, 0x1.fffffffffffffp-1, 0x1.ffffffffffffep-1, 0x1.ffffffffffffep-1}, {0.0, 0.0, 0.0, 0.0}},
    {"RootJustAboveADouble", 0x1p+0, -0x1p+1, 0x1p-51, 2,
     {0x1.0000000000001p-52, 0x1.0000000000001p-52, 0x1p-52, 0x1p-52}, {0x1.fffffffffffffp+0, 0x1.fffffffffffffp+0, 0x1.ffffffffffffep+0, 0x1.ffffffffffffep+0},
     {0x1.0000000000001p-52, 0x1.0000000000001p-52, 0x1p-52, 0x1p-52}, {0.0, 0.0, 0.0, 0.0},
     {0x1.fffffffffffffp+0, 0x1.fffffffffffffp+0, 0x1.ffffffffffffep+0, 0x1.ffffffffffffep+0}, {0.0, 0.0, 0.0, 0.0}},
    {"RoundsToZeroExactlyPositive", 0x1p+0, 0x1.0000000000001p+0, 0x1.0000000000002p-2, 2,
     {-0x1.0000000000002p-1, -0x1.0000000000002p-1, -0x1.0000000000002p-1, -0x1.0000000000002p-1}, {-0x1p-1, -0x1p-1, -0x1p-1, -0x1p-1},
     {-0x1.0000000000002p-1, -0x1.0000000000002p-1, -0x1.0000000000002p-1, -0x1.0000000000002p-1}, {0.0, 0.0, 0.0, 0.0},
     {-0x1p-1, -0x1p-1, -0x1p-1, -0x1p-1}, {0.0, 0.0, 0.0, 0.0}},
    {"RoundsToZeroExactlyZero", 0x1p+0, 0x1.0000004p+0, 0x1.0000008000001p-2, 1,
     {-0x1.0000004p-1, -0x1.0000004p-1, -0x1.0000004p-1, -0x1.0000004p-1}, {-0x1.0000004p-1, -0x1.0000004p-1, -0x1.0000004p-1, -0x1.0000004p-1},
     {-0x1.0000004p-1, -0x1.0000004p-1, -0x1.0000004p-1, -0x1.0000004p-1}, {0.0, 0.0, 0.0, 0.0},
     {-0x1.0000004p-1, -0x1.0000004p-1, -0x1.0000004p-1, -0x1.0000004p-1}, {0.0, 0.0, 0.0, 0.0}},
    {"RoundsToZeroExactlyNegative", 0x1p+0, 0x1.0000003ffffffp+0, 0x1.0000007ffffffp-2, 0,
     {kNaN, kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN, kNaN},
     {-0x1.0000003ffffffp-1, -0x1.0000003ffffffp-1, -0x1.0000003ffffffp-1, -0x1.0000003ffffffp-1}, {-0x1.6a09e651531e6p-40, -0x1.6a09e651531e6p-40, -0x1.6a09e651531e7p-40, -0x1.6a09e651531e6p-40},
     {-0x1.0000003ffffffp-1, -0x1.0000003ffffffp-1, -0x1.0000003ffffffp-1, -0x1.0000003ffffffp-1}, {0x1.6a09e651531e6p-40, 0x1.6a09e651531e7p-40, 0x1.6a09e651531e6p-40, 0x1.6a09e651531e6p-40}},
    {"RealPartRoundsToNegativeZero", -0x1.4667901a852dap+190, -0x1.2c797939a188cp-973, -0x1.2baa20435dccap-36, 0,
     {kNaN, kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN, kNaN},
     {-0.0, -0.0, -0x0.0000000000001p-1022, -0.0}, {-0x1.ea9465a51ccacp-114, -0x1.ea9465a51ccacp-114, -0x1.ea9465a51ccadp-114, -0x1.ea9465a51ccacp-114},
     {-0.0, -0.0, -0x0.0000000000001p-1022, -0.0}, {0x1.ea9465a51ccacp-114, 0x1.ea9465a51ccadp-114, 0x1.ea9465a51ccacp-114, 0x1.ea9465a51ccacp-114}},
    {"ImaginaryPartRoundsToZero", 0x1.ffffff0000003p+1023, 0x1.ffffff8p-25, 0x0.0000000000001p-1022, 0,
     {kNaN, kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN, kNaN},
     {-0x0.0000002000001p-1022, -0x0.0000002p-1022, -0x0.0000002000001p-1022, -0x0.0000002p-1022}, {-0.0, -0.0, -0x0.0000000000001p-1022, -0.0},
     {-0x0.0000002000001p-1022, -0x0.0000002p-1022, -0x0.0000002000001p-1022, -0x0.0000002p-1022}, {0.0, 0x0.0000000000001p-1022, 0.0, 0.0}},
    {"CoefficientsNearTheLargest", 0x1.fffffffffffffp+1023, -0x1.fffffffffffffp+1023, -0x1.8p+1022, 2,
     {-0x1.298b075b4b6a6p-2, -0x1.298b075b4b6a5p-2, -0x1.298b075b4b6a6p-2, -0x1.298b075b4b6a5p-2}, {0x1.4a62c1d6d2da9p+0, 0x1.4a62c1d6d2daap+0, 0x1.4a62c1d6d2da9p+0, 0x1.4a62c1d6d2da9p+0},
     {-0x1.298b075b4b6a6p-2, -0x1.298b075b4b6a5p-2, -0x1.298b075b4b6a6p-2, -0x1.298b075b4b6a5p-2}, {0.0, 0.0, 0.0, 0.0},
     {0x1.4a62c1d6d2da9p+0, 0x1.4a62c1d6d2daap+0, 0x1.4a62c1d6d2da9p+0, 0x1.4a62c1d6d2da9p+0}, {0.0, 0.0, 0.0, 0.0}},
    {"SubnormalCoefficients", 0x0.0000000000001p-1022, -0x0.0000000000003p-1022, 0x0.0000000000002p-1022, 2,
     {0x1p+0, 0x1p+0, 0x1p+0, 0x1p+0}, {0x1p+1, 0x1p+1, 0x1p+1, 0x1p+1},
     {0x1p+0, 0x1p+0, 0x1p+0, 0x1p+0}, {0.0, 0.0, 0.0, 0.0},
     {0x1p+1, 0x1p+1, 0x1p+1, 0x1p+1}, {0.0, 0.0, 0.0, 0.0}},
    {"SubnormalCoefficientsComplex", 0x0.0000000000003p-1022, 0x0.0000000000001p-1022, 0x0.0000000000005p-1022, 0,
     {kNaN, kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN, kNaN},
     {-0x1.5555555555555p-3, -0x1.5555555555555p-3, -0x1.5555555555556p-3, -0x1.5555555555555p-3}, {-0x1.47ba9839269e8p+0, -0x1.47ba9839269e7p+0, -0x1.47ba9839269e8p+0, -0x1.47ba9839269e7p+0},
     {-0x1.5555555555555p-3, -0x1.5555555555555p-3, -0x1.5555555555556p-3, -0x1.5555555555555p-3}, {0x1.47ba9839269e8p+0, 0x1.47ba9839269e8p+0, 0x1.47ba9839269e7p+0, 0x1.47ba9839269e7p+0}},
    {"RootNearADoubleByAConvergent", 0x1.6591b623845p+44, 0.0, -0x1.9a3b4b79ceep+44, 2,
     {-0x1.1234567009ab8p+0, -0x1.1234567009ab8p+0, -0x1.1234567009ab9p+0, -0x1.1234567009ab8p+0}, {0x1.1234567009ab8p+0, 0x1.1234567009ab9p+0, 0x1.1234567009ab8p+0, 0x1.1234567009ab8p+0},
     {-0x1.1234567009ab8p+0, -0x1.1234567009ab8p+0, -0x1.1234567009ab9p+0, -0x1.1234567009ab8p+0}, {0.0, 0.0, 0.0, 0.0},
     {0x1.1234567009ab8p+0, 0x1.1234567009ab9p+0, 0x1.1234567009ab8p+0, 0x1.1234567009ab8p+0}, {0.0, 0.0, 0.0, 0.0}},
    {"ImaginaryPartNearADoubleByAConvergent", -0x1.6591b623845p+44, 0.0, -0x1.9a3b4b79ceep+44, 0,
     {kNaN, kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN, kNaN},
     {0.0, 0.0, 0.0, 0.0}, {-0x1.1234567009ab8p+0, -0x1.1234567009ab8p+0, -0x1.1234567009ab9p+0, -0x1.1234567009ab8p+0},
     {0.0, 0.0, 0.0, 0.0}, {0x1.1234567009ab8p+0, 0x1.1234567009ab9p+0, 0x1.1234567009ab8p+0, 0x1.1234567009ab8p+0}},
    {"RootNearAMidpointByAConvergent", -0x1.53abd0dba97e8p+49, 0.0, 0x1.85b2950836e2p+49, 2,
     {-0x1.1234567009ab9p+0, -0x1.1234567009ab8p+0, -0x1.1234567009ab9p+0, -0x1.1234567009ab8p+0}, {0x1.1234567009ab9p+0, 0x1.1234567009ab9p+0, 0x1.1234567009ab8p+0, 0x1.1234567009ab8p+0},
     {-0x1.1234567009ab9p+0, -0x1.1234567009ab8p+0, -0x1.1234567009ab9p+0, -0x1.1234567009ab8p+0}, {0.0, 0.0, 0.0, 0.0},
     {0x1.1234567009ab9p+0, 0x1.1234567009ab9p+0, 0x1.1234567009ab8p+0, 0x1.1234567009ab8p+0}, {0.0, 0.0, 0.0, 0.0}},
    {"LinearThird", 0.0, 0x1.8p+1, -0x1p+0, 1,
     {0x1.5555555555555p-2, 0x1.5555555555556p-2, 0x1.5555555555555p-2, 0x1.5555555555555p-2}, {0x1.5555555555555p-2, 0x1.5555555555556p-2, 0x1.5555555555555p-2, 0x1.5555555555555p-2},
     {0x1.5555555555555p-2, 0x1.5555555555556p-2, 0x1.5555555555555p-2, 0x1.5555555555555p-2}, {0.0, 0.0, 0.0, 0.0},
     {0x1.5555555555555p-2, 0x1.5555555555556p-2, 0x1.5555555555555p-2, 0x1.5555555555555p-2}, {0.0, 0.0, 0.0, 0.0}},
    {"LinearNegativeThird", 0.0, -0x1.8p+1, -0x1p+0, 1,
     {-0x1.5555555555555p-2, -0x1.5555555555555p-2, -0x1.5555555555556p-2, -0x1.5555555555555p-2}, {-0x1.5555555555555p-2, -0x1.5555555555555p-2, -0x1.5555555555556p-2, -0x1.5555555555555p-2},
     {-0x1.5555555555555p-2, -0x1.5555555555555p-2, -0x1.5555555555556p-2, -0x1.5555555555555p-2}, {0.0, 0.0, 0.0, 0.0},
     {-0x1.5555555555555p-2, -0x1.5555555555555p-2, -0x1.5555555555556p-2, -0x1.5555555555555p-2}, {0.0, 0.0, 0.0, 0.0}},
    {"LinearUnderflows", 0.0, 0x1p+1000, 0x1p-1000, 1,
     {-0.0, -0.0, -0x0.0000000000001p-1022, -0.0}, {-0.0, -0.0, -0x0.0000000000001p-1022, -0.0},
     {-0.0, -0.0, -0x0.0000000000001p-1022, -0.0}, {0.0, 0.0, 0.0, 0.0},
     {-0.0, -0.0, -0x0.0000000000001p-1022, -0.0}, {0.0, 0.0, 0.0, 0.0}},
    {"LinearOverflows", 0.0, -0x1p-1000, 0x1p+1000, 1,
     {kInf, kInf, 0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1023}, {kInf, kInf, 0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1023},
     {kInf, kInf, 0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1023}, {0.0, 0.0, 0.0, 0.0},
     {kInf, kInf, 0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1023}, {0.0, 0.0, 0.0, 0.0}},
    {"LinearFromSubnormalSlope", 0.0, 0x0.0000000000001p-1022, -0x1p+0, 1,
     {kInf, kInf, 0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1023}, {kInf, kInf, 0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1023},
     {kInf, kInf, 0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1023}, {0.0, 0.0, 0.0, 0.0},
     {kInf, kInf, 0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1023}, {0.0, 0.0, 0.0, 0.0}},
};
// clang-format on

// Every answer that the library gives for one equation, through every form.
struct EveryForm {
    int count[3];
    double real[2];
    double complex[4];
    double lower[2];
    double upper[2];
    static constexpr int kCopies = 9;  // more than one vector of every variant
    int array_count[3][kCopies];
    double array_real[2][kCopies];
    double array_complex[4][kCopies];
    double array_lower[2][kCopies];
    double array_upper[2][kCopies];
    unsigned flags[3];  // of the per-call real, complex and bounds calls
};

// Every form for a·x² + b·x + c, in the environment given; nothing but the library's calls run
// inside it.
EveryForm every_form(const Environment& environment, double a, double b, double c, bool* control_kept) {
    EveryForm o{};
    const std::vector<double> as(EveryForm::kCopies, a);
    const std::vector<double> bs(EveryForm::kCopies, b);
    const std::vector<double> cs(EveryForm::kCopies, c);
    double z1[2 * EveryForm::kCopies];
    double z2[2 * EveryForm::kCopies];
    {
        InEnvironment in(environment);
        o.count[0] = quadratic_real_roots(a, b, c, o.real);
        o.flags[0] = in.take_flags();
        double re[2];
        double im[2];
        o.count[1] = quadratic_complex_roots(a, b, c, re, im);
        o.flags[1] = in.take_flags();
        o.count[2] = quadratic_real_root_bounds(a, b, c, o.lower, o.upper);
        o.flags[2] = in.take_flags();
        quadratic_real_roots_array(EveryForm::kCopies, as.data(), bs.data(), cs.data(), o.array_count[0],
                                   o.array_real[0], o.array_real[1]);
        quadratic_complex_roots_array(EveryForm::kCopies, as.data(), bs.data(), cs.data(), o.array_count[1],
                                      z1, z2);
        quadratic_real_root_bounds_array(EveryForm::kCopies, as.data(), bs.data(), cs.data(),
                                         o.array_count[2], o.array_lower[0], o.array_upper[0],
                                         o.array_lower[1], o.array_upper[1]);
        *control_kept = in.control_kept();
        o.complex[0] = re[0];
        o.complex[1] = im[0];
        o.complex[2] = re[1];
        o.complex[3] = im[1];
    }
    for (int i = 0; i < EveryForm::kCopies; ++i) {
        for (int part = 0; part < 2; ++part) {
            o.array_complex[2 * part][i] = (part == 0 ? z1 : z2)[2 * i];
            o.array_complex[2 * part + 1][i] = (part == 0 ? z1 : z2)[2 * i + 1];
        }
    }
    return o;
}

class DirectedRoots : public testing::TestWithParam<DirectedCase> {};

// Each form gives the recorded answer, in each direction with flush-to-zero and
// denormals-are-zero on or off and the invalid and divide-by-zero traps enabled, raises no flag
// that its answer does not imply, and leaves the environment as it found it. The bounds are the
// downward and upward roots in every environment.
TEST_P(DirectedRoots, EveryFormInEveryEnvironment) {
    const DirectedCase& o = GetParam();
    constexpr int kDownward = static_cast<int>(caller_environments::Direction::kDownward);
    constexpr int kUpward = static_cast<int>(caller_environments::Direction::kUpward);
    for (const Environment& environment : caller_environments::every_environment()) {
        SCOPED_TRACE(environment.name());
        const int d = static_cast<int>(environment.direction);
        bool control_kept = false;
        const EveryForm got = every_form(environment, o.a, o.b, o.c, &control_kept);
        EXPECT_TRUE(control_kept);
        for (int form = 0; form < 3; ++form) {
            EXPECT_EQ(got.count[form], o.count) << "form " << form;
        }
        const double* const real[] = {o.x1, o.x2};
        const double* const complex[] = {o.re1, o.im1, o.re2, o.im2};
        for (int i = 0; i < 2; ++i) {
            expect_same("real root", real[i][d], got.real[i]);
            expect_same("lower bound", real[i][kDownward], got.lower[i]);
            expect_same("upper bound", real[i][kUpward], got.upper[i]);
        }
        for (int part = 0; part < 4; ++part) {
            expect_same("complex part", complex[part][d], got.complex[part]);
        }
        for (int k = 0; k < EveryForm::kCopies; ++k) {
            for (int form = 0; form < 3; ++form) {
                EXPECT_EQ(got.array_count[form][k], o.count) << "array form " << form;
            }
            for (int i = 0; i < 2; ++i) {
                expect_same("array real root", real[i][d], got.array_real[i][k]);
                expect_same("array lower bound", real[i][kDownward], got.array_lower[i][k]);
                expect_same("array upper bound", real[i][kUpward], got.array_upper[i][k]);
            }
            for (int part = 0; part < 4; ++part) {
                expect_same("array complex part", complex[part][d], got.array_complex[part][k]);
            }
        }
        EXPECT_EQ(caller_environments::unimplied_flags(got.flags[0], {got.real[0], got.real[1]}), "");
        EXPECT_EQ(caller_environments::unimplied_flags(
                      got.flags[1], {got.complex[0], got.complex[1], got.complex[2], got.complex[3]}),
                  "");
        EXPECT_EQ(caller_environments::unimplied_flags(got.flags[2], {got.lower[0], got.lower[1]}), "");
    }
}

// Coefficients of every kind, each with each: zeros of both signs, ±1, ±inf, NaN, the largest
// double and the smallest subnormal, and ordinary numbers.
std::vector<double> special_values() {
    return {0.0, -0.0, 1.0, -1.0, 3.0, kInf, -kInf, kNaN, DBL_MAX, -DBL_MAX, 0x1p-1074, -0x1p-1074, DBL_MIN};
}

// No form traps on invalid or divide-by-zero on any equation of special values, in any
// environment, and every form gives in each the same answers as in the default one but for the
// rounding of inexact roots: the bounds are the same everywhere and enclose them. Then with the
// overflow and underflow traps enabled too, equations whose answers neither overflow nor
// underflow run to their end.
TEST(LibraryEnvironment, SpecialValuesNeitherTrapNorDependOnTheEnvironment) {
    const Environment plain{caller_environments::Direction::kToNearest, false, false};
    std::vector<double> as, bs, cs;
    for (const double a : special_values()) {
        for (const double b : special_values()) {
            for (const double c : special_values()) {
                as.push_back(a);
                bs.push_back(b);
                cs.push_back(c);
            }
        }
    }
    std::vector<EveryForm> plain_answers;
    bool control_kept = false;
    for (std::size_t i = 0; i < as.size(); ++i) {
        plain_answers.push_back(every_form(plain, as[i], bs[i], cs[i], &control_kept));
    }
    for (const Environment& environment : caller_environments::every_environment()) {
        for (std::size_t i = 0; i < as.size(); ++i) {
            const EveryForm got = every_form(environment, as[i], bs[i], cs[i], &control_kept);
            const EveryForm& want = plain_answers[i];
            SCOPED_TRACE(environment.name() + ": a = " + text(as[i]) + ", b = " + text(bs[i])
                         + ", c = " + text(cs[i]));
            ASSERT_TRUE(control_kept);
            for (int form = 0; form < 3; ++form) {
                ASSERT_EQ(got.count[form], want.count[form]);
            }
            for (int k = 0; k < 2; ++k) {
                expect_same("lower", want.lower[k], got.lower[k]);
                expect_same("upper", want.upper[k], got.upper[k]);
                expect_same("array lower", want.lower[k], got.array_lower[k][0]);
                expect_same("array upper", want.upper[k], got.array_upper[k][0]);
                if (!std::isnan(got.real[k])) {
                    EXPECT_TRUE(got.real[k] == got.lower[k] || got.real[k] == got.upper[k])
                        << text(got.real[k]);
                }
            }
        }
    }
    Environment trapping = plain;
    for (std::size_t i = 0; i < as.size(); ++i) {
        const EveryForm& o = plain_answers[i];
        // A zero may be a result that underflowed (−b/(2a) = −2^−1075 rounds to −0), but for
        // the imaginary parts of real roots.
        bool quiet = true;
        for (const double part :
             {o.real[0], o.real[1], o.complex[0], o.complex[2], o.lower[0], o.lower[1], o.upper[0],
              o.upper[1], o.count[1] != 0 ? 1.0 : o.complex[1], o.count[1] != 0 ? 1.0 : o.complex[3]}) {
            quiet &= std::isnan(part)
                     || (std::isfinite(part) && std::fabs(part) != DBL_MAX && std::fabs(part) >= DBL_MIN);
        }
        if (quiet) {
            trapping.overflow_and_underflow_trapped = true;
            every_form(trapping, as[i], bs[i], cs[i], &control_kept);
            EXPECT_TRUE(control_kept);
        }
    }
}

// A block of ordinary equations, one with two roots and three with a complex pair, trapped
// nothing under the invalid trap once: the vector pass no longer takes √ of a negative
// discriminant in lanes that it discards.
TEST(LibraryEnvironment, ArraysOfOrdinaryEquationsDoNotTrap) {
    const double a[] = {1, 1, 1, 1};
    const double b[] = {1, -3, -3, -3};
    const double c[] = {1, 2, 2, 2};
    int count[4];
    double x1[4];
    double x2[4];
    unsigned flags = 0;
    {
        InEnvironment in({caller_environments::Direction::kToNearest, false, false});
        quadratic_real_roots_array(4, a, b, c, count, x1, x2);
        flags = in.take_flags();
    }
    EXPECT_EQ(flags & ~caller_environments::kInexact, 0u);
    EXPECT_EQ(count[0], 0);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(count[i], 2);
        EXPECT_EQ(x1[i], 1);
        EXPECT_EQ(x2[i], 2);
    }
}

// A near root whose estimate is almost exact: the error terms that correct it, products of tiny
// ones, fell below the normal range and raised underflow in the common case, which killed a
// caller who traps it, though every root is normal.
TEST(LibraryEnvironment, NearlyExactEstimatesRaiseNoUnderflow) {
    const double a = 0x1p-28;
    const double b = 0x1.9p+239;
    const double c = -0x1.900001265809ep-154;
    Environment trapping{caller_environments::Direction::kToNearest, false, false};
    trapping.overflow_and_underflow_trapped = true;
    quadratic::RealRoots roots{};
    quadratic::ComplexRoots z{};
    unsigned flags = 0;
    {
        InEnvironment in(trapping);
        roots = quadratic::real_roots(a, b, c);
        z = quadratic::complex_roots(a, b, c);
        flags = in.take_flags();
    }
    EXPECT_EQ(flags & ~caller_environments::kInexact, 0u);
    EXPECT_EQ(roots.count, 2);
    EXPECT_EQ(roots.x1, -0x1.9p+267);
    EXPECT_EQ(roots.x2, 0x1.000000bc614ep-393);
    EXPECT_EQ(z.z2.real(), roots.x2);
}

// A root of exactly −2^1024, just beyond the range: to nearest −inf, but upward and as the upper
// bound the largest double's negative, with overflow raised. Its side against −inf was taken
// for exact, and both bounds were −inf without the flag.
TEST(LibraryEnvironment, ARootJustBeyondTheRangeIsBoundedByTheLargestDouble) {
    const double a = 0x1p-1024;  // subnormal
    const quadratic::RealRootBounds bounds = quadratic::real_root_bounds(a, 1, 0);
    ASSERT_EQ(bounds.count, 2);
    EXPECT_EQ(bounds.x1.lower, -INFINITY);
    EXPECT_EQ(bounds.x1.upper, -DBL_MAX);
    EXPECT_EQ(bounds.x2.lower, 0.0);
    EXPECT_EQ(bounds.x2.upper, 0.0);
    unsigned flags = 0;
    quadratic::RealRoots upward{};
    {
        InEnvironment in({caller_environments::Direction::kUpward, false, false});
        upward = quadratic::real_roots(a, 1, 0);
        flags = in.take_flags();
    }
    EXPECT_EQ(upward.x1, -DBL_MAX);
    EXPECT_NE(flags & caller_environments::kOverflow, 0u);
}

// Random equations of two roots, a complex pair or any exponent: in every environment the bounds
// are the same, tight (equal, or the next double above), the real roots are the bound that their
// direction picks (the one nearer to zero toward zero, either to nearest), and the complex
// parts rounded downward and upward bracket the ones to nearest, a double apart at most.
TEST(LibraryEnvironment, BoundsAreTightAndAgreeWithEveryDirection) {
    std::mt19937_64 engine(36);
    std::uniform_real_distribution<double> uniform(-10, 10);
    std::uniform_int_distribution<int> exponent(-1074, 1023);
    const auto wide = [&] { return std::ldexp(uniform(engine), exponent(engine)); };
    for (int i = 0; i < 600; ++i) {
        const double r = uniform(engine);
        const double s = uniform(engine);
        const double a = i % 3 == 2 ? wide() : uniform(engine);
        const double b = i % 3 == 0 ? -a * (r + s) : i % 3 == 1 ? -2 * a * r : wide();
        const double c = i % 3 == 0 ? a * r * s : i % 3 == 1 ? a * (r * r + s * s) : wide();
        SCOPED_TRACE("a = " + text(a) + ", b = " + text(b) + ", c = " + text(c));
        bool control_kept = false;
        EveryForm answers[4];
        for (const Environment& environment : caller_environments::every_environment()) {
            const int d = static_cast<int>(environment.direction);
            answers[d] = every_form(environment, a, b, c, &control_kept);
        }
        const EveryForm& nearest = answers[0];
        const EveryForm& upward = answers[1];
        const EveryForm& downward = answers[2];
        const EveryForm& toward_zero = answers[3];
        for (int k = 0; k < 2; ++k) {
            const double lower = nearest.lower[k];
            const double upper = nearest.upper[k];
            if (std::isnan(lower)) {
                EXPECT_TRUE(std::isnan(upper));
                continue;
            }
            EXPECT_TRUE(upper == lower || upper == std::nextafter(lower, kInf))
                << text(lower) << " " << text(upper);
            expect_same("upward", upper, upward.real[k]);
            expect_same("downward", lower, downward.real[k]);
            expect_same("toward zero", upper <= 0 ? upper : lower, toward_zero.real[k]);
            EXPECT_TRUE(nearest.real[k] == lower || nearest.real[k] == upper);
        }
        for (int part = 0; part < 4; ++part) {
            const double low = downward.complex[part];
            const double high = upward.complex[part];
            if (std::isnan(low)) {
                continue;
            }
            EXPECT_TRUE(high == low || high == std::nextafter(low, kInf)) << text(low) << " " << text(high);
            EXPECT_TRUE(nearest.complex[part] == low || nearest.complex[part] == high);
        }
    }
}

TEST_P(LibraryRoots, RealRootsCountAndOrder) {
    const Case& o = GetParam();
    const quadratic::RealRoots roots = quadratic::real_roots(o.a, o.b, o.c);
    EXPECT_EQ(roots.count, o.count);
    expect_same("x1", o.x1, roots.x1);
    expect_same("x2", o.x2, roots.x2);
}

TEST_P(LibraryRoots, ComplexRootsPartByPart) {
    const Case& o = GetParam();
    const quadratic::ComplexRoots roots = quadratic::complex_roots(o.a, o.b, o.c);
    EXPECT_EQ(roots.count, o.count);
    expect_same("re z1", o.z1.real(), roots.z1.real());
    expect_same("im z1", o.z1.imag(), roots.z1.imag());
    expect_same("re z2", o.z2.real(), roots.z2.real());
    expect_same("im z2", o.z2.imag(), roots.z2.imag());
}

TEST_P(LibraryRoots, CInterfaceGivesTheSame) {
    const Case& o = GetParam();
    double roots[2] = {1, 1};
    EXPECT_EQ(quadratic_real_roots(o.a, o.b, o.c, roots), o.count);
    expect_same("roots[0]", o.x1, roots[0]);
    expect_same("roots[1]", o.x2, roots[1]);
    double re[2] = {1, 1};
    double im[2] = {1, 1};
    EXPECT_EQ(quadratic_complex_roots(o.a, o.b, o.c, re, im), o.count);
    expect_same("re[0]", o.z1.real(), re[0]);
    expect_same("im[0]", o.z1.imag(), im[0]);
    expect_same("re[1]", o.z2.real(), re[1]);
    expect_same("im[1]", o.z2.imag(), im[1]);
}

// The headers' version macros, the library's quadratic_version() and the project's version (as
// the packages carry it: MAJOR.MINOR, and .PATCH where it is not 0) say the same.
TEST(LibraryVersion, HeadersLibraryAndProjectAgree) {
    EXPECT_EQ(QUADRATIC_VERSION,
              QUADRATIC_VERSION_MAJOR * 10000 + QUADRATIC_VERSION_MINOR * 100 + QUADRATIC_VERSION_PATCH);
    EXPECT_EQ(quadratic_version(), QUADRATIC_VERSION);
    std::string version =
        std::to_string(QUADRATIC_VERSION_MAJOR) + "." + std::to_string(QUADRATIC_VERSION_MINOR);
    if (QUADRATIC_VERSION_PATCH != 0) {
        version += "." + std::to_string(QUADRATIC_VERSION_PATCH);
    }
    EXPECT_EQ(version, QUADRATIC_PROJECT_VERSION);
}

INSTANTIATE_TEST_SUITE_P(Cases, LibraryRoots, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& test) {
                             return std::string(test.param.name);
                         });
INSTANTIATE_TEST_SUITE_P(Cases, DirectedRoots, testing::ValuesIn(kDirectedCases),
                         [](const testing::TestParamInfo<DirectedCase>& test) {
                             return std::string(test.param.name);
                         });

}  // namespace
