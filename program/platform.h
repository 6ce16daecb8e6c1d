// The only unit of the program that knows which operating system it runs on (the numeric core
// knows only how a Windows DLL exports its names and Windows x64's calling convention, for its
// solver's variants): the console, its code page, and text files whose lines end CR LF on every
// platform. Its shared part is platform.cpp, and each platform's own part platform_posix.cpp or
// platform_windows.cpp.
#pragma once

#include <cstddef>
#include <cstdio>

#include "printf_format.h"

namespace quadratic {

// Makes the console show Windows-1251 text, as the command line "chcp 1251>null" would, through
// the console API rather than by running a command. Also finds out, once for the run, what
// standard output expects of console_printf, and makes a write that fails for a closed pipe or a
// file-size limit fail like any other, instead of ending the process. Nothing here can stop or
// hang the run, so failures are ignored.
void prepare_console();

// Creates or empties the plain file "null" in the working directory, which that command line
// leaves behind, so that whatever relies on it finds it. Anything else by that name (a link, a
// FIFO, a device, a directory) is left alone; the run goes on whatever happens.
void make_null_file();

// True when the console will close as the run ends, so that the user would see only a flash:
// the program started in a window of its own (from Explorer, with a double-click), the only
// process on its console, and both its input and its output are that console. Never when it
// was started from a command processor or a script, which share the console, nor when input or
// output is redirected; never on a terminal of Linux, which outlives the program.
bool console_closes_with_the_run();

// The decision of console_closes_with_the_run, from what the console tells.
bool closes_with_the_run(unsigned processes_on_console, bool input_is_console, bool output_is_console);

// Waits for one key on the console that answers the question: see answers_the_question.
void wait_for_a_key();

// The decision of wait_for_a_key, from a console key event (Windows' virtual-key code and the
// character it types): a key pressed that types a character, or Enter, Esc or Space. A key's
// release, or Shift, Ctrl or Alt alone (the Alt of Alt+Tab, say), is no answer.
bool answers_the_question(bool key_down, unsigned virtual_key, char16_t character);

// The decision of make_null_file on Windows, from null's attributes as Windows reports them
// (GetFileAttributes; INVALID_FILE_ATTRIBUTES where there is none): a plain file, or none, is
// made or emptied; a folder, a device, or a link or other reparse point is left alone.
bool null_may_be_emptied(unsigned long attributes);

// The character set that a locale name states ("ru_RU.UTF-8", "C.UTF-8@euro"), copied into
// `name` (room for `capacity` bytes, terminator included), as a terminal on a POSIX system is
// taken to expect it; false when the name states none, or none that fits.
bool charset_stated_in(const char* locale_name, char* name, std::size_t capacity);

// Prints a text, formatted in the C locale from a UTF-8 format, as Windows-1251 on standard
// output, every NaN as "nan". A console or terminal gets it as characters, so that it shows as
// Cyrillic whatever it expects; files and pipes receive the Windows-1251 bytes unchanged.
// Returns false when the text could not be written whole. A run's lines go on whatever becomes
// of them, but an answer that is nothing but its text fails with it.
bool console_printf(const char* format, ...) QUADRATIC_PRINTF_FORMAT(1, 2);

// Prints a UTF-8 text of any length as it is, as Windows-1251 on standard output like
// console_printf, with nothing formatted or rewritten (an argument of the user's, say). Returns
// false when it could not be written whole.
bool console_write_text(const char* text);

// The command line's arguments as UTF-8, argv[0] to argv[argc − 1]: on Windows from the wide
// command line, whatever the ANSI code page (whose argv loses what it cannot show); elsewhere
// argv itself, in the user's locale, taken for UTF-8.
const char* const* arguments_as_utf8(int argc, const char* const* argv);

// Creates or empties a text file for writing; nullptr when it cannot be opened.
std::FILE* open_text_file_for_writing(const char* path);

// Writes a text, formatted as for console_printf, as Windows-1251 to a file from
// open_text_file_for_writing, storing every line feed as CR LF. Returns false when the text
// could not be written completely.
bool file_printf(std::FILE* file, const char* format, ...) QUADRATIC_PRINTF_FORMAT(2, 3);

}  // namespace quadratic
