// The solver's outcomes: result codes, the outputs each outcome writes and those it leaves alone.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "solver.h"
#include "test_support.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// What the outputs hold before the call; an output still holding it was left alone.
constexpr double kUntouched = 123456.75;

struct Outcome {
    const char* name;
    double a, b, c;
    int result;
    bool computes_discriminant;
    // nullopt: the output must be left untouched.
    std::optional<double> D, root1, root2;
    const char* console;  // the verdict that solve_quadratic prints, UTF-8
};

constexpr const char* kNoRoots = "Корней нет\n";
constexpr const char* kNotQuadratic =
    "Коэффициент а не может быть равен нулю. Уравнение не является квадратным\n";

void PrintTo(const Outcome& o, std::ostream* os) { *os << o.name; }

// Equal, with NaN equal to NaN and −0 told apart from +0.
bool same(double expected, double actual) {
    if (std::isnan(expected)) {
        return std::isnan(actual);
    }
    return expected == actual && std::signbit(expected) == std::signbit(actual);
}

void expect_output(const char* what, const std::optional<double>& expected, double actual) {
    if (expected) {
        EXPECT_TRUE(same(*expected, actual)) << what << ": expected " << *expected << ", got " << actual;
    } else {
        EXPECT_EQ(actual, kUntouched) << what << " must be left untouched";
    }
}

class SolverOutcome : public testing::TestWithParam<Outcome> {};

TEST_P(SolverOutcome, WritesExactlyItsOutputs) {
    const Outcome& o = GetParam();
    double D = kUntouched;
    double root1 = kUntouched;
    double root2 = kUntouched;
    EXPECT_EQ(compute_roots(o.a, o.b, o.c, &D, &root1, &root2), o.result);
    expect_output("D", o.D, D);
    expect_output("root1", o.root1, root1);
    expect_output("root2", o.root2, root2);
    EXPECT_EQ(computes_discriminant(o.a, o.b, o.c), o.computes_discriminant);
}

// solve_quadratic adds the verdict on the console to the same outputs.
TEST_P(SolverOutcome, PrintsItsVerdict) {
    const Outcome& o = GetParam();
    double D = kUntouched;
    double root1 = kUntouched;
    double root2 = kUntouched;
    testing::internal::CaptureStdout();
    const int result = solve_quadratic(o.a, o.b, o.c, &D, &root1, &root2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), test_support::cp1251(o.console));
    EXPECT_EQ(result, o.result);
    expect_output("D", o.D, D);
    expect_output("root1", o.root1, root1);
    expect_output("root2", o.root2, root2);
}

