// The float forms against MPFR: every root and part of every form, per call and over arrays in
// each variant that this processor runs, is the exact root of the given floats rounded once to
// float in the caller's direction, in every environment that a caller may set; the count is
// the exact one; the bounds are the exact roots rounded downward and upward. The equations: the
// mixed kinds of single_equations.h, and roots near midpoints between floats, where rounding
// to double first would round twice.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstddef>
#include <random>
#include <vector>

#include "caller_environments.h"
#include "exact_oracle.h"
#include "quadratic/roots.h"
#include "quadratic/roots.hpp"
#include "single_equations.h"
#include "dispatch.h"
#include "solver.h"

namespace {

using exact_oracle::FloatAnswer;
using single_equations::describe;
using single_equations::FloatEquations;
using single_equations::same_bits;

// 128-bit integers, for the equations' exact construction (GCC's and Clang's own type).
__extension__ typedef __int128 Wide;

// The inverse of an odd x modulo 2^bits (bits ≤ 64), by Newton's iteration.
std::uint64_t inverse_modulo(std::uint64_t x, int bits) {
    std::uint64_t inverse = x;  // right to 3 bits
    for (int i = 0; i < 5; ++i) {
        inverse *= 2 - x * inverse;
    }
    return bits == 64 ? inverse : inverse & ((std::uint64_t{1} << bits) - 1);
}

// The residue in (−2^(bits−1), 2^(bits−1)].
Wide symmetric(Wide x, int bits) {
    const Wide modulus = static_cast<Wide>(1) << bits;
    Wide r = x % modulus;
    if (r < 0) {
        r += modulus;
    }
    return r > modulus / 2 ? r - modulus : r;
}

// Roots within about 2^−36 ulp of a midpoint m = M/2^24 between floats (M odd, 25 bits), but not
// on it: integer a, b and c = 4C with a·M² + b·M·2^24 + c·2^48 = k, a small k ≠ 0, solved modulo
// 2^24 and 2^26; b is near 2^23, so the root lies k·2^−48/P′(m) ≈ k·2^−71 from m.
void add_near_midpoints(FloatEquations& set, std::size_t count) {
    std::mt19937_64 engine(404);
    std::uniform_int_distribution<std::int64_t> odd(1 << 23, (1 << 24) - 1);
    std::uniform_int_distribution<int> small(1, 999);
    std::uniform_int_distribution<int> scale(-40, 40);
    while (set.size() < count) {
        const Wide M = 2 * odd(engine) + 1;
        const Wide k = (small(engine) % 2 == 0 ? 1 : -1) * small(engine);
        const auto square = static_cast<std::uint64_t>(M * M);
        const Wide A = symmetric(k * static_cast<Wide>(inverse_modulo(square, 24)), 24);
        const Wide T = (k - A * M * M) >> 24;
        const Wide B =
            symmetric(T * static_cast<Wide>(inverse_modulo(static_cast<std::uint64_t>(M), 26)), 26);
        const Wide C = (T - B * M) >> 26;
        const Wide limit = static_cast<Wide>(1) << 24;
        if (A == 0 || B >= limit || B <= -limit || C >= limit || C <= -limit) {
            continue;
        }
        // Scaled by a power of two, the roots move with it (by its square root for an even power).
        const int e = 2 * scale(engine);
        set.add(std::ldexp(static_cast<float>(A), -e), std::ldexp(static_cast<float>(B), -e / 2),
                static_cast<float>(4 * C));
    }
}

// Both forms' answers and the bounds, as the oracle has them in one direction.
struct Expected {
    bool exact_known;  // finite coefficients and a ≠ 0
    FloatAnswer nearest_or_directed;
    FloatAnswer downward, upward;
};

Expected expected_of(float a, float b, float c, mpfr_rnd_t direction) {
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || a == 0) {
        return {false, {}, {}, {}};
    }
    const exact_oracle::ExactAnswer exact(a, b, c);
    return {true, exact.rounded_to_float(direction), exact.rounded_to_float(MPFR_RNDD),
            exact.rounded_to_float(MPFR_RNDU)};
}

bool same_real(const FloatAnswer& e, int count, float x1, float x2) {
    if (e.count == 0) {
        return count == 0 && std::isnan(x1) && std::isnan(x2);
    }
    return count == e.count && same_bits(x1, e.x1) && same_bits(x2, e.x2);
}

bool same_complex(const FloatAnswer& e, int count, std::complex<float> z1, std::complex<float> z2) {
    return count == e.count && same_bits(z1.real(), e.re1) && same_bits(z1.imag(), e.im1)
           && same_bits(z2.real(), e.re2) && same_bits(z2.imag(), e.im2);
}

bool same_bounds(const Expected& e, const quadratic::RealRootBoundsF& bounds) {
    return same_real(e.downward, bounds.count, bounds.x1.lower, bounds.x2.lower)
           && same_real(e.upward, bounds.count, bounds.x1.upper, bounds.x2.upper);
}

class SingleAccuracy : public testing::Test {
protected:
    static void SetUpTestSuite() { exact_oracle::use_unbounded_exponents(); }
};

