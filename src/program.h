// One run of the program, in the working directory: read input.txt, report, solve, write
// output.txt; or, asked for it on the command line, its usage or its version.
#pragma once

namespace quadratic {

// Runs with the command line's arguments (argv[1] to argv[argc − 1]); returns the exit status: 0,
// or −1 when the coefficients could not be read, the report could not be written, or an argument
// is not the program's. An argument touches no file: --help, -h and /? print the usage,
// --version and -V the version, anything else its name and where the usage is.
int run_program(int argc, const char* const* argv);

}  // namespace quadratic
