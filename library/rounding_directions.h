// The per-call answers in any floating-point environment, from the solvers' answers to nearest:
// each root and part rounded in the caller's direction (or bounded below and above), with the
// flags that it implies. Off the common path, so none of it is inlined there.
#pragma once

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

// The same, in the default environment that the call enters, with the caller's direction and
// the flags that the answer implies raised on return.
RealRoots real_roots_in_any_environment(RealSolver nearest, double a, double b, double c);
ComplexRoots complex_roots_in_any_environment(ComplexSolver nearest, double a, double b, double c);
RealRootBounds real_root_bounds_in_any_environment(RealSolver nearest, double a, double b, double c);

}  // namespace quadratic
