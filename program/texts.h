// Every text that the program writes, console and file alike, as UTF-8: the platform layer turns
// them into Windows-1251 as they leave. The formats take their numbers as "%.2f". (The texts
// that Explorer shows of quadratic.exe are its version resource's, in quadratic.rc.in.)
#pragma once

#include "file_status.h"
#include "result_codes.h"

namespace quadratic::texts {

// The console's lines of a run.
extern const char kCoefficientsRead[];  // a, b, c
extern const char kReadFailed[];
extern const char kReportWritten[];
extern const char kWriteFailed[];
extern const char kPressAnyKey[];  // before the window that the program has to itself closes

// The answers to the command line: the usage; the version (kVersion with kVersionNumber, from the
// project's version, and kCopyright, the license's copyright line); an argument that is not the
// program's (kUnknownArgument, then the argument as it was given and a line end), then the hint.
extern const char kUsage[];
extern const char kVersion[];
extern const char kVersionNumber[];
extern const char kCopyright[];
extern const char kUnknownArgument[];
extern const char kUsageHint[];

// The reader's line for a failed read; nullptr for ReadStatus::kOk.
const char* read_error(ReadStatus status);

// The solver's verdict on the console. Its numbers: root1 and root2 for kTwoRoots, root1 for
// kOneRoot, root2 for kZeroConstant, none otherwise.
const char* verdict(Outcome outcome);

// The report's three lines: the coefficients (a, b, c), the discriminant (D), and the roots as
// the result code tells (kResultTwoRoots: root1 and root2; kResultOneRoot: root1 and root2;
// any other code: none).
extern const char kReportCoefficients[];
extern const char kReportDiscriminant[];
const char* report_roots(int result_code);

}  // namespace quadratic::texts
