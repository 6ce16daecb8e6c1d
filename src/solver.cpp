#include "solver.h"

#include <cmath>

#include "platform.h"

namespace {

double discriminant(double a, double b, double c) {
    return (b * b) - ((4.0 * a) * c);
}

// b = 0 with a ≠ 0: a·x² + c = 0, judged by D = −4ac.
int compute_roots_without_linear_term(double a, double b, double c, double* D, double* root1,
                                      double* root2) {
    const double d = discriminant(a, b, c);
    *D = d;
    if (d > 0) {
        *root1 = std::sqrt(d) / (2.0 * a);
        *root2 = -std::sqrt(d) / (2.0 * a);
        return kResultTwoRoots;
    }
    if (d == 0) {
        // c = 0: the double root is 0, stored as +0 so that it never prints as "-0.00".
        *root1 = 0.0;
        *root2 = 0.0;
        return kResultOneRoot;
    }
    return kResultNoRealRoots;
}

int compute_roots_from_discriminant(double a, double b, double c, double* D, double* root1,
                                    double* root2) {
    const double d = discriminant(a, b, c);
    *D = d;
    if (d > 0) {
        *root1 = (-b + std::sqrt(d)) / (2.0 * a);
        *root2 = (-b - std::sqrt(d)) / (2.0 * a);
        return kResultTwoRoots;
    }
    if (d == 0) {
        *root1 = -b / (2.0 * a);
        return kResultOneRoot;
    }
    return kResultNoRoots;
}

void print_verdict(double a, double b, double c, int result, double root1, double root2) {
    switch (result) {
        case kResultNotQuadratic:
            console_printf(
                "Коэффициент а не может быть равен нулю. Уравнение не является квадратным\n");
            break;
        case kResultNoRealRoots:
            console_printf("Уравнение не имеет действительных корней\n");
            break;
        case kResultNoRoots:
            console_printf("Корней нет\n");
            break;
        case kResultOneRoot:
            if (computes_discriminant(a, b, c)) {
                console_printf("Один корень: %.2f\n", root1);
            } else {
                console_printf("Корни уравнения: x1 = 0 и x2 = %.2f\n", root2);
            }
            break;
        case kResultTwoRoots:
            console_printf("Два корня: %.2f и %.2f\n", root1, root2);
            break;
        default:
            break;
    }
}

}  // namespace

bool computes_discriminant(double a, double b, double c) {
    return a != 0 && (b == 0 || c != 0);
}

int compute_roots(double a, double b, double c, double* D, double* root1, double* root2) {
    if (a == 0) {
        return kResultNotQuadratic;
    }
    if (b == 0) {
        return compute_roots_without_linear_term(a, b, c, D, root1, root2);
    }
    if (c == 0) {
        *root1 = 0.0;
        *root2 = -b / a;
        return kResultOneRoot;
    }
    return compute_roots_from_discriminant(a, b, c, D, root1, root2);
}

int solve_quadratic(double a, double b, double c, double* D, double* root1, double* root2) {
    const int result = compute_roots(a, b, c, D, root1, root2);
    print_verdict(a, b, c, result, *root1, *root2);
    return result;
}

void complete_report_values(double a, double b, double c, int result, double* D, double* root1,
                            double* root2) {
    if (a == 0) {
        return;
    }
    if (!computes_discriminant(a, b, c)) {
        *D = discriminant(a, b, c);
    } else if (result == kResultOneRoot && b != 0) {
        *root2 = *root1;
    }
}
