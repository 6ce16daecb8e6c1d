// Nanoseconds per equation: the library's real_roots and the
// program's solve against the textbook formula (textbook.h), on the same arrays of equations,
// and their ratios. A plain loop on the standard clock, so that the same benchmark builds with
// MinGW and runs under Wine: each function answers one array of 4096 equations into arrays of
// roots, a pass at a time, in turns, and each keeps the fastest of its passes, which is what
// the code costs when the machine's neighbours are quiet.
//   solver_bench [rounds]   (default 300 rounds of 8 passes each)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "quadratic/roots.hpp"
#include "solver.h"
#include "textbook.h"

namespace {

struct Coefficients {
    double a, b, c;
};

constexpr int kEquations = 4096;

// Equations with two real roots: the solver's longest common path.
std::vector<Coefficients> two_root_equations() {
    std::mt19937_64 engine(42);
    std::uniform_real_distribution<double> root(-1000.0, 1000.0);
    std::uniform_real_distribution<double> leading(0.1, 10.0);
    std::vector<Coefficients> equations;
    for (int i = 0; i < kEquations; ++i) {
        const double a = leading(engine);
        const double x1 = root(engine);
        const double x2 = root(engine);
        equations.push_back({a, -a * (x1 + x2), a * x1 * x2});
    }
    return equations;
}

// Coefficients drawn uniformly from [−10, 10]: two roots or none, about evenly.
std::vector<Coefficients> uniform_coefficients() {
    std::mt19937_64 engine(7);
    std::uniform_real_distribution<double> coefficient(-10.0, 10.0);
    std::vector<Coefficients> equations;
    for (int i = 0; i < kEquations; ++i) {
        equations.push_back({coefficient(engine), coefficient(engine), coefficient(engine)});
    }
    return equations;
}

// Coefficients of random sign and mantissa with exponents spread over 2^±1000: the paths for
// coefficients far from 1, where the solver scales.
std::vector<Coefficients> wide_range_coefficients() {
    std::mt19937_64 engine(3);
    std::uniform_int_distribution<int> exponent(-1000, 1000);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    const auto number = [&] {
        const double magnitude = std::ldexp(mantissa(engine), exponent(engine));
        return (engine() & 1) != 0 ? -magnitude : magnitude;
    };
    std::vector<Coefficients> equations;
    for (int i = 0; i < kEquations; ++i) {
        equations.push_back({number(), number(), number()});
    }
    return equations;
}

// Two roots a relative 2^−20 to 2^−45 apart: b² and 4ac cancel deeply.
std::vector<Coefficients> near_double_roots() {
    std::mt19937_64 engine(5);
    std::uniform_real_distribution<double> root(-1000.0, 1000.0);
    std::uniform_int_distribution<int> closeness(20, 45);
    std::vector<Coefficients> equations;
    for (int i = 0; i < kEquations; ++i) {
        const double x1 = root(engine);
        const double x2 = x1 * (1.0 + std::ldexp(1.0, -closeness(engine)));
        equations.push_back({1.0, -(x1 + x2), x1 * x2});
    }
    return equations;
}

// Where every function writes its answers, as a caller solving an array would.
struct Answers {
    std::vector<double> x1 = std::vector<double>(kEquations);
    std::vector<double> x2 = std::vector<double>(kEquations);
    std::vector<int> count = std::vector<int>(kEquations);
};

// One pass of each function over the equations. Through pointers to these, so that none of the
// three is inlined into its loop, or is called in a way the others are not.
void pass_textbook(const std::vector<Coefficients>& equations, Answers& answers) {
    double d = 0;
    for (int i = 0; i < kEquations; ++i) {
        const Coefficients& e = equations[i];
        answers.count[i] = textbook_roots(e.a, e.b, e.c, &d, &answers.x1[i], &answers.x2[i]);
    }
}

void pass_solve(const std::vector<Coefficients>& equations, Answers& answers) {
    double d = 0;
    for (int i = 0; i < kEquations; ++i) {
        const Coefficients& e = equations[i];
        answers.count[i] = static_cast<int>(quadratic::solve(e.a, e.b, e.c, &d, &answers.x1[i], &answers.x2[i]));
    }
}

void pass_real_roots(const std::vector<Coefficients>& equations, Answers& answers) {
    for (int i = 0; i < kEquations; ++i) {
        const Coefficients& e = equations[i];
        const quadratic::RealRoots roots = quadratic::real_roots(e.a, e.b, e.c);
        answers.count[i] = roots.count;
        answers.x1[i] = roots.x1;
        answers.x2[i] = roots.x2;
    }
}

using Pass = void (*)(const std::vector<Coefficients>&, Answers&);

struct Contender {
    const char* name;
    Pass pass;
};

constexpr Contender kContenders[] = {
    {"textbook", pass_textbook},
    {"solve", pass_solve},
    {"real_roots", pass_real_roots},
};
constexpr int kContenderCount = sizeof kContenders / sizeof kContenders[0];
constexpr int kPassesPerTurn = 8;

// The fastest nanoseconds per equation of each contender, over `rounds` rounds in which each
// takes one turn of kPassesPerTurn passes, the order turning from round to round.
std::vector<double> fastest(const std::vector<Coefficients>& equations, int rounds) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> best(kContenderCount, 1e300);
    Answers answers;
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < kContenderCount; ++turn) {
            const int which = (round + turn) % kContenderCount;
            const Clock::time_point start = Clock::now();
            for (int pass = 0; pass < kPassesPerTurn; ++pass) {
                kContenders[which].pass(equations, answers);
            }
            const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
            best[which] = std::min(best[which], elapsed.count() / (kPassesPerTurn * kEquations));
        }
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 300;
    struct Set {
        const char* name;
        std::vector<Coefficients> equations;
    };
    const Set sets[] = {
        {"two_roots", two_root_equations()},
        {"uniform", uniform_coefficients()},
        {"wide_range", wide_range_coefficients()},
        {"near_double_roots", near_double_roots()},
    };
    std::printf("%-18s %9s %9s %11s %13s %13s\n", "inputs", "textbook", "solve", "real_roots",
                "solve/text", "real_roots/text");
    for (const Set& set : sets) {
        const std::vector<double> ns = fastest(set.equations, rounds);
        std::printf("%-18s %6.2f ns %6.2f ns %8.2f ns %13.2f %13.2f\n", set.name, ns[0], ns[1], ns[2],
                    ns[1] / ns[0], ns[2] / ns[0]);
    }
    return 0;
}
