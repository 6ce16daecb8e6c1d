# Fails when the library's machine code holds a fused multiply-add (x86-64 vfmadd…, vfmsub…,
# vfnmadd…, vfnmsub…; AArch64 fmadd, fmsub, fnmadd, fnmsub):
#   cmake -DOBJDUMP=objdump -DLIBRARY=<archive> -P no-fused-multiply-add.cmake
execute_process(COMMAND ${OBJDUMP} -d ${LIBRARY} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} could not disassemble ${LIBRARY}")
endif()
string(REGEX MATCHALL "[ \t](vfn?m(add|sub)[0-9a-z]*|fn?m(add|sub))[ \t]" found "${listing}")
list(LENGTH found count)
if(count GREATER 0)
    list(REMOVE_DUPLICATES found)
    message(FATAL_ERROR "${LIBRARY} holds ${count} fused multiply-adds: ${found}")
endif()
string(LENGTH "${listing}" size)
if(size LESS 1000)
    message(FATAL_ERROR "the disassembly of ${LIBRARY} is empty")
endif()
