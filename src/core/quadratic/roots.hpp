// The real and complex roots of a·x² + b·x + c = 0 for double coefficients, each part the exact
// root of the given doubles correctly rounded: the C++ interface, for C++11 and later. Nothing
// throws, nothing is allocated; the answers are values. <quadratic/roots.h>, included here,
// states the method and offers the same functions to C.
//
// real_roots(a, b, c)
//   count: the number of distinct real roots of the exact equation, decided by the sign of the
//   exact b² − 4ac, even where b·b − 4·a·c in doubles rounds to 0 or to the wrong sign.
//     2  two roots, x1 < x2 as exact numbers (they may round to the same double);
//     1  one root, x1 = x2 (the double root, or the linear equation's root where a = 0);
//     0  none: x1 and x2 are NaN (b = 0 and c ≠ 0 where a = 0; an infinite or NaN coefficient,
//        as the polynomial is infinite or NaN at every x);
//     kEveryNumber  a = b = c = 0: every number is a root; x1 and x2 are NaN.
//
// complex_roots(a, b, c)
//   A negative exact discriminant: z1 = re − i·im and z2 = re + i·im, with re = −b/(2a) and
//   im = √(4ac − b²)/(2|a|) > 0. Otherwise x1 and x2 of real_roots with imaginary parts +0;
//   for a = 0, which is no quadratic equation, and where real_roots gives no root (an infinite
//   or NaN coefficient), every part is NaN.
//
// Every root and every part is correctly rounded: to nearest, ties to even, subnormal results
// included, and one beyond the double range is ±inf.
#pragma once

#include <complex>

#include "quadratic/roots.h"

namespace quadratic {

constexpr int kEveryNumber = QUADRATIC_EVERY_NUMBER;

struct RealRoots {
    int count;
    double x1;
    double x2;
};

struct ComplexRoots {
    std::complex<double> z1;
    std::complex<double> z2;
};

QUADRATIC_API RealRoots real_roots(double a, double b, double c) noexcept;
QUADRATIC_API ComplexRoots complex_roots(double a, double b, double c) noexcept;

}  // namespace quadratic
