# Compiles conversions.cpp into an object and fails if its code divides: a
# division instruction, or a call of the runtime's 128-bit division.
#   cmake -DCOMPILER=c++ -DFLAGS="-O2;-std=c++20;-Ipath" -DOBJDUMP=objdump
#         -DSOURCE=conversions.cpp -DOBJECT=out.o -P no_division.cmake
# x86-64 code: div and idiv are its integer divisions (divss, divsd and the
# like divide floating-point numbers, which the conversions never use).
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${COMPILER} ${FLAGS} -c ${SOURCE} -o ${OBJECT}
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot compile ${SOURCE}:\n${errors}")
endif()
execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn -C ${OBJECT}
  RESULT_VARIABLE status OUTPUT_VARIABLE code)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} cannot read ${OBJECT}")
endif()

# Each division with the function it is in.
string(REGEX MATCHALL "\n[0-9a-f]+ <[^\n]*>:|\t(i?div[bwlq]?|call[^\n]*__u?(div|mod)ti3)[ \t][^\n]*"
  lines "${code}")
set(divisions "")
foreach(line ${lines})
  if(line MATCHES "^\n[0-9a-f]+ <(.*)>:$")
    set(function ${CMAKE_MATCH_1})
  else()
    string(STRIP "${line}" instruction)
    string(APPEND divisions "  ${function}: ${instruction}\n")
  endif()
endforeach()
if(divisions)
  message(FATAL_ERROR "the conversions divide, compiled with ${FLAGS}:\n${divisions}")
endif()
message(STATUS "no division in ${OBJECT} (${FLAGS})")
