// What the fuzz targets add to the tests' own support (test_support.h): a scratch directory for
// the whole run, and stopping on a broken invariant.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "test_support.h"

namespace fuzz {

// A directory of this process's own in the system's temporary folder, made on first use and
// removed when the run ends.
const std::filesystem::path& scratch_directory();

// The fuzzer's input as a file's bytes.
inline std::string_view bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Stops the fuzzer with a finding when the invariant does not hold.
void require(bool invariant, const char* what);

// Sends standard output to /dev/null: the program's messages are not what is checked here.
void silence_standard_output();

}  // namespace fuzz
