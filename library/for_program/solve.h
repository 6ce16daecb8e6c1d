// The core's interface to the console program, and the only core header that the program
// includes: solve, which the library does not export, with its outcome and discriminant D for
// the program's report. The core defines solve (solver_variants.cpp); it prints nothing.
#pragma once

namespace quadratic {

// Every outcome the solver can reach; the table at solve says where each is reached.
enum class Outcome {
    kNotQuadratic,          // a = 0: no quadratic equation (the program's answer)
    kEveryNumberSolves,     // a = b = c = 0: every number solves 0 = 0 (the library's answer)
    kPurelyImaginaryRoots,  // b = 0 and D < 0: the roots ±i·√(c/a)
    kZeroConstant,          // c = 0 and b ≠ 0: the roots 0 and −b/a
    kTwoRoots,              // D > 0
    kOneRoot,               // D = 0: the double root
    kNoRoots,               // D < 0, or NaN
};

// The answer, with its values as the report shows them: D is NaN without an equation; the
// roots are NaN where there are none, and the double root stands as both.
struct Solution {
    Outcome outcome;
    double D;
    double root1;  // x1: for two roots the one with +√D, the larger when a > 0
    double root2;  // x2
};

// Decides the outcome and computes what it calls for.
//   a = 0            kNotQuadratic           D, root1, root2 NaN
//   b = 0, D > 0     kTwoRoots               ±√D/(2a)
//   b = 0, D = 0     kOneRoot                root1 = root2 = +0
//   b = 0, D < 0     kPurelyImaginaryRoots   roots NaN
//   c = 0            kZeroConstant           D = b·b, root1 = 0, root2 = −b/a
//   D > 0            kTwoRoots               root1 with +√D, root2 with −√D
//   D = 0            kOneRoot                root1 = root2 = −b/(2a)
//   D < 0 or NaN     kNoRoots                roots NaN (b = 0 too, if D is NaN)
// (kEveryNumberSolves is the library's real_roots' own, for a = b = c = 0; solve never gives it.)
// D is (b·b) − ((4·a)·c) with each step rounded to double precision as if exponents had no
// bounds; its sign decides, and it is stored rounded into the double range. A positive D means
// a positive exact discriminant, and each of the two roots is then the exact root of the given
// doubles correctly rounded (to nearest, ties to even, subnormal results included); so are
// −b/(2a) and −b/a. Where a coefficient is infinite or NaN, a step with such an operand follows
// IEEE arithmetic while every other step stays unbounded (1, inf, 1e308 has D = +inf, as b·b is
// infinite and (4·a)·c finite), and the roots follow their formulas in IEEE arithmetic.
// Returns the outcome and writes D, root1 and root2 (distinct places), where the caller keeps
// them: no answer passes through a temporary.
Outcome solve(double a, double b, double c, double* D, double* root1, double* root2);

// The same answer as a value.
inline Solution solve(double a, double b, double c) {
    Solution solution{};
    solution.outcome = solve(a, b, c, &solution.D, &solution.root1, &solution.root2);
    return solution;
}

}  // namespace quadratic
