/*
 * Process-wide helpers for the fuzz targets; failures are reported on standard error, which
 * silencing standard output leaves untouched.
 */
#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

const std::filesystem::path& scratch_directory() {
    static const test_support::ScratchDirectory directory;
    return directory.path();
}

void require(bool invariant, const char* what) {
    if (!invariant) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        // Raises SIGABRT without running static destructors, the scratch directory's included.
        std::abort();
    }
}

void silence_standard_output() {
    const int null_fd = open("/dev/null", O_WRONLY);
    require(null_fd >= 0 && dup2(null_fd, STDOUT_FILENO) >= 0, "silencing standard output");
    close(null_fd);
}

}  // namespace fuzz
