/*
 * Applies the discriminant formula to each element in turn, choosing between cases with
 * conditional values, so that every iteration writes all of its outputs.
 */
#include "textbook_loops.h"

#include <cmath>
#include <limits>

void textbook_real_loop(std::size_t n, const double* a, const double* b, const double* c, int* count, double* x1,
                        double* x2) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t i = 0; i < n; ++i) {
        const double d = b[i] * b[i] - 4.0 * a[i] * c[i];
        // A negative or NaN d is replaced by 0 before the root is taken; the NaN answers come from
        // the d >= 0 tests below.
        const double root_of_d = std::sqrt(d > 0 ? d : 0.0);
        const double two_a = 2.0 * a[i];
        count[i] = d > 0 ? 2 : (d == 0 ? 1 : 0);
        x1[i] = d >= 0 ? (-b[i] - root_of_d) / two_a : kNaN;
        x2[i] = d >= 0 ? (-b[i] + root_of_d) / two_a : kNaN;
    }
}

void textbook_complex_loop(std::size_t n, const double* a, const double* b, const double* c, int* count,
                           double* z1, double* z2) {
    for (std::size_t i = 0; i < n; ++i) {
        const double d = b[i] * b[i] - 4.0 * a[i] * c[i];
        const double root_of_d = std::sqrt(std::fabs(d));
        const double two_a = 2.0 * a[i];
        const double re = -b[i] / two_a;
        const double im = root_of_d / two_a;
        count[i] = d > 0 ? 2 : (d == 0 ? 1 : 0);
        // For a = 1, b = 2, c = 5, d is -16, re is -1 and im is 2, giving (-1, -2) and (-1, 2).
        z1[2 * i] = d >= 0 ? (-b[i] - root_of_d) / two_a : re;
        z1[2 * i + 1] = d >= 0 ? 0.0 : -im;
        z2[2 * i] = d >= 0 ? (-b[i] + root_of_d) / two_a : re;
        z2[2 * i + 1] = d >= 0 ? 0.0 : im;
    }
}
