/*
 * Solves arrays of quadratics by the textbook formula, for real or complex roots, in double or
 * float. Each public overload only forwards its pointers to one of two templates, which treat
 * every equation independently and choose results by selects.
 */
#include "textbook_loops.h"

#include <cmath>
#include <limits>

namespace {

// One loop of each form for both precisions, computing in the coefficients' own type as a user
// writes it. The outputs overlap no input (__restrict): without it GCC leaves the complex loops
// scalar.
template <class Real>
void real_loop(std::size_t n, const Real* __restrict a, const Real* __restrict b, const Real* __restrict c,
               int* __restrict count, Real* __restrict x1, Real* __restrict x2) {
    constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();
    for (std::size_t i = 0; i < n; ++i) {
        // The constants are of type Real, so float input is not promoted to double.
        const Real d = b[i] * b[i] - Real{4} * a[i] * c[i];
        // The root is taken for every equation, so a negative d is replaced by 0; the selects
        // below then discard that result.
        const Real root_of_d = std::sqrt(d > 0 ? d : Real{0});
        const Real two_a = Real{2} * a[i];
        count[i] = d > 0 ? 2 : (d == 0 ? 1 : 0);
        // For a = -1, b = 3, c = -2, x1 = 2 and x2 = 1: a negative a puts the larger root first. A
        // NaN d fails the test and gives NaN.
        x1[i] = d >= 0 ? (-b[i] - root_of_d) / two_a : kNaN;
        x2[i] = d >= 0 ? (-b[i] + root_of_d) / two_a : kNaN;
    }
}

template <class Real>
void complex_loop(std::size_t n, const Real* __restrict a, const Real* __restrict b, const Real* __restrict c,
                  int* __restrict count, Real* __restrict z1, Real* __restrict z2) {
    for (std::size_t i = 0; i < n; ++i) {
        const Real d = b[i] * b[i] - Real{4} * a[i] * c[i];
        const Real root_of_d = std::sqrt(std::fabs(d));
        const Real two_a = Real{2} * a[i];
        const Real re = -b[i] / two_a;
        const Real im = root_of_d / two_a;
        const bool real = d >= 0;
        // The count covers real roots only: a = 1, b = 2, c = 5 gives d = -16 and count 0, yet -1
        // ∓ 2i is written.
        count[i] = d > 0 ? 2 : (d == 0 ? 1 : 0);
        z1[2 * i] = real ? (-b[i] - root_of_d) / two_a : re;
        z1[2 * i + 1] = real ? Real{0} : -im;
        z2[2 * i] = real ? (-b[i] + root_of_d) / two_a : re;
        z2[2 * i + 1] = real ? Real{0} : im;
    }
}

}  // namespace

void textbook_real_loop(std::size_t n, const double* a, const double* b, const double* c, int* count,
                        double* x1, double* x2) {
    real_loop(n, a, b, c, count, x1, x2);
}

void textbook_complex_loop(std::size_t n, const double* a, const double* b, const double* c, int* count,
                           double* z1, double* z2) {
    complex_loop(n, a, b, c, count, z1, z2);
}

void textbook_real_loop(std::size_t n, const float* a, const float* b, const float* c, int* count, float* x1,
                        float* x2) {
    real_loop(n, a, b, c, count, x1, x2);
}

void textbook_complex_loop(std::size_t n, const float* a, const float* b, const float* c, int* count,
                           float* z1, float* z2) {
    // z1 and z2 each need room for 2n floats, count for n ints.
    complex_loop(n, a, b, c, count, z1, z2);
}
