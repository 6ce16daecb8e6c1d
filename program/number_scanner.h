// Reading numbers from a file in the notation of the C library's strtod ("%lf") in the C locale,
// with memory that does not grow with the input: any run of whitespace, and numbers of any
// length, are streamed through a fixed buffer.
#pragma once

#include <cstddef>
#include <cstdio>

namespace quadratic {

// A file read in blocks of 64 KiB, with room to give back the few characters that a number's
// notation needs to look ahead ("1e+" is the number 1 followed by "e+"). The file should be
// unbuffered (setvbuf _IONBF): each block is then one read straight into `block`.
struct ByteReader {
    static constexpr std::size_t kBlockSize = 64 * 1024;
    std::FILE* file = nullptr;
    unsigned char block[kBlockSize];
    std::size_t block_length = 0;
    std::size_t block_position = 0;
    int given_back[8] = {};
    int given_back_count = 0;
    bool at_end = false;  // the file has nothing more to read
    bool failed = false;  // a read error, as distinct from the end of the file
};

// Skips whitespace, then reads one number: an optional sign, then decimal digits with an
// optional point and exponent, a hexadecimal number with an optional binary exponent, "inf",
// "infinity" or "nan" (any case, "nan" optionally followed by a parenthesized sequence of
// letters, digits and underscores). When it finds a number, it reads the characters that
// strtod would convert and leaves the rest (so of a "nan(" that no ")" closes, "nan" is the
// number and the "(" is left, with all after it); when
// it finds none, it may have read the few characters that looked like a beginning (a sign,
// "in"), which no caller reads again. A number
// with more significant digits than a double can tell apart is rounded as its full text would
// be. True when a number was read and stored; a read error shows in reader->failed.
bool scan_number(ByteReader* reader, double* value);

// Skips whitespace and tells whether anything but whitespace is left. A read error counts as
// something left; reader->failed then tells it apart.
bool anything_but_whitespace_left(ByteReader* reader);

}  // namespace quadratic
