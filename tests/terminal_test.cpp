// What a person sees: on a UTF-8 terminal the Windows-1251 texts arrive as UTF-8 Cyrillic;
// through a pipe the Windows-1251 bytes arrive unchanged, whatever the locale says.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "test_support.h"

namespace {

using test_support::ScratchDirectory;

struct TerminalRun {
    std::string screen;
    int exit_status = -1;
};

// Runs the program on a pseudo-terminal in raw mode, so that its bytes arrive as written.
TerminalRun run_on_terminal(const std::filesystem::path& directory, const char* locale) {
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
        unsetenv("LANG");
        unsetenv("LC_CTYPE");
        setenv("LC_ALL", locale, 1);
        execl(QUADRATIC_EXE, QUADRATIC_EXE, static_cast<char*>(nullptr));
        _exit(127);
    }
    TerminalRun run;
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t count = read(master, buffer.data(), buffer.size());
        if (count > 0) {
            run.screen.append(buffer.data(), static_cast<std::size_t>(count));
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // EIO: the program has closed the terminal
        }
    }
    close(master);
    int status = 0;
    waitpid(child, &status, 0);
    run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(Terminal, Utf8TerminalShowsCyrillic) {
    ScratchDirectory dir;
    test_support::write_file(dir / "input.txt", "1 -3 2\n");
    const TerminalRun run = run_on_terminal(dir.path(), "C.UTF-8");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.screen,
              "Коэффициенты успешно считаны: a = 1.00, b = -3.00, c = 2.00\n"
              "Два корня: 2.00 и 1.00\n"
              "Данные успешно записаны в файл!\n");
}

TEST(Terminal, Utf8TerminalShowsErrorsInCyrillic) {
    ScratchDirectory dir;
    const TerminalRun run = run_on_terminal(dir.path(), "C.UTF-8");
    EXPECT_EQ(run.exit_status, 255);
    EXPECT_EQ(run.screen, "Ошибка, не удалось открыть файл. \nОшибка при чтении коэффициентов\n");
}

TEST(Terminal, PipeReceivesWindows1251Bytes) {
    ScratchDirectory dir;
    test_support::write_file(dir / "input.txt", "1 1 1\n");
    const test_support::ProcessResult run =
        test_support::run_process({QUADRATIC_EXE}, dir.path(), {.environment = {"LC_ALL=C.UTF-8"}});
    EXPECT_EQ(run.out, test_support::cp1251("Коэффициенты успешно считаны: a = 1.00, b = 1.00, c = 1.00\n"
                                            "Корней нет\n"
                                            "Данные успешно записаны в файл!\n"));
}

}  // namespace