const Outcome kOutcomes[] = {
    {"TwoRoots", 1, -3, 2, kResultTwoRoots, true, 1, 2, 1, "Два корня: 2.00 и 1.00\n"},
    {"TwoRootsNegativeLeading", -1, -3, -2, kResultTwoRoots, true, 1, -2, -1,
     "Два корня: -2.00 и -1.00\n"},
    {"DoubleRoot", 1, 2, 1, kResultOneRoot, true, 0, -1, std::nullopt, "Один корень: -1.00\n"},
    {"ZeroConstant", 2, 4, 0, kResultOneRoot, false, std::nullopt, 0, -2,
     "Корни уравнения: x1 = 0 и x2 = -2.00\n"},
    {"NegativeZeroConstant", 1, 2, -0.0, kResultOneRoot, false, std::nullopt, 0, -2,
     "Корни уравнения: x1 = 0 и x2 = -2.00\n"},
    {"NegativeDiscriminant", 1, 1, 1, kResultNoRoots, true, -3, std::nullopt, std::nullopt,
     kNoRoots},
    {"ZeroLeading", 0, 1, 2, kResultNotQuadratic, false, std::nullopt, std::nullopt, std::nullopt,
     kNotQuadratic},
    {"NegativeZeroLeading", -0.0, 5, 7, kResultNotQuadratic, false, std::nullopt, std::nullopt,
     std::nullopt, kNotQuadratic},
    {"ZeroLeadingNaNRest", 0, kNaN, kNaN, kResultNotQuadratic, false, std::nullopt, std::nullopt,
     std::nullopt, kNotQuadratic},
    {"NoLinearTermTwoRoots", 1, 0, -4, kResultTwoRoots, true, 16, 2, -2,
     "Два корня: 2.00 и -2.00\n"},
    {"NoLinearTermNegativeZero", 1, -0.0, -1, kResultTwoRoots, true, 4, 1, -1,
     "Два корня: 1.00 и -1.00\n"},
    {"NoLinearTermNegativeLeading", -1, 0, 4, kResultTwoRoots, true, 16, -2, 2,
     "Два корня: -2.00 и 2.00\n"},
    {"NoLinearTermDoubleZero", 1, 0, 0, kResultOneRoot, true, 0, 0.0, 0.0, "Один корень: 0.00\n"},
    {"NoLinearTermDoubleZeroNegativeLeading", -1, 0, 0, kResultOneRoot, true, 0, 0.0, 0.0,
     "Один корень: 0.00\n"},
    {"NoLinearTermNoRealRoots", 1, 0, 4, kResultNoRealRoots, true, -16, std::nullopt, std::nullopt,
     "Уравнение не имеет действительных корней\n"},
    {"NoLinearTermNaNConstant", 1, 0, kNaN, kResultNoRoots, true, kNaN, std::nullopt,
     std::nullopt, kNoRoots},
    {"NaNLeading", kNaN, 1, 1, kResultNoRoots, true, kNaN, std::nullopt, std::nullopt, kNoRoots},
    {"NaNLinear", 1, kNaN, 1, kResultNoRoots, true, kNaN, std::nullopt, std::nullopt, kNoRoots},
    {"NaNConstant", 1, 1, kNaN, kResultNoRoots, true, kNaN, std::nullopt, std::nullopt, kNoRoots},
    {"NaNLinearZeroConstant", 1, kNaN, 0, kResultOneRoot, false, std::nullopt, 0, kNaN,
     "Корни уравнения: x1 = 0 и x2 = nan\n"},
    {"InfiniteLeading", kInf, 1, 1, kResultNoRoots, true, -kInf, std::nullopt, std::nullopt,
     kNoRoots},
    {"InfiniteLinear", 1, kInf, 1, kResultTwoRoots, true, kInf, kNaN, -kInf,
     "Два корня: nan и -inf\n"},
    {"InfiniteLinearZeroConstant", 1, -kInf, 0, kResultOneRoot, false, std::nullopt, 0, kInf,
     "Корни уравнения: x1 = 0 и x2 = inf\n"},
    {"NoLinearTermNaNLeading", kNaN, 0, 1, kResultNoRoots, true, kNaN, std::nullopt, std::nullopt,
     kNoRoots},
    {"NoLinearTermInfiniteTimesZero", kInf, 0, 0, kResultNoRoots, true, kNaN, std::nullopt,
     std::nullopt, kNoRoots},
};

INSTANTIATE_TEST_SUITE_P(Table, SolverOutcome, testing::ValuesIn(kOutcomes), test_support::CaseName());

struct ReportCase {
    const char* name;
    double a, b, c;
    double D, root1, root2;  // what the report shows
};

void PrintTo(const ReportCase& r, std::ostream* os) { *os << r.name; }

class ReportValues : public testing::TestWithParam<ReportCase> {};

// The report never shows a value that the run did not find: unset values are filled in.
TEST_P(ReportValues, FillOnlyWhatTheOutcomeLeftUnset) {
    const ReportCase& r = GetParam();
    double D = kNaN;
    double root1 = kNaN;
    double root2 = kNaN;
    const int result = compute_roots(r.a, r.b, r.c, &D, &root1, &root2);
    complete_report_values(r.a, r.b, r.c, result, &D, &root1, &root2);
    EXPECT_TRUE(same(r.D, D)) << "D " << D;
    EXPECT_TRUE(same(r.root1, root1)) << "root1 " << root1;
    EXPECT_TRUE(same(r.root2, root2)) << "root2 " << root2;
}

const ReportCase kReports[] = {
    {"DoubleRootShownTwice", 1, 2, 1, 0, -1, -1},
    {"ZeroConstantShowsSquaredLinear", 2, 4, 0, 16, 0, -2},
    {"NoEquationShowsNaN", 0, 1, 2, kNaN, kNaN, kNaN},
    {"TwoRootsUnchanged", 1, -3, 2, 1, 2, 1},
    {"NoRootsUnchanged", 1, 1, 1, -3, kNaN, kNaN},
    {"NoLinearTermDoubleZero", 3, 0, 0, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, ReportValues, testing::ValuesIn(kReports), test_support::CaseName());

}  // namespace
