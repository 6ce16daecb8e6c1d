// The per-call answers in any floating-point environment, from the solvers' answers to nearest:
// each root and part rounded in the caller's direction (or bounded below and above), with the
// flags that it implies. Off the common path, so none of it is inlined there; only the rules of
// the flags that an answer implies are inline, for the array forms' exact path too.
#pragma once

#include <cmath>

#include "environment.h"
#include "quadratic/roots.hpp"
#include "solver.h"

namespace quadratic {

// The answers to nearest of a solver in the default environment, for coefficients a, b and c,
// rounded in `direction` (or bounded below and above), with the flags that they imply added to
// `flags`. Each computes in the environment that it is called in, which must round to nearest
// and have no subnormal operand flushed: the default one, or the caller's in the common case.
RealRoots rounded_real_roots(Direction direction, double a, double b, double c, const RealRoots& nearest,
                             unsigned& flags);
ComplexRoots rounded_complex_roots(Direction direction, double a, double b, double c,
                                   const ComplexRoots& nearest, unsigned& flags);
RealRootBounds bounds_of(double a, double b, double c, const RealRoots& nearest, unsigned& flags);
// bounds_of the answer of `nearest`, out of line.
RealRootBounds real_root_bounds_of(RealSolver nearest, double a, double b, double c, unsigned& flags);

// Whether x lies below the normal range, zeros included (NaN does not). Quiet comparisons
// throughout: an ordered one raises invalid for a NaN.
inline bool below_normal_range(double x) { return std::isless(std::fabs(x), 0x1p-1022); }

// The flags of one part to nearest where the caller's control is the default one, so that no trap
// can fire: overflow beside an infinite part, and underflow beside one below the normal range, or
// a zero that is not an exact one (`exact_zero` says where a zero part is exact). An exact part
// below the normal range raises underflow too, as an exact root may raise inexact: telling it
// apart takes the exact side, which can cost many times the call.
inline unsigned untrapped_flags_to_nearest(double x, bool exact_zero) {
    const bool underflows = below_normal_range(x) & !((x == 0) & exact_zero & !std::signbit(x));
    return (std::isinf(x) ? kOverflow | kInexact : 0) | (underflows ? kUnderflow | kInexact : 0);
}

// The same for answers to nearest: the per-call functions imply them, and the array forms' exact
// path raises the underflow among them as they do. Without a branch: the array forms take them
// for lanes whose kinds of answer come in no order.
inline unsigned untrapped_flags_to_nearest(double c, const RealRoots& roots) {
    const unsigned flags =
        untrapped_flags_to_nearest(roots.x1, c == 0) | untrapped_flags_to_nearest(roots.x2, c == 0);
    return roots.count > 0 ? flags : 0;
}

inline unsigned untrapped_flags_to_nearest(double b, double c, const ComplexRoots& roots) {
    const unsigned real = untrapped_flags_to_nearest(c, {roots.count, roots.z1.real(), roots.z2.real()});
    const unsigned pair = untrapped_flags_to_nearest(roots.z2.real(), b == 0)
                          | untrapped_flags_to_nearest(roots.z2.imag(), false);
    return real | ((roots.count == 0) & !std::isnan(roots.z2.real()) ? pair : 0);
}

// The same, in the default environment that the call enters, with the caller's direction and
// the flags that the answer implies raised on return.
RealRoots real_roots_in_any_environment(RealSolver nearest, double a, double b, double c);
ComplexRoots complex_roots_in_any_environment(ComplexSolver nearest, double a, double b, double c);
RealRootBounds real_root_bounds_in_any_environment(RealSolver nearest, double a, double b, double c);

}  // namespace quadratic
