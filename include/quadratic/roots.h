/* The real and complex roots of a·x² + b·x + c = 0 for double coefficients (and, each name with
 * an f suffix, for float ones: below), each part the exact root of the given numbers correctly
 * rounded: the C interface, for C99 and C++ programs and other languages' foreign-function
 * layers. The C++ interface, <quadratic/roots.hpp>, gives the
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
 * int quadratic_complex_roots(a, b, c, re, im)
 *   Returns what quadratic_real_roots returns for the same coefficients. Where the exact
 *   discriminant is negative (0 is returned, and no part is NaN), the roots re[0] + i·im[0] and
 *   re[1] + i·im[1] with re[0] = re[1] = −b/(2a) and im[1] = −im[0] = √(4ac − b²)/(2|a|), each
 *   correctly rounded: im[1] is positive, or +0 where it rounds to 0 (then im[0] is −0). Otherwise
 *   the real roots as quadratic_real_roots gives them, the linear equation's included, with
 *   imaginary parts +0; where it gives no root, or every number, every part is NaN. An exact
 *   zero, as a root or as the real part −b/(2a) of b = 0, is +0.
 *
 * Arrays of equations: element i of a, b and c is one equation, and element i of every output
 * is exactly what the function above gives for it, the count included.
 *
 * void quadratic_real_roots_array(n, a, b, c, count, x1, x2)
 *   count[i] as quadratic_real_roots returns it, x1[i] and x2[i] its roots[0] and roots[1].
 * void quadratic_complex_roots_array(n, a, b, c, count, z1, z2)
 *   count[i] as quadratic_complex_roots returns it; z1 and z2 hold n complex numbers as (re, im)
 *   pairs, the layout of C99's double _Complex, C++'s std::complex<double> and NumPy's
 *   complex128: z1[2i] + i·z1[2i+1] is its first root, z2[2i] + i·z2[2i+1] its second.
 * void quadratic_real_roots_strided(n, a, a_step, b, b_step, c, c_step, count, count_step,
 *                                   x1, x1_step, x2, x2_step)
 * void quadratic_complex_roots_strided(n, a, a_step, ..., z1, z1_step, z2, z2_step)
 *   The same over strided arrays, as NumPy's inner loops pass them: element i of a lies
 *   i·a_step bytes past a, and so on; a step may be negative, and a step of 0 repeats one value
 *   (a coefficient broadcast over the others). A complex step goes from one (re, im) pair to the
 *   next.
 *   n = 0 does nothing. An output may be the very array of an input, element for element (NumPy's
 *   out=a): each block of equations is read whole before its answers are written. Any other
 *   overlap of an output with an input or another output is undefined. The pointers need no
 *   alignment beyond their types' own (8 bytes for double, 4 for int), and the steps none at
 *   all. The functions allocate nothing and are thread-safe.
 *   Method: a vector pass takes the common case, checked in each lane, several equations per
 *   instruction (SSE2, AVX2 with FMA or AVX-512, picked for the processor on the first call).
 *   Where it flags much of a block (coefficients far from 1, a discriminant that cancels
 *   deeply), a second vector pass takes the block again, each equation scaled by powers of two
 *   and its discriminant in double-double. A lane that the passes leave (a root near a rounding
 *   boundary or below the normal range, a zero or extreme coefficient: rare in most data) is
 *   answered by the exact per-call path.
 *
 * int quadratic_real_root_bounds(a, b, c, lower, upper)
 *   Returns what quadratic_real_roots returns, and for each root i the tightest pair of doubles
 *   around it: lower[i], the exact root rounded downward, and upper[i], rounded upward. They are
 *   equal where the root is a double, and otherwise upper[i] is the double next above lower[i]
 *   (±inf and the largest double bound a root beyond the range). Where there is no real root, or
 *   every number is one, all four are NaN. An interval's enclosure, in any environment.
 * void quadratic_real_root_bounds_array(n, a, b, c, count, x1_lower, x1_upper, x2_lower, x2_upper)
 * void quadratic_real_root_bounds_strided(n, a, a_step, b, b_step, c, c_step, count, count_step,
 *                                         x1_lower, x1_lower_step, x1_upper, x1_upper_step,
 *                                         x2_lower, x2_lower_step, x2_upper, x2_upper_step)
 *   The same over arrays, on the terms of the array forms above.
 *
 * Rounding: correctly rounded in the caller's rounding direction (fesetround): to nearest with
 * ties to even by default, upward, downward or toward zero, whatever the magnitudes: subnormal
 * results included, and a root beyond the double range is ±inf (or the largest double, where the
 * direction rounds toward it). Each part is rounded on its own: downward, the negative imaginary
 * part is −(|im| rounded upward). The count is the exact one, and an exact zero is +0, in every
 * direction. The array forms read the direction once per call.
 *
 * The floating-point environment: flush-to-zero and denormals-are-zero (x86's MXCSR bits) change
 * nothing: subnormal coefficients are read as they are and subnormal roots given as they are. No
 * call raises invalid or divide-by-zero (but for a signalling NaN coefficient), so no call traps
 * on them; overflow and underflow are raised where the answer itself overflows or underflows, so
 * that an enabled trap for them fires only there, and inexact where it is inexact. In the default
 * environment (to nearest, no flush, no trap enabled) inexact may also be raised where every
 * root is exact, as C allows a library function: telling those apart costs as much as the call.
 * No call changes the rounding direction, the flush bits or the trap masks.
 *
 * Method: the equation is scaled by powers of two, the roots are estimated in double-double
 * arithmetic to about 2^−95 of each, and the rare estimate too close to a rounding boundary is
 * decided in exact integer arithmetic, all to nearest in the default environment. The other
 * directions and the bounds take the rounded root and on which side of it the exact root lies,
 * decided by evaluating the polynomial at it in double-double arithmetic, or exactly where that
 * cannot tell. The functions are thread-safe and keep no state but the choice, made on the first
 * call, of the variant for the processor (with fused multiply-add or without; an AVX-512 one for
 * the array forms and the complex roots on every x86-64, and for the real roots on Windows x64,
 * for its registers; the answers are the same). */
