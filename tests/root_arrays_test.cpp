// The array forms against the per-call functions, bit for bit, in every variant that this
// processor runs (each forced in turn) and through the public entry points: sets of equations
// of every kind, special values at random places, every length from 0 to 67 from pointers off
// a 32-byte boundary, steps of 0, of several elements and negative, outputs over inputs, and
// threads at once.
// The per-call complex roots of each variant are held against the exact path, too. And each
// variant's arrays, the bounds' too, against the per-call functions in every environment that a
// caller may set: each rounding direction, flush-to-zero and denormals-are-zero, traps enabled.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "caller_environments.h"
#include "quadratic/roots.h"
#include "quadratic/roots.hpp"
#include "dispatch.h"
#include "solver.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::ptrdiff_t kDouble = sizeof(double);
constexpr std::ptrdiff_t kComplex = 2 * sizeof(double);
constexpr std::ptrdiff_t kInt = sizeof(int);

bool same_bits(double x, double y) {
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

std::string describe(double a, double b, double c) {
    char text[128];
    std::snprintf(text, sizeof text, "a = %a, b = %a, c = %a", a, b, c);
    return text;
}

struct Equations {
    std::vector<double> a, b, c;
    void add(double x, double y, double z) {
        a.push_back(x);
        b.push_back(y);
        c.push_back(z);
    }
    std::size_t size() const { return a.size(); }
};

// The sets, 2000 equations each: uniform coefficients, two real roots, complex pairs, exponents
// across the whole range, close and double roots, near ties of both parts, and discriminants
// that cancel to their last bits at any magnitude. Then specials at random places of a uniform
// set.
Equations equation_set(const std::string& kind) {
    std::mt19937_64 engine(std::hash<std::string>{}(kind));
    std::uniform_real_distribution<double> uniform(-10, 10);
    std::uniform_int_distribution<int> exponent(-1074, 1023);
    const auto wide = [&] {
        const double mantissa = 1.0 + std::ldexp(static_cast<double>(engine() >> 12), -52);
        return std::ldexp((engine() & 1) != 0 ? -mantissa : mantissa, exponent(engine));
    };
    Equations set;
    for (int i = 0; i < 2000; ++i) {
        const double r = uniform(engine);
        const double s = uniform(engine);
        if (kind == "uniform") {
            set.add(uniform(engine), uniform(engine), uniform(engine));
        } else if (kind == "two roots") {
            set.add(1, -(r + s), r * s);
        } else if (kind == "complex pairs") {
            set.add(1, -2 * r, r * r + s * s);
        } else if (kind == "wide") {
            set.add(wide(), wide(), wide());
        } else if (kind == "close roots") {
            const double t = r + std::ldexp(s, -30 - (i % 20));
            set.add(1, -(r + t), r * t);
        } else if (kind == "deep cancellation") {
            // b² within a few ulps of 4ac, a and c of any magnitude: the discriminant's last bits,
            // and the rounding errors of b² and 4ac, decide the roots.
            const double a = std::ldexp(1.0 + std::fabs(r) / 16, static_cast<int>(engine() % 1001) - 500);
            const double c = std::ldexp(1.0 + std::fabs(s) / 16, static_cast<int>(engine() % 1001) - 500);
            double b = std::sqrt(4 * a * c);
            for (int k = static_cast<int>(engine() % 5); k > 0; --k) {
                b = std::nextafter(b, (i % 2 != 0) ? kInf : 0.0);
            }
            set.add(a, (i % 3 != 0) ? -b : b, c);
        } else if (kind == "subnormal roots") {
            // Coefficients far from 1 whose near root lies below the normal range: in turn, an
            // exact one (a = 2^1021, b = ±(2^t − 2^(1021−e)) and c = −2^(t−e) for t = e − 1022 have
            // the roots ±2^−e and ∓2^(e−2043)); one just beyond a midpoint of the subnormal grid,
            // −c/b = −(k + 1/2)·2^−1074 for an even k, which the midpoint rounded to even would miss;
            // and one at random.
            const double sign = (i / 3) % 2 != 0 ? -1.0 : 1.0;
            if (i % 3 == 0) {
                const int e = 1023 + (i / 3) % 26;
                const int t = e - 1022;
                set.add(0x1p1021, sign * (std::ldexp(1.0, t) - std::ldexp(1.0, 1021 - e)),
                        -std::ldexp(1.0, t - e));
            } else if (i % 3 == 1) {
                const double k = 2 * static_cast<double>(engine() % (1u << 30));
                set.add(sign, 0x1p60, (2 * k + 1) * 0x1p-1015);
            } else {
                set.add(1, std::ldexp(1.0 + std::fabs(r) / 16, 60), std::ldexp(s, -1015 - (i % 40)));
            }
        } else if (kind == "double roots") {
            set.add(1, -2 * r, r * r);
        } else if (kind == "near ties") {
            // x² − 2m·x + m² − ε, roots m ± √ε and m ± i√ε: parts near the midpoints of doubles.
            const double m = std::ldexp(std::floor(std::ldexp(std::fabs(r) + 1, 52)) + 0.5, -52);
            const double e = std::ldexp(1.0 + std::fabs(s), -100 - (i % 10));
            set.add(1, -2 * m, (i % 2 != 0) ? m * m - e : m * m + e);
        } else {
            set.add(uniform(engine), uniform(engine), uniform(engine));
        }
    }
    if (kind == "specials") {
        const double specials[] = {kNaN, -kNaN,     kInf,       -kInf,    0.0,
                                   -0.0, 0x1p-1074, -0x1p-1060, 0x1p1023, 0x1p-1022};
        for (int i = 0; i < 600; ++i) {
            const std::size_t place = engine() % set.size();
            const double value = specials[engine() % std::size(specials)];
            std::vector<double>* coefficient[] = {&set.a, &set.b, &set.c};
            (*coefficient[engine() % 3])[place] = value;
        }
    }
    return set;
}

const char* const kSets[] = {"uniform",           "two roots",      "complex pairs", "wide",
                             "close roots",       "double roots",   "near ties",     "specials",
                             "deep cancellation", "subnormal roots"};

struct Variants {
    quadratic::ArrayVariant list[3];
    int count = quadratic::runnable_array_variants(list);
};

// Every element of the array forms' outputs against the per-call functions of the library.
void expect_as_per_call(const Equations& set, std::size_t n, const int* count, const double* x1,
                        const double* x2, const int* complex_count, const std::complex<double>* z1,
                        const std::complex<double>* z2, const std::string& context) {
    for (std::size_t i = 0; i < n; ++i) {
        double roots[2];
        const int real = quadratic_real_roots(set.a[i], set.b[i], set.c[i], roots);
        double re[2];
        double im[2];
        const int complex = quadratic_complex_roots(set.a[i], set.b[i], set.c[i], re, im);
        const bool same = count[i] == real && same_bits(x1[i], roots[0]) && same_bits(x2[i], roots[1])
                          && complex_count[i] == complex && same_bits(z1[i].real(), re[0])
                          && same_bits(z1[i].imag(), im[0]) && same_bits(z2[i].real(), re[1])
                          && same_bits(z2[i].imag(), im[1]);
        ASSERT_TRUE(same) << context << ", element " << i << ": " << describe(set.a[i], set.b[i], set.c[i]);
    }
}

struct Outputs {
    explicit Outputs(std::size_t n)
        : count(n, 7), complex_count(n, 7), x1(n, 7), x2(n, 7), z1(n, 7), z2(n, 7) {}
    std::vector<int> count, complex_count;
    std::vector<double> x1, x2;
    std::vector<std::complex<double>> z1, z2;
};

void run_variant(const quadratic::ArrayVariant& variant, const Equations& set, Outputs& out) {
    const std::size_t n = set.size();
    variant.real_roots(n, set.a.data(), kDouble, set.b.data(), kDouble, set.c.data(), kDouble,
                       out.count.data(), kInt, out.x1.data(), kDouble, out.x2.data(), kDouble);
    variant.complex_roots(n, set.a.data(), kDouble, set.b.data(), kDouble, set.c.data(), kDouble,
                          out.complex_count.data(), kInt, reinterpret_cast<double*>(out.z1.data()), kComplex,
                          reinterpret_cast<double*>(out.z2.data()), kComplex);
}

// Threads that call the array forms at once, the first calls of this process among them (this
// suite's first test), all get the per-call answers: the choice of the variant races safely, and
// each call's blocks are its own.
TEST(RootArrays, ThreadsSolveSideBySide) {
    const Equations set = equation_set("specials");
    const std::size_t n = set.size();
    std::vector<Outputs> outputs(4, Outputs(n));
    std::vector<std::thread> threads;
    for (Outputs& out : outputs) {
        threads.emplace_back([&set, &out, n] {
            quadratic_real_roots_array(n, set.a.data(), set.b.data(), set.c.data(), out.count.data(),
                                       out.x1.data(), out.x2.data());
            quadratic::complex_roots(n, set.a.data(), set.b.data(), set.c.data(), out.complex_count.data(),
                                     out.z1.data(), out.z2.data());
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const Outputs& out : outputs) {
        expect_as_per_call(set, n, out.count.data(), out.x1.data(), out.x2.data(), out.complex_count.data(),
                           out.z1.data(), out.z2.data(), "threads");
    }
}

TEST(RootArrays, EveryVariantGivesThePerCallAnswers) {
    const Variants variants{};
    for (const char* kind : kSets) {
        const Equations set = equation_set(kind);
        for (int v = 0; v < variants.count; ++v) {
            Outputs out(set.size());
            run_variant(variants.list[v], set, out);
            expect_as_per_call(set, set.size(), out.count.data(), out.x1.data(), out.x2.data(),
                               out.complex_count.data(), out.z1.data(), out.z2.data(),
                               std::string(variants.list[v].name) + ", " + kind);
        }
    }
}

// The per-call answers of a set in one environment: real, complex and the bounds.
struct PerCall {
    explicit PerCall(std::size_t n) : out(n), lower(2 * n), upper(2 * n), bounds_count(n) {}
    Outputs out;
    std::vector<double> lower, upper;
    std::vector<int> bounds_count;
};

PerCall per_call_in(const caller_environments::Environment& environment, const Equations& set) {
    PerCall answers(set.size());
    caller_environments::InEnvironment in(environment);
    for (std::size_t i = 0; i < set.size(); ++i) {
        double roots[2];
        answers.out.count[i] = quadratic_real_roots(set.a[i], set.b[i], set.c[i], roots);
        answers.out.x1[i] = roots[0];
        answers.out.x2[i] = roots[1];
        double re[2];
        double im[2];
        answers.out.complex_count[i] = quadratic_complex_roots(set.a[i], set.b[i], set.c[i], re, im);
        answers.out.z1[i] = {re[0], im[0]};
        answers.out.z2[i] = {re[1], im[1]};
        answers.bounds_count[i] = quadratic_real_root_bounds(set.a[i], set.b[i], set.c[i],
                                                             &answers.lower[2 * i], &answers.upper[2 * i]);
    }
    return answers;
}

// Each variant's array forms in each environment give what the per-call functions give in it,
// and leave the environment as they found it.
TEST(RootArrays, EveryVariantInEveryEnvironment) {
    const Variants variants{};
    for (const caller_environments::Environment& environment : caller_environments::every_environment()) {
        for (const char* kind : kSets) {
            const Equations set = equation_set(kind);
            const std::size_t n = set.size();
            const PerCall want = per_call_in(environment, set);
            for (int v = 0; v < variants.count; ++v) {
                const std::string context =
                    std::string(variants.list[v].name) + ", " + kind + ", " + environment.name();
                PerCall got(n);
                bool control_kept = false;
                {
                    caller_environments::InEnvironment in(environment);
                    quadratic::real_roots_strided_with(variants.list[v], n, set.a.data(), kDouble,
                                                       set.b.data(), kDouble, set.c.data(), kDouble,
                                                       got.out.count.data(), kInt, got.out.x1.data(), kDouble,
                                                       got.out.x2.data(), kDouble);
                    quadratic::complex_roots_strided_with(
                        variants.list[v], n, set.a.data(), kDouble, set.b.data(), kDouble, set.c.data(),
                        kDouble, got.out.complex_count.data(), kInt,
                        reinterpret_cast<double*>(got.out.z1.data()), kComplex,
                        reinterpret_cast<double*>(got.out.z2.data()), kComplex);
                    quadratic::real_root_bounds_strided_with(
                        variants.list[v], n, set.a.data(), kDouble, set.b.data(), kDouble, set.c.data(),
                        kDouble, got.bounds_count.data(), kInt, got.lower.data(), 2 * kDouble,
                        got.upper.data(), 2 * kDouble, got.lower.data() + 1, 2 * kDouble,
                        got.upper.data() + 1, 2 * kDouble);
                    control_kept = in.control_kept();
                }
                ASSERT_TRUE(control_kept) << context;
                for (std::size_t i = 0; i < n; ++i) {
                    const bool same = got.out.count[i] == want.out.count[i]
                                      && same_bits(got.out.x1[i], want.out.x1[i])
                                      && same_bits(got.out.x2[i], want.out.x2[i])
                                      && got.out.complex_count[i] == want.out.complex_count[i]
                                      && same_bits(got.out.z1[i].real(), want.out.z1[i].real())
                                      && same_bits(got.out.z1[i].imag(), want.out.z1[i].imag())
                                      && same_bits(got.out.z2[i].real(), want.out.z2[i].real())
                                      && same_bits(got.out.z2[i].imag(), want.out.z2[i].imag())
                                      && got.bounds_count[i] == want.bounds_count[i];
                    bool same_bounds = true;
                    for (const std::size_t k : {2 * i, 2 * i + 1}) {
                        same_bounds &=
                            same_bits(got.lower[k], want.lower[k]) && same_bits(got.upper[k], want.upper[k]);
                    }
                    ASSERT_TRUE(same && same_bounds)
                        << context << ", element " << i << ": " << describe(set.a[i], set.b[i], set.c[i]);
                }
            }
        }
    }
}

// The per-call complex roots of each variant, which take the common case, against the exact path,
// which takes none.
TEST(RootArrays, EveryVariantsComplexRootsAreTheExactPaths) {
    const Variants variants{};
    for (const char* kind : kSets) {
        const Equations set = equation_set(kind);
        for (int v = 0; v < variants.count; ++v) {
            for (std::size_t i = 0; i < set.size(); ++i) {
                const quadratic::ComplexRoots fast =
                    variants.list[v].complex_roots_one(set.a[i], set.b[i], set.c[i]);
                const quadratic::ComplexRoots exact =
                    quadratic::complex_roots_exactly(set.a[i], set.b[i], set.c[i]);
                const bool same = fast.count == exact.count && same_bits(fast.z1.real(), exact.z1.real())
                                  && same_bits(fast.z1.imag(), exact.z1.imag())
                                  && same_bits(fast.z2.real(), exact.z2.real())
                                  && same_bits(fast.z2.imag(), exact.z2.imag());
                ASSERT_TRUE(same) << variants.list[v].name << ", " << kind << ": "
                                  << describe(set.a[i], set.b[i], set.c[i]);
            }
        }
    }
}

// Underflow as the per-call functions raise it, for each equation alone: beside a root below
// the normal range, an exact one included (whose scaling back raises none of itself).
TEST(RootArrays, UnderflowAsPerCall) {
    const Equations set = equation_set("subnormal roots");
    const auto underflows = [](auto call) {
        std::feclearexcept(FE_ALL_EXCEPT);
        call();
        return std::fetestexcept(FE_UNDERFLOW) != 0;
    };
    for (std::size_t i = 0; i < set.size(); ++i) {
        const double a = set.a[i];
        const double b = set.b[i];
        const double c = set.c[i];
        double roots[2];
        const bool per_call = underflows([&] { quadratic_real_roots(a, b, c, roots); });
        int count = 0;
        double x1 = 0;
        double x2 = 0;
        const bool array = underflows([&] { quadratic_real_roots_array(1, &a, &b, &c, &count, &x1, &x2); });
        ASSERT_EQ(array, per_call) << "real roots, " << describe(a, b, c);
        double re[2];
        double im[2];
        const bool complex_per_call = underflows([&] { quadratic_complex_roots(a, b, c, re, im); });
        double z1[2];
        double z2[2];
        const bool complex_array =
            underflows([&] { quadratic_complex_roots_array(1, &a, &b, &c, &count, z1, z2); });
        ASSERT_EQ(complex_array, complex_per_call) << "complex roots, " << describe(a, b, c);
    }
}

// Every length from 0 to 67, from places 8, 16 and 24 bytes past a 32-byte boundary, through
// the public contiguous forms; nothing before or after the n elements is written.
TEST(RootArrays, EveryLengthFromAnyPlaceWritesItsElementsAlone) {
    const Equations set = equation_set("specials");
    constexpr std::size_t kGuard = 4;
    for (std::size_t offset = 1; offset < 4; ++offset) {
        for (std::size_t n = 0; n <= 67; ++n) {
            alignas(32) double a[80], b[80], c[80];
            for (std::size_t i = 0; i < n; ++i) {
                a[offset + i] = set.a[i];
                b[offset + i] = set.b[i];
                c[offset + i] = set.c[i];
            }
            Outputs out(n + 2 * kGuard);
            quadratic_real_roots_array(n, a + offset, b + offset, c + offset, out.count.data() + kGuard,
                                       out.x1.data() + kGuard, out.x2.data() + kGuard);
            quadratic::complex_roots(n, a + offset, b + offset, c + offset, out.complex_count.data() + kGuard,
                                     out.z1.data() + kGuard, out.z2.data() + kGuard);
            expect_as_per_call(set, n, out.count.data() + kGuard, out.x1.data() + kGuard,
                               out.x2.data() + kGuard, out.complex_count.data() + kGuard,
                               out.z1.data() + kGuard, out.z2.data() + kGuard, "n = " + std::to_string(n));
            for (std::size_t i = 0; i < kGuard; ++i) {
                for (const std::size_t place : {i, n + kGuard + i}) {
                    ASSERT_TRUE(out.count[place] == 7 && out.x1[place] == 7 && out.x2[place] == 7
                                && out.complex_count[place] == 7 && out.z1[place] == 7.0
                                && out.z2[place] == 7.0)
                        << "n = " << n << ": element " << place << " of the outputs was written";
                }
            }
        }
    }
}

// A step of 0 repeats a coefficient over the others; steps of three elements, and a negative
// step that walks an array backwards, take every third and every element in reverse.
TEST(RootArrays, StepsInBytesAsNumPyPassesThem) {
    const Equations set = equation_set("uniform");
    const std::size_t n = 300;  // more than one block
    const double broadcast = set.a[0];
    // Expected: a broadcast, b from every third element, c in reverse.
    Equations expected;
    for (std::size_t i = 0; i < n; ++i) {
        expected.add(broadcast, set.b[3 * i % set.size()], set.c[n - 1 - i]);
    }
    std::vector<double> every_third(3 * n);
    for (std::size_t i = 0; i < n; ++i) {
        every_third[3 * i] = expected.b[i];
    }
    const double* last_c = &set.c[n - 1];
    // The outputs with steps of their own: count every other int, x1 every third double, x2 backwards.
    Outputs strided(3 * n);
    quadratic_real_roots_strided(n, &broadcast, 0, every_third.data(), 3 * kDouble, last_c, -kDouble,
                                 strided.count.data(), 2 * kInt, strided.x1.data(), 3 * kDouble,
                                 strided.x2.data() + n - 1, -kDouble);
    quadratic_complex_roots_strided(n, &broadcast, 0, every_third.data(), 3 * kDouble, last_c, -kDouble,
                                    strided.complex_count.data(), 3 * kInt,
                                    reinterpret_cast<double*>(strided.z1.data()), 2 * kComplex,
                                    reinterpret_cast<double*>(strided.z2.data() + n - 1), -kComplex);
    Outputs gathered(n);
    for (std::size_t i = 0; i < n; ++i) {
        gathered.count[i] = strided.count[2 * i];
        gathered.x1[i] = strided.x1[3 * i];
        gathered.x2[i] = strided.x2[n - 1 - i];
        gathered.complex_count[i] = strided.complex_count[3 * i];
        gathered.z1[i] = strided.z1[2 * i];
        gathered.z2[i] = strided.z2[n - 1 - i];
    }
    expect_as_per_call(expected, n, gathered.count.data(), gathered.x1.data(), gathered.x2.data(),
                       gathered.complex_count.data(), gathered.z1.data(), gathered.z2.data(), "strided");
}

// NumPy's out=a: an output that is the very array of an input, element for element, over more
// than one block. The complex roots are written over a that lies in the real parts of z1.
TEST(RootArrays, OutputsOverTheirInputs) {
    const Equations set = equation_set("specials");
    const std::size_t n = set.size();
    std::vector<double> a = set.a;
    std::vector<double> b = set.b;
    std::vector<int> count(n);
    std::vector<double> c = set.c;
    quadratic_real_roots_array(n, a.data(), b.data(), c.data(), count.data(), a.data(), b.data());
    std::vector<std::complex<double>> z1(n);
    std::vector<std::complex<double>> z2(n);
    for (std::size_t i = 0; i < n; ++i) {
        z1[i] = {set.a[i], 0};
        z2[i] = {set.c[i], 0};
    }
    std::vector<int> complex_count(n);
    quadratic_complex_roots_strided(n, reinterpret_cast<double*>(z1.data()), kComplex, set.b.data(), kDouble,
                                    reinterpret_cast<double*>(z2.data()), kComplex, complex_count.data(),
                                    kInt, reinterpret_cast<double*>(z1.data()), kComplex,
                                    reinterpret_cast<double*>(z2.data()), kComplex);
    expect_as_per_call(set, n, count.data(), a.data(), b.data(), complex_count.data(), z1.data(), z2.data(),
                       "outputs over inputs");
}

// The real roots of `set` as the per-call function gives them, against count, x1 and x2.
void expect_real_as_per_call(const Equations& set, const std::vector<int>& count, const double* x1,
                             std::ptrdiff_t x1_step, const double* x2, std::ptrdiff_t x2_step,
                             const std::string& context) {
    for (std::size_t i = 0; i < set.size(); ++i) {
        double roots[2];
        const int real = quadratic_real_roots(set.a[i], set.b[i], set.c[i], roots);
        const double first = x1[static_cast<std::ptrdiff_t>(i) * x1_step];
        const double second = x2[static_cast<std::ptrdiff_t>(i) * x2_step];
        ASSERT_TRUE(count[i] == real && same_bits(first, roots[0]) && same_bits(second, roots[1]))
            << context << ", element " << i << ": " << describe(set.a[i], set.b[i], set.c[i]);
    }
}

// Each output over each input, the other output over another input or apart, on sets whose
// lanes the vector pass flags (coefficients far from 1, and specials): the exact path reads the
// coefficients again after the pass has written its roots.
TEST(RootArrays, EachOutputOverEachInput) {
    constexpr int kApart = 3;  // 0, 1, 2: over a, b or c
    for (const char* kind : {"wide", "specials"}) {
        const Equations set = equation_set(kind);
        const std::size_t n = set.size();
        for (int first = 0; first <= kApart; ++first) {
            for (int second = 0; second <= kApart; ++second) {
                if (first == second && first != kApart) {
                    continue;  // both roots over one array is undefined
                }
                std::vector<double> inputs[3] = {set.a, set.b, set.c};
                std::vector<double> apart_x1(n, 7), apart_x2(n, 7);
                double* x1 = first == kApart ? apart_x1.data() : inputs[first].data();
                double* x2 = second == kApart ? apart_x2.data() : inputs[second].data();
                std::vector<int> count(n, 7);
                quadratic_real_roots_array(n, inputs[0].data(), inputs[1].data(), inputs[2].data(),
                                           count.data(), x1, x2);
                expect_real_as_per_call(
                    set, count, x1, 1, x2, 1,
                    std::string(kind) + ", x1 at " + "abc-"[first] + ", x2 at " + "abc-"[second]);
            }
        }
    }
}

// One output contiguous and the other strided, each way round, over more than one block.
TEST(RootArrays, OneOutputContiguousTheOtherStrided) {
    for (const char* kind : {"uniform", "wide"}) {
        const Equations set = equation_set(kind);
        const std::size_t n = 300;
        for (const bool first_strided : {false, true}) {
            std::vector<double> x1(2 * n, 7), x2(2 * n, 7);
            std::vector<int> count(n, 7);
            const std::ptrdiff_t x1_step = first_strided ? 2 : 1;
            const std::ptrdiff_t x2_step = first_strided ? 1 : 2;
            quadratic_real_roots_strided(n, set.a.data(), kDouble, set.b.data(), kDouble, set.c.data(),
                                         kDouble, count.data(), kInt, x1.data(), x1_step * kDouble, x2.data(),
                                         x2_step * kDouble);
            Equations first_n;
            for (std::size_t i = 0; i < n; ++i) {
                first_n.add(set.a[i], set.b[i], set.c[i]);
            }
            expect_real_as_per_call(first_n, count, x1.data(), x1_step, x2.data(), x2_step,
                                    std::string(kind) + (first_strided ? ", x1 strided" : ", x2 strided"));
        }
    }
}

TEST(RootArrays, NoEquationsWriteNothing) {
    int count = 7;
    double x = 7;
    quadratic_real_roots_array(0, nullptr, nullptr, nullptr, &count, &x, &x);
    quadratic_complex_roots_array(0, nullptr, nullptr, nullptr, &count, &x, &x);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(x, 7);
}

}  // namespace
