# Fails unless the array forms' loops, the double and the float ones, are vector code in every
# variant that the library holds: each variant's block functions must take packed square roots,
# the middle of every lane (SSE2's sqrtpd in the base variant, vsqrtpd on ymm registers in the
# AVX2 one and on zmm in AVX-512's), and the float forms' second loop, their rounding, packed
# conversions to float (cvtpd2ps of two, four or eight doubles; the scalar one is cvtsd2ss).
#   cmake -DOBJDUMP=objdump -DLIBRARY=<archive> -DVARIANTS="base;avx2;avx512" [-DEXPECTED=0] -P vectorized.cmake
# EXPECTED=0 (a build that vectorizes nothing) says so and checks nothing.
if(DEFINED EXPECTED AND NOT EXPECTED)
    message("vector code is not expected of this build of ${LIBRARY}")
    return()
endif()
execute_process(COMMAND ${OBJDUMP} -d -C --no-show-raw-insn ${LIBRARY} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} could not disassemble ${LIBRARY}")
endif()
# objdump parts the functions by empty lines: one list element per function.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n\n" ";" functions "${listing}")
set(packed_base "[ \t]v?sqrtpd[ \t]")
set(packed_avx2 "[ \t]vsqrtpd[ \t][^\n]*%ymm")
set(packed_avx512 "[ \t]vsqrtpd[ \t][^\n]*%zmm")
set(rounded_base "[ \t]v?cvtpd2ps[ \t]")
set(rounded_avx2 "[ \t]vcvtpd2ps(y[ \t]|[ \t]%ymm)")
set(rounded_avx512 "[ \t]vcvtpd2ps[ \t][^\n]*,%ymm")
foreach(variant IN LISTS VARIANTS)
    foreach(form IN ITEMS real complex scaled_real scaled_complex single_real single_complex single_bounds)
        set(found FALSE)
        foreach(function IN LISTS functions)
            if(function MATCHES "[0-9a-f]+ <[^\n]*::${form}_block_${variant}\\([^\n]*>:\n")
                set(found TRUE)
                if(NOT function MATCHES "${packed_${variant}}")
                    message(FATAL_ERROR "${form}_block_${variant} in ${LIBRARY} is not vector code")
                endif()
                if(form MATCHES "^single_" AND NOT function MATCHES "${rounded_${variant}}")
                    message(FATAL_ERROR "${form}_block_${variant} in ${LIBRARY} rounds in scalar code")
                endif()
            endif()
        endforeach()
        if(NOT found)
            message(FATAL_ERROR "${LIBRARY} holds no ${form}_block_${variant}")
        endif()
    endforeach()
endforeach()