#ifndef QUADRATIC_ROOTS_H
#define QUADRATIC_ROOTS_H

/* The version of these headers: QUADRATIC_VERSION is MAJOR·10000 + MINOR·100 + PATCH (20100 for
 * 2.1.0), for #if; quadratic_version() returns the one of the library that a program runs with.
 *
 * The shared library is libquadratic.so.1 (SONAME), packaged as libquadratic1. The SONAME's
 * number, and the major version with it, is raised by any change that breaks a program built
 * against an older library of the same SONAME: a function removed or its parameters or return
 * changed, a struct's members changed, an answer that the headers promise changed. A minor
 * version may add functions and constants, and an added function or constant is then there
 * from that minor version on: a program that calls it needs that library or a newer one (as
 * QUADRATIC_VERSION tells at compile time and quadratic_version() at run time). On ELF platforms
 * each function carries the symbol version of the minor version that added it (QUADRATIC_2.0,
 * QUADRATIC_2.1), so that a program records the oldest library it needs. A patch version
 * changes no interface. */
#define QUADRATIC_VERSION_MAJOR 2
#define QUADRATIC_VERSION_MINOR 1
#define QUADRATIC_VERSION_PATCH 0
#define QUADRATIC_VERSION \
    (QUADRATIC_VERSION_MAJOR * 10000 + QUADRATIC_VERSION_MINOR * 100 + QUADRATIC_VERSION_PATCH)

/* QUADRATIC_API marks the library's functions. On ELF platforms they are the shared library's
 * exported names, whose others stay hidden. On Windows a program calls them alike whether it
 * links the DLL (through its import library, whose entries forward each call) or the static
 * library, and needs no definition for either; one that links the DLL may define
 * QUADRATIC_DLL_IMPORT to mark them __declspec(dllimport), which saves that forwarding jump but
 * no longer links with the static library. QUADRATIC_STATIC, which older versions asked for,
 * changes nothing. The library's own build defines QUADRATIC_BUILDING_LIBRARY: the DLL's
 * exports are listed in its .def file. */
#if defined(_WIN32) || defined(__CYGWIN__)
#if defined(QUADRATIC_DLL_IMPORT) && !defined(QUADRATIC_BUILDING_LIBRARY)
#define QUADRATIC_API __declspec(dllimport)
#else
#define QUADRATIC_API
#endif
#elif defined(__GNUC__) || defined(__clang__)
#define QUADRATIC_API __attribute__((visibility("default")))
#else
#define QUADRATIC_API
#endif

/* QUADRATIC_NOEXCEPT: the C functions throw nothing, and C++ callers see that, so that a
 * noexcept caller needs no handler (nor the C++ runtime's) around them. */
#if defined(__cplusplus) && __cplusplus >= 201103L
#define QUADRATIC_NOEXCEPT noexcept
#elif defined(__cplusplus)
#define QUADRATIC_NOEXCEPT throw()
#else
#define QUADRATIC_NOEXCEPT
#endif

#define QUADRATIC_EVERY_NUMBER (-1)

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* QUADRATIC_VERSION of the library that the program runs with, which may be newer than the
 * headers that it was built with. */
QUADRATIC_API int quadratic_version(void) QUADRATIC_NOEXCEPT;

QUADRATIC_API int quadratic_real_roots(double a, double b, double c, double roots[2]) QUADRATIC_NOEXCEPT;
QUADRATIC_API int quadratic_complex_roots(double a, double b, double c, double re[2],
                                          double im[2]) QUADRATIC_NOEXCEPT;

QUADRATIC_API void quadratic_real_roots_array(size_t n, const double* a, const double* b, const double* c,
                                              int* count, double* x1, double* x2) QUADRATIC_NOEXCEPT;
QUADRATIC_API void quadratic_complex_roots_array(size_t n, const double* a, const double* b, const double* c,
                                                 int* count, double* z1, double* z2) QUADRATIC_NOEXCEPT;
