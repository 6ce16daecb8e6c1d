// Sets of float equations for the float forms' tests: the common kinds, the float range's edges
// and special values, each at random places.
#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace single_equations {

inline bool same_bits(float x, float y) {
    return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y);
}

inline std::string describe(float a, float b, float c) {
    char text[128];
    std::snprintf(text, sizeof text, "a = %a, b = %a, c = %a", a, b, c);
    return text;
}

struct FloatEquations {
    std::vector<float> a, b, c;
    void add(float x, float y, float z) {
        a.push_back(x);
        b.push_back(y);
        c.push_back(z);
    }
    std::size_t size() const { return a.size(); }
};

// The kinds, one after another: uniform coefficients in [−1, 1], two real roots, complex pairs,
// exponents across the whole float range (subnormals included), close and double roots, small
// integers (exact roots), roots beyond the float range or below its normal range, and special
// values (0, ±inf, NaN, subnormals) in random places.
inline FloatEquations mixed_set(std::size_t per_kind, std::uint64_t seed = 20270101) {
    std::mt19937_64 engine(seed);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> exponent(-149, 127);
    std::uniform_int_distribution<int> small(-6, 6);
    const auto wide = [&] { return std::ldexp(unit(engine), exponent(engine)); };
    const float specials[] = {0.0f,    -0.0f,     INFINITY,   -INFINITY, NAN,
                              FLT_MIN, 0x1p-149f, -0x1p-140f, FLT_MAX,   1.0f};
    std::uniform_int_distribution<std::size_t> special(0, std::size(specials) - 1);
    FloatEquations set;
    for (std::size_t i = 0; i < per_kind; ++i) {
        set.add(unit(engine), unit(engine), unit(engine));
        set.add(unit(engine), 8.0f * unit(engine), unit(engine) * 0.1f);
        const float a = unit(engine);
        set.add(a, 0.1f * unit(engine), std::copysign(1.0f + std::fabs(unit(engine)), a));
        set.add(wide(), wide(), wide());
        const float r = unit(engine) * 100.0f;
        const float s = r * (1.0f + 0x1p-20f * unit(engine));
        set.add(1.0f, -(r + s), r * s);
        set.add(static_cast<float>(small(engine)), static_cast<float>(small(engine)),
                static_cast<float>(small(engine)));
        set.add(0x1p-100f * std::fabs(unit(engine)) + 0x1p-120f, unit(engine) * 0x1p60f, unit(engine));
        set.add(1.0f, unit(engine) * 0x1p70f, unit(engine) * 0x1p-90f);
        FloatEquations& s2 = set;
        s2.add(unit(engine), unit(engine), unit(engine));
        float* place[] = {&s2.a.back(), &s2.b.back(), &s2.c.back()};
        *place[i % 3] = specials[special(engine)];
    }
    return set;
}

}  // namespace single_equations
