#include "program.h"

#include <cstring>
#include <initializer_list>

#include "equation_files.h"
#include "platform.h"
#include "solve.h"
#include "texts.h"
#include "solve_quadratic.h"

namespace quadratic {
namespace {

bool is_one_of(const char* argument, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (std::strcmp(argument, name) == 0) {
            return true;
        }
    }
    return false;
}

bool asks_for_usage(const char* argument) { return is_one_of(argument, {"--help", "-h", "/?"}); }

bool asks_for_version(const char* argument) { return is_one_of(argument, {"--version", "-V"}); }

bool ends_the_options(const char* argument) { return std::strcmp(argument, "--") == 0; }

// The first argument that is not the program's: an option it does not know, or anything after
// "--", which ends the options (the program takes no other arguments). Nullptr when there is
// none.
const char* first_unknown_argument(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (ends_the_options(argv[i])) {
            return i + 1 < argc ? argv[i + 1] : nullptr;
        }
        if (!asks_for_usage(argv[i]) && !asks_for_version(argv[i])) {
            return argv[i];
        }
    }
    return nullptr;
}

// An argument that is not the program's: named as it was given, with where the usage is.
int name_unknown_argument(const char* argument) {
    console_printf("%s", texts::kUnknownArgument);
    console_write_text(argument);
    console_printf("\n%s", texts::kUsageHint);
    return -1;
}

// The answer to options that are all the program's: the first decides. Its text is all that
// it gives, so a text that cannot be written whole fails the run.
int answer_options(const char* first) {
    const bool written = asks_for_usage(first)
                             ? console_printf("%s", texts::kUsage)
                             : console_printf(texts::kVersion, texts::kVersionNumber, texts::kCopyright);
    return written ? 0 : -1;
}

int solve_from_files() {
    make_null_file();

    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    if (read_coefficients("input.txt", &a, &b, &c) != ReadStatus::kOk) {
        console_printf("%s", texts::kReadFailed);
        return -1;
    }
    console_printf(texts::kCoefficientsRead, a, b, c);

    const Solution solution = solve(a, b, c);
    print_verdict(solution);
    if (write_results("output.txt", a, b, c, solution.D, solution.root1, solution.root2,
                      result_code(solution.outcome))
        != WriteStatus::kOk) {
        return -1;
    }
    // Said only once the report is safely written, and only for the equations that had a
    // discriminant to decide.
    if (decided_by_discriminant(solution.outcome)) {
        console_printf("%s", texts::kReportWritten);
    }
    return 0;
}

}  // namespace

int run_program(int argc, const char* const* given_argv) {
    prepare_console();
    const char* const* argv = arguments_as_utf8(argc, given_argv);
    int status = 0;
    if (const char* unknown = first_unknown_argument(argc, argv)) {
        status = name_unknown_argument(unknown);
    } else if (argc > 1 && !ends_the_options(argv[1])) {
        status = answer_options(argv[1]);
    } else {
        status = solve_from_files();
    }
    // A window of its own closes with the run: the user gets to read it first.
    if (console_closes_with_the_run()) {
        console_printf("%s", texts::kPressAnyKey);
        wait_for_a_key();
    }
    return status;
}

}  // namespace quadratic
