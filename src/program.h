// One run of the program, in the working directory: read input.txt, report, solve, write
// output.txt. Returns the exit status: 0, or −1 when the coefficients could not be read or the
// report could not be written.
#pragma once

int run_program();
