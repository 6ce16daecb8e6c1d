// quadratic: solves a·x² + b·x + c = 0 for the coefficients in input.txt and writes the report
// to output.txt, both in the working directory. Its only arguments ask for its usage or version.
#include "program.h"

int main(int argc, char** argv) { return quadratic::run_program(argc, argv); }
