// When the program asks for a key before its console closes: only in a window of its own, which
// it reads and writes, as a double-click in Explorer gives it.
#include <gtest/gtest.h>

#include "platform.h"

namespace {

TEST(ConsoleWindow, ClosesWithTheRunOnlyWhenTheProgramIsAloneOnIt) {
    struct Case {
        unsigned processes;
        bool input_is_console, output_is_console;
        bool closes;
    };
    const Case cases[] = {
        {1, true, true, true},    // started from Explorer
        {2, true, true, false},   // from cmd or PowerShell, which share the console
        {3, true, true, false},   // from a script run by cmd
        {1, false, true, false},  // input redirected
        {1, true, false, false},  // output redirected
        {0, false, false, false}, // no console at all
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quadratic::closes_with_the_run(c.processes, c.input_is_console, c.output_is_console), c.closes)
            << c.processes << " processes, input " << c.input_is_console << ", output " << c.output_is_console;
    }
}

}  // namespace
