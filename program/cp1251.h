// The program's texts are written in its sources as UTF-8 and leave it as Windows-1251; a
// terminal or console that expects characters gets them back from those bytes.
#pragma once

#include <cstddef>

namespace quadratic {

// Converts UTF-8 text to Windows-1251 into `out` (room for `capacity` bytes, terminator
// included) and returns the length written. Each character that the code page lacks, and each
// byte or sequence that is no UTF-8 character, becomes '?'.
std::size_t utf8_to_cp1251(const char* utf8, char* out, std::size_t capacity);

// Copies UTF-8 text into `out` (room for `capacity` bytes, terminator included), each byte or
// sequence that is no UTF-8 character replaced by '?', and returns the length written. Copying
// stops before a character that would not fit whole; the text's own length is always room
// enough.
std::size_t valid_utf8(const char* utf8, char* out, std::size_t capacity);

// Converts UTF-8 text to the UTF-16 units that a Windows console is given, as
// cp1251_to_console_units does, each byte or sequence that is no UTF-8 character as '?'.
std::size_t utf8_to_console_units(const char* utf8, char16_t* out, std::size_t capacity);

// The Unicode character of a Windows-1251 byte; U+FFFD for 0x98, the one byte without one.
// Every character lies in the Basic Multilingual Plane, so it is a single UTF-16 unit.
char16_t cp1251_to_unicode(unsigned char byte);

// Converts Windows-1251 text to the UTF-16 units that a Windows console is given, each line
// feed stored as CR LF (a console in virtual-terminal mode, as some shells leave it, moves down
// without going back to the start on a bare line feed) into `out` (room for `capacity` units),
// and returns the number of units written, no terminator among them. Conversion stops before a
// character that would not fit whole; twice the text's length is always room enough.
std::size_t cp1251_to_console_units(const char* text, char16_t* out, std::size_t capacity);

// Converts Windows-1251 text to UTF-8 into `out` (room for `capacity` bytes, terminator
// included) and returns the length written. A byte takes at most three UTF-8 bytes; conversion
// stops before a character that would not fit whole.
std::size_t cp1251_to_utf8(const char* text, char* out, std::size_t capacity);

}  // namespace quadratic
