// The C++ per-call functions quadratic::real_roots and quadratic::complex_roots out of line,
// under their exported names, for the programs built against 2.0, which call them in the shared
// library. Every other caller takes roots.hpp's inline forms, over the C functions; this file
// compiles the very same definitions.
#include "quadratic/roots.h"

#define QUADRATIC_CXX_PER_CALL QUADRATIC_API
#include "quadratic/roots.hpp"
