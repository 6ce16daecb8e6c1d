#include "textbook_loops.h"

#include <cmath>
#include <limits>

// The outputs overlap no input (__restrict): without it GCC leaves the complex loops scalar.

void textbook_real_loop(std::size_t n, const double* __restrict a, const double* __restrict b, const double* __restrict c, int* __restrict count, double* __restrict x1,
                        double* __restrict x2) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t i = 0; i < n; ++i) {
        const double d = b[i] * b[i] - 4.0 * a[i] * c[i];
        const double root_of_d = std::sqrt(d > 0 ? d : 0.0);
        const double two_a = 2.0 * a[i];
        count[i] = d > 0 ? 2 : (d == 0 ? 1 : 0);
        x1[i] = d >= 0 ? (-b[i] - root_of_d) / two_a : kNaN;
        x2[i] = d >= 0 ? (-b[i] + root_of_d) / two_a : kNaN;
    }
}

void textbook_complex_loop(std::size_t n, const double* __restrict a, const double* __restrict b, const double* __restrict c, int* __restrict count,
                           double* __restrict z1, double* __restrict z2) {
    for (std::size_t i = 0; i < n; ++i) {
        const double d = b[i] * b[i] - 4.0 * a[i] * c[i];
        const double root_of_d = std::sqrt(std::fabs(d));
        const double two_a = 2.0 * a[i];
        const double re = -b[i] / two_a;
        const double im = root_of_d / two_a;
        const bool real = d >= 0;
        count[i] = d > 0 ? 2 : (d == 0 ? 1 : 0);
        z1[2 * i] = real ? (-b[i] - root_of_d) / two_a : re;
        z1[2 * i + 1] = real ? 0.0 : -im;
        z2[2 * i] = real ? (-b[i] + root_of_d) / two_a : re;
        z2[2 * i + 1] = real ? 0.0 : im;
    }
}

void textbook_real_loop(std::size_t n, const float* __restrict a, const float* __restrict b, const float* __restrict c, int* __restrict count, float* __restrict x1,
                        float* __restrict x2) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    for (std::size_t i = 0; i < n; ++i) {
        const float d = b[i] * b[i] - 4.0f * a[i] * c[i];
        const float root_of_d = std::sqrt(d > 0 ? d : 0.0f);
        const float two_a = 2.0f * a[i];
        count[i] = d > 0 ? 2 : (d == 0 ? 1 : 0);
        x1[i] = d >= 0 ? (-b[i] - root_of_d) / two_a : kNaN;
        x2[i] = d >= 0 ? (-b[i] + root_of_d) / two_a : kNaN;
    }
}

void textbook_complex_loop(std::size_t n, const float* __restrict a, const float* __restrict b, const float* __restrict c, int* __restrict count, float* __restrict z1,
                           float* __restrict z2) {
    for (std::size_t i = 0; i < n; ++i) {
        const float d = b[i] * b[i] - 4.0f * a[i] * c[i];
        const float root_of_d = std::sqrt(std::fabs(d));
        const float two_a = 2.0f * a[i];
        const float re = -b[i] / two_a;
        const float im = root_of_d / two_a;
        const bool real = d >= 0;
        count[i] = d > 0 ? 2 : (d == 0 ? 1 : 0);
        z1[2 * i] = real ? (-b[i] - root_of_d) / two_a : re;
        z1[2 * i + 1] = real ? 0.0f : -im;
        z2[2 * i] = real ? (-b[i] + root_of_d) / two_a : re;
        z2[2 * i + 1] = real ? 0.0f : im;
    }
}
