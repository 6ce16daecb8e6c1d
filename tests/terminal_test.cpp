// What a person sees: on a UTF-8 terminal (or a Windows console shown on one, under Wine) the
// Windows-1251 texts arrive as UTF-8 Cyrillic; through a pipe the Windows-1251 bytes arrive
// unchanged, whatever the locale says. QUADRATIC_EXE, QUADRATIC_LAUNCHER and
// QUADRATIC_CONSOLE_CRLF choose the program as in the end-to-end table (test_support.h).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "test_support.h"

namespace {

using test_support::ScratchDirectory;

struct TerminalRun {
    std::string screen;
    int exit_status = -1;
    bool waited_for_a_key = false;  // it showed nothing for a long time, until a key was pressed
};

// Blanks at the end of a line do not show, and a console may leave them out (erasing to the end
// of the line instead): the screen and the expected text are compared without them.
std::string without_trailing_blanks(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        if (ch == '\r' || ch == '\n') {
            while (!out.empty() && out.back() == ' ') {
                out.pop_back();
            }
        }
        out += ch;
    }
    return out;
}

// The text of a screen without the terminal's control sequences: a console may hide and show the
// cursor around each character it draws, and draw a space as a move of the cursor (ESC [ n C).
std::string visible_text(const std::string& screen) {
    std::string text;
    for (std::size_t i = 0; i < screen.size(); ++i) {
        if (screen[i] != '\x1b' || i + 1 == screen.size()) {
            text += screen[i];
        } else if (screen[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < screen.size() && (screen[end] < 0x40 || screen[end] > 0x7E)) {
                ++end;
            }
            if (end < screen.size() && screen[end] == 'C') {
                const std::string count = screen.substr(i + 2, end - i - 2);
                text.append(count.empty() ? 1 : std::stoul(count), ' ');
            }
            i = end;
        } else if (screen[i + 1] == ']') {
            // An operating system command, such as a window title, ends with BEL or ESC '\'.
            std::size_t end = i + 2;
            while (end < screen.size() && screen[end] != '\a' && screen[end] != '\x1b') {
                ++end;
            }
            i = end < screen.size() && screen[end] == '\x1b' ? end + 1 : end;
        } else {
            ++i;  // a two-character sequence
        }
    }
    return without_trailing_blanks(text);
}

constexpr const char* kPressAnyKey = "Нажмите любую клавишу, чтобы закрыть окно";

// The locale variables a run sees: `variable` set to `value`, the others unset; none at all
// when `variable` is null.
struct Locale {
    const char* variable;
    const char* value;
};

// How long a run may show nothing before it is taken to wait for a key: far longer than any
// run takes, even under Wine on a busy machine.
constexpr int kSilenceMilliseconds = 20'000;

