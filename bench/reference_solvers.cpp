// What the Python benchmarks set beside the ufuncs, as C functions for ctypes: GSL's and Boost's
// quadratic solvers, one equation a call, and a loop of the library's per-call
// quadratic_real_roots over arrays, as a C user without the array forms would write it.
#include <gsl/gsl_poly.h>
#include <quadratic/roots.h>

#include <boost/math/tools/roots.hpp>
#include <cstddef>

#define BENCH_API extern "C" __attribute__((visibility("default")))

// The real roots in ascending order, and their number as GSL gives it (2 for a double root).
BENCH_API int gsl_real_roots(double a, double b, double c, double roots[2]) {
    return gsl_poly_solve_quadratic(a, b, c, &roots[0], &roots[1]);
}

// Boost's roots in ascending order, NaN where the roots are complex.
BENCH_API void boost_real_roots(double a, double b, double c, double roots[2]) {
    const auto [x1, x2] = boost::math::tools::quadratic_roots(a, b, c);
    roots[0] = x1;
    roots[1] = x2;
}

BENCH_API void per_call_real_roots(std::size_t n, const double* a, const double* b, const double* c,
                                   int* count, double* x1, double* x2) {
    for (std::size_t i = 0; i < n; ++i) {
        double roots[2];
        count[i] = quadratic_real_roots(a[i], b[i], c[i], roots);
        x1[i] = roots[0];
        x2[i] = roots[1];
    }
}
