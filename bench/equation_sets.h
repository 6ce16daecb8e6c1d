// The benchmarks' sets of equations, each the same for a given count on every run: two real
// roots, coefficients uniform in [−10, 10], coefficients across 2^±1000, near-double roots, and
// complex pairs.
#pragma once

#include <vector>

struct Coefficients {
    double a, b, c;
};

std::vector<Coefficients> two_root_equations(int count);
std::vector<Coefficients> uniform_coefficients(int count);
std::vector<Coefficients> wide_range_coefficients(int count);
std::vector<Coefficients> near_double_roots(int count);
std::vector<Coefficients> complex_pairs(int count);
