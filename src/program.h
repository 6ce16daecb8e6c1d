// One run of the program, in the working directory: read input.txt, report, solve, write
// output.txt.
#pragma once

namespace quadratic {

// Returns the exit status: 0, or −1 when the coefficients could not be read or the report could
// not be written.
int run_program();

}  // namespace quadratic
