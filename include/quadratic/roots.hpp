// The real and complex roots of a·x² + b·x + c = 0 for double coefficients (and float ones, at
// the end), each part the exact root of the given numbers correctly rounded: the C++ interface,
// for C++11 and later. Nothing throws, nothing is allocated; the answers are values.
// <quadratic/roots.h>, included here, states the method and offers the same functions to C.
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
//   count: as real_roots gives it. A negative exact discriminant (count 0, and no part NaN):
//   z1 = re − i·im and z2 = re + i·im, with re = −b/(2a) and im = √(4ac − b²)/(2|a|), which is
//   positive or, where it rounds to 0, +0 (z1's imaginary part is then −0). Otherwise x1 and x2
//   of real_roots, the linear equation's root included, with imaginary parts +0; where
//   real_roots gives no root or every number, every part is NaN. An exact zero, as a root or
//   as the real part −b/(2a) of b = 0, is +0.
//
// real_roots(n, a, b, c, count, x1, x2) and complex_roots(n, a, b, c, count, z1, z2)
//   The same for n equations at once, element i of a, b and c giving element i of every output,
//   to the bit as the functions above give it; and over strided arrays, steps in bytes. They
//   are the C functions quadratic_*_roots_array and _strided, whose header states their terms
//   (an output may be the very array of an input; n = 0 does nothing).
//
// real_root_bounds(a, b, c)
//   count as real_roots gives it, and x1 and x2 each as the tightest interval of doubles around
//   the exact root: lower is it rounded downward, upper rounded upward, equal where the root is
//   a double. NaN where real_roots gives NaN. The arrays as for real_roots, with four outputs.
//
// Float: real_roots(a, b, c) and complex_roots(a, b, c) of three floats give RealRootsF and
//   ComplexRootsF, real_root_bounds RealRootBoundsF, and the array forms take float arrays:
//   the same answers rounded to float once, from version 2.1 (the C functions' f forms). They
//   are templates on the coefficients' type, so that real_roots(1, -3, 2), of ints, still calls
//   the double function.
//
// Every root and every part is correctly rounded in the caller's rounding direction (to nearest,
// ties to even, by default), subnormal results included, and one beyond the double range is
// ±inf where the direction rounds to it. <quadratic/roots.h> states the rest: flush-to-zero,
// traps and flags.
#pragma once

#include <complex>
#include <cstddef>
#include <type_traits>

#include "quadratic/roots.h"

