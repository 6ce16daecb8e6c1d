// The only unit that knows which operating system it runs on: the console, its code page,
// and text files whose lines end CR LF on every platform.
#pragma once

#include <cstdio>

#if defined(__GNUC__) || defined(__clang__)
#define QUADRATIC_PRINTF_FORMAT(format_index, first_arg) \
    __attribute__((format(printf, format_index, first_arg)))
#else
#define QUADRATIC_PRINTF_FORMAT(format_index, first_arg)
#endif

// Makes the console show Windows-1251 text and leaves an empty plain file named "null" in the
// working directory. Nothing here can stop the run, so failures are ignored.
void prepare_console();

// Prints a text, formatted in the C locale from a UTF-8 format, as Windows-1251 on standard
// output. On a terminal that
// expects another character set the text is converted so that it shows as Cyrillic; files and
// pipes receive the Windows-1251 bytes unchanged.
void console_printf(const char* format, ...) QUADRATIC_PRINTF_FORMAT(1, 2);

// Creates or empties a text file for writing; nullptr when it cannot be opened.
std::FILE* open_text_file_for_writing(const char* path);

// Writes a text, formatted as for console_printf, as Windows-1251 to a file from
// open_text_file_for_writing, storing every line feed as CR LF. Returns false when the text could not be written completely.
bool file_printf(std::FILE* file, const char* format, ...) QUADRATIC_PRINTF_FORMAT(2, 3);
