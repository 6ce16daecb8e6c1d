/*
 * Solves one equation by the discriminant formula in plain doubles; when a is 0 it returns before
 * D or either root is written.
 */
#include "textbook.h"

#include <cmath>

int textbook_roots(double a, double b, double c, double* D, double* root1, double* root2) {
    if (a == 0) {
        return -1;
    }
    const double d = b * b - 4.0 * a * c;
    *D = d;
    if (d > 0) {
        const double root_of_d = std::sqrt(d);
        *root1 = (-b + root_of_d) / (2.0 * a);
        *root2 = (-b - root_of_d) / (2.0 * a);
        return 2;
    }
    if (d == 0) {
        *root1 = -b / (2.0 * a);
        *root2 = *root1;
        return 1;
    }
    return 0;
}
