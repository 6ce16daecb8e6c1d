// Runs a command and writes the peak resident memory of its process, in KiB, to a file:
//   peak_memory_probe REPORT_FILE COMMAND [ARG...]
// Its exit status is the command's. A process started straight from a test would count the
// test's own memory too (the kernel keeps the largest resident set across fork and exec); this
// probe is small, so what it reports is the command's own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: peak_memory_probe REPORT_FILE COMMAND [ARG...]\n", stderr);
        return 125;
    }
    const pid_t child = fork();
    if (child < 0) {
        return 126;
    }
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        return 126;
    }
    std::FILE* report = std::fopen(argv[1], "w");
    if (report == nullptr || std::fprintf(report, "%ld\n", usage.ru_maxrss) < 0 || std::fclose(report) != 0) {
        return 126;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