QUADRATIC_API void quadratic_real_roots_strided(size_t n, const double* a, ptrdiff_t a_step, const double* b,
                                                ptrdiff_t b_step, const double* c, ptrdiff_t c_step,
                                                int* count, ptrdiff_t count_step, double* x1,
                                                ptrdiff_t x1_step, double* x2,
                                                ptrdiff_t x2_step) QUADRATIC_NOEXCEPT;
QUADRATIC_API void quadratic_complex_roots_strided(size_t n, const double* a, ptrdiff_t a_step,
                                                   const double* b, ptrdiff_t b_step, const double* c,
                                                   ptrdiff_t c_step, int* count, ptrdiff_t count_step,
                                                   double* z1, ptrdiff_t z1_step, double* z2,
                                                   ptrdiff_t z2_step) QUADRATIC_NOEXCEPT;

/* From version 2.1. */
QUADRATIC_API int quadratic_real_root_bounds(double a, double b, double c, double lower[2],
                                             double upper[2]) QUADRATIC_NOEXCEPT;
QUADRATIC_API void quadratic_real_root_bounds_array(size_t n, const double* a, const double* b,
                                                    const double* c, int* count, double* x1_lower,
                                                    double* x1_upper, double* x2_lower,
                                                    double* x2_upper) QUADRATIC_NOEXCEPT;
QUADRATIC_API void quadratic_real_root_bounds_strided(
    size_t n, const double* a, ptrdiff_t a_step, const double* b, ptrdiff_t b_step, const double* c,
    ptrdiff_t c_step, int* count, ptrdiff_t count_step, double* x1_lower, ptrdiff_t x1_lower_step,
    double* x1_upper, ptrdiff_t x1_upper_step, double* x2_lower, ptrdiff_t x2_lower_step, double* x2_upper,
    ptrdiff_t x2_upper_step) QUADRATIC_NOEXCEPT;

/* From version 2.1 too: the same for float coefficients, each root and part the exact root of the
 * given floats correctly rounded to float once (not the double answer rounded again), on the
 * terms above: the count, NaN and infinite coefficients, subnormal results, ±inf beyond the
 * float range, every rounding direction, flush-to-zero and the flags. Complex outputs are
 * (re, im) pairs of floats: the layout of float _Complex, std::complex<float> and NumPy's
 * complex64; the steps of the strided forms are in bytes, as above. */
QUADRATIC_API int quadratic_real_rootsf(float a, float b, float c, float roots[2]) QUADRATIC_NOEXCEPT;
QUADRATIC_API int quadratic_complex_rootsf(float a, float b, float c, float re[2],
                                           float im[2]) QUADRATIC_NOEXCEPT;
QUADRATIC_API int quadratic_real_root_boundsf(float a, float b, float c, float lower[2],
                                              float upper[2]) QUADRATIC_NOEXCEPT;
QUADRATIC_API void quadratic_real_roots_arrayf(size_t n, const float* a, const float* b, const float* c,
                                               int* count, float* x1, float* x2) QUADRATIC_NOEXCEPT;
QUADRATIC_API void quadratic_complex_roots_arrayf(size_t n, const float* a, const float* b, const float* c,
                                                  int* count, float* z1, float* z2) QUADRATIC_NOEXCEPT;
QUADRATIC_API void quadratic_real_root_bounds_arrayf(size_t n, const float* a, const float* b, const float* c,
                                                     int* count, float* x1_lower, float* x1_upper,
                                                     float* x2_lower, float* x2_upper) QUADRATIC_NOEXCEPT;
QUADRATIC_API void quadratic_real_roots_stridedf(size_t n, const float* a, ptrdiff_t a_step, const float* b,
                                                 ptrdiff_t b_step, const float* c, ptrdiff_t c_step,
                                                 int* count, ptrdiff_t count_step, float* x1,
                                                 ptrdiff_t x1_step, float* x2,
                                                 ptrdiff_t x2_step) QUADRATIC_NOEXCEPT;
QUADRATIC_API void quadratic_complex_roots_stridedf(size_t n, const float* a, ptrdiff_t a_step,
                                                    const float* b, ptrdiff_t b_step, const float* c,
                                                    ptrdiff_t c_step, int* count, ptrdiff_t count_step,
                                                    float* z1, ptrdiff_t z1_step, float* z2,
                                                    ptrdiff_t z2_step) QUADRATIC_NOEXCEPT;
QUADRATIC_API void quadratic_real_root_bounds_stridedf(
    size_t n, const float* a, ptrdiff_t a_step, const float* b, ptrdiff_t b_step, const float* c,
    ptrdiff_t c_step, int* count, ptrdiff_t count_step, float* x1_lower, ptrdiff_t x1_lower_step,
    float* x1_upper, ptrdiff_t x1_upper_step, float* x2_lower, ptrdiff_t x2_lower_step, float* x2_upper,
    ptrdiff_t x2_upper_step) QUADRATIC_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif
