// The solver's outcomes: the solution that each gives, and what solve_quadratic prints, writes
// and leaves alone for it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "dispatch.h"
#include "solver.h"
#include "solve_quadratic.h"
#include "test_support.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// What the outputs hold before the call; an output still holding it was left alone.
constexpr double kUntouched = 123456.75;

using quadratic::Outcome;

// One equation: the solution as the report shows it, and the verdict on the console.
struct Case {
    const char* name;
    double a, b, c;
    Outcome outcome;
    double D, root1, root2;
    const char* console;  // the verdict, UTF-8
};

constexpr const char* kNoRoots = "Корней нет\n";
constexpr const char* kNotQuadratic =
    "Коэффициент а не может быть равен нулю. Уравнение не является квадратным\n";

void PrintTo(const Case& o, std::ostream* os) { *os << o.name; }

// Equal, with NaN equal to NaN and −0 told apart from +0.
bool same(double expected, double actual) {
    if (std::isnan(expected)) {
        return std::isnan(actual);
    }
    return expected == actual && std::signbit(expected) == std::signbit(actual);
}

void expect_value(const char* what, double expected, double actual) {
    EXPECT_TRUE(same(expected, actual)) << what << ": expected " << expected << ", got " << actual;
}

class SolverOutcome : public testing::TestWithParam<Case> {};

TEST_P(SolverOutcome, SolvesAsTheReportShows) {
    const Case& o = GetParam();
    const quadratic::Solution solution = quadratic::solve(o.a, o.b, o.c);
    EXPECT_EQ(solution.outcome, o.outcome);
    expect_value("D", o.D, solution.D);
    expect_value("root1", o.root1, solution.root1);
    expect_value("root2", o.root2, solution.root2);
}

// Every variant that this processor runs (split products, fused multiply-add, AVX-512's
// registers), not only the one that solve takes.
TEST_P(SolverOutcome, EveryVariantSolvesAlike) {
    const Case& o = GetParam();
    quadratic::SolverVariant variants[3];
    const int count = quadratic::runnable_solver_variants(variants);
    ASSERT_GE(count, 1);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(variants[i].name);
        quadratic::Solution solution{};
        solution.outcome = variants[i].solve(o.a, o.b, o.c, &solution.D, &solution.root1, &solution.root2);
        EXPECT_EQ(solution.outcome, o.outcome);
        expect_value("D", o.D, solution.D);
        expect_value("root1", o.root1, solution.root1);
        expect_value("root2", o.root2, solution.root2);
    }
}

// What solve_quadratic writes of its outputs, for each result: the rest must be left alone.
struct Written {
    bool D, root1, root2;
};

Written written_by(Outcome outcome) {
    switch (outcome) {
        case Outcome::kNotQuadratic:
        case Outcome::kEveryNumberSolves:
            return {false, false, false};
        case Outcome::kZeroConstant:
            return {false, true, true};
        case Outcome::kTwoRoots:
            return {true, true, true};
        case Outcome::kOneRoot:
            return {true, true, false};
        case Outcome::kPurelyImaginaryRoots:
        case Outcome::kNoRoots:
            break;
    }
    return {true, false, false};
}

void expect_output(const char* what, bool written, double expected, double actual) {
    if (written) {
        expect_value(what, expected, actual);
    } else {
        EXPECT_EQ(actual, kUntouched) << what << " must be left untouched";
    }
}

// solve_quadratic prints the verdict, writes the outputs that its outcome names and returns the
// result code.
TEST_P(SolverOutcome, SolveQuadraticPrintsItsVerdict) {
    const Case& o = GetParam();
    double D = kUntouched;
    double root1 = kUntouched;
    double root2 = kUntouched;
    testing::internal::CaptureStdout();
    const int result = solve_quadratic(o.a, o.b, o.c, &D, &root1, &root2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), test_support::cp1251(o.console));
    EXPECT_EQ(result, quadratic::result_code(o.outcome));
    const Written written = written_by(o.outcome);
    expect_output("D", written.D, o.D, D);
    expect_output("root1", written.root1, o.root1, root1);
    expect_output("root2", written.root2, o.root2, root2);
}

