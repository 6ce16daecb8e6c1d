#include "equation_sets.h"

#include <cmath>
#include <random>

// Equations with two real roots: the solver's longest common path.
std::vector<Coefficients> two_root_equations(int count) {
    std::mt19937_64 engine(42);
    std::uniform_real_distribution<double> root(-1000.0, 1000.0);
    std::uniform_real_distribution<double> leading(0.1, 10.0);
    std::vector<Coefficients> equations;
    for (int i = 0; i < count; ++i) {
        const double a = leading(engine);
        const double x1 = root(engine);
        const double x2 = root(engine);
        equations.push_back({a, -a * (x1 + x2), a * x1 * x2});
    }
    return equations;
}

// Coefficients drawn uniformly from [−10, 10]: two roots or none, about evenly.
std::vector<Coefficients> uniform_coefficients(int count) {
    std::mt19937_64 engine(7);
    std::uniform_real_distribution<double> coefficient(-10.0, 10.0);
    std::vector<Coefficients> equations;
    for (int i = 0; i < count; ++i) {
        equations.push_back({coefficient(engine), coefficient(engine), coefficient(engine)});
    }
    return equations;
}

// Coefficients of random sign and mantissa with exponents spread over 2^±1000: the paths for
// coefficients far from 1, where the solver scales.
std::vector<Coefficients> wide_range_coefficients(int count) {
    std::mt19937_64 engine(3);
    std::uniform_int_distribution<int> exponent(-1000, 1000);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    const auto number = [&] {
        const double magnitude = std::ldexp(mantissa(engine), exponent(engine));
        return (engine() & 1) != 0 ? -magnitude : magnitude;
    };
    std::vector<Coefficients> equations;
    for (int i = 0; i < count; ++i) {
        equations.push_back({number(), number(), number()});
    }
    return equations;
}

// Two roots a relative 2^−20 to 2^−45 apart: b² and 4ac cancel deeply.
std::vector<Coefficients> near_double_roots(int count) {
    std::mt19937_64 engine(5);
    std::uniform_real_distribution<double> root(-1000.0, 1000.0);
    std::uniform_int_distribution<int> closeness(20, 45);
    std::vector<Coefficients> equations;
    for (int i = 0; i < count; ++i) {
        const double x1 = root(engine);
        const double x2 = x1 * (1.0 + std::ldexp(1.0, -closeness(engine)));
        equations.push_back({1.0, -(x1 + x2), x1 * x2});
    }
    return equations;
}

// Roots r ± i·s with r and s in [−1000, 1000] (s ≠ 0): a negative discriminant throughout.
std::vector<Coefficients> complex_pairs(int count) {
    std::mt19937_64 engine(11);
    std::uniform_real_distribution<double> part(-1000.0, 1000.0);
    std::uniform_real_distribution<double> leading(0.1, 10.0);
    std::vector<Coefficients> equations;
    for (int i = 0; i < count; ++i) {
        const double a = leading(engine);
        const double re = part(engine);
        const double im = part(engine);
        equations.push_back({a, -2 * a * re, a * (re * re + im * im)});
    }
    return equations;
}
