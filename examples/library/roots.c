/* Real and complex roots from the quadratic library, in C: one equation, then an array. */
#include <quadratic/roots.h>
#include <stdio.h>

int main(void) {
    double x[2], re[2], im[2];
    const double a[3] = {1, 1, 1}, b[3] = {-3, 2, 2}, c[3] = {2, 1, 5};
    int counts[3], i;
    double z1[6], z2[6];                           /* (re, im) pairs */
    int count = quadratic_real_roots(1, -3, 2, x); /* x² − 3x + 2 = 0 */
    printf("%d roots: %g and %g\n", count, x[0], x[1]);
    quadratic_complex_roots(1, 2, 5, re, im); /* x² + 2x + 5 = 0 */
    printf("%g%+gi and %g%+gi\n", re[0], im[0], re[1], im[1]);
    quadratic_complex_roots_array(3, a, b, c, counts, z1, z2);
    for (i = 0; i < 3; ++i) {
        printf("%d: %g%+gi and %g%+gi\n", counts[i], z1[2 * i], z1[2 * i + 1], z2[2 * i], z2[2 * i + 1]);
    }
    return 0;
}
