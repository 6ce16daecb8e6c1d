/* The real and complex roots of a·x² + b·x + c = 0 for double coefficients, each part the exact
 * root of the given doubles correctly rounded: the C interface, for C99 and C++ programs and
 * other languages' foreign-function layers. The C++ interface, <quadratic/roots.hpp>, gives the
 * same answers as values.
 *
 * int quadratic_real_roots(a, b, c, roots)
 *   Returns the number of distinct real roots of the exact equation and writes them to
 *   roots[0] < roots[1] (as exact numbers; the two may round to one double). The sign of the
 *   exact b² − 4ac decides, even where b·b − 4·a·c in doubles rounds to 0 or to the wrong sign.
 *     2   two roots; 1   one root, written to both; 0   none, both NaN;
 *     -1  (QUADRATIC_EVERY_NUMBER) a = b = c = 0: every number is a root, both NaN.
 *   a = 0 is the linear equation: 1 with −c/b, or 0 where b = 0 and c ≠ 0. An infinite or NaN
 *   coefficient gives 0: the polynomial is infinite or NaN at every x.
 *
 * void quadratic_complex_roots(a, b, c, re, im)
 *   Where the exact discriminant is negative, the roots re[0] + i·im[0] and re[1] + i·im[1]
 *   with re[0] = re[1] = −b/(2a) and im[1] = −im[0] = √(4ac − b²)/(2|a|) > 0, each correctly
 *   rounded. Otherwise the real roots as quadratic_real_roots gives them, with imaginary parts
 *   +0; for a = 0, which is no quadratic equation, and where quadratic_real_roots gives no
 *   root (an infinite or NaN coefficient), every part is NaN.
 *
 * Rounding: to nearest, ties to even, whatever the magnitudes: subnormal results included, and a
 * root beyond the double range is ±inf. Method: the equation is scaled by powers of two, the
 * roots are estimated in double-double arithmetic to about 2^−95 of each, and the rare estimate
 * too close to a rounding boundary is decided in exact integer arithmetic. Both functions are
 * thread-safe and keep no state but the choice, made on the first call, of the variant for the
 * processor (with fused multiply-add or without, and on Windows x64 one for AVX-512's registers
 * too; the answers are the same). */
#ifndef QUADRATIC_ROOTS_H
#define QUADRATIC_ROOTS_H

/* QUADRATIC_API marks the library's functions: exported from the shared library, whose other
 * names stay hidden. */
#if defined(_WIN32) || defined(__CYGWIN__)
#if defined(QUADRATIC_BUILDING_SHARED)
#define QUADRATIC_API __declspec(dllexport)
#else
#define QUADRATIC_API
#endif
#elif defined(__GNUC__) || defined(__clang__)
#define QUADRATIC_API __attribute__((visibility("default")))
#else
#define QUADRATIC_API
#endif

#define QUADRATIC_EVERY_NUMBER (-1)

#ifdef __cplusplus
extern "C" {
#endif

QUADRATIC_API int quadratic_real_roots(double a, double b, double c, double roots[2]);
QUADRATIC_API void quadratic_complex_roots(double a, double b, double c, double re[2], double im[2]);

#ifdef __cplusplus
}
#endif

#endif
