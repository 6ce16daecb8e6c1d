// The library's per-call real roots and their bounds, and the program's solve, each through the
// variant chosen for the processor (dispatch.h), with their C interface and quadratic_version.
// The real roots are the solver's own (solver_variants.cpp), with their count decided by the
// exact discriminant; complex_roots.cpp has the complex roots.
#include "quadratic/roots.h"

#include <cmath>
#include <limits>

#include "dispatch.h"
#include "environment.h"
#include "error_free.h"
#include "near_tie.h"
#include "quadratic/roots.hpp"
#include "root_rounding.h"
#include "rounding_directions.h"
#include "scaled_equation.h"
#include "solver.h"

namespace quadratic {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

Outcome solve(double a, double b, double c, double* D, double* root1, double* root2) {
    return chosen.solve.load(std::memory_order_relaxed)(a, b, c, D, root1, root2);
}

namespace {

// The common case, to nearest in the caller's environment, as the probe finds it; the rest in
// the default environment, out of line (environment.h says why). The library's own names for
// the per-call functions, which its C functions call: a program's inline copy of the exported
// C++ ones (roots.hpp's, where QUADRATIC_CXX_INLINE is defined), which calls the C function, is
// never called in their place.
RealRoots real_roots_per_call(double a, double b, double c) {
    const RealSolver nearest = chosen.real_roots.load(std::memory_order_relaxed);
    if (rounds_to_nearest() && within_common_window(a, b, c)) [[likely]] {
        return nearest(a, b, c);
    }
    return real_roots_in_any_environment(nearest, a, b, c);
}

}  // namespace

RealRoots real_roots(double a, double b, double c) noexcept { return real_roots_per_call(a, b, c); }

namespace {

// The bounds: in the common case the caller's environment serves as it is (no step of either
// the roots or their sides leaves the normal range); elsewhere the default one.
RealRootBounds real_root_bounds_in_caller_environment(double a, double b, double c) {
    const RealSolver nearest = chosen.real_roots.load(std::memory_order_relaxed);
    if (rounds_to_nearest() && within_common_window(a, b, c)) [[likely]] {
        unsigned flags = 0;  // raised by the steps themselves
        return real_root_bounds_of(nearest, a, b, c, flags);
    }
    return real_root_bounds_in_any_environment(nearest, a, b, c);
}

}  // namespace

}  // namespace quadratic

extern "C" int quadratic_real_roots(double a, double b, double c, double roots[2]) QUADRATIC_NOEXCEPT {
    const quadratic::RealRoots real = quadratic::real_roots_per_call(a, b, c);
    roots[0] = real.x1;
    roots[1] = real.x2;
    return real.count;
}

extern "C" int quadratic_real_root_bounds(double a, double b, double c, double lower[2],
                                          double upper[2]) QUADRATIC_NOEXCEPT {
    const quadratic::RealRootBounds bounds = quadratic::real_root_bounds_in_caller_environment(a, b, c);
    lower[0] = bounds.x1.lower;
    upper[0] = bounds.x1.upper;
    lower[1] = bounds.x2.lower;
    upper[1] = bounds.x2.upper;
    return bounds.count;
}

extern "C" int quadratic_version(void) QUADRATIC_NOEXCEPT { return QUADRATIC_VERSION; }