// A linear term of ±0 gives root1 = +√(−c/a) and root2 = −√(−c/a) at every scale, the signed
// zero's sign included: the scaled equations take the order from the sign bit, as b = +0 and
// b = −0 compare equal.
TEST(SolverOutcome, ZeroLinearTermOrdersTheRootsAtEveryScale) {
    for (const double scale : {1.0, 0x1p-1000, 1e-300, 1e300}) {
        for (const double b : {0.0, -0.0}) {
            const quadratic::Solution solution = quadratic::solve(scale, b, -scale);
            EXPECT_EQ(solution.outcome, Outcome::kTwoRoots) << scale << ", " << b;
            EXPECT_EQ(solution.root1, 1.0) << scale << ", " << b;
            EXPECT_EQ(solution.root2, -1.0) << scale << ", " << b;
        }
    }
}

TEST(SolverOutcome, ResultCodesKeepTheirValues) {
    EXPECT_EQ(quadratic::result_code(Outcome::kNotQuadratic), -1);
    EXPECT_EQ(quadratic::result_code(Outcome::kPurelyImaginaryRoots), -2);
    EXPECT_EQ(quadratic::result_code(Outcome::kNoRoots), 0);
    EXPECT_EQ(quadratic::result_code(Outcome::kOneRoot), 1);
    EXPECT_EQ(quadratic::result_code(Outcome::kZeroConstant), 1);
    EXPECT_EQ(quadratic::result_code(Outcome::kTwoRoots), 2);
}

