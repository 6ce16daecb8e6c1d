// The library's interface, as the library that ships gives it: its version, and real_roots and
// complex_roots and the same through the C functions, on every kind of answer, recorded: the
// count and the order of the roots, the linear and the degenerate equations, the special
// values, and equations whose discriminant rounds to 0 in doubles while the exact one is
// positive, 0 or negative. (The exact oracle checks the rounding over many more equations where
// MPFR is at hand.)
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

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

class LibraryRoots : public testing::TestWithParam<Case> {};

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
    EXPECT_EQ(QUADRATIC_VERSION, QUADRATIC_VERSION_MAJOR * 10000 + QUADRATIC_VERSION_MINOR * 100 + QUADRATIC_VERSION_PATCH);
    EXPECT_EQ(quadratic_version(), QUADRATIC_VERSION);
    std::string version = std::to_string(QUADRATIC_VERSION_MAJOR) + "." + std::to_string(QUADRATIC_VERSION_MINOR);
    if (QUADRATIC_VERSION_PATCH != 0) {
        version += "." + std::to_string(QUADRATIC_VERSION_PATCH);
    }
    EXPECT_EQ(version, QUADRATIC_PROJECT_VERSION);
}

INSTANTIATE_TEST_SUITE_P(Cases, LibraryRoots, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
