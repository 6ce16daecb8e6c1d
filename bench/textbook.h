// The plain textbook formula, the yardstick for the solver's speed: kept in its own unit and
// never inlined, so that it is called as the solver is, and answering through pointers, as the
// solver's quadratic::solve does for the console program. Returns the number of roots (−1 without an
// equation) and writes D and the roots it has.
#pragma once

int textbook_roots(double a, double b, double c, double* D, double* root1, double* root2);
