// Nanoseconds per equation: the library's real_roots and complex_roots and the program's solve
// against the textbook formula (textbook.h), on the same arrays of equations, and their ratios;
// then real_roots with the caller's rounding upward, and real_root_bounds, against real_roots to
// nearest. A plain loop on the standard clock, so that the same benchmark builds with
// MinGW and runs under Wine: each function answers one array of 4096 equations into arrays of
// roots, a pass at a time, in turns, and each keeps the fastest of its passes, which is what
// the code costs when the machine's neighbours are quiet.
//   solver_bench [rounds]   (default 300 rounds of 8 passes each)
#include <algorithm>
#include <cfenv>
#include <chrono>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "equation_sets.h"
#include "quadratic/roots.hpp"
#include "solver.h"
#include "textbook.h"

namespace {

constexpr int kEquations = 4096;

// Where every function writes its answers, as a caller solving an array would.
struct Answers {
    std::vector<double> x1 = std::vector<double>(kEquations);
    std::vector<double> x2 = std::vector<double>(kEquations);
    std::vector<int> count = std::vector<int>(kEquations);
    std::vector<std::complex<double>> z1 = std::vector<std::complex<double>>(kEquations);
    std::vector<std::complex<double>> z2 = std::vector<std::complex<double>>(kEquations);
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
        answers.count[i] =
            static_cast<int>(quadratic::solve(e.a, e.b, e.c, &d, &answers.x1[i], &answers.x2[i]));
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

// complex_roots answers into arrays of (re, im) pairs, as a caller of complex roots would keep them.
void pass_complex_roots(const std::vector<Coefficients>& equations, Answers& answers) {
    for (int i = 0; i < kEquations; ++i) {
        const Coefficients& e = equations[i];
        const quadratic::ComplexRoots roots = quadratic::complex_roots(e.a, e.b, e.c);
        answers.count[i] = roots.count;
        answers.z1[i] = roots.z1;
        answers.z2[i] = roots.z2;
    }
}

// real_roots as a caller that rounds upward calls it: the direction set once for the pass.
void pass_real_roots_upward(const std::vector<Coefficients>& equations, Answers& answers) {
    std::fesetround(FE_UPWARD);
    pass_real_roots(equations, answers);
    std::fesetround(FE_TONEAREST);
}

// The bounds of both roots, four doubles an equation, into two arrays of pairs.
void pass_real_root_bounds(const std::vector<Coefficients>& equations, Answers& answers) {
    for (int i = 0; i < kEquations; ++i) {
        const Coefficients& e = equations[i];
        const quadratic::RealRootBounds bounds = quadratic::real_root_bounds(e.a, e.b, e.c);
        answers.count[i] = bounds.count;
        answers.z1[i] = {bounds.x1.lower, bounds.x1.upper};
        answers.z2[i] = {bounds.x2.lower, bounds.x2.upper};
    }
}

using Pass = void (*)(const std::vector<Coefficients>&, Answers&);

struct Contender {
    const char* name;
    Pass pass;
};

// clang-format off
constexpr Contender kContenders[] = {
    {"textbook", pass_textbook},
    {"solve", pass_solve},
    {"real_roots", pass_real_roots},
    {"complex_roots", pass_complex_roots},
    {"real_roots upward", pass_real_roots_upward},
    {"real_root_bounds", pass_real_root_bounds},
};
// clang-format on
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
    // clang-format off
    const Set sets[] = {
        {"two_roots", two_root_equations(kEquations)},
        {"uniform", uniform_coefficients(kEquations)},
        {"wide_range", wide_range_coefficients(kEquations)},
        {"near_double_roots", near_double_roots(kEquations)},
        {"complex_pairs", complex_pairs(kEquations)},
    };
    // clang-format on
    std::printf("%-18s %9s %9s %11s %14s %11s %16s %13s %9s %9s %12s %12s\n", "inputs", "textbook", "solve",
                "real_roots", "complex_roots", "solve/text", "real_roots/text", "complex/real", "upward",
                "bounds", "upward/real", "bounds/real");
    for (const Set& set : sets) {
        const std::vector<double> ns = fastest(set.equations, rounds);
        std::printf(
            "%-18s %6.2f ns %6.2f ns %8.2f ns %11.2f ns %11.2f %16.2f %13.2f %6.2f ns %6.2f ns %12.2f "
            "%12.2f\n",
            set.name, ns[0], ns[1], ns[2], ns[3], ns[1] / ns[0], ns[2] / ns[0], ns[3] / ns[2], ns[4], ns[5],
            ns[4] / ns[2], ns[5] / ns[2]);
    }
    return 0;
}
