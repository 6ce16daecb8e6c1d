// The coefficient file read at the start of a run and the result file written at its end.
#pragma once

#include "file_status.h"

// Reads the coefficients a, b, c: three numbers in the C library's "%lf" (strtod) notation,
// separated and followed by nothing but whitespace. Prints the reason of a failure on the
// console and returns its status; numbers converted before a failure are already stored. A file
// that opens but cannot be read (a directory, say) counts as one that cannot be opened.
quadratic::ReadStatus read_coefficients(const char* path, double* a, double* b, double* c);

// Writes the three-line report: the coefficients, the discriminant, and the roots as the
// result code tells (2: two roots, 1: x1 and x2, anything else: none). Every write and the close
// are checked; on any failure prints "Ошибка записи файла" and returns WriteStatus::kFailed.
quadratic::WriteStatus write_results(const char* path, double a, double b, double c, double D, double root1,
                                     double root2, int result);