// Runs the program on a pseudo-terminal in raw mode, so that its bytes arrive as written, with
// the locale variable `locale` set (and `also`, where it names one). Where `output` names a
// file, standard output goes there instead, and the terminal is its input alone.
TerminalRun run_on_terminal(const std::filesystem::path& directory, Locale locale,
                            Locale also = {nullptr, nullptr}, const std::filesystem::path* output = nullptr,
                            const std::vector<std::string>& arguments = {}) {
    std::vector<std::string> command = test_support::program_command(QUADRATIC_EXE);
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    termios raw{};
    cfmakeraw(&raw);
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, &raw, nullptr);
    if (child < 0) {
        ADD_FAILURE() << "forkpty failed";
        return {};
    }
    if (child == 0) {
        if (chdir(directory.c_str()) != 0) {
            _exit(127);
        }
        if (output != nullptr) {
            const int fd = open(output->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) {
                _exit(127);
            }
            close(fd);
        }
        unsetenv("LANG");
        unsetenv("LC_CTYPE");
        unsetenv("LC_ALL");
        for (const Locale& setting : {locale, also}) {
            if (setting.variable != nullptr) {
                setenv(setting.variable, setting.value, 1);
            }
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    TerminalRun run;
    std::array<char, 4096> buffer{};
    bool answered = false;
    for (;;) {
        // A run that asks for a key where nothing shows the question would wait for ever: after
        // a long silence, one key answers it.
        pollfd screen{master, POLLIN, 0};
        if (!answered && poll(&screen, 1, kSilenceMilliseconds) == 0) {
            run.waited_for_a_key = true;
            answered = write(master, "\r", 1) == 1;
            continue;
        }
        const ssize_t count = read(master, buffer.data(), buffer.size());
        if (count > 0) {
            run.screen.append(buffer.data(), static_cast<std::size_t>(count));
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // EIO: the program has closed the terminal
        }
        // A program with a console of its own asks for a key before it closes (under Wine, a
        // console on a terminal has no other process on it): one key answers.
        if (!answered && visible_text(run.screen).find(kPressAnyKey) != std::string::npos) {
            answered = write(master, "\r", 1) == 1;
        }
    }
    close(master);
    int status = 0;
    waitpid(child, &status, 0);
    run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The UTF-8 screen that the lines give, line ends as the program's console makes them. Under
// Wine, the console that quadratic.exe is shown on a terminal is its own: it asks for a key last.
std::string expected_screen(std::string lines) {
    if (test_support::has_launcher()) {
        lines += std::string(kPressAnyKey) + "\n";
    }
    return without_trailing_blanks(test_support::console_lines_end_crlf() ? test_support::crlf(lines)
                                                                          : lines);
}

// A terminal is taken for UTF-8 where the locale says so, by name (with a modifier, or the
// bare character set that macOS sets and ssh forwards), whether or not such a locale is
// installed; and where no locale says anything of it (none set, C or POSIX), as most terminals
// are UTF-8 and raw Windows-1251 would show as blanks or garbage.
TEST(Terminal, Utf8TerminalShowsCyrillic) {
    std::vector<Locale> locales{{"LC_ALL", "C.UTF-8"}};
    // Wine takes a terminal's character set from an installed locale alone: quadratic.exe is
    // shown the installed C.UTF-8 only.
    if (!test_support::has_launcher()) {
        locales.insert(locales.end(), {{"LC_ALL", "sr_RS.UTF-8@latin"},
                                       {"LC_CTYPE", "UTF-8"},
                                       {"LC_ALL", "C"},
                                       {"LC_ALL", "POSIX"},
                                       {nullptr, nullptr}});
    }
    for (const Locale& locale : locales) {
        const std::string name =
            locale.variable == nullptr ? "no locale" : std::string(locale.variable) + "=" + locale.value;
        ScratchDirectory dir;
        test_support::write_file(dir / "input.txt", "1 -3 2\n");
        const TerminalRun run = run_on_terminal(dir.path(), locale);
        EXPECT_EQ(run.exit_status, 0) << name;
        EXPECT_EQ(visible_text(run.screen),
                  expected_screen("Коэффициенты успешно считаны: a = 1.00, b = -3.00, c = 2.00\n"
                                  "Два корня: 2.00 и 1.00\n"
                                  "Данные успешно записаны в файл!\n"))
            << name;
    }
}

constexpr const char* kTwoRootsLines =
    "Коэффициенты успешно считаны: a = 1.00, b = -3.00, c = 2.00\n"
    "Два корня: 2.00 и 1.00\n"
    "Данные успешно записаны в файл!\n";

// LC_ALL wins over LC_CTYPE, and both over LANG, as the C library has it, and a variable set
// but empty counts as unset; a terminal in a character set of its own gets every byte of every
// line in it. Both are the Linux program's: Wine takes its character set from installed locales
// alone.
TEST(Terminal, CharacterSetFollowsTheLocaleVariablesInOrder) {
    if (test_support::has_launcher()) {
        GTEST_SKIP() << "locale names that are not installed";
    }
    struct Case {
        Locale first, second;
        const char* charset;  // what the terminal gets
    };
    // clang-format off
    const Case cases[] = {
        {{"LC_ALL", "C.UTF-8"}, {"LANG", "ru_RU.CP1251"}, "UTF-8"},
        {{"LC_ALL", "C.UTF-8"}, {"LC_CTYPE", "ru_RU.KOI8-R"}, "UTF-8"},
        {{"LANG", "ru_RU.KOI8-R"}, {"LC_CTYPE", "C.UTF-8"}, "UTF-8"},
        {{"LANG", "ru_RU.KOI8-R"}, {nullptr, nullptr}, "KOI8-R"},
        {{"LC_ALL", ""}, {"LANG", "ru_RU.KOI8-R"}, "KOI8-R"},
        {{"LC_CTYPE", ""}, {"LANG", "ru_RU.KOI8-R"}, "KOI8-R"},
    };
    // clang-format on
    ScratchDirectory dir;
    test_support::write_file(dir / "input.txt", "1 -3 2\n");
    for (const Case& c : cases) {
        const std::string name =
            std::string(c.first.variable) + "=" + c.first.value
            + (c.second.variable ? std::string(", ") + c.second.variable + "=" + c.second.value : "");
        const TerminalRun run = run_on_terminal(dir.path(), c.first, c.second);
        if (std::string_view(c.charset) == "UTF-8") {
            EXPECT_EQ(visible_text(run.screen), expected_screen(kTwoRootsLines)) << name;
        } else {
            EXPECT_EQ(run.screen, test_support::in_charset(c.charset, kTwoRootsLines)) << name;
        }
    }
}

TEST(Terminal, Utf8TerminalShowsErrorsInCyrillic) {
    ScratchDirectory dir;
    const TerminalRun run = run_on_terminal(dir.path(), {"LC_ALL", "C.UTF-8"});
    EXPECT_EQ(run.exit_status, 255);
    EXPECT_EQ(visible_text(run.screen),
              expected_screen("Ошибка, не удалось открыть файл. \nОшибка при чтении коэффициентов\n"));
}

// Only a window of its own closes with the run: with its output going to a file, the program
// asks for no key, though its input is a console that no other process shares (as under Wine).
TEST(Terminal, OutputToAFileAsksForNoKey) {
    ScratchDirectory dir;
    test_support::write_file(dir / "input.txt", "1 -3 2\n");
    const std::filesystem::path console = dir / "console.txt";
    const TerminalRun run = run_on_terminal(dir.path(), {"LC_ALL", "C.UTF-8"}, {nullptr, nullptr}, &console);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_FALSE(run.waited_for_a_key);
    EXPECT_EQ(test_support::read_file(console), test_support::expected_console(kTwoRootsLines));
}

// A console that shows any character shows an argument as it was typed, whatever the code page
// lacks; what is no UTF-8 shows as "?". (Wine's console draws a character beyond the Basic
// Multilingual Plane as two replacement characters, and Wine hands a byte that is no UTF-8 to
// the program as one: those two are the Linux program's.)
TEST(Terminal, Utf8TerminalShowsAnArgumentAsTyped) {
    ScratchDirectory dir;
    std::string argument = "Grüße №€ 日本";
    std::string shown = argument;
    if (!test_support::has_launcher()) {
        argument += " 😀 \xC3(";
        shown += " 😀 ?(";
    }
    const TerminalRun run =
        run_on_terminal(dir.path(), {"LC_ALL", "C.UTF-8"}, {nullptr, nullptr}, nullptr, {argument});
    EXPECT_EQ(run.exit_status, 255);
    EXPECT_EQ(visible_text(run.screen),
              expected_screen("Неизвестный аргумент: " + shown + "\nСправка: quadratic --help\n"));
}

TEST(Terminal, PipeReceivesWindows1251Bytes) {
    ScratchDirectory dir;
    test_support::write_file(dir / "input.txt", "1 1 1\n");
    test_support::RunOptions options;
    options.environment = {"LC_ALL=C.UTF-8"};
    const test_support::ProcessResult run =
        test_support::run_process(test_support::program_command(QUADRATIC_EXE), dir.path(), options);
    EXPECT_EQ(run.out,
              test_support::expected_console("Коэффициенты успешно считаны: a = 1.00, b = 1.00, c = 1.00\n"
                                             "Корней нет\n"
                                             "Данные успешно записаны в файл!\n"));
}

}  // namespace
