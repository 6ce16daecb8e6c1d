// Helpers shared by the tests: expected texts in Windows-1251, scratch directories, files and
// running the built program. The same interface on POSIX systems and on Windows (where the unit
// suites run against the Windows build), each in a file of its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// Names each case of a parameterized test (given its testing::TestParamInfo) after the case's
// `name` member.
struct CaseName {
    template <class ParamInfo>
    std::string operator()(const ParamInfo& info) const {
        return info.param.name;
    }
};

// The Windows-1251 bytes of a UTF-8 text, converted by the system (iconv, or Windows' own code
// page 1251) so that the check does not rely on the program's own conversion.
std::string cp1251(std::string_view utf8);

// A UTF-8 text in another character set, converted by iconv (POSIX only).
std::string in_charset(const char* charset, std::string_view utf8);

// The UTF-8 of one Windows-1251 byte, converted by the system; empty where the code page has no
// character for it.
std::string utf8_of_cp1251_byte(unsigned char byte);

// The decimal digits of m·factor^count, exactly (factor below 100): with 2 and 5, the exact
// decimal of any double.
std::string exact_digits(std::uint64_t m, unsigned factor, int count);

// The text with every line feed stored as CR LF.
std::string crlf(std::string_view text);

// A fresh empty directory in the system's temporary folder, removed with everything in it at
// the end of the test (or of the process, for one that lives that long).
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

void write_file(const std::filesystem::path& path, std::string_view bytes);

// The file's bytes, or nothing when it cannot be read as a regular file.
std::optional<std::string> read_file(const std::filesystem::path& path);

struct ProcessResult {
    int exit_status = -1;  // the status as a POSIX shell sees it: −1 is 255
    std::string out;
    std::string err;
};

// The user "nobody", whom a test running as root takes on so that permissions bite.
struct Unprivileged {
    unsigned uid;
    unsigned gid;
};

// nobody's ids, or nothing where this system has no such user (Windows has none).
std::optional<Unprivileged> unprivileged_user();

// Where the child's standard output goes (POSIX only, but for kCaptured).
enum class ChildOutput {
    kCaptured,             // a pipe that is read all along
    kClosedPipe,           // a pipe whose reader has gone
    kFullNonBlockingPipe,  // a non-blocking pipe, full when the child starts and read after a while
    kFullDevice,           // /dev/full, where every write fails as on a full disk
};

struct RunOptions {
    std::vector<std::string> environment;  // "NAME=value" entries added to ours (POSIX only)
    std::optional<Unprivileged> run_as;    // set: the child takes on this user (we are root)
    ChildOutput output = ChildOutput::kCaptured;
    bool no_file_may_grow = false;  // the child's file-size limit is 0 (POSIX only)
    unsigned closed_streams = 0;    // bit n set: the child starts with descriptor n closed (POSIX only)
    std::string raw_arguments;      // put after the program in the command line as they are (Windows only)
};

// The command that runs the program under test: QUADRATIC_EXE names it (default: `built`, the
// build's own), and QUADRATIC_LAUNCHER a command to run it through (such as wine).
std::vector<std::string> program_command(const std::string& built);

// True when the program under test runs through a launcher.
bool has_launcher();

// True when the program's console lines end CR LF: always in the Windows build, and where
// QUADRATIC_CONSOLE_CRLF=1 says so (the Linux tests driving quadratic.exe).
bool console_lines_end_crlf();

// The Windows-1251 bytes that the program prints for a UTF-8 text, line ends as its console
// makes them.
std::string expected_console(std::string_view utf8);

// Runs a command in a working directory with standard input from the null device and standard
// output and standard error captured apart. The exit status is that of a POSIX shell: −1 is 255.
// The program (the first word) may be a path of the build machine's (native_path). The child
// starts with SIGPIPE and SIGXFSZ at their defaults, whatever ours are.
ProcessResult run_process(const std::vector<std::string>& command,
                          const std::filesystem::path& working_directory, const RunOptions& options = {});

// The number of files (descriptors, or on Windows handles) this process has open.
int open_descriptor_count();

// A path that the C library takes: on Windows, a path of the build machine's (Wine maps its root
// to drive Z:) is made a Windows one; elsewhere, and for native paths, it is the same.
std::string native_path(const std::string& path);

}  // namespace test_support
