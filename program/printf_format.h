// QUADRATIC_PRINTF_FORMAT(f, a): the compiler checks a printf-like function's arguments against
// its format (GCC and Clang; other compilers go without). The program's own: the numeric core
// prints nothing.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define QUADRATIC_PRINTF_FORMAT(format_index, first_arg) \
    __attribute__((format(printf, format_index, first_arg)))
#else
#define QUADRATIC_PRINTF_FORMAT(format_index, first_arg)
#endif
