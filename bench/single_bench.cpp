// Nanoseconds per equation of the float array forms, against the textbook formula in float
// vectorized for this processor (textbook_loops.h), against loops of the per-call float functions,
// and against the double array forms on the same equations, at 10^4 equations (in cache, each
// turn solving them 100 times) and at 10^6, and the ratios that matter:
//   array/text    quadratic_real_roots_arrayf over the float textbook loop;
//   array/double  quadratic_real_roots_arrayf over quadratic_real_roots_array;
//   loop/array    a loop of quadratic_real_rootsf over quadratic_real_roots_arrayf;
// and the same for the complex forms (c...). Each contender answers the whole set in its turn,
// the order turning from round to round, and keeps its fastest turn.
//   single_bench [rounds]   (default 9)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "equation_sets.h"
#include "quadratic/roots.h"
#include "textbook_loops.h"

namespace {

struct Arrays {
    std::vector<float> a, b, c;
    std::vector<double> da, db, dc;  // the same floats as doubles
    void add(float x, float y, float z) {
        a.push_back(x);
        b.push_back(y);
        c.push_back(z);
        da.push_back(x);
        db.push_back(y);
        dc.push_back(z);
    }
    std::size_t size() const { return a.size(); }
};

// The benchmark's double sets rounded to float, but for the wide range and near-double roots,
// which rounding would take out of their kind: those are made in float (exponents across 2^±60,
// and (x − r)² perturbed in the last bits of c).
Arrays from_doubles(const std::vector<Coefficients>& equations) {
    Arrays arrays;
    for (const Coefficients& e : equations) {
        arrays.add(static_cast<float>(e.a), static_cast<float>(e.b), static_cast<float>(e.c));
    }
    return arrays;
}

Arrays wide_range(int n) {
    std::mt19937_64 engine(60);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> exponent(-60, 60);
    Arrays arrays;
    for (int i = 0; i < n; ++i) {
        arrays.add(std::ldexp(unit(engine), exponent(engine)), std::ldexp(unit(engine), exponent(engine)),
                   std::ldexp(unit(engine), exponent(engine)));
    }
    return arrays;
}

Arrays near_double(int n) {
    std::mt19937_64 engine(23);
    std::uniform_real_distribution<float> root(-10.0f, 10.0f);
    std::uniform_real_distribution<float> scale(0.5f, 2.0f);
    std::uniform_int_distribution<int> last_bits(-4, 4);
    Arrays arrays;
    for (int i = 0; i < n; ++i) {
        const float r = root(engine);
        const float a = scale(engine);
        arrays.add(a, -2.0f * a * r, (a * r * r) * (1.0f + static_cast<float>(last_bits(engine)) * 0x1p-23f));
    }
    return arrays;
}

struct Answers {
    explicit Answers(std::size_t n)
        : count(n), x1(n), x2(n), z1(2 * n), z2(2 * n), dx1(n), dx2(n), dz1(2 * n), dz2(2 * n) {}
    std::vector<int> count;
    std::vector<float> x1, x2, z1, z2;
    std::vector<double> dx1, dx2, dz1, dz2;
};

void text(const Arrays& s, Answers& o) {
    textbook_real_loop(s.size(), s.a.data(), s.b.data(), s.c.data(), o.count.data(), o.x1.data(),
                       o.x2.data());
}
void array(const Arrays& s, Answers& o) {
    quadratic_real_roots_arrayf(s.size(), s.a.data(), s.b.data(), s.c.data(), o.count.data(), o.x1.data(),
                                o.x2.data());
}
void loop(const Arrays& s, Answers& o) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        float roots[2];
        o.count[i] = quadratic_real_rootsf(s.a[i], s.b[i], s.c[i], roots);
        o.x1[i] = roots[0];
        o.x2[i] = roots[1];
    }
}
void double_array(const Arrays& s, Answers& o) {
    quadratic_real_roots_array(s.size(), s.da.data(), s.db.data(), s.dc.data(), o.count.data(), o.dx1.data(),
                               o.dx2.data());
}
void complex_text(const Arrays& s, Answers& o) {
    textbook_complex_loop(s.size(), s.a.data(), s.b.data(), s.c.data(), o.count.data(), o.z1.data(),
                          o.z2.data());
}
void complex_array(const Arrays& s, Answers& o) {
    quadratic_complex_roots_arrayf(s.size(), s.a.data(), s.b.data(), s.c.data(), o.count.data(), o.z1.data(),
                                   o.z2.data());
}
void complex_loop(const Arrays& s, Answers& o) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        float re[2];
        float im[2];
        o.count[i] = quadratic_complex_rootsf(s.a[i], s.b[i], s.c[i], re, im);
        o.z1[2 * i] = re[0];
        o.z1[2 * i + 1] = im[0];
        o.z2[2 * i] = re[1];
        o.z2[2 * i + 1] = im[1];
    }
}
void complex_double_array(const Arrays& s, Answers& o) {
    quadratic_complex_roots_array(s.size(), s.da.data(), s.db.data(), s.dc.data(), o.count.data(),
                                  o.dz1.data(), o.dz2.data());
}

using Pass = void (*)(const Arrays&, Answers&);
constexpr Pass kPasses[] = {text,         array,         loop,         double_array,
                            complex_text, complex_array, complex_loop, complex_double_array};
constexpr int kContenders = sizeof kPasses / sizeof kPasses[0];

std::vector<double> fastest(const Arrays& set, int rounds, int repeats) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> best(kContenders, 1e300);
    Answers answers(set.size());
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < kContenders; ++turn) {
            const int which = (round + turn) % kContenders;
            const Clock::time_point start = Clock::now();
            for (int r = 0; r < repeats; ++r) {
                kPasses[which](set, answers);
            }
            const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
            best[which] = std::min(best[which], elapsed.count() / static_cast<double>(set.size() * repeats));
        }
    }
    return best;
}

Arrays first(const Arrays& set, std::size_t n) {
    Arrays part;
    for (std::size_t i = 0; i < n; ++i) {
        part.add(set.a[i], set.b[i], set.c[i]);
    }
    return part;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 9;
    constexpr int kEquations = 1'000'000;
    struct Set {
        const char* name;
        Arrays arrays;
    };
    // clang-format off
    const Set sets[] = {
        {"two_roots", from_doubles(two_root_equations(kEquations))},
        {"uniform", from_doubles(uniform_coefficients(kEquations))},
        {"complex_pairs", from_doubles(complex_pairs(kEquations))},
        {"wide_range", wide_range(kEquations)},
        {"near_double_roots", near_double(kEquations)},
    };
    // clang-format on
    std::printf("ns per float equation\n");
    std::printf("%-18s %8s %6s %6s %6s %6s %6s %6s %6s %6s | %6s %6s %6s %6s %6s %6s\n", "inputs", "n",
                "text", "array", "loop", "double", "ctext", "carray", "cloop", "cdoubl", "a/t", "a/d", "l/a",
                "ca/ct", "ca/cd", "cl/ca");
    for (const Set& set : sets) {
        for (const std::size_t n : {std::size_t{10'000}, std::size_t{kEquations}}) {
            const Arrays part = n == set.arrays.size() ? set.arrays : first(set.arrays, n);
            const std::vector<double> t = fastest(part, rounds, n == kEquations ? 1 : 100);
            std::printf(
                "%-18s %8zu %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f | %6.2f %6.2f %6.2f %6.2f %6.2f "
                "%6.2f\n",
                set.name, n, t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[1] / t[0], t[1] / t[3],
                t[2] / t[1], t[5] / t[4], t[5] / t[7], t[6] / t[5]);
        }
    }
    return 0;
}
