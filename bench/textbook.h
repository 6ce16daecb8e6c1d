// The plain textbook formula, kept in its own unit so that it is called, not inlined, exactly
// as the solver is: the yardstick for the solver's speed.
#pragma once

int textbook_roots(double a, double b, double c, double* D, double* root1, double* root2);
