/*
 * Turns a solver's roots, computed to nearest, into roots rounded in a requested direction or
 * bounded below and above, and gathers the floating-point flags that they imply. The entry points
 * set up the default environment before the solver runs, then pass its answer to the rounding
 * functions, which need to know on which side of it the exact root lies. Flags gather by OR in one
 * variable and reach the environment in a single imply call at the end.
 */
#include "rounding_directions.h"

#include <cmath>
#include <limits>

#include "root_sides.h"

namespace quadratic {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One value rounded in `direction`, its flags added.
double rounded(Direction direction, double nearest, int side, unsigned& flags) {
    flags |= flags_of(direction, nearest, side);
    return rounded_in(direction, nearest, side);
}

// To nearest, the answer is the solver's own, and only its flags need the sides: overflow where a
// root is infinite, and underflow where one below the normal range is inexact. Inexact is taken
// as the steps raised it (environment.h), and the sides, which can cost as much as the call, are
// not computed for it.
template <class Side>
unsigned flags_to_nearest(double x, Side side) {
    if (std::isinf(x)) {
        return kOverflow | kInexact;
    }
    // The order matters: side() runs only for a part below 2^−1022 in magnitude. A root of 1.5
    // returns 0 without it, as does a NaN, while an inexact 2^−1030 gives underflow and inexact.
    if (below_normal_range(x) && side() != 0) {
        return kUnderflow | kInexact;
    }
    return 0;
}

// Inexact as the steps raised it, where the direction is to nearest.
unsigned inexact_to_nearest(const DefaultEnvironment& environment) {
    // In a directed direction the sides already tell inexact, and the steps may have raised it for
    // an exact root, so theirs is left out.
    return environment.direction() == Direction::kToNearest ? environment.raised() & kInexact : 0;
}

}  // namespace

RealRoots rounded_real_roots(Direction direction, double a, double b, double c, const RealRoots& nearest,
                             unsigned& flags) {
    if (nearest.count <= 0) {
        return nearest;
    }
    if (direction == Direction::kToNearest) {
        // Runs at most once for each root, and not at all when neither lies below the normal
        // range.
        const auto side = [&](bool first) {
            const RealSides sides = real_roots_sides(a, b, c, nearest);
            return first ? sides.x1 : sides.x2;
        };
        flags |= flags_to_nearest(nearest.x1, [&] { return side(true); })
                 | flags_to_nearest(nearest.x2, [&] { return side(false); });
        return nearest;
    }
    const RealSides sides = real_roots_sides(a, b, c, nearest);
    return {nearest.count, rounded(direction, nearest.x1, sides.x1, flags),
            rounded(direction, nearest.x2, sides.x2, flags)};
}

ComplexRoots rounded_complex_roots(Direction direction, double a, double b, double c,
                                   const ComplexRoots& nearest, unsigned& flags) {
    if (nearest.count > 0) {
        if (direction == Direction::kToNearest) {
            // Called for its flags alone: to nearest it hands the roots back unchanged.
            rounded_real_roots(direction, a, b, c, {nearest.count, nearest.z1.real(), nearest.z2.real()},
                               flags);
            return nearest;
        }
        const RealSides sides =
            real_roots_sides(a, b, c, {nearest.count, nearest.z1.real(), nearest.z2.real()});
        return {nearest.count,
                {rounded(direction, nearest.z1.real(), sides.x1, flags), 0.0},
                {rounded(direction, nearest.z2.real(), sides.x2, flags), 0.0}};
    }
    // A count of 0 means a conjugate pair here, unless the real part is NaN; then nothing is
    // rounded and no flag added.
    if (nearest.count < 0 || std::isnan(nearest.z2.real())) {
        return nearest;
    }
    if (direction == Direction::kToNearest) {
        // z1 shares the real part, and −im implies the same flags to nearest as im, so z2 stands
        // for both.
        flags |= flags_to_nearest(nearest.z2.real(), [&] { return pair_sides(a, b, c, nearest).re; })
                 | flags_to_nearest(nearest.z2.imag(), [&] { return pair_sides(a, b, c, nearest).im; });
        return nearest;
    }
    // Each part on its own: z1's imaginary part is −im, rounded as −im is.
    const PairSides sides = pair_sides(a, b, c, nearest);
    const double re = rounded(direction, nearest.z2.real(), sides.re, flags);
    // With an exact im just above 1, rounding down gives z2 the part 1 but z1 the next double
    // below −1, so the two need not stay conjugates.
    return {0,
            {re, rounded(direction, nearest.z1.imag(), -sides.im, flags)},
            {re, rounded(direction, nearest.z2.imag(), sides.im, flags)}};
}

RealRootBounds bounds_of(double a, double b, double c, const RealRoots& nearest, unsigned& flags) {
    if (nearest.count <= 0) {
        return {nearest.count, {kNaN, kNaN}, {kNaN, kNaN}};
    }
    const RealSides sides = real_roots_sides(a, b, c, nearest);
    // One set of sides serves both directions, and `flags` gets the union over all four bounds.
    return {nearest.count,
            {rounded(Direction::kDownward, nearest.x1, sides.x1, flags),
             rounded(Direction::kUpward, nearest.x1, sides.x1, flags)},
            {rounded(Direction::kDownward, nearest.x2, sides.x2, flags),
             rounded(Direction::kUpward, nearest.x2, sides.x2, flags)}};
}

QUADRATIC_NOINLINE RealRootBounds real_root_bounds_of(RealSolver nearest, double a, double b, double c,
                                                      unsigned& flags) {
    return bounds_of(a, b, c, nearest(a, b, c), flags);
}

QUADRATIC_NOINLINE RealRoots real_roots_in_any_environment(RealSolver nearest, double a, double b, double c) {
    DefaultEnvironment environment;
    if (environment.caller_is_default()) {
        const RealRoots roots = nearest(a, b, c);
        // Of the flags that the steps raised, only inexact is kept. For x² − 3x = 0, c is 0, so
        // the root +0 counts as exact and implies no underflow.
        environment.imply(untrapped_flags_to_nearest(c, roots) | (environment.raised() & kInexact));
        return roots;
    }
    unsigned flags = 0;
    const RealRoots roots = rounded_real_roots(environment.direction(), a, b, c, nearest(a, b, c), flags);
    environment.imply(flags | inexact_to_nearest(environment));
    return roots;
}

QUADRATIC_NOINLINE ComplexRoots complex_roots_in_any_environment(ComplexSolver nearest, double a, double b,
                                                                 double c) {
    DefaultEnvironment environment;
    if (environment.caller_is_default()) {
        const ComplexRoots roots = nearest(a, b, c);
        environment.imply(untrapped_flags_to_nearest(b, c, roots) | (environment.raised() & kInexact));
        return roots;
    }
    unsigned flags = 0;
    const ComplexRoots roots =
        rounded_complex_roots(environment.direction(), a, b, c, nearest(a, b, c), flags);
    environment.imply(flags | inexact_to_nearest(environment));
    return roots;
}

QUADRATIC_NOINLINE RealRootBounds real_root_bounds_in_any_environment(RealSolver nearest, double a, double b,
                                                                      double c) {
    // A default caller gets no shortcut here: the bounds are directed, so they take the sides even
    // then, and inexact comes from those.
    DefaultEnvironment environment;
    unsigned flags = 0;
    const RealRootBounds bounds = real_root_bounds_of(nearest, a, b, c, flags);
    environment.imply(flags);
    return bounds;
}

}  // namespace quadratic
