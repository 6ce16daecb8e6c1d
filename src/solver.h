// Solving a·x² + b·x + c = 0 for one set of double coefficients.
#pragma once

// Result codes of the solver.
inline constexpr int kResultNotQuadratic = -1;  // a = 0: no quadratic equation
inline constexpr int kResultNoRealRoots = -2;   // b = 0 and D < 0
inline constexpr int kResultNoRoots = 0;        // D < 0 or NaN
inline constexpr int kResultOneRoot = 1;        // c = 0 (roots 0 and −b/a), or D = 0
inline constexpr int kResultTwoRoots = 2;       // D > 0

// Decides the outcome and computes what it calls for, printing nothing. Each outcome writes only
// its own outputs and leaves the others exactly as the caller handed them over:
//   a = 0                nothing                          kResultNotQuadratic
//   b = 0, D > 0         D, root1, root2                  kResultTwoRoots
//   b = 0, D = 0         D, root1 = root2 = 0             kResultOneRoot
//   b = 0, D < 0         D                                kResultNoRealRoots
//   c = 0                root1 = 0, root2 = −b/a          kResultOneRoot
//   D > 0                D, root1 (with +√D), root2       kResultTwoRoots
//   D = 0                D, root1 = −b/(2a)               kResultOneRoot
//   D < 0 or NaN         D                                kResultNoRoots (b = 0 too, if NaN)
// D is (b·b) − ((4·a)·c) with each step rounded to double precision as if exponents had no
// bounds; its sign decides, and it is stored rounded into the double range. A positive D means
// a positive exact discriminant, and each of the two roots is then the exact root of the given
// doubles correctly rounded (to nearest, ties to even, subnormal results included); so are
// −b/(2a) and −b/a. Infinite and NaN coefficients follow IEEE arithmetic as written.
int compute_roots(double a, double b, double c, double* D, double* root1, double* root2);

// compute_roots, followed by the verdict on the console.
int solve_quadratic(double a, double b, double c, double* D, double* root1, double* root2);

// True for the outcomes that compute the discriminant: a ≠ 0, and b = 0 or c ≠ 0.
bool computes_discriminant(double a, double b, double c);

// Fills what the result file shows for the values that the outcome of compute_roots (given by
// the coefficients and its result) left unset: the discriminant on the c = 0 outcome, and the
// double root as root2 on the one-root outcome. Without an equation (a = 0) nothing is filled.
void complete_report_values(double a, double b, double c, int result, double* D, double* root1,
                            double* root2);
