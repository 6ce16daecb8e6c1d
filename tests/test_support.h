// Helpers shared by the tests: expected texts in Windows-1251, scratch directories, files and
// running the built program.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// Names each case of a parameterized test after its `name` member.
struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

// The Windows-1251 bytes of a UTF-8 text, converted by iconv so that the check does not rely on
// the program's own conversion.
std::string cp1251(std::string_view utf8);

// The text with every line feed stored as CR LF.
std::string crlf(std::string_view text);

// A fresh empty directory, removed with everything in it at the end of the test.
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
    long peak_memory_kib = 0;  // the child's largest resident set
};

struct RunOptions {
    std::vector<std::string> environment;  // "NAME=value" entries added to ours
    bool unprivileged = false;             // run as nobody when we are root, so permissions bite
};

// Runs a command in a working directory with standard input from /dev/null and standard output
// and standard error captured apart.
ProcessResult run_process(const std::vector<std::string>& command,
                          const std::filesystem::path& working_directory,
                          const RunOptions& options = {});

// The number of file descriptors this process has open.
int open_descriptor_count();

}  // namespace test_support
