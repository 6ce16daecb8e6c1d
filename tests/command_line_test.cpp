// The arguments of quadratic.exe as Windows passes them: one command line, which the C runtime
// and Windows' CommandLineToArgvW split by rules of their own.
#include <gtest/gtest.h>

#include "test_support.h"

namespace {

// `"""a b"""` is one argument to the C runtime, "a b" in quotes, and two to CommandLineToArgvW,
// `"a` and `b"`: where the two splits disagree, the runtime's arguments stand.
TEST(CommandLineSplit, TheRuntimesArgumentsStandWhereWindowsSplitsOtherwise) {
    test_support::ScratchDirectory dir;
    test_support::RunOptions options;
    // clang-format off
    options.raw_arguments = R"("""a b""")";
    // clang-format on
    const test_support::ProcessResult run =
        test_support::run_process(test_support::program_command(QUADRATIC_EXE), dir.path(), options);
    EXPECT_EQ(run.out,
              test_support::expected_console("Неизвестный аргумент: \"a b\"\nСправка: quadratic --help\n"));
    EXPECT_EQ(run.exit_status, 255);
}

}  // namespace
