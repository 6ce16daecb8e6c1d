// The plain textbook formula, kept in its own unit so that it is called, not inlined, exactly
// as the solver is, and answering in the solver's own form: the yardstick for its speed.
#pragma once

#include "solver.h"

quadratic::Solution textbook_roots(double a, double b, double c);
