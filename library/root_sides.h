// On which side of its rounding to nearest each exact root and part lies: −1 below, 0 exactly on
// it, +1 above. With the rounding to nearest, that gives the rounding in every other direction
// (environment.h) and the tightest bounds.
//
// Method: the polynomial (or the linear form) is evaluated at the double in double-double
// arithmetic, whose error is bounded by 2^−100 of the sum of the magnitudes of its terms; where
// the value lies beyond that bound, its sign decides, and where every step was exact (as for the
// integer roots of small integer coefficients) the value is exact, 0 included. Only the rest,
// within the bound of 0 (a root within about 2^−45 ulp of a double), or coefficients and roots
// outside 2^±200, where the steps could leave the normal range, are evaluated exactly in integer
// arithmetic (near_tie.h).
#pragma once

#include "near_tie.h"
#include "quadratic/roots.hpp"

namespace quadratic {

// The root of the given side of an equation with two distinct real roots and finite
// coefficients, against `point`, its rounding to nearest.
int real_root_side(double a, double b, double c, RootSide side, double point);

// The imaginary part √(4ac − b²)/(2|a|) of a negative exact discriminant, against `point` ≥ 0.
int imaginary_part_side(double a, double b, double c, double point);

// −q/(2^doubling·p), the root of 2^doubling·p·x + q = 0 (p ≠ 0, doubling 0 or 1), against
// `point`: −b/a, −c/b and −b/(2a).
int quotient_side(double p, int doubling, double q, double point);

// The sides of the real roots that real_roots gives for finite coefficients: its count says which
// roots they are. Each is 0 where the root is NaN.
struct RealSides {
    int x1;
    int x2;
};
RealSides real_roots_sides(double a, double b, double c, const RealRoots& roots);

// The sides of complex_roots' parts where its count is 0 and its parts are numbers: those of the
// real part and of the positive imaginary part (z2's).
struct PairSides {
    int re;
    int im;
};
PairSides pair_sides(double a, double b, double c, const ComplexRoots& roots);

}  // namespace quadratic