namespace quadratic {

constexpr int kEveryNumber = QUADRATIC_EVERY_NUMBER;

struct RealRoots {
    int count;
    double x1;
    double x2;
};

struct ComplexRoots {
    int count;
    std::complex<double> z1;
    std::complex<double> z2;
};

// A closed interval of doubles: the tightest around an exact root.
struct RootBounds {
    double lower;
    double upper;
};

struct RealRootBounds {
    int count;
    RootBounds x1;
    RootBounds x2;
};

// The per-call functions. The library exports them under the C++ names of GCC and Clang (the
// Itanium ABI, on Linux and MinGW), the fastest way to call them. A compiler of Microsoft's ABI
// (MSVC, clang-cl), which cannot call those names, takes them inline over the C functions, as
// does any program that defines QUADRATIC_CXX_INLINE.
#if (defined(_MSC_VER) || defined(QUADRATIC_CXX_INLINE)) && !defined(QUADRATIC_BUILDING_LIBRARY)
inline RealRoots real_roots(double a, double b, double c) noexcept {
    double roots[2];
    const int count = quadratic_real_roots(a, b, c, roots);
    return {count, roots[0], roots[1]};
}

inline ComplexRoots complex_roots(double a, double b, double c) noexcept {
    double re[2];
    double im[2];
    const int count = quadratic_complex_roots(a, b, c, re, im);
    return {count, {re[0], im[0]}, {re[1], im[1]}};
}
#else
QUADRATIC_API RealRoots real_roots(double a, double b, double c) noexcept;
QUADRATIC_API ComplexRoots complex_roots(double a, double b, double c) noexcept;
#endif

inline void real_roots(std::size_t n, const double* a, const double* b, const double* c, int* count,
                       double* x1, double* x2) noexcept {
    quadratic_real_roots_array(n, a, b, c, count, x1, x2);
}

// std::complex<double> is an array of two doubles, its real and imaginary parts, by the standard.
inline void complex_roots(std::size_t n, const double* a, const double* b, const double* c, int* count,
                          std::complex<double>* z1, std::complex<double>* z2) noexcept {
    quadratic_complex_roots_array(n, a, b, c, count, reinterpret_cast<double*>(z1),
                                  reinterpret_cast<double*>(z2));
}

inline void real_roots(std::size_t n, const double* a, std::ptrdiff_t a_step, const double* b,
                       std::ptrdiff_t b_step, const double* c, std::ptrdiff_t c_step, int* count,
                       std::ptrdiff_t count_step, double* x1, std::ptrdiff_t x1_step, double* x2,
                       std::ptrdiff_t x2_step) noexcept {
    quadratic_real_roots_strided(n, a, a_step, b, b_step, c, c_step, count, count_step, x1, x1_step, x2,
                                 x2_step);
}

inline void complex_roots(std::size_t n, const double* a, std::ptrdiff_t a_step, const double* b,
                          std::ptrdiff_t b_step, const double* c, std::ptrdiff_t c_step, int* count,
                          std::ptrdiff_t count_step, std::complex<double>* z1, std::ptrdiff_t z1_step,
                          std::complex<double>* z2, std::ptrdiff_t z2_step) noexcept {
    quadratic_complex_roots_strided(n, a, a_step, b, b_step, c, c_step, count, count_step,
                                    reinterpret_cast<double*>(z1), z1_step, reinterpret_cast<double*>(z2),
                                    z2_step);
}

inline RealRootBounds real_root_bounds(double a, double b, double c) noexcept {
    double lower[2];
    double upper[2];
    const int count = quadratic_real_root_bounds(a, b, c, lower, upper);
    return {count, {lower[0], upper[0]}, {lower[1], upper[1]}};
}

inline void real_root_bounds(std::size_t n, const double* a, const double* b, const double* c, int* count,
                             double* x1_lower, double* x1_upper, double* x2_lower,
                             double* x2_upper) noexcept {
    quadratic_real_root_bounds_array(n, a, b, c, count, x1_lower, x1_upper, x2_lower, x2_upper);
}

inline void real_root_bounds(std::size_t n, const double* a, std::ptrdiff_t a_step, const double* b,
                             std::ptrdiff_t b_step, const double* c, std::ptrdiff_t c_step, int* count,
                             std::ptrdiff_t count_step, double* x1_lower, std::ptrdiff_t x1_lower_step,
                             double* x1_upper, std::ptrdiff_t x1_upper_step, double* x2_lower,
                             std::ptrdiff_t x2_lower_step, double* x2_upper,
                             std::ptrdiff_t x2_upper_step) noexcept {
    quadratic_real_root_bounds_strided(n, a, a_step, b, b_step, c, c_step, count, count_step, x1_lower,
                                       x1_lower_step, x1_upper, x1_upper_step, x2_lower, x2_lower_step,
                                       x2_upper, x2_upper_step);
}

// ---------------------------------------------------------------------------------------------
// Float coefficients.

struct RealRootsF {
    int count;
    float x1;
    float x2;
};

struct ComplexRootsF {
    int count;
    std::complex<float> z1;
    std::complex<float> z2;
};

struct RootBoundsF {
    float lower;
    float upper;
};

struct RealRootBoundsF {
    int count;
    RootBoundsF x1;
    RootBoundsF x2;
};

// Taken only where all three coefficients are floats.
template <class Float>
using IfFloat = typename std::enable_if<std::is_same<Float, float>::value, int>::type;

template <class Float, IfFloat<Float> = 0>
inline RealRootsF real_roots(Float a, Float b, Float c) noexcept {
    float roots[2];
    const int count = quadratic_real_rootsf(a, b, c, roots);
    return {count, roots[0], roots[1]};
}

template <class Float, IfFloat<Float> = 0>
inline ComplexRootsF complex_roots(Float a, Float b, Float c) noexcept {
    float re[2];
    float im[2];
    const int count = quadratic_complex_rootsf(a, b, c, re, im);
    return {count, {re[0], im[0]}, {re[1], im[1]}};
}

template <class Float, IfFloat<Float> = 0>
inline RealRootBoundsF real_root_bounds(Float a, Float b, Float c) noexcept {
    float lower[2];
    float upper[2];
    const int count = quadratic_real_root_boundsf(a, b, c, lower, upper);
    return {count, {lower[0], upper[0]}, {lower[1], upper[1]}};
}

inline void real_roots(std::size_t n, const float* a, const float* b, const float* c, int* count, float* x1,
                       float* x2) noexcept {
    quadratic_real_roots_arrayf(n, a, b, c, count, x1, x2);
}

// std::complex<float> is an array of two floats, its real and imaginary parts, by the standard.
inline void complex_roots(std::size_t n, const float* a, const float* b, const float* c, int* count,
                          std::complex<float>* z1, std::complex<float>* z2) noexcept {
    quadratic_complex_roots_arrayf(n, a, b, c, count, reinterpret_cast<float*>(z1),
                                   reinterpret_cast<float*>(z2));
}

inline void real_roots(std::size_t n, const float* a, std::ptrdiff_t a_step, const float* b,
                       std::ptrdiff_t b_step, const float* c, std::ptrdiff_t c_step, int* count,
                       std::ptrdiff_t count_step, float* x1, std::ptrdiff_t x1_step, float* x2,
                       std::ptrdiff_t x2_step) noexcept {
    quadratic_real_roots_stridedf(n, a, a_step, b, b_step, c, c_step, count, count_step, x1, x1_step, x2,
                                  x2_step);
}

inline void complex_roots(std::size_t n, const float* a, std::ptrdiff_t a_step, const float* b,
                          std::ptrdiff_t b_step, const float* c, std::ptrdiff_t c_step, int* count,
                          std::ptrdiff_t count_step, std::complex<float>* z1, std::ptrdiff_t z1_step,
                          std::complex<float>* z2, std::ptrdiff_t z2_step) noexcept {
    quadratic_complex_roots_stridedf(n, a, a_step, b, b_step, c, c_step, count, count_step,
                                     reinterpret_cast<float*>(z1), z1_step, reinterpret_cast<float*>(z2),
                                     z2_step);
}

inline void real_root_bounds(std::size_t n, const float* a, const float* b, const float* c, int* count,
                             float* x1_lower, float* x1_upper, float* x2_lower, float* x2_upper) noexcept {
    quadratic_real_root_bounds_arrayf(n, a, b, c, count, x1_lower, x1_upper, x2_lower, x2_upper);
}

inline void real_root_bounds(std::size_t n, const float* a, std::ptrdiff_t a_step, const float* b,
                             std::ptrdiff_t b_step, const float* c, std::ptrdiff_t c_step, int* count,
                             std::ptrdiff_t count_step, float* x1_lower, std::ptrdiff_t x1_lower_step,
                             float* x1_upper, std::ptrdiff_t x1_upper_step, float* x2_lower,
                             std::ptrdiff_t x2_lower_step, float* x2_upper,
                             std::ptrdiff_t x2_upper_step) noexcept {
    quadratic_real_root_bounds_stridedf(n, a, a_step, b, b_step, c, c_step, count, count_step, x1_lower,
                                        x1_lower_step, x1_upper, x1_upper_step, x2_lower, x2_lower_step,
                                        x2_upper, x2_upper_step);
}

}  // namespace quadratic
