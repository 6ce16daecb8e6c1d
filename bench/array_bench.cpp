// Nanoseconds per equation of the array forms, against the textbook formula vectorized for this
// processor (textbook_loops.h) and against loops of the per-call functions, on 10^6 equations (or
// as many as asked) held as arrays of a, b and c, and the ratios that matter:
//   array/text   quadratic_real_roots_array over the textbook loop;
//   loop/array   a loop of quadratic_real_roots over quadratic_real_roots_array;
//   carray/ctext quadratic_complex_roots_array over the textbook's complex loop;
//   cloop/carray a loop of quadratic_complex_roots over quadratic_complex_roots_array;
//   complex/real a loop of quadratic::complex_roots over one of quadratic::real_roots.
// Each contender answers the whole set in its turn, the order turning from round to round, and
// keeps its fastest turn. A plain loop on the standard clock, so that MinGW builds the same one.
//   array_bench [rounds] [equations]   (default 15 rounds of 10^6 equations; 10^4 stay in cache)
#include <algorithm>
#include <chrono>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "equation_sets.h"
#include "quadratic/roots.h"
#include "quadratic/roots.hpp"
#include "textbook_loops.h"

namespace {

constexpr int kDefaultEquations = 1'000'000;

// Turns an array of records into three parallel arrays, because the array forms and the textbook
// loops take a separate pointer for each coefficient. Index i in a, b and c together is one
// equation, so the three must stay equally long; size() reads only a.
struct Arrays {
    explicit Arrays(const std::vector<Coefficients>& equations) {
        for (const Coefficients& e : equations) {
            a.push_back(e.a);
            b.push_back(e.b);
            c.push_back(e.c);
        }
    }
    std::vector<double> a, b, c;
    std::size_t size() const { return a.size(); }
};

// Output buffers that fit every contender: the real ones write x1 and x2, the complex ones z1 and
// z2, and all of them count. z1 and z2 hold 2 * n doubles because each root is a (re, im) pair.
struct Answers {
    explicit Answers(std::size_t n) : count(n), x1(n), x2(n), z1(2 * n), z2(2 * n) {}
    std::vector<int> count;
    std::vector<double> x1, x2, z1, z2;
};

void textbook_real(const Arrays& s, Answers& out) {
    textbook_real_loop(s.size(), s.a.data(), s.b.data(), s.c.data(), out.count.data(), out.x1.data(),
                       out.x2.data());
}

// Collects each answer in a local pair, then splits it over x1 and x2, which leaves the results in
// the same layout as real_array does.
void real_loop(const Arrays& s, Answers& out) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        double roots[2];
        out.count[i] = quadratic_real_roots(s.a[i], s.b[i], s.c[i], roots);
        out.x1[i] = roots[0];
        out.x2[i] = roots[1];
    }
}

void real_array(const Arrays& s, Answers& out) {
    quadratic_real_roots_array(s.size(), s.a.data(), s.b.data(), s.c.data(), out.count.data(), out.x1.data(),
                               out.x2.data());
}

void textbook_complex(const Arrays& s, Answers& out) {
    textbook_complex_loop(s.size(), s.a.data(), s.b.data(), s.c.data(), out.count.data(), out.z1.data(),
                          out.z2.data());
}

void complex_loop(const Arrays& s, Answers& out) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        double re[2];
        double im[2];
        out.count[i] = quadratic_complex_roots(s.a[i], s.b[i], s.c[i], re, im);
        // The pair of equation i sits at 2 * i and 2 * i + 1, so equation 3 fills elements 6 and 7
        // of both z1 and z2.
        out.z1[2 * i] = re[0];
        out.z1[2 * i + 1] = im[0];
        out.z2[2 * i] = re[1];
        out.z2[2 * i + 1] = im[1];
    }
}

void complex_array(const Arrays& s, Answers& out) {
    quadratic_complex_roots_array(s.size(), s.a.data(), s.b.data(), s.c.data(), out.count.data(),
                                  out.z1.data(), out.z2.data());
}