// clang-format off
const Case kOutcomes[] = {
    {"TwoRoots", 1, -3, 2, Outcome::kTwoRoots, 1, 2, 1, "Два корня: 2.00 и 1.00\n"},
    {"TwoRootsNegativeLeading", -1, -3, -2, Outcome::kTwoRoots, 1, -2, -1, "Два корня: -2.00 и -1.00\n"},
    {"DoubleRoot", 1, 2, 1, Outcome::kOneRoot, 0, -1, -1, "Один корень: -1.00\n"},
    {"ZeroConstant", 2, 4, 0, Outcome::kZeroConstant, 16, 0, -2, "Корни уравнения: x1 = 0 и x2 = -2.00\n"},
    {"NegativeZeroConstant", 1, 2, -0.0, Outcome::kZeroConstant, 4, 0, -2,
     "Корни уравнения: x1 = 0 и x2 = -2.00\n"},
    {"NegativeDiscriminant", 1, 1, 1, Outcome::kNoRoots, -3, kNaN, kNaN, kNoRoots},
    {"ZeroLeading", 0, 1, 2, Outcome::kNotQuadratic, kNaN, kNaN, kNaN, kNotQuadratic},
    {"NegativeZeroLeading", -0.0, 5, 7, Outcome::kNotQuadratic, kNaN, kNaN, kNaN, kNotQuadratic},
    {"ZeroLeadingNaNRest", 0, kNaN, kNaN, Outcome::kNotQuadratic, kNaN, kNaN, kNaN, kNotQuadratic},
    {"NoLinearTermTwoRoots", 1, 0, -4, Outcome::kTwoRoots, 16, 2, -2, "Два корня: 2.00 и -2.00\n"},
    {"NoLinearTermNegativeZero", 1, -0.0, -1, Outcome::kTwoRoots, 4, 1, -1, "Два корня: 1.00 и -1.00\n"},
    {"NoLinearTermNegativeLeading", -1, 0, 4, Outcome::kTwoRoots, 16, -2, 2, "Два корня: -2.00 и 2.00\n"},
    {"NoLinearTermDoubleZero", 1, 0, 0, Outcome::kOneRoot, 0, 0.0, 0.0, "Один корень: 0.00\n"},
    {"NoLinearTermDoubleZeroNegativeLeading", -1, 0, 0, Outcome::kOneRoot, 0, 0.0, 0.0, "Один корень: 0.00\n"},
    {"NoLinearTermNoRealRoots", 1, 0, 4, Outcome::kPurelyImaginaryRoots, -16, kNaN, kNaN,
     "Уравнение не имеет действительных корней\n"},
    {"NoLinearTermNaNConstant", 1, 0, kNaN, Outcome::kNoRoots, kNaN, kNaN, kNaN, kNoRoots},
    {"NaNLeading", kNaN, 1, 1, Outcome::kNoRoots, kNaN, kNaN, kNaN, kNoRoots},
    {"NaNLinear", 1, kNaN, 1, Outcome::kNoRoots, kNaN, kNaN, kNaN, kNoRoots},
    {"NaNConstant", 1, 1, kNaN, Outcome::kNoRoots, kNaN, kNaN, kNaN, kNoRoots},
    {"NaNLinearZeroConstant", 1, kNaN, 0, Outcome::kZeroConstant, kNaN, 0, kNaN,
     "Корни уравнения: x1 = 0 и x2 = nan\n"},
    {"InfiniteLeading", kInf, 1, 1, Outcome::kNoRoots, -kInf, kNaN, kNaN, kNoRoots},
    {"InfiniteLinear", 1, kInf, 1, Outcome::kTwoRoots, kInf, kNaN, -kInf, "Два корня: nan и -inf\n"},
    {"InfiniteLinearZeroConstant", 1, -kInf, 0, Outcome::kZeroConstant, kInf, 0, kInf,
     "Корни уравнения: x1 = 0 и x2 = inf\n"},
    {"NoLinearTermNaNLeading", kNaN, 0, 1, Outcome::kNoRoots, kNaN, kNaN, kNaN, kNoRoots},
    {"NoLinearTermInfiniteTimesZero", kInf, 0, 0, Outcome::kNoRoots, kNaN, kNaN, kNaN, kNoRoots},
    // Beside an infinite coefficient every finite step stays unbounded: b·b = 10^400 is finite,
    // so 1e200² − 4·inf is −inf; 4·1e308 is finite too, so (4a)·0 is 0 and D = inf² − 0.
    {"InfiniteLinearBesideHugeConstant", 1, kInf, 1e308, Outcome::kTwoRoots, kInf, kNaN, -kInf,
     "Два корня: nan и -inf\n"},
    {"InfiniteConstantBesideHugeSquare", 1, 1e200, kInf, Outcome::kNoRoots, -kInf, kNaN, kNaN, kNoRoots},
    {"InfiniteLinearBesideHugeLeading", 0x1.fffffffffffffp1023, kInf, 0, Outcome::kZeroConstant, kInf, 0, -kInf,
     "Корни уравнения: x1 = 0 и x2 = -inf\n"},
    // An infinite a: both roots are ±inf/inf, divided by 2a as the formula is written.
    {"InfiniteLeadingTwoRoots", kInf, 1, -1, Outcome::kTwoRoots, kInf, kNaN, kNaN, "Два корня: nan и nan\n"},
    // −b/(2a) where b is so small that halving it would round: 2a takes the halving instead.
    {"DoubleRootOfSubnormalLinearTerm", 0x1p-1074, 0x0.8000000000001p-1022, 0x1.0000000000004p-974,
     Outcome::kOneRoot, 0, -1125899906842624.5, -1125899906842624.5, "Один корень: -1125899906842624.50\n"},
    // −c/b = −(2^50 + ½)·2^−1074 and the a·c²/b³ beyond it decide the subnormal root: the
    // linear term dominates, but not by enough to drop the quadratic one.
    {"SubnormalRootJustAboveHalfway", 0x1p922, 0x1p22, 0x1.0000000000002p-1002, Outcome::kTwoRoots, 0x1p44,
     -0x0.4000000000001p-1022, -0x1p-900, "Два корня: -0.00 и -0.00\n"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, SolverOutcome, testing::ValuesIn(kOutcomes), test_support::CaseName());

}  // namespace
