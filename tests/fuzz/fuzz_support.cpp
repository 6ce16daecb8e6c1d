#include "fuzz_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fuzz {

const std::string& scratch_directory() {
    static const std::string path = [] {
        std::string pattern = "/tmp/quadratic-fuzz-XXXXXX";
        require(mkdtemp(pattern.data()) != nullptr, "mkdtemp");
        return pattern;
    }();
    return path;
}

void write_file(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    require(file.good(), "writing a scratch file");
}

std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

int open_descriptor_count() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir) != nullptr) {
            ++count;
        }
        closedir(dir);
    }
    return count;
}

void require(bool invariant, const char* what) {
    if (!invariant) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

void silence_standard_output() {
    const int null_fd = open("/dev/null", O_WRONLY);
    require(null_fd >= 0 && dup2(null_fd, STDOUT_FILENO) >= 0, "silencing standard output");
    close(null_fd);
}

}  // namespace fuzz
