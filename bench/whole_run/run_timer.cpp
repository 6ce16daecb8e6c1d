// Times two commands as whole processes, interleaved (A B B A A B …) so that both see the same
// machine, and prints the median wall time of each and their ratio. Standard output of each run
// goes to a file, to /dev/null, or to a pseudo-terminal that this program drains, as a user's
// terminal would.
//
//   run_timer --runs N --stdout file|null|terminal --dir DIRECTORY -- A [ARG…] -- B [ARG…]
//
// Each run starts in DIRECTORY with standard input from /dev/null; for the terminal, with
// LC_ALL=C.UTF-8.
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Options {
    int runs = 200;
    bool terminal = false;
    bool discard = false;  // standard output to /dev/null
    std::string directory = ".";
    std::vector<std::string> commands[2];
};

[[noreturn]] void usage() {
    std::fprintf(stderr, "usage: run_timer --runs N --stdout file|null|terminal --dir DIR -- A... -- B...\n");
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; i += 2) {
        if (i + 1 >= argc) {
            usage();
        }
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--runs") {
            options.runs = std::atoi(value.c_str());
        } else if (flag == "--stdout") {
            options.terminal = value == "terminal";
            options.discard = value == "null";
        } else if (flag == "--dir") {
            options.directory = value;
        } else {
            usage();
        }
    }
    int which = -1;
    for (; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0 && which < 1) {
            ++which;
        } else if (which >= 0) {
            options.commands[which].emplace_back(argv[i]);
        }
    }
    if (options.commands[0].empty() || options.commands[1].empty() || options.runs < 1) {
        usage();
    }
    return options;
}

[[noreturn]] void exec_command(const Options& options, const std::vector<std::string>& command) {
    std::vector<char*> args;
    for (const std::string& word : command) {
        args.push_back(const_cast<char*>(word.c_str()));
    }
    args.push_back(nullptr);
    if (chdir(options.directory.c_str()) != 0) {
        _exit(127);
    }
    execvp(args[0], args.data());
    _exit(127);
}

// One run with standard output in the file "stdout.txt" of the directory, emptied each time, or
// in /dev/null.
void run_to_file(const Options& options, const std::vector<std::string>& command) {
    const pid_t child = fork();
    if (child == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const std::string path = options.discard ? "/dev/null" : options.directory + "/stdout.txt";
        const int out = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || dup2(in, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0) {
            _exit(127);
        }
        exec_command(options, command);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

// One run on a fresh pseudo-terminal, read to the end as a terminal would.
void run_on_terminal(const Options& options, const std::vector<std::string>& command) {
    termios raw{};
    cfmakeraw(&raw);
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, &raw, nullptr);
    if (child == 0) {
        setenv("LC_ALL", "C.UTF-8", 1);
        exec_command(options, command);
    }
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t count = read(master, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;
        }
    }
    close(master);
    int status = 0;
    waitpid(child, &status, 0);
}

double seconds_of_run(const Options& options, const std::vector<std::string>& command) {
    const auto start = std::chrono::steady_clock::now();
    if (options.terminal) {
        run_on_terminal(options, command);
    } else {
        run_to_file(options, command);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    const int warm_up = std::max(2, options.runs / 20);
    std::vector<double> times[2];
    std::vector<double> ratios;
    for (int run = -warm_up; run < options.runs; ++run) {
        // Each goes first in every other pair, so that neither gains by its place.
        const bool a_first = run % 2 == 0;
        const double first = seconds_of_run(options, options.commands[a_first ? 0 : 1]);
        const double second = seconds_of_run(options, options.commands[a_first ? 1 : 0]);
        const double a = a_first ? first : second;
        const double b = a_first ? second : first;
        if (run >= 0) {
            times[0].push_back(a);
            times[1].push_back(b);
            ratios.push_back(a / b);
        }
    }
    std::printf(
        "A median %.3f ms, B median %.3f ms, A/B: median of pair ratios %.3f, ratio of medians %.3f (%d "
        "pairs)\n",
        median(times[0]) * 1e3, median(times[1]) * 1e3, median(ratios), median(times[0]) / median(times[1]),
        options.runs);
    return 0;
}
