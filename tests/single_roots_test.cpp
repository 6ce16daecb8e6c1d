// The float forms where no MPFR is needed, so on Windows too: the equations whose exact root lies
// within 2^−30 ulp of a midpoint between floats, where the double root rounded again to float is
// the wrong float; answers that MPFR rounded in every direction, recorded; each array form, in each variant that this processor runs, against the
// per-call functions bit for bit, in every environment that a caller may set, with the flags
// that each raises; and the C++ overloads.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "caller_environments.h"
#include "quadratic/roots.h"
#include "quadratic/roots.hpp"
#include "single_equations.h"
#include "dispatch.h"
#include "solver.h"

namespace {

using single_equations::FloatEquations;
using single_equations::same_bits;

// Built so that a·m² + b·m + c = k·2^−48 for a midpoint m = M/2^24 between two floats and a small
// k ≠ 0, with a large derivative there: the root lies about 2^−36 ulp from m, so that its double
// is m itself, which to nearest rounds to the even neighbour, the other one from the float that
// the root rounds to.
struct NearMidpoint {
    // Each coefficient in the table is a whole number that a float holds exactly, so widening it
    // to double changes nothing. The double and float functions therefore solve the very same
    // equation, and a difference between their answers comes from rounding alone.
    float a, b, c;
    // The tests use this value in two ways: as the expected answer, and as the target that tells
    // which of the equation's two roots is the one near the midpoint. The other root is not
    // recorded here.
    float root;  // the root near the midpoint, rounded to nearest
};

// clang-format off
constexpr NearMidpoint kNearMidpoints[] = {
    {0x1.f2bbbp+20f, -0x1.8fb95p+22f, 0x1.401efp+22f, 0x1.a5cd6ap+0f},
    {0x1.2bd5b8p+21f, -0x1.bafbcp+23f, 0x1.8ba0b8p+23f, 0x1.18b8fep+0f},
    {-0x1.bdacbp+20f, -0x1.b41d9p+21f, 0x1.a06dap+22f, 0x1.3031d2p+0f},
    {-0x1.d76f7p+20f, 0x1.597678p+22f, -0x1.dd7f2p+21f, 0x1.1db20ap+0f},
    {0x1.84adc8p+21f, -0x1.2be28p+20f, -0x1.06e7c8p+23f, 0x1.d95a96p+0f},
    {-0x1.86321p+21f, 0x1.c8e4acp+22f, -0x1.09b84p+22f, 0x1.442f7ep+0f},
    {-0x1.18678cp+22f, 0x1.82f45p+23f, -0x1.d6ac3p+22f, 0x1.daed62p+0f},
    {0x1.343a7cp+22f, -0x1.8e8a32p+23f, 0x1.d37ap+22f, 0x1.afdc0ap+0f},
};
// clang-format on

float root_near(float target, const quadratic::RealRootsF& roots) {
    // A tie, or a NaN in either difference, makes the comparison false and yields x2. Callers
    // therefore check that the count is 2 first, so that both roots are numbers.
    return std::fabs(roots.x1 - target) < std::fabs(roots.x2 - target) ? roots.x1 : roots.x2;
}

// Each entry is taken through four steps: the double root rounded to float must miss the recorded
// root, the float function must hit it, the bounds must enclose it with two adjacent floats, and a
// one-element array must repeat the per-call bits. The test sets no environment of its own, so it
// runs in the default one, where conversions round to nearest.
TEST(SingleRoots, RoundOnceWhereTheDoubleRootWouldRoundTwice) {
    for (const NearMidpoint& e : kNearMidpoints) {
        SCOPED_TRACE(single_equations::describe(e.a, e.b, e.c));
        const quadratic::RealRoots twice = quadratic::real_roots(double{e.a}, double{e.b}, double{e.c});
        // The choice between x1 and x2 below needs two real roots. An ASSERT leaves the whole test
        // at once, so a wrong count here also skips the entries that follow.
        ASSERT_EQ(twice.count, 2);
        // The cast is the second rounding. In the first entry the midpoint is 0x1.a5cd69p+0,
        // between the floats 0x1.a5cd68p+0 and 0x1.a5cd6ap+0. The exact root lies just above it
        // and rounds to ...6a, but the double is the midpoint itself, and the tie goes to the even
        // neighbour ...68.
        const float rounded_twice = static_cast<float>(
            std::fabs(twice.x1 - e.root) < std::fabs(twice.x2 - e.root) ? twice.x1 : twice.x2);
        // This guards the table rather than the library: an entry whose double root already gave
        // the right float would let a float function that merely narrows the double answer pass. A
        // new entry has to fail the double route to be of use here.
        ASSERT_NE(rounded_twice, e.root) << "not a case of double rounding";
        const quadratic::RealRootsF once = quadratic::real_roots(e.a, e.b, e.c);
        ASSERT_EQ(once.count, 2);
        // The comparison is by value, which is enough because the recorded roots are finite and
        // not zero; the sign of a zero or a NaN cannot come into play.
        EXPECT_EQ(root_near(e.root, once), e.root);
        const quadratic::RealRootBoundsF bounds = quadratic::real_root_bounds(e.a, e.b, e.c);
        // The lower ends suffice to pick the right interval, because the two roots lie far apart
        // compared with one float step. In the first entry the lower ends are 0x1.8ee95ap+0 and
        // 0x1.a5cd68p+0, and only the second is within a step of the target 0x1.a5cd6ap+0.
        const quadratic::RootBoundsF& near =
            std::fabs(bounds.x1.lower - e.root) < std::fabs(bounds.x2.lower - e.root) ? bounds.x1 : bounds.x2;
        // Rounding to nearest picks one of the two floats around the exact root, so the recorded
        // root has to be one end of the interval. Which end depends on the side of the midpoint on
        // which the root lies.
        EXPECT_TRUE(near.lower == e.root || near.upper == e.root);
        // The root lies close to a midpoint and so is not a float itself; rounding it downward and
        // upward must give neighbours. Equal ends would claim an exact root, and a wider gap would
        // mean that an end was not the tightest one. For the first entry the ends are ...68 and
        // ...6a.
        EXPECT_EQ(near.upper, std::nextafter(near.lower, INFINITY));
        int count = 0;
        float x1 = 0;
        float x2 = 0;
        // The C array function gets an array of length one, with the table's own fields as inputs.
        // Its roots are compared with the per-call ones bit for bit, so the array path too has to
        // round once.
        quadratic_real_roots_arrayf(1, &e.a, &e.b, &e.c, &count, &x1, &x2);
        EXPECT_TRUE(same_bits(x1, once.x1) && same_bits(x2, once.x2));
    }
}

// The argument types alone choose between the float and the double functions. The test checks that
// choice through the result types, then the order of the roots and the meaning of the count on
// equations whose roots are exact.
TEST(SingleRoots, CppOverloadsTakeTheCoefficientsType) {
    // The discriminant is 9 − 8 = 1, so the roots are (3 − 1)/2 = 1 and (3 + 1)/2 = 2, the smaller
    // one in x1. Both are exact floats, so plain equality is the right check.
    const quadratic::RealRootsF single = quadratic::real_roots(1.0f, -3.0f, 2.0f);
    EXPECT_EQ(single.count, 2);
    EXPECT_EQ(single.x1, 1.0f);
    EXPECT_EQ(single.x2, 2.0f);
    // decltype only asks for the type of the call and does not run it, so a wrong choice stops the
    // build instead of failing a test. Integers need their own check: int converts to float and to
    // double with equal rank, and two plain overloads alone would leave this call ambiguous.
    static_assert(std::is_same<decltype(quadratic::real_roots(1, -3, 2)), quadratic::RealRoots>::value,
                  "ints take the double function");
    // One double argument is enough to ask for the double function; narrowing it to float would
    // lose digits of the coefficient without a word.
    static_assert(
        std::is_same<decltype(quadratic::real_roots(1.0f, -3.0, 2.0f)), quadratic::RealRoots>::value,
        "a double among floats takes the double function");
    // For x² + 4 the roots are ±2i. The count is that of the real roots, hence 0 although z1 and
    // z2 are both filled, and z1 is the one with the negative imaginary part.
    const quadratic::ComplexRootsF pair = quadratic::complex_roots(1.0f, 0.0f, 4.0f);
    EXPECT_EQ(pair.count, 0);
    EXPECT_EQ(pair.z2, std::complex<float>(0.0f, 2.0f));
    EXPECT_EQ(pair.z1, std::complex<float>(0.0f, -2.0f));
    std::vector<std::complex<float>> z1(3);
    std::vector<std::complex<float>> z2(3);
    std::vector<int> count(3);
    // Read down the columns, the three equations are x² + 4 = 0, x² − 3x + 2 = 0 and 2x − 1 = 0.
    // They cover a complex pair, two real roots and, with a = 0, the linear case, which has the
    // single root 0.5 and the count 1.
    const float a[] = {1, 1, 0};
    const float b[] = {0, -3, 2};
    const float c[] = {4, 2, -1};
    quadratic::complex_roots(3, a, b, c, count.data(), z1.data(), z2.data());
    EXPECT_EQ(count, (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(z2[0], std::complex<float>(0.0f, 2.0f));
    EXPECT_EQ(z1[1], std::complex<float>(1.0f, 0.0f));
    EXPECT_EQ(z1[2], std::complex<float>(0.5f, 0.0f));
}

// What is wrong with the flags beside the float parts, or "": as the double forms' judge.
std::string unimplied_float_flags(unsigned flags, std::initializer_list<float> parts) {
    // The three facts are gathered over all parts first, because a flag says only that something
    // in the call overflowed or underflowed, not which part did. NaN parts, as in an answer
    // without real roots, set none of the three.
    bool infinite = false;
    bool largest = false;
    bool tiny = false;
    for (const float part : parts) {
        infinite |= std::isinf(part);
        // An overflowing root does not have to become infinite: when the direction rounds toward
        // zero from it, the result is FLT_MAX with its sign. Such a part therefore accounts for a
        // raised overflow as well as an infinity does.
        largest |= std::fabs(part) == FLT_MAX;
        // Zero counts as tiny too, since a root can underflow all the way to it. The zero
        // imaginary parts of real roots thus also permit the underflow flag in the complex form.
        // std::isless is false for a NaN and raises nothing itself.
        tiny |= std::isless(std::fabs(part), FLT_MIN);
    }
    using namespace caller_environments;
    // These two flags are refused whatever the parts are, so also for equations with a = 0 or with
    // NaN and infinite coefficients, which mixed_set supplies. A division or comparison inside the
    // solver must not let them reach the caller.
    if ((flags & (kInvalid | kDivideByZero)) != 0) {
        return "invalid or divide-by-zero raised";
    }
    if ((flags & kOverflow) != 0 && !infinite && !largest) {
        return "overflow raised";
    }
    // Overflow is judged both ways: an infinite part must come with the flag. A part equal to
    // FLT_MAX permits the flag but does not demand it, because that value can also be an ordinary
    // result.
    if ((flags & kOverflow) == 0 && infinite) {
        return "overflow not raised";
    }
    // Underflow is judged one way only. A tiny part without the flag passes, because a zero or
    // subnormal result may be exact, and then there is nothing to report.
    if ((flags & kUnderflow) != 0 && !tiny) {
        return "underflow raised";
    }
    return "";
}

// Each form per call in `environment`, with the flags each raised.
struct PerCall {
    // Only the answers are kept here. per_call_in judges the flags itself before it returns, so
    // that callers can store many of these and compare the values later.
    quadratic::RealRootsF real;
    quadratic::ComplexRootsF complex;
    quadratic::RealRootBoundsF bounds;
};

// The three forms run one after another inside a single InEnvironment, and the judging waits until
// that object is gone. Callers get back plain values and can use this as the reference for the
// array forms.
PerCall per_call_in(const caller_environments::Environment& environment, float a, float b, float c) {
    PerCall answers{};
    unsigned real_flags = 0;
    unsigned complex_flags = 0;
    unsigned bounds_flags = 0;
    {
        // The object lives just for this block. The expectations that build strings and compare
        // parts come after it, so their own arithmetic and formatting do not run in the
        // environment under test.
        caller_environments::InEnvironment in(environment);
        answers.real = quadratic::real_roots(a, b, c);
        // The flags are taken after each form and before the next one starts, so that each set of
        // flags is judged against the parts of the form that raised it. One reading at the end
        // could not tell the three apart.
        real_flags = in.take_flags();
        answers.complex = quadratic::complex_roots(a, b, c);
        complex_flags = in.take_flags();
        answers.bounds = quadratic::real_root_bounds(a, b, c);
        bounds_flags = in.take_flags();
        // This has to be asked while the object still exists and after all three calls: it checks
        // that none of them left the caller's control settings changed.
        EXPECT_TRUE(in.control_kept());
    }
    SCOPED_TRACE(single_equations::describe(a, b, c));
    // The judge returns a reason or an empty string, so comparing with "" prints the reason itself
    // when the check fails, under the trace that names the equation.
    EXPECT_EQ(unimplied_float_flags(real_flags, {answers.real.x1, answers.real.x2}), "");
    EXPECT_EQ(unimplied_float_flags(complex_flags, {answers.complex.z1.real(), answers.complex.z1.imag(),
                                                    answers.complex.z2.real(), answers.complex.z2.imag()}),
              "");
    EXPECT_EQ(unimplied_float_flags(bounds_flags, {answers.bounds.x1.lower, answers.bounds.x1.upper,
                                                   answers.bounds.x2.lower, answers.bounds.x2.upper}),
              "");
    return answers;
}

// Answers that MPFR rounded once to float in each direction (to nearest, upward, downward, toward
// zero), recorded where it is, so that the Windows build, which has no MPFR, is held to them too:
// everyday equations, roots near float midpoints, subnormal coefficients and roots, roots beyond
// the float range, double roots and pairs whose discriminant cancels.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// The table holds an infinity where a root passes FLT_MAX and the direction leads away from zero.
// With a = 2^−149, b = 1 and c = −1 the far root is near −2^149: it is recorded as −inf to nearest
// and downward, but as −0x1.fffffep+127 upward and toward zero.
constexpr float kInf = std::numeric_limits<float>::infinity();

struct RecordedParts {
    int count;
    float x1, x2, re1, im1, re2, im2;
};

// An entry has four sets of parts but a single set of bounds, because the bounds are rounded
// downward and upward whatever direction the caller has set. They can be cross-checked by eye: the
// lower bounds repeat the downward parts and the upper bounds repeat the upward parts.
struct Recorded {
    float abc[3];
    // The test indexes this array with the direction's number, so the order of the rows is part of
    // the data. For x² − 2 the positive root is 0x1.6a09e6p+0 to nearest, downward and toward
    // zero, and ...e8 upward; the negative root takes ...e8 downward only.
    RecordedParts in[4];  // in the order of caller_environments::Direction
    float bounds[4];      // x1 downward and upward, x2 downward and upward
};

// clang-format off
constexpr Recorded kRecorded[] = {
    {{0x1p+0, -0x1.8p+1, 0x1p+1},
     {{2, 0x1p+0, 0x1p+1, 0x1p+0, 0x0p+0, 0x1p+1, 0x0p+0},
      {2, 0x1p+0, 0x1p+1, 0x1p+0, 0x0p+0, 0x1p+1, 0x0p+0},
      {2, 0x1p+0, 0x1p+1, 0x1p+0, 0x0p+0, 0x1p+1, 0x0p+0},
      {2, 0x1p+0, 0x1p+1, 0x1p+0, 0x0p+0, 0x1p+1, 0x0p+0}},
     {0x1p+0, 0x1p+0, 0x1p+1, 0x1p+1}},
    {{0x1p+0, 0x0p+0, -0x1p+1},
     {{2, -0x1.6a09e6p+0, 0x1.6a09e6p+0, -0x1.6a09e6p+0, 0x0p+0, 0x1.6a09e6p+0, 0x0p+0},
      {2, -0x1.6a09e6p+0, 0x1.6a09e8p+0, -0x1.6a09e6p+0, 0x0p+0, 0x1.6a09e8p+0, 0x0p+0},
      {2, -0x1.6a09e8p+0, 0x1.6a09e6p+0, -0x1.6a09e8p+0, 0x0p+0, 0x1.6a09e6p+0, 0x0p+0},
      {2, -0x1.6a09e6p+0, 0x1.6a09e6p+0, -0x1.6a09e6p+0, 0x0p+0, 0x1.6a09e6p+0, 0x0p+0}},
     {-0x1.6a09e8p+0, -0x1.6a09e6p+0, 0x1.6a09e6p+0, 0x1.6a09e8p+0}},
    {{0x1p+0, 0x1p+1, 0x1.4p+2},
     {{0, kNaN, kNaN, -0x1p+0, -0x1p+1, -0x1p+0, 0x1p+1},
      {0, kNaN, kNaN, -0x1p+0, -0x1p+1, -0x1p+0, 0x1p+1},
      {0, kNaN, kNaN, -0x1p+0, -0x1p+1, -0x1p+0, 0x1p+1},
      {0, kNaN, kNaN, -0x1p+0, -0x1p+1, -0x1p+0, 0x1p+1}},
     {kNaN, kNaN, kNaN, kNaN}},
    {{0x1.8p+1, 0x1p+0, -0x1.cp+2},
     {{2, -0x1.b408aep+0, 0x1.5eb358p+0, -0x1.b408aep+0, 0x0p+0, 0x1.5eb358p+0, 0x0p+0},
      {2, -0x1.b408acp+0, 0x1.5eb35ap+0, -0x1.b408acp+0, 0x0p+0, 0x1.5eb35ap+0, 0x0p+0},
      {2, -0x1.b408aep+0, 0x1.5eb358p+0, -0x1.b408aep+0, 0x0p+0, 0x1.5eb358p+0, 0x0p+0},
      {2, -0x1.b408acp+0, 0x1.5eb358p+0, -0x1.b408acp+0, 0x0p+0, 0x1.5eb358p+0, 0x0p+0}},
     {-0x1.b408aep+0, -0x1.b408acp+0, 0x1.5eb358p+0, 0x1.5eb35ap+0}},
    {{0x1.f2bbbp+20, -0x1.8fb95p+22, 0x1.401efp+22},
     {{2, 0x1.8ee95cp+0, 0x1.a5cd6ap+0, 0x1.8ee95cp+0, 0x0p+0, 0x1.a5cd6ap+0, 0x0p+0},
      {2, 0x1.8ee95cp+0, 0x1.a5cd6ap+0, 0x1.8ee95cp+0, 0x0p+0, 0x1.a5cd6ap+0, 0x0p+0},
      {2, 0x1.8ee95ap+0, 0x1.a5cd68p+0, 0x1.8ee95ap+0, 0x0p+0, 0x1.a5cd68p+0, 0x0p+0},
      {2, 0x1.8ee95ap+0, 0x1.a5cd68p+0, 0x1.8ee95ap+0, 0x0p+0, 0x1.a5cd68p+0, 0x0p+0}},
     {0x1.8ee95ap+0, 0x1.8ee95cp+0, 0x1.a5cd68p+0, 0x1.a5cd6ap+0}},
    {{0x1.2bd5b8p+21, -0x1.bafbcp+23, 0x1.8ba0b8p+23},
     {{2, 0x1.18b8fep+0, 0x1.340a42p+2, 0x1.18b8fep+0, 0x0p+0, 0x1.340a42p+2, 0x0p+0},
      {2, 0x1.18b9p+0, 0x1.340a42p+2, 0x1.18b9p+0, 0x0p+0, 0x1.340a42p+2, 0x0p+0},
      {2, 0x1.18b8fep+0, 0x1.340a4p+2, 0x1.18b8fep+0, 0x0p+0, 0x1.340a4p+2, 0x0p+0},
      {2, 0x1.18b8fep+0, 0x1.340a4p+2, 0x1.18b8fep+0, 0x0p+0, 0x1.340a4p+2, 0x0p+0}},
     {0x1.18b8fep+0, 0x1.18b9p+0, 0x1.340a4p+2, 0x1.340a42p+2}},
    {{-0x1.18678cp+22, 0x1.82f45p+23, -0x1.d6ac3p+22},
     {{2, 0x1.cf406p-1, 0x1.daed62p+0, 0x1.cf406p-1, 0x0p+0, 0x1.daed62p+0, 0x0p+0},
      {2, 0x1.cf4062p-1, 0x1.daed62p+0, 0x1.cf4062p-1, 0x0p+0, 0x1.daed62p+0, 0x0p+0},
      {2, 0x1.cf406p-1, 0x1.daed6p+0, 0x1.cf406p-1, 0x0p+0, 0x1.daed6p+0, 0x0p+0},
      {2, 0x1.cf406p-1, 0x1.daed6p+0, 0x1.cf406p-1, 0x0p+0, 0x1.daed6p+0, 0x0p+0}},
     {0x1.cf406p-1, 0x1.cf4062p-1, 0x1.daed6p+0, 0x1.daed62p+0}},
    {{0x1.4484cp-100, 0x1.93e594p+99, 0x1p+0},
     {{2, -kInf, -0x1.4484cp-100, -kInf, 0x0p+0, -0x1.4484cp-100, 0x0p+0},
      {2, -0x1.fffffep+127, -0x1.4484bep-100, -0x1.fffffep+127, 0x0p+0, -0x1.4484bep-100, 0x0p+0},
      {2, -kInf, -0x1.4484cp-100, -kInf, 0x0p+0, -0x1.4484cp-100, 0x0p+0},
      {2, -0x1.fffffep+127, -0x1.4484bep-100, -0x1.fffffep+127, 0x0p+0, -0x1.4484bep-100, 0x0p+0}},
     {-kInf, -0x1.fffffep+127, -0x1.4484cp-100, -0x1.4484bep-100}},
    {{0x1.93e594p+99, 0x1p+0, 0x1.4484cp-100},
     {{0, kNaN, kNaN, -0x1.4484cp-101, -0x1.190a94p-100, -0x1.4484cp-101, 0x1.190a94p-100},
      {0, kNaN, kNaN, -0x1.4484bep-101, -0x1.190a92p-100, -0x1.4484bep-101, 0x1.190a94p-100},
      {0, kNaN, kNaN, -0x1.4484cp-101, -0x1.190a94p-100, -0x1.4484cp-101, 0x1.190a92p-100},
      {0, kNaN, kNaN, -0x1.4484bep-101, -0x1.190a92p-100, -0x1.4484bep-101, 0x1.190a92p-100}},
     {kNaN, kNaN, kNaN, kNaN}},
    {{0x1p-149, 0x1p+0, -0x1p+0},
     {{2, -kInf, 0x1p+0, -kInf, 0x0p+0, 0x1p+0, 0x0p+0},
      {2, -0x1.fffffep+127, 0x1p+0, -0x1.fffffep+127, 0x0p+0, 0x1p+0, 0x0p+0},
      {2, -kInf, 0x1.fffffep-1, -kInf, 0x0p+0, 0x1.fffffep-1, 0x0p+0},
      {2, -0x1.fffffep+127, 0x1.fffffep-1, -0x1.fffffep+127, 0x0p+0, 0x1.fffffep-1, 0x0p+0}},
     {-kInf, -0x1.fffffep+127, 0x1.fffffep-1, 0x1p+0}},
    {{0x1p+0, 0x1p-149, -0x1p-149},
     {{2, -0x1.6a09e6p-75, 0x1.6a09e6p-75, -0x1.6a09e6p-75, 0x0p+0, 0x1.6a09e6p-75, 0x0p+0},
      {2, -0x1.6a09e6p-75, 0x1.6a09e8p-75, -0x1.6a09e6p-75, 0x0p+0, 0x1.6a09e8p-75, 0x0p+0},
      {2, -0x1.6a09e8p-75, 0x1.6a09e6p-75, -0x1.6a09e8p-75, 0x0p+0, 0x1.6a09e6p-75, 0x0p+0},
      {2, -0x1.6a09e6p-75, 0x1.6a09e6p-75, -0x1.6a09e6p-75, 0x0p+0, 0x1.6a09e6p-75, 0x0p+0}},
     {-0x1.6a09e8p-75, -0x1.6a09e6p-75, 0x1.6a09e6p-75, 0x1.6a09e8p-75}},
    {{0x1.c363ccp+127, -0x1.c363ccp+127, -0x1.c363ccp+127},
     {{2, -0x1.3c6ef4p-1, 0x1.9e377ap+0, -0x1.3c6ef4p-1, 0x0p+0, 0x1.9e377ap+0, 0x0p+0},
      {2, -0x1.3c6ef2p-1, 0x1.9e377ap+0, -0x1.3c6ef2p-1, 0x0p+0, 0x1.9e377ap+0, 0x0p+0},
      {2, -0x1.3c6ef4p-1, 0x1.9e3778p+0, -0x1.3c6ef4p-1, 0x0p+0, 0x1.9e3778p+0, 0x0p+0},
      {2, -0x1.3c6ef2p-1, 0x1.9e3778p+0, -0x1.3c6ef2p-1, 0x0p+0, 0x1.9e3778p+0, 0x0p+0}},
     {-0x1.3c6ef4p-1, -0x1.3c6ef2p-1, 0x1.9e3778p+0, 0x1.9e377ap+0}},
    {{0x1.b38fb8p-127, 0x1.c363ccp+127, 0x1p+0},
     {{2, -kInf, -0x1.225fdp-128, -kInf, 0x0p+0, -0x1.225fdp-128, 0x0p+0},
      {2, -0x1.fffffep+127, -0x1.225fdp-128, -0x1.fffffep+127, 0x0p+0, -0x1.225fdp-128, 0x0p+0},
      {2, -kInf, -0x1.225fd8p-128, -kInf, 0x0p+0, -0x1.225fd8p-128, 0x0p+0},
      {2, -0x1.fffffep+127, -0x1.225fdp-128, -0x1.fffffep+127, 0x0p+0, -0x1.225fdp-128, 0x0p+0}},
     {-kInf, -0x1.fffffep+127, -0x1.225fd8p-128, -0x1.225fdp-128}},
    {{0x1p+1, 0x1.c363ccp+127, 0x1.c363ccp+127},
     {{2, -0x1.c363ccp+126, -0x1p+0, -0x1.c363ccp+126, 0x0p+0, -0x1p+0, 0x0p+0},
      {2, -0x1.c363cap+126, -0x1p+0, -0x1.c363cap+126, 0x0p+0, -0x1p+0, 0x0p+0},
      {2, -0x1.c363ccp+126, -0x1.000002p+0, -0x1.c363ccp+126, 0x0p+0, -0x1.000002p+0, 0x0p+0},
      {2, -0x1.c363cap+126, -0x1p+0, -0x1.c363cap+126, 0x0p+0, -0x1p+0, 0x0p+0}},
     {-0x1.c363ccp+126, -0x1.c363cap+126, -0x1.000002p+0, -0x1p+0}},
    {{0x1.99999ap-4, 0x1.333334p-2, 0x1.99999ap-3},
     {{2, -0x1.000002p+1, -0x1.fffffep-1, -0x1.000002p+1, 0x0p+0, -0x1.fffffep-1, 0x0p+0},
      {2, -0x1p+1, -0x1.fffffcp-1, -0x1p+1, 0x0p+0, -0x1.fffffcp-1, 0x0p+0},
      {2, -0x1.000002p+1, -0x1.fffffep-1, -0x1.000002p+1, 0x0p+0, -0x1.fffffep-1, 0x0p+0},
      {2, -0x1p+1, -0x1.fffffcp-1, -0x1p+1, 0x0p+0, -0x1.fffffcp-1, 0x0p+0}},
     {-0x1.000002p+1, -0x1p+1, -0x1.fffffep-1, -0x1.fffffcp-1}},
    {{0x1.cp+2, -0x1.6p+3, 0x1.8p+1},
     {{2, 0x1.67a92ap-2, 0x1.385edap+0, 0x1.67a92ap-2, 0x0p+0, 0x1.385edap+0, 0x0p+0},
      {2, 0x1.67a92cp-2, 0x1.385edcp+0, 0x1.67a92cp-2, 0x0p+0, 0x1.385edcp+0, 0x0p+0},
      {2, 0x1.67a92ap-2, 0x1.385edap+0, 0x1.67a92ap-2, 0x0p+0, 0x1.385edap+0, 0x0p+0},
      {2, 0x1.67a92ap-2, 0x1.385edap+0, 0x1.67a92ap-2, 0x0p+0, 0x1.385edap+0, 0x0p+0}},
     {0x1.67a92ap-2, 0x1.67a92cp-2, 0x1.385edap+0, 0x1.385edcp+0}},
    {{0x1p+0, 0x1p+0, 0x1.fffff2p-3},
     {{2, -0x1.002a54p-1, -0x1.ffab56p-2, -0x1.002a54p-1, 0x0p+0, -0x1.ffab56p-2, 0x0p+0},
      {2, -0x1.002a54p-1, -0x1.ffab56p-2, -0x1.002a54p-1, 0x0p+0, -0x1.ffab56p-2, 0x0p+0},
      {2, -0x1.002a56p-1, -0x1.ffab58p-2, -0x1.002a56p-1, 0x0p+0, -0x1.ffab58p-2, 0x0p+0},
      {2, -0x1.002a54p-1, -0x1.ffab56p-2, -0x1.002a54p-1, 0x0p+0, -0x1.ffab56p-2, 0x0p+0}},
     {-0x1.002a56p-1, -0x1.002a54p-1, -0x1.ffab58p-2, -0x1.ffab56p-2}},
    {{0x1p+0, 0x1p+0, 0x1p-2},
     {{1, -0x1p-1, -0x1p-1, -0x1p-1, 0x0p+0, -0x1p-1, 0x0p+0},
      {1, -0x1p-1, -0x1p-1, -0x1p-1, 0x0p+0, -0x1p-1, 0x0p+0},
      {1, -0x1p-1, -0x1p-1, -0x1p-1, 0x0p+0, -0x1p-1, 0x0p+0},
      {1, -0x1p-1, -0x1p-1, -0x1p-1, 0x0p+0, -0x1p-1, 0x0p+0}},
     {-0x1p-1, -0x1p-1, -0x1p-1, -0x1p-1}},
    {{0x1p+0, 0x1p+0, 0x1.000006p-2},
     {{0, kNaN, kNaN, -0x1p-1, -0x1.3988e2p-12, -0x1p-1, 0x1.3988e2p-12},
      {0, kNaN, kNaN, -0x1p-1, -0x1.3988ep-12, -0x1p-1, 0x1.3988e2p-12},
      {0, kNaN, kNaN, -0x1p-1, -0x1.3988e2p-12, -0x1p-1, 0x1.3988ep-12},
      {0, kNaN, kNaN, -0x1p-1, -0x1.3988ep-12, -0x1p-1, 0x1.3988ep-12}},
     {kNaN, kNaN, kNaN, kNaN}},
    {{-0x1.4p+2, 0x1p-1, 0x1.99999ap-4},
     {{2, -0x1.99999ap-4, 0x1.99999ap-3, -0x1.99999ap-4, 0x0p+0, 0x1.99999ap-3, 0x0p+0},
      {2, -0x1.999998p-4, 0x1.99999ap-3, -0x1.999998p-4, 0x0p+0, 0x1.99999ap-3, 0x0p+0},
      {2, -0x1.99999ap-4, 0x1.999998p-3, -0x1.99999ap-4, 0x0p+0, 0x1.999998p-3, 0x0p+0},
      {2, -0x1.999998p-4, 0x1.999998p-3, -0x1.999998p-4, 0x0p+0, 0x1.999998p-3, 0x0p+0}},
     {-0x1.99999ap-4, -0x1.999998p-4, 0x1.999998p-3, 0x1.99999ap-3}},
    {{0x1.5af1d8p+66, 0x1.79ca1p-67, 0x1.5af1d8p+66},
     {{0, kNaN, kNaN, -0x1.16c2p-134, -0x1p+0, -0x1.16c2p-134, 0x1p+0},
      {0, kNaN, kNaN, -0x1.16c2p-134, -0x1.fffffep-1, -0x1.16c2p-134, 0x1p+0},
      {0, kNaN, kNaN, -0x1.16c4p-134, -0x1p+0, -0x1.16c4p-134, 0x1.fffffep-1},
      {0, kNaN, kNaN, -0x1.16c2p-134, -0x1.fffffep-1, -0x1.16c2p-134, 0x1.fffffep-1}},
     {kNaN, kNaN, kNaN, kNaN}},
    {{0x1p-100, 0x1p-100, 0x1p-100},
     {{0, kNaN, kNaN, -0x1p-1, -0x1.bb67aep-1, -0x1p-1, 0x1.bb67aep-1},
      {0, kNaN, kNaN, -0x1p-1, -0x1.bb67aep-1, -0x1p-1, 0x1.bb67bp-1},
      {0, kNaN, kNaN, -0x1p-1, -0x1.bb67bp-1, -0x1p-1, 0x1.bb67aep-1},
      {0, kNaN, kNaN, -0x1p-1, -0x1.bb67aep-1, -0x1p-1, 0x1.bb67aep-1}},
     {kNaN, kNaN, kNaN, kNaN}},
    {{0x1p+0, -0x1.158e46p+64, 0x1p+0},
     {{2, 0x1.d83c96p-65, 0x1.158e46p+64, 0x1.d83c96p-65, 0x0p+0, 0x1.158e46p+64, 0x0p+0},
      {2, 0x1.d83c96p-65, 0x1.158e46p+64, 0x1.d83c96p-65, 0x0p+0, 0x1.158e46p+64, 0x0p+0},
      {2, 0x1.d83c94p-65, 0x1.158e44p+64, 0x1.d83c94p-65, 0x0p+0, 0x1.158e44p+64, 0x0p+0},
      {2, 0x1.d83c94p-65, 0x1.158e44p+64, 0x1.d83c94p-65, 0x0p+0, 0x1.158e44p+64, 0x0p+0}},
     {0x1.d83c94p-65, 0x1.d83c96p-65, 0x1.158e44p+64, 0x1.158e46p+64}},
    {{0x1.8p+2, 0x0p+0, 0x1.16c2p-133},
     {{0, kNaN, kNaN, 0x0p+0, -0x1.34767ep-68, 0x0p+0, 0x1.34767ep-68},
      {0, kNaN, kNaN, 0x0p+0, -0x1.34767cp-68, 0x0p+0, 0x1.34767ep-68},
      {0, kNaN, kNaN, 0x0p+0, -0x1.34767ep-68, 0x0p+0, 0x1.34767cp-68},
      {0, kNaN, kNaN, 0x0p+0, -0x1.34767cp-68, 0x0p+0, 0x1.34767cp-68}},
     {kNaN, kNaN, kNaN, kNaN}},
    {{0x1p+0, 0x0p+0, -0x1.16c2p-133},
     {{2, -0x1.79c9cep-67, 0x1.79c9cep-67, -0x1.79c9cep-67, 0x0p+0, 0x1.79c9cep-67, 0x0p+0},
      {2, -0x1.79c9cep-67, 0x1.79c9dp-67, -0x1.79c9cep-67, 0x0p+0, 0x1.79c9dp-67, 0x0p+0},
      {2, -0x1.79c9dp-67, 0x1.79c9cep-67, -0x1.79c9dp-67, 0x0p+0, 0x1.79c9cep-67, 0x0p+0},
      {2, -0x1.79c9cep-67, 0x1.79c9cep-67, -0x1.79c9cep-67, 0x0p+0, 0x1.79c9cep-67, 0x0p+0}},
     {-0x1.79c9dp-67, -0x1.79c9cep-67, 0x1.79c9cep-67, 0x1.79c9dp-67}},
    {{0x1p+0, -0x1.000002p+0, 0x1p-2},
     {{2, 0x1.ffc004p-2, 0x1.002002p-1, 0x1.ffc004p-2, 0x0p+0, 0x1.002002p-1, 0x0p+0},
      {2, 0x1.ffc004p-2, 0x1.002004p-1, 0x1.ffc004p-2, 0x0p+0, 0x1.002004p-1, 0x0p+0},
      {2, 0x1.ffc002p-2, 0x1.002002p-1, 0x1.ffc002p-2, 0x0p+0, 0x1.002002p-1, 0x0p+0},
      {2, 0x1.ffc002p-2, 0x1.002002p-1, 0x1.ffc002p-2, 0x0p+0, 0x1.002002p-1, 0x0p+0}},
     {0x1.ffc002p-2, 0x1.ffc004p-2, 0x1.002002p-1, 0x1.002004p-1}},
    {{0x1.4p+1, -0x1.dp+2, 0x1.9p+1},
     {{2, 0x1.0daa68p-1, 0x1.2fc89ap+1, 0x1.0daa68p-1, 0x0p+0, 0x1.2fc89ap+1, 0x0p+0},
      {2, 0x1.0daa6ap-1, 0x1.2fc89ap+1, 0x1.0daa6ap-1, 0x0p+0, 0x1.2fc89ap+1, 0x0p+0},
      {2, 0x1.0daa68p-1, 0x1.2fc898p+1, 0x1.0daa68p-1, 0x0p+0, 0x1.2fc898p+1, 0x0p+0},
      {2, 0x1.0daa68p-1, 0x1.2fc898p+1, 0x1.0daa68p-1, 0x0p+0, 0x1.2fc898p+1, 0x0p+0}},
     {0x1.0daa68p-1, 0x1.0daa6ap-1, 0x1.2fc898p+1, 0x1.2fc89ap+1}},
    {{-0x1p+0, 0x1p+0, 0x1p+0},
     {{2, -0x1.3c6ef4p-1, 0x1.9e377ap+0, -0x1.3c6ef4p-1, 0x0p+0, 0x1.9e377ap+0, 0x0p+0},
      {2, -0x1.3c6ef2p-1, 0x1.9e377ap+0, -0x1.3c6ef2p-1, 0x0p+0, 0x1.9e377ap+0, 0x0p+0},
      {2, -0x1.3c6ef4p-1, 0x1.9e3778p+0, -0x1.3c6ef4p-1, 0x0p+0, 0x1.9e3778p+0, 0x0p+0},
      {2, -0x1.3c6ef2p-1, 0x1.9e3778p+0, -0x1.3c6ef2p-1, 0x0p+0, 0x1.9e3778p+0, 0x0p+0}},
     {-0x1.3c6ef4p-1, -0x1.3c6ef2p-1, 0x1.9e3778p+0, 0x1.9e377ap+0}},
    {{0x1.2a05f2p+33, 0x1.bf08ecp+34, 0x1.2a05f2p+34},
     {{2, -0x1.000002p+1, -0x1.fffffcp-1, -0x1.000002p+1, 0x0p+0, -0x1.fffffcp-1, 0x0p+0},
      {2, -0x1p+1, -0x1.fffffcp-1, -0x1p+1, 0x0p+0, -0x1.fffffcp-1, 0x0p+0},
      {2, -0x1.000002p+1, -0x1.fffffep-1, -0x1.000002p+1, 0x0p+0, -0x1.fffffep-1, 0x0p+0},
      {2, -0x1p+1, -0x1.fffffcp-1, -0x1p+1, 0x0p+0, -0x1.fffffcp-1, 0x0p+0}},
     {-0x1.000002p+1, -0x1p+1, -0x1.fffffep-1, -0x1.fffffcp-1}},
    {{0x1p+0, 0x1p+12, 0x1p+0},
     {{2, -0x1.fffffep+11, -0x1.000002p-12, -0x1.fffffep+11, 0x0p+0, -0x1.000002p-12, 0x0p+0},
      {2, -0x1.fffffcp+11, -0x1p-12, -0x1.fffffcp+11, 0x0p+0, -0x1p-12, 0x0p+0},
      {2, -0x1.fffffep+11, -0x1.000002p-12, -0x1.fffffep+11, 0x0p+0, -0x1.000002p-12, 0x0p+0},
      {2, -0x1.fffffcp+11, -0x1p-12, -0x1.fffffcp+11, 0x0p+0, -0x1p-12, 0x0p+0}},
     {-0x1.fffffep+11, -0x1.fffffcp+11, -0x1.000002p-12, -0x1p-12}},
};
// clang-format on

bool same_part(float x, float y) { return same_bits(x, y) || (std::isnan(x) && std::isnan(y)); }

// Every form, per call and in every array variant, against the recorded answers in every
// environment.
TEST(SingleRoots, RecordedAnswersInEveryEnvironment) {
    // The array is filled by runnable_array_variants, and the loops go by the number that it
    // returns, so a processor that runs fewer variants simply tests fewer.
    quadratic::ArrayVariant variants[3];
    const int variant_count = quadratic::runnable_array_variants(variants);
    // Steps are counted in bytes and are signed, which is why the size is stored as a ptrdiff_t.
    constexpr std::ptrdiff_t kFloat = sizeof(float);
    for (const caller_environments::Environment& environment : caller_environments::every_environment()) {
        SCOPED_TRACE(environment.name());
        for (const Recorded& r : kRecorded) {
            // These are references into the table, not copies, since the array functions below
            // take the addresses of a, b and c as arrays of length one.
            const float& a = r.abc[0];
            const float& b = r.abc[1];
            const float& c = r.abc[2];
            SCOPED_TRACE(single_equations::describe(a, b, c));
            // Only the rounding direction selects the record. Environments that share a direction
            // but differ otherwise are held to the same recorded answers.
            const RecordedParts& want = r.in[static_cast<int>(environment.direction)];
            const PerCall got = per_call_in(environment, a, b, c);
            EXPECT_EQ(got.real.count, want.count == 0 ? 0 : want.count);
            // Without real roots the recorded real parts and bounds are NaN placeholders, so the
            // comparison is left to the count here and to the complex parts below.
            if (want.count > 0) {
                // same_part compares bits, so that −0 and +0 differ, but accepts any NaN for a
                // NaN, since the table's NaN need not have the bits that the library returns.
                EXPECT_TRUE(same_part(got.real.x1, want.x1) && same_part(got.real.x2, want.x2))
                    << got.real.x1 << " " << got.real.x2;
                EXPECT_TRUE(same_part(got.bounds.x1.lower, r.bounds[0])
                            && same_part(got.bounds.x1.upper, r.bounds[1])
                            && same_part(got.bounds.x2.lower, r.bounds[2])
                            && same_part(got.bounds.x2.upper, r.bounds[3]));
            }
            // The complex form is compared for each count, because it has numbers in all four
            // parts even when there are no real roots.
            EXPECT_TRUE(got.complex.count == want.count && same_part(got.complex.z1.real(), want.re1)
                        && same_part(got.complex.z1.imag(), want.im1)
                        && same_part(got.complex.z2.real(), want.re2)
                        && same_part(got.complex.z2.imag(), want.im2))
                << got.complex.z1 << " " << got.complex.z2;
            for (int v = 0; v < variant_count; ++v) {
                // No record has the count 9, so a variant that leaves the count unwritten is
                // caught.
                int count = 9;
                int complex_count = 9;
                float x[2];
                // The two complex roots lie flat as real, imaginary, real, imaginary: z[0] and
                // z[1] belong to z1, z[2] and z[3] to z2.
                float z[4];
                {
                    caller_environments::InEnvironment in(environment);
                    // A length of one is the shortest array that still has work in it, so each
                    // variant must solve an equation that has no neighbours to share a vector
                    // with.
                    quadratic::real_roots_strided_with(variants[v], 1, &a, kFloat, &b, kFloat, &c, kFloat,
                                                       &count, sizeof(int), &x[0], kFloat, &x[1], kFloat);
                    quadratic::complex_roots_strided_with(variants[v], 1, &a, kFloat, &b, kFloat, &c, kFloat,
                                                          &complex_count, sizeof(int), &z[0], 2 * kFloat,
                                                          &z[2], 2 * kFloat);
                }
                // The real form is compared with the per-call answer rather than with the record,
                // so that this check also covers the equations without real roots, where the block
                // above compares the count alone. The array form of the bounds is left to
                // EveryArrayVariantInEveryEnvironment.
                EXPECT_EQ(count, got.real.count) << variants[v].name;
                EXPECT_TRUE(same_part(x[0], got.real.x1) && same_part(x[1], got.real.x2)) << variants[v].name;
                EXPECT_TRUE(complex_count == want.count && same_part(z[0], want.re1)
                            && same_part(z[1], want.im1) && same_part(z[2], want.re2)
                            && same_part(z[3], want.im2))
                    << variants[v].name;
            }
        }
    }
}

// Every variant's arrays in every environment, against the per-call functions there.
TEST(SingleRoots, EveryArrayVariantInEveryEnvironment) {
    quadratic::ArrayVariant variants[3];
    const int count = quadratic::runnable_array_variants(variants);
    // Each round of mixed_set adds nine equations, so 3000 rounds give 27000. The kinds follow one
    // another within a round, so neighbouring elements are of different kinds, and a vector
    // variant meets ordinary and special equations side by side. The default seed repeats the set
    // from run to run.
    const FloatEquations set = single_equations::mixed_set(3000);
    const std::size_t n = set.size();
    constexpr std::ptrdiff_t kFloat = sizeof(float);
    for (const caller_environments::Environment& environment : caller_environments::every_environment()) {
        SCOPED_TRACE(environment.name());
        // The reference is computed anew for each environment, since the right answer changes with
        // the rounding direction. per_call_in also judges the per-call flags for each equation on
        // the way.
        std::vector<PerCall> expected(n);
        for (std::size_t i = 0; i < n; ++i) {
            expected[i] = per_call_in(environment, set.a[i], set.b[i], set.c[i]);
        }
        for (int v = 0; v < count; ++v) {
            SCOPED_TRACE(variants[v].name);
            std::vector<int> counts(n, 9), complex_counts(n, 9), bound_counts(n, 9);
            // z1 and z2 are flat float arrays of 2n elements: equation i has its real part at 2i
            // and its imaginary part at 2i + 1, hence the step of 2 * kFloat in the complex call.
            std::vector<float> x1(n), x2(n), z1(2 * n), z2(2 * n), lo1(n), hi1(n), lo2(n), hi2(n);
            unsigned flags[3] = {};
            {
                caller_environments::InEnvironment in(environment);
                quadratic::real_roots_strided_with(variants[v], n, set.a.data(), kFloat, set.b.data(), kFloat,
                                                   set.c.data(), kFloat, counts.data(), sizeof(int),
                                                   x1.data(), kFloat, x2.data(), kFloat);
                // One reading covers all n equations of the form just run. It cannot be tied to an
                // element, so it is judged further down against the parts of the whole array.
                flags[0] = in.take_flags();
                quadratic::complex_roots_strided_with(
                    variants[v], n, set.a.data(), kFloat, set.b.data(), kFloat, set.c.data(), kFloat,
                    complex_counts.data(), sizeof(int), z1.data(), 2 * kFloat, z2.data(), 2 * kFloat);
                flags[1] = in.take_flags();
                quadratic::real_root_bounds_strided_with(variants[v], n, set.a.data(), kFloat, set.b.data(),
                                                         kFloat, set.c.data(), kFloat, bound_counts.data(),
                                                         sizeof(int), lo1.data(), kFloat, hi1.data(), kFloat,
                                                         lo2.data(), kFloat, hi2.data(), kFloat);
                flags[2] = in.take_flags();
                EXPECT_TRUE(in.control_kept());
            }
            int wrong = 0;
            bool overflow_allowed = false;
            bool underflow_allowed = false;
            // Five reported elements are enough to see a pattern; without the limit one fault
            // could print thousands of lines for each variant and environment.
            for (std::size_t i = 0; i < n && wrong < 5; ++i) {
                const PerCall& e = expected[i];
                // Here NaNs must agree in their bits as well, unlike in same_part: both sides come
                // from the library, and an array has to give exactly what the per-call function
                // gives, down to the sign of a zero.
                const bool same =
                    counts[i] == e.real.count && same_bits(x1[i], e.real.x1) && same_bits(x2[i], e.real.x2)
                    && complex_counts[i] == e.complex.count && same_bits(z1[2 * i], e.complex.z1.real())
                    && same_bits(z1[2 * i + 1], e.complex.z1.imag())
                    && same_bits(z2[2 * i], e.complex.z2.real())
                    && same_bits(z2[2 * i + 1], e.complex.z2.imag()) && bound_counts[i] == e.bounds.count
                    && same_bits(lo1[i], e.bounds.x1.lower) && same_bits(hi1[i], e.bounds.x1.upper)
                    && same_bits(lo2[i], e.bounds.x2.lower) && same_bits(hi2[i], e.bounds.x2.upper);
                if (!same) {
                    ++wrong;
                    ADD_FAILURE() << "element " << i << ": "
                                  << single_equations::describe(set.a[i], set.b[i], set.c[i]);
                }
                // The parts of all three forms are pooled, so an extreme value in any of them
                // explains a flag raised by any of them. The conditions are those of
                // unimplied_float_flags: infinity or FLT_MAX for overflow, anything below FLT_MIN
                // in magnitude for underflow.
                for (const float part : {x1[i], x2[i], z1[2 * i], z1[2 * i + 1], z2[2 * i], z2[2 * i + 1],
                                         lo1[i], hi1[i], lo2[i], hi2[i]}) {
                    overflow_allowed |= std::isinf(part) || std::fabs(part) == FLT_MAX;
                    underflow_allowed |= std::isless(std::fabs(part), FLT_MIN);
                }
            }
            using namespace caller_environments;
            // The flags are only limited here, not demanded: overflow and underflow may be raised
            // if some part accounts for them, while invalid and divide-by-zero must stay clear for
            // the whole array.
            for (const unsigned raised : flags) {
                EXPECT_EQ(raised & (kInvalid | kDivideByZero), 0u);
                EXPECT_TRUE((raised & kOverflow) == 0 || overflow_allowed);
                EXPECT_TRUE((raised & kUnderflow) == 0 || underflow_allowed);
            }
        }
    }
}

// An output may be the very array of an input, and steps may be 0, negative or wide.
TEST(SingleRoots, ArraysTakeAnyStepsAndOutputsOverInputs) {
    const FloatEquations set = single_equations::mixed_set(300);
    const std::size_t n = set.size();
    // The answers are computed from the untouched set before any array is overwritten, since the
    // first call below destroys its own copies of a and b.
    std::vector<quadratic::RealRootsF> expected(n);
    for (std::size_t i = 0; i < n; ++i) {
        expected[i] = quadratic::real_roots(set.a[i], set.b[i], set.c[i]);
    }
    // Roots over a and b.
    std::vector<float> a = set.a;
    // Copies are used because this call writes its roots over them, while the later parts of the
    // test still read the original coefficients from the set.
    std::vector<float> b = set.b;
    std::vector<int> count(n);
    // x1 goes over a and x2 over b, while c stays apart. The function therefore has to read all
    // coefficients of the elements it is working on before it stores their roots; storing x1 first
    // and reading b afterwards is harmless, but reading a again would pick up a root.
    quadratic_real_roots_arrayf(n, a.data(), b.data(), set.c.data(), count.data(), a.data(), b.data());
    for (std::size_t i = 0; i < n; ++i) {
        ASSERT_TRUE(count[i] == expected[i].count && same_bits(a[i], expected[i].x1)
                    && same_bits(b[i], expected[i].x2))
            << i;
    }
    // Backwards, every third element, with a broadcast a.
    const float one = 1.0f;
    // Three floats are reserved per root: x1 of equation i lands at index 3i, and the two floats
    // after it are gaps that the call has no reason to write.
    std::vector<float> x1(3 * n);
    std::vector<float> x2(n);
    constexpr std::ptrdiff_t kFloat = sizeof(float);
    // The step 0 makes each equation read the same a. The pointer for b names the element used
    // first, not the lowest address: with n = 2700, equation 0 reads b[2699] and equation 2699
    // reads b[0], while c runs forwards.
    quadratic_real_roots_stridedf(n, &one, 0, set.b.data() + n - 1, -kFloat, set.c.data(), kFloat,
                                  count.data(), sizeof(int), x1.data(), 3 * kFloat, x2.data(), kFloat);
    for (std::size_t i = 0; i < n; ++i) {
        // The per-call reference pairs the coefficients as the steps do, b from the end with c
        // from the start, so these are different equations from those in `expected`.
        const quadratic::RealRootsF roots = quadratic::real_roots(1.0f, set.b[n - 1 - i], set.c[i]);
        ASSERT_TRUE(count[i] == roots.count && same_bits(x1[3 * i], roots.x1) && same_bits(x2[i], roots.x2))
            << i;
    }
    // The complex roots into every other pair of z1, and into z2 backwards.
    std::vector<float> z1(4 * n);
    std::vector<float> z2(2 * n);
    // A step of 4 floats puts z1 of equation i at 4i and 4i + 1 and skips the next two. z2 starts
    // at its last pair and steps back by 2 floats; a negative step reverses the order of the
    // pairs, not the order within a pair, so the real part still comes first.
    quadratic_complex_roots_stridedf(n, set.a.data(), kFloat, set.b.data(), kFloat, set.c.data(), kFloat,
                                     count.data(), sizeof(int), z1.data(), 4 * kFloat,
                                     z2.data() + 2 * (n - 1), -2 * kFloat);
    for (std::size_t i = 0; i < n; ++i) {
        const quadratic::ComplexRootsF roots = quadratic::complex_roots(set.a[i], set.b[i], set.c[i]);
        // This undoes the backward step: with n = 2700, equation 0 has its second root at floats
        // 5398 and 5399, and the last equation has it at 0 and 1.
        const float* second = &z2[2 * (n - 1 - i)];
        ASSERT_TRUE(count[i] == roots.count && same_bits(z1[4 * i], roots.z1.real())
                    && same_bits(z1[4 * i + 1], roots.z1.imag()) && same_bits(second[0], roots.z2.real())
                    && same_bits(second[1], roots.z2.imag()))
            << i;
    }
}

}  // namespace
