// One run of the program, in the working directory: read input.txt, report, solve, write
// output.txt; or, asked for it on the command line, its usage or its version.
#pragma once

namespace quadratic {

// Runs with the command line's arguments (argv[1] to argv[argc − 1]); returns the exit status: 0,
// or −1 when the coefficients could not be read, the report could not be written, an argument
// is not the program's, or the usage or version could not be written. An option touches no
// file: --help, -h and /? print the usage, --version and -V the version, anything else its name
// and where the usage is. "--" ends the options: alone, it is a run without arguments; anything
// after it is not the program's.
int run_program(int argc, const char* const* argv);

}  // namespace quadratic
