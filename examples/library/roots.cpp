// Real and complex roots from the quadratic library, in C++: one equation, then an array.
#include <complex>
#include <cstdio>
#include <quadratic/roots.hpp>

int main() {
    const quadratic::RealRoots r = quadratic::real_roots(1, -3, 2);  // x² − 3x + 2 = 0
    std::printf("%d roots: %g and %g\n", r.count, r.x1, r.x2);
    const quadratic::ComplexRoots z = quadratic::complex_roots(1, 2, 5);  // x² + 2x + 5 = 0
    std::printf("%g%+gi and %g%+gi\n", z.z1.real(), z.z1.imag(), z.z2.real(), z.z2.imag());

    const double a[3] = {1, 1, 1}, b[3] = {-3, 2, 2}, c[3] = {2, 1, 5};
    int counts[3];
    std::complex<double> z1[3], z2[3];
    quadratic::complex_roots(3, a, b, c, counts, z1, z2);
    for (int i = 0; i < 3; ++i) {
        std::printf("%d: %g%+gi and %g%+gi\n", counts[i], z1[i].real(), z1[i].imag(), z2[i].real(),
                    z2[i].imag());
    }
}
