// Runs a command and writes the peak memory of its process, in KiB, to a file:
//   peak_memory_probe REPORT_FILE COMMAND [ARG...]
// Its exit status is the command's. A process started straight from a test would count the
// test's own memory too (the kernel keeps the largest resident set across fork and exec); this
// probe is small, so what it reports is the command's own. On POSIX systems the peak is the
// resident set (wait4's ru_maxrss), for a command run through Wine that of the whole Wine
// process; on Windows it is the peak of the working set (GetProcessMemoryInfo).
#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>

#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: peak_memory_probe REPORT_FILE COMMAND [ARG...]\n", stderr);
        return 125;
    }
    std::string line;
    for (int i = 2; i < argc; ++i) {
        line += std::string(i == 2 ? "\"" : " \"") + argv[i] + "\"";
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fprintf(stderr, "peak_memory_probe: cannot start the command (error %lu)\n", GetLastError());
        return 127;
    }
    // Windows keeps a process's counters until its last handle is closed. (Wine clears them as
    // it ends: there the peak is measured from Linux, the Wine process's own.)
    WaitForSingleObject(process.hProcess, INFINITE);
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    const SIZE_T peak =
        GetProcessMemoryInfo(process.hProcess, &counters, sizeof counters) ? counters.PeakWorkingSetSize : 0;
    DWORD code = 0;
    const bool ended = GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::FILE* report = std::fopen(argv[1], "w");
    if (!ended || report == nullptr
        || std::fprintf(report, "%llu\n", static_cast<unsigned long long>(peak / 1024)) < 0
        || std::fclose(report) != 0) {
        std::fputs("peak_memory_probe: cannot measure the command or write the report\n", stderr);
        return 126;
    }
    return static_cast<int>(code);
}

#else
#include <cerrno>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: peak_memory_probe REPORT_FILE COMMAND [ARG...]\n", stderr);
        return 125;
    }
    const pid_t child = fork();
    if (child < 0) {
        std::perror("peak_memory_probe: fork");
        return 126;
    }
    if (child == 0) {
        execvp(argv[2], argv + 2);
        std::perror("peak_memory_probe: exec");
        _exit(127);
    }
    // A signal may cut the wait short; returning then would leave the command running unmeasured.
    int status = 0;
    rusage usage{};
    pid_t waited = 0;
    do {
        waited = wait4(child, &status, 0, &usage);
    } while (waited < 0 && errno == EINTR);
    if (waited != child) {
        std::perror("peak_memory_probe: wait");
        return 126;
    }
    std::FILE* report = std::fopen(argv[1], "w");
    if (report == nullptr || std::fprintf(report, "%ld\n", usage.ru_maxrss) < 0 || std::fclose(report) != 0) {
        std::perror("peak_memory_probe: report");
        return 126;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
#endif
