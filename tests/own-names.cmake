# Fails when the program defines an external name outside namespace quadratic, other than its
# entry points main, read_coefficients, solve_quadratic and write_results and the library's C
# interface, whose names begin with quadratic_: such a name could collide with the C library's
# or a caller's. The standard library's names (std::, which an
# unoptimized build emits as weak copies of its templates), those of fast_float (fast_float::,
# the header-only conversion that is built in the same way) and those the implementation reserves
# (a leading __, such as a sanitizer's) are not the program's. The names are read as the Itanium
# ABI mangles them: a namespace's name stands right after the prefix letters of its kind (N, NK,
# ZN for a function's static, GVZN for its guard, TV for a table...), "St" or another S-letter
# for std, whatever a template function's return type.
#   cmake -DNM=nm -DLIBRARY=<archive or executable> -P own-names.cmake
execute_process(COMMAND ${NM} --defined-only --extern-only ${LIBRARY}
    OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} could not list ${LIBRARY}")
endif()
string(REGEX MATCHALL "[0-9a-f]+ [A-Za-z] [^\n]+" symbols "${listing}")
set(strays "")
foreach(symbol IN LISTS symbols)
    string(REGEX REPLACE "^[0-9a-f]+ [A-Za-z] " "" name "${symbol}")
    if(NOT name MATCHES "^(_Z[A-Z]*9quadratic|_Z[A-Z]*S[tabsdio]|_Z[A-Z]*10fast_float|__|main$|_Z17read_coefficients|_Z15solve_quadratic|_Z13write_results|quadratic_)")
        list(APPEND strays "${name}")
    endif()
endforeach()
list(LENGTH symbols count)
if(count EQUAL 0)
    message(FATAL_ERROR "${LIBRARY} defines no names at all")
endif()
if(strays)
    message(FATAL_ERROR "names outside namespace quadratic (as mangled): ${strays}")
endif()
