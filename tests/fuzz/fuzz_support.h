// What the fuzz targets share: a scratch directory, files, and stopping on a broken invariant.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// A directory of this process's own, made on first use and kept for the whole run.
const std::string& scratch_directory();

void write_file(const std::string& path, const std::uint8_t* data, std::size_t size);
std::string read_file(const std::string& path);

int open_descriptor_count();

// Stops the fuzzer with a finding when the invariant does not hold.
void require(bool invariant, const char* what);

// Sends standard output to /dev/null: the program's messages are not what is checked here.
void silence_standard_output();

}  // namespace fuzz