TEST_F(SingleAccuracy, EveryFormInEveryEnvironment) {
    FloatEquations set = single_equations::mixed_set(400, 77);
    FloatEquations near_midpoints;
    add_near_midpoints(near_midpoints, 1500);
    std::size_t rounded_twice_wrong = 0;
    for (std::size_t i = 0; i < near_midpoints.size(); ++i) {
        const float a = near_midpoints.a[i];
        const float b = near_midpoints.b[i];
        const float c = near_midpoints.c[i];
        set.add(a, b, c);
        const quadratic::RealRoots twice = quadratic::real_roots(double{a}, double{b}, double{c});
        const FloatAnswer once = exact_oracle::ExactAnswer(a, b, c).rounded_to_float(MPFR_RNDN);
        rounded_twice_wrong +=
            static_cast<float>(twice.x1) != once.x1 || static_cast<float>(twice.x2) != once.x2;
    }
    // About half of them: the ones whose even neighbour is the wrong float.
    EXPECT_GT(rounded_twice_wrong, near_midpoints.size() / 3)
        << "the family holds too few cases of double rounding";
    const std::size_t n = set.size();
    quadratic::ArrayVariant variants[3];
    const int variant_count = quadratic::runnable_array_variants(variants);
    constexpr std::ptrdiff_t kFloat = sizeof(float);
    for (const caller_environments::Environment& environment : caller_environments::every_environment()) {
        SCOPED_TRACE(environment.name());
        const mpfr_rnd_t direction = exact_oracle::mpfr_direction(environment.direction);
        std::vector<Expected> expected(n);
        for (std::size_t i = 0; i < n; ++i) {
            expected[i] = expected_of(set.a[i], set.b[i], set.c[i], direction);
        }
        std::vector<quadratic::RealRootsF> real(n);
        std::vector<quadratic::ComplexRootsF> complex(n);
        std::vector<quadratic::RealRootBoundsF> bounds(n);
        {
            caller_environments::InEnvironment in(environment);
            for (std::size_t i = 0; i < n; ++i) {
                real[i] = quadratic::real_roots(set.a[i], set.b[i], set.c[i]);
                complex[i] = quadratic::complex_roots(set.a[i], set.b[i], set.c[i]);
                bounds[i] = quadratic::real_root_bounds(set.a[i], set.b[i], set.c[i]);
            }
        }
        int wrong = 0;
        for (std::size_t i = 0; i < n && wrong < 5; ++i) {
            const Expected& e = expected[i];
            if (!e.exact_known) {
                continue;
            }
            const bool right =
                same_real(e.nearest_or_directed, real[i].count, real[i].x1, real[i].x2)
                && same_complex(e.nearest_or_directed, complex[i].count, complex[i].z1, complex[i].z2)
                && same_bounds(e, bounds[i]);
            if (!right) {
                ++wrong;
                ADD_FAILURE() << describe(set.a[i], set.b[i], set.c[i]) << ": per call " << real[i].count
                              << " " << real[i].x1 << " " << real[i].x2 << ", oracle "
                              << e.nearest_or_directed.count << " " << e.nearest_or_directed.x1 << " "
                              << e.nearest_or_directed.x2;
            }
        }
        for (int v = 0; v < variant_count; ++v) {
            SCOPED_TRACE(variants[v].name);
            std::vector<int> counts(n), complex_counts(n), bound_counts(n);
            std::vector<float> x1(n), x2(n), lo1(n), hi1(n), lo2(n), hi2(n);
            std::vector<std::complex<float>> z1(n), z2(n);
            {
                caller_environments::InEnvironment in(environment);
                quadratic::real_roots_strided_with(variants[v], n, set.a.data(), kFloat, set.b.data(), kFloat,
                                                   set.c.data(), kFloat, counts.data(), sizeof(int),
                                                   x1.data(), kFloat, x2.data(), kFloat);
                quadratic::complex_roots_strided_with(
                    variants[v], n, set.a.data(), kFloat, set.b.data(), kFloat, set.c.data(), kFloat,
                    complex_counts.data(), sizeof(int), reinterpret_cast<float*>(z1.data()), 2 * kFloat,
                    reinterpret_cast<float*>(z2.data()), 2 * kFloat);
                quadratic::real_root_bounds_strided_with(variants[v], n, set.a.data(), kFloat, set.b.data(),
                                                         kFloat, set.c.data(), kFloat, bound_counts.data(),
                                                         sizeof(int), lo1.data(), kFloat, hi1.data(), kFloat,
                                                         lo2.data(), kFloat, hi2.data(), kFloat);
            }
            int wrong_in_arrays = 0;
            for (std::size_t i = 0; i < n && wrong_in_arrays < 5; ++i) {
                const Expected& e = expected[i];
                if (!e.exact_known) {
                    continue;
                }
                const bool right = same_real(e.nearest_or_directed, counts[i], x1[i], x2[i])
                                   && same_complex(e.nearest_or_directed, complex_counts[i], z1[i], z2[i])
                                   && same_bounds(e, {bound_counts[i], {lo1[i], hi1[i]}, {lo2[i], hi2[i]}});
                if (!right) {
                    ++wrong_in_arrays;
                    ADD_FAILURE() << "arrays: " << describe(set.a[i], set.b[i], set.c[i]);
                }
            }
        }
    }
}

}  // namespace
