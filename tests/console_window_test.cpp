// The decisions behind the console window of its own that a double-click in Explorer gives the
// program: when it asks for a key before the window closes, which key answers, and, as on Linux,
// what may stand where null goes.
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

// Only a key that types something, or Enter, Esc or Space, closes the window: the Alt of
// Alt+Tab, pressed to go and look at output.txt, must not.
TEST(ConsoleWindow, OnlyATypingKeyAnswers) {
    struct Case {
        const char* key;
        bool down;
        unsigned virtual_key;
        char16_t character;
        bool answers;
    };
    const Case cases[] = {
        {"a", true, 'A', u'a', true},           {"Я", true, 0xDF, u'Я', true},
        {"Enter", true, 0x0D, u'\r', true},     {"Esc", true, 0x1B, 0x1B, true},
        {"Space", true, 0x20, u' ', true},      {"release of a", false, 'A', u'a', false},
        {"Shift", true, 0x10, 0, false},        {"Ctrl", true, 0x11, 0, false},
        {"Alt", true, 0x12, 0, false},          {"F1", true, 0x70, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quadratic::answers_the_question(c.down, c.virtual_key, c.character), c.answers) << c.key;
    }
}

// A link named null (on Windows a reparse point: Wine shows a Unix link as a plain file, so
// the decision is tested from the attributes) is left alone, as on Linux.
TEST(ConsoleWindow, NullIsEmptiedOnlyWhenItIsAPlainFileOrNothing) {
    struct Case {
        const char* what;
        unsigned long attributes;
        bool emptied;
    };
    const Case cases[] = {
        {"nothing", 0xFFFFFFFFul, true},          {"a plain file", 0x80, true},
        {"an archived file", 0x20, true},         {"a folder", 0x10, false},
        {"a link to a file", 0x20 | 0x400, false}, {"a link to a folder", 0x10 | 0x400, false},
        {"a device", 0x40, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quadratic::null_may_be_emptied(c.attributes), c.emptied) << c.what;
    }
}

}  // namespace
