// quadratic: solves a·x² + b·x + c = 0 for the coefficients in input.txt and writes the report
// to output.txt, both in the working directory. It takes no arguments.
#include "program.h"

int main() {
    return quadratic::run_program();
}
