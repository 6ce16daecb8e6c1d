// What each platform's file of the platform layer gives its shared part (platform.cpp): the
// console's bytes, the code page, the file null and text lines. Internal to the layer; adding a
// platform is one file that defines these and the platform-specific functions of platform.h,
// and its choice in cmake/program.cmake.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>

namespace quadratic::layer {

// Room for any formatted line of the program: a "%.2f" of the largest double takes 313
// characters, and no line holds more than three numbers besides under a hundred bytes of its
// own. A text of the user's, of any length, goes out in pieces (console_write_text).
inline constexpr std::size_t kTextCapacity = 2048;

// Makes the console show Windows-1251 text, or finds out what the terminal expects instead.
void set_console_code_page();

// Makes a write that fails for a closed pipe or a file-size limit fail like any other, rather
// than end the process.
void keep_failed_writes_from_ending_the_run();

// Writes Windows-1251 bytes to standard output, as its console expects them; false when not
// all of them went out.
bool write_console_text(const char* text);

// Writes a UTF-8 text of the user's, at most kTextCapacity / 2 bytes, as it is where the console
// shows any character (a UTF-8 terminal, a Windows console), each byte that is no UTF-8 as '?':
// whether all of it went out. Nothing where the console takes Windows-1251 bytes instead.
std::optional<bool> write_console_characters(const char* utf8);

// Creates or empties the plain file "null", leaving anything else of that name alone.
void empty_null_file();

// Writes a Windows-1251 text to a file from open_text_file_for_writing, each line feed stored
// as CR LF; false when not all of it was written.
bool write_text_lines(std::FILE* file, const char* text);

}  // namespace quadratic::layer
