// The program's texts are written in its sources as UTF-8 and leave it as Windows-1251; a
// terminal or console that expects characters gets them back from those bytes.
#pragma once

#include <cstddef>

namespace quadratic {

// Converts UTF-8 text to Windows-1251 into `out` (room for `capacity` bytes, terminator
// included) and returns the length written. ASCII and the Cyrillic letters of the program's
// texts map one to one; any other character, which none of them holds, becomes '?'.
std::size_t utf8_to_cp1251(const char* utf8, char* out, std::size_t capacity);

// The Unicode character of a Windows-1251 byte; U+FFFD for 0x98, the one byte without one.
// Every character lies in the Basic Multilingual Plane, so it is a single UTF-16 unit.
char16_t cp1251_to_unicode(unsigned char byte);

// Converts Windows-1251 text to UTF-8 into `out` (room for `capacity` bytes, terminator
// included) and returns the length written. A byte takes at most three UTF-8 bytes; conversion
// stops before a character that would not fit whole.
std::size_t cp1251_to_utf8(const char* text, char* out, std::size_t capacity);

}  // namespace quadratic
