// The program's texts are written in its sources as UTF-8 and leave it as Windows-1251.
#pragma once

#include <cstddef>

// Converts UTF-8 text to Windows-1251 into `out` (room for `capacity` bytes, terminator
// included) and returns the length written. ASCII and the Cyrillic letters of the program's
// texts map one to one; any other character, which none of them holds, becomes '?'.
std::size_t utf8_to_cp1251(const char* utf8, char* out, std::size_t capacity);
