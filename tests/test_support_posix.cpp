// The helpers that need the operating system, for POSIX systems: iconv, mkdtemp, fork and exec.
#include <fcntl.h>
#include <grp.h>
#include <iconv.h>
#include <poll.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>

#include "test_support.h"

namespace test_support {

namespace {

// Converts with iconv; nothing when the text has no form in the target character set.
std::optional<std::string> iconv_convert(const char* to, const char* from, std::string_view text) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    std::string in(text);
    std::string out(in.size() * 4 + 4, '\0');
    char* in_pointer = in.data();
    std::size_t in_left = in.size();
    char* out_pointer = out.data();
    std::size_t out_left = out.size();
    const std::size_t done = iconv(converter, &in_pointer, &in_left, &out_pointer, &out_left);
    iconv_close(converter);
    if (done == static_cast<std::size_t>(-1)) {
        return std::nullopt;
    }
    out.resize(out.size() - out_left);
    return out;
}

}  // namespace

std::string in_charset(const char* charset, std::string_view utf8) {
    const std::optional<std::string> bytes = iconv_convert(charset, "UTF-8", utf8);
    if (!bytes) {
        throw std::runtime_error(std::string("the text has no form in ") + charset);
    }
    return *bytes;
}

std::string cp1251(std::string_view utf8) {
    const std::optional<std::string> bytes = iconv_convert("CP1251", "UTF-8", utf8);
    if (!bytes) {
        throw std::runtime_error("text has no Windows-1251 form: " + std::string(utf8));
    }
    return *bytes;
}

std::string utf8_of_cp1251_byte(unsigned char byte) {
    const char text = static_cast<char>(byte);
    return iconv_convert("UTF-8", "CP1251", std::string_view(&text, 1)).value_or("");
}

ScratchDirectory::ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quadratic-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a scratch directory");
    }
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::optional<Unprivileged> unprivileged_user() {
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) {
        return std::nullopt;
    }
    return Unprivileged{nobody->pw_uid, nobody->pw_gid};
}

std::string native_path(const std::string& path) { return path; }

namespace {

[[noreturn]] void exec_child(const std::vector<std::string>& command,
                             const std::filesystem::path& working_directory, const RunOptions& options,
                             int out_fd, int err_fd) {
    const int null_fd = open("/dev/null", O_RDONLY);
    if (null_fd < 0 || dup2(null_fd, STDIN_FILENO) < 0 || dup2(out_fd, STDOUT_FILENO) < 0
        || dup2(err_fd, STDERR_FILENO) < 0 || chdir(working_directory.c_str()) != 0) {
        _exit(127);
    }
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
        if ((options.closed_streams & (1u << stream)) != 0) {
            close(stream);
        }
    }
    if (options.run_as
        && (setgroups(0, nullptr) != 0 || setgid(options.run_as->gid) != 0
            || setuid(options.run_as->uid) != 0)) {
        _exit(127);
    }
    const rlimit no_growth{0, 0};
    if (options.no_file_may_grow && setrlimit(RLIMIT_FSIZE, &no_growth) != 0) {
        _exit(127);
    }
    signal(SIGPIPE, SIG_DFL);
    signal(SIGXFSZ, SIG_DFL);
    // Wine turns the command line into Windows' characters by the locale: without one (a fresh
    // system, a container) it keeps 7 bits of each byte, and Cyrillic arguments arrive broken.
    if (has_launcher()) {
        setenv("LC_ALL", "C.UTF-8", 1);
    }
    for (const std::string& entry : options.environment) {
        putenv(const_cast<char*>(entry.c_str()));
    }
    std::vector<char*> argv;
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// Reads both pipes while the child runs, so that neither can fill up and stall it, then what it
// left in them, and returns its wait status. A process that the child started may keep the
// pipes open long after it ended (under Wine, a system service that its run happened to start
// inherits them, and lives as long as Wine's server): nothing waits for them to close.
int drain_until_exit(pid_t child, int out_fd, int err_fd, std::string& out, std::string& err) {
    constexpr int kQuietMilliseconds = 50;  // how long the pipes stay silent before the child is looked at
    std::array<pollfd, 2> fds{{{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}}};
    std::array<std::string*, 2> sinks{&out, &err};
    int open_count = 2;
    bool ended = false;
    int status = 0;
    while (open_count > 0) {
        const int ready = poll(fds.data(), fds.size(), ended ? 0 : kQuietMilliseconds);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready < 0) {
            throw std::runtime_error("poll failed");
        }
        if (ready == 0) {
            if (ended) {
                break;  // all that the child wrote has been read
            }
            ended = waitpid(child, &status, WNOHANG) == child;
            continue;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            std::array<char, 4096> buffer{};
            const ssize_t count = read(fds[i].fd, buffer.data(), buffer.size());
            if (count > 0) {
                sinks[i]->append(buffer.data(), static_cast<std::size_t>(count));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
    for (const pollfd& fd : fds) {
        if (fd.fd >= 0) {
            close(fd.fd);
        }
    }
    if (!ended) {
        waitpid(child, &status, 0);
    }
    return status;
}

// Fills a non-blocking pipe until it takes no more; returns how much it took.
std::size_t fill(int fd) {
    const std::string block(4096, 'x');
    std::size_t filled = 0;
    for (;;) {
        const ssize_t written = write(fd, block.data(), block.size());
        if (written <= 0) {
            return filled;
        }
        filled += static_cast<std::size_t>(written);
    }
}

}  // namespace

ProcessResult run_process(const std::vector<std::string>& command,
                          const std::filesystem::path& working_directory, const RunOptions& options) {
    if (!options.raw_arguments.empty()) {
        throw std::logic_error("a POSIX command has no command line to put raw arguments in");
    }
    int out_pipe[2];
    int err_pipe[2];
    if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot create pipes");
    }
    std::size_t filler = 0;
    if (options.output == ChildOutput::kClosedPipe) {
        close(out_pipe[0]);
        out_pipe[0] = open("/dev/null", O_RDONLY | O_CLOEXEC);  // read as empty below
    } else if (options.output == ChildOutput::kFullDevice) {
        close(out_pipe[0]);
        close(out_pipe[1]);
        out_pipe[0] = open("/dev/null", O_RDONLY | O_CLOEXEC);  // read as empty below
        out_pipe[1] = open("/dev/full", O_WRONLY | O_CLOEXEC);
    } else if (options.output == ChildOutput::kFullNonBlockingPipe) {
        fcntl(out_pipe[1], F_SETFL, fcntl(out_pipe[1], F_GETFL) | O_NONBLOCK);
        filler = fill(out_pipe[1]);
    }
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("cannot fork");
    }
    if (child == 0) {
        exec_child(command, working_directory, options, out_pipe[1], err_pipe[1]);
    }
    close(out_pipe[1]);
    close(err_pipe[1]);
    if (options.output == ChildOutput::kFullNonBlockingPipe) {
        usleep(200'000);  // long enough for the child to find the pipe full
    }
    ProcessResult result;
    const int status = drain_until_exit(child, out_pipe[0], err_pipe[0], result.out, result.err);
    result.out.erase(0, filler);
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

int open_descriptor_count() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

}  // namespace test_support
