// The platform layer's decisions that need no console to be tested: when the window of its own
// that a double-click in Explorer gives the program asks for a key before it closes, which key
// answers, what may stand where null goes, and the character set that a locale's name states.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "platform.h"

namespace {

TEST(ConsoleWindow, ClosesWithTheRunOnlyWhenTheProgramIsAloneOnIt) {
    struct Case {
        unsigned processes;
        bool input_is_console, output_is_console;
        bool closes;
    };
    // clang-format off
    const Case cases[] = {
        {1, true, true, true},    // started from Explorer
        {2, true, true, false},   // from cmd or PowerShell, which share the console
        {3, true, true, false},   // from a script run by cmd
        {1, false, true, false},  // input redirected
        {1, true, false, false},  // output redirected
        {0, false, false, false}, // no console at all
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(quadratic::closes_with_the_run(c.processes, c.input_is_console, c.output_is_console),
                  c.closes)
            << c.processes << " processes, input " << c.input_is_console << ", output "
            << c.output_is_console;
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
    // clang-format off
    const Case cases[] = {
        {"a", true, 'A', u'a', true},           {"Я", true, 0xDF, u'Я', true},
        {"Enter", true, 0x0D, u'\r', true},     {"Esc", true, 0x1B, 0x1B, true},
        {"Space", true, 0x20, u' ', true},      {"release of a", false, 'A', u'a', false},
        {"Shift", true, 0x10, 0, false},        {"Ctrl", true, 0x11, 0, false},
        {"Alt", true, 0x12, 0, false},          {"F1", true, 0x70, 0, false},
    };
    // clang-format on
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
    // clang-format off
    const Case cases[] = {
        {"nothing", 0xFFFFFFFFul, true},          {"a plain file", 0x80, true},
        {"an archived file", 0x20, true},         {"a folder", 0x10, false},
        {"a link to a file", 0x20 | 0x400, false}, {"a link to a folder", 0x10 | 0x400, false},
        {"a device", 0x40, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(quadratic::null_may_be_emptied(c.attributes), c.emptied) << c.what;
    }
}

// A terminal on a POSIX system expects the character set that the locale's name states: the
// part after the dot, without a modifier; the name always ends with its terminator.
TEST(LocaleName, StatesTheCharacterSetAfterItsDot) {
    struct Case {
        const char* locale;
        const char* charset;  // nullptr: none stated
    };
    // clang-format off
    const Case cases[] = {
        {"ru_RU.UTF-8", "UTF-8"}, {"C.UTF-8@euro", "UTF-8"}, {"ru_RU.KOI8-R", "KOI8-R"},
        {"sr_RS.UTF-8@latin", "UTF-8"}, {"ru_RU", nullptr}, {"C", nullptr}, {"ru_RU.@euro", nullptr},
        {"x.0123456789abcdef", nullptr},  // longer than the room below
    };
    // clang-format on
    for (const Case& c : cases) {
        char name[16];
        std::fill(std::begin(name), std::end(name), 'x');
        const bool stated = quadratic::charset_stated_in(c.locale, name, sizeof name);
        EXPECT_EQ(stated, c.charset != nullptr) << c.locale;
        if (stated && c.charset != nullptr) {
            EXPECT_STREQ(name, c.charset) << c.locale;
        }
    }
}

}  // namespace
