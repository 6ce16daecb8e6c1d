/* Real and complex roots from the quadratic library, in C. */
#include <quadratic/roots.h>
#include <stdio.h>

int main(void) {
    double x[2], re[2], im[2];
    int count = quadratic_real_roots(1, -3, 2, x); /* x² − 3x + 2 = 0 */
    printf("%d roots: %g and %g\n", count, x[0], x[1]);
    quadratic_complex_roots(1, 2, 5, re, im); /* x² + 2x + 5 = 0 */
    printf("%g%+gi and %g%+gi\n", re[0], im[0], re[1], im[1]);
    return 0;
}
