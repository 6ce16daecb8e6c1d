// Real and complex roots from the quadratic library, in C++.
#include <cstdio>
#include <quadratic/roots.hpp>

int main() {
    const quadratic::RealRoots r = quadratic::real_roots(1, -3, 2);  // x² − 3x + 2 = 0
    std::printf("%d roots: %g and %g\n", r.count, r.x1, r.x2);
    const quadratic::ComplexRoots z = quadratic::complex_roots(1, 2, 5);  // x² + 2x + 5 = 0
    std::printf("%g%+gi and %g%+gi\n", z.z1.real(), z.z1.imag(), z.z2.real(), z.z2.imag());
}
