# Fails when the program needs a shared library beyond the C library (and the dynamic loader):
# no C++ runtime, no libm, no libgcc_s, as a run's start is much of its cost. An unoptimized
# build (UNOPTIMIZED=1) may need libm besides: without inlining, sqrt, fma and copysign are its
# calls.
#   cmake -DOBJDUMP=objdump -DPROGRAM=<executable> [-DUNOPTIMIZED=1] -P needed-libraries.cmake
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "NEEDED[ \t]+[^\n]+" needed "${headers}")
foreach(entry IN LISTS needed)
    string(REGEX REPLACE "NEEDED[ \t]+" "" library "${entry}")
    if(UNOPTIMIZED AND library MATCHES "^libm\\.so")
        continue()
    endif()
    if(NOT library MATCHES "^(libc\\.so|ld-linux)")
        message(FATAL_ERROR "${PROGRAM} needs ${library}; it should need the C library alone")
    endif()
endforeach()
list(LENGTH needed count)
message(STATUS "${PROGRAM} needs ${count} shared libraries: ${needed}")