// Uses the C++ interface, which returns the roots as a struct, where real_loop passes a pointer to
// the C function.
void real_roots_per_call(const Arrays& s, Answers& out) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const quadratic::RealRoots roots = quadratic::real_roots(s.a[i], s.b[i], s.c[i]);
        out.count[i] = roots.count;
        out.x1[i] = roots.x1;
        out.x2[i] = roots.x2;
    }
}

void complex_roots_per_call(const Arrays& s, Answers& out) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const quadratic::ComplexRoots roots = quadratic::complex_roots(s.a[i], s.b[i], s.c[i]);
        out.count[i] = roots.count;
        out.z1[2 * i] = roots.z1.real();
        out.z1[2 * i + 1] = roots.z1.imag();
        out.z2[2 * i] = roots.z2.real();
        out.z2[2 * i + 1] = roots.z2.imag();
    }
}

using Pass = void (*)(const Arrays&, Answers&);
enum Contender {
    kTextReal,
    kRealLoop,
    kRealArray,
    kTextComplex,
    kComplexLoop,
    kComplexArray,
    kRealOne,
    kComplexOne
};
constexpr Pass kPasses[] = {textbook_real, real_loop,     real_array,          textbook_complex,
                            complex_loop,  complex_array, real_roots_per_call, complex_roots_per_call};
constexpr int kContenders = sizeof kPasses / sizeof kPasses[0];

// Returns one time per contender, indexed by Contender, in nanoseconds per equation.
std::vector<double> fastest(const Arrays& set, int rounds) {
    using Clock = std::chrono::steady_clock;
    // The starting value is far above any real time, so the first turn of a contender replaces it
    // through std::min.
    std::vector<double> best(kContenders, 1e300);
    // Allocated once, before the clock starts, and overwritten by every turn, so no contender is
    // charged for getting its memory.
    Answers answers(set.size());
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < kContenders; ++turn) {
            // Round 0 runs 0, 1, … 7 and round 1 runs 1, 2, … 7, 0. Each contender still runs
            // exactly once a round, but its predecessor and its place shift.
            const int which = (round + turn) % kContenders;
            const Clock::time_point start = Clock::now();
            kPasses[which](set, answers);
            const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
            // The minimum is kept instead of a mean because interruptions by other work can only
            // lengthen a turn.
            best[which] = std::min(best[which], elapsed.count() / static_cast<double>(set.size()));
        }
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    const int equations = argc > 2 ? std::atoi(argv[2]) : kDefaultEquations;
    struct Set {
        const char* name;
        Arrays arrays;
    };
    // clang-format off
    const Set sets[] = {
        {"two_roots", Arrays(two_root_equations(equations))},
        {"uniform", Arrays(uniform_coefficients(equations))},
        {"complex_pairs", Arrays(complex_pairs(equations))},
        {"wide_range", Arrays(wide_range_coefficients(equations))},
        {"near_double_roots", Arrays(near_double_roots(equations))},
    };
    // clang-format on
    std::printf("ns per equation, %d equations\n", equations);
    std::printf("%-18s %6s %6s %6s %6s %6s %6s %6s %6s | %10s %10s %12s %12s %12s\n", "inputs", "text",
                "loop", "array", "ctext", "cloop", "carray", "real", "cplx", "array/text", "loop/array",
                "carray/ctext", "cloop/carray", "complex/real");
    for (const Set& set : sets) {
        const std::vector<double> ns = fastest(set.arrays, rounds);
        std::printf(
            "%-18s %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f | %10.2f %10.2f %12.2f %12.2f %12.2f\n",
            set.name, ns[kTextReal], ns[kRealLoop], ns[kRealArray], ns[kTextComplex], ns[kComplexLoop],
            ns[kComplexArray], ns[kRealOne], ns[kComplexOne], ns[kRealArray] / ns[kTextReal],
            ns[kRealLoop] / ns[kRealArray], ns[kComplexArray] / ns[kTextComplex],
            ns[kComplexLoop] / ns[kComplexArray], ns[kComplexOne] / ns[kRealOne]);
    }
    return 0;
}
