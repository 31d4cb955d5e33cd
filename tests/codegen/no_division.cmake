# Compiles each source into an object and fails if its code divides: a
# division instruction, or a call of the runtime's 128-bit division.
#   cmake -DCOMPILER=c++ -DFLAGS="-O2;-std=c++20;-Ipath" -DOBJDUMP=objdump
#         -DSOURCES="a.cpp;b.cpp" -DOBJECT_DIRECTORY=dir -P no_division.cmake
# x86-64 code: div and idiv are its integer divisions (divss, divsd and the
# like divide floating-point numbers, which the conversions never use).
cmake_minimum_required(VERSION 3.25)

file(MAKE_DIRECTORY ${OBJECT_DIRECTORY})
set(divisions "")
foreach(source ${SOURCES})
  get_filename_component(name ${source} NAME_WE)
  set(object ${OBJECT_DIRECTORY}/${name}.o)
  execute_process(COMMAND ${COMPILER} ${FLAGS} -c ${source} -o ${object}
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot compile ${source}:\n${errors}")
  endif()
  execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn -C ${object}
    RESULT_VARIABLE status OUTPUT_VARIABLE code)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${object}")
  endif()

  # Each division with the function it is in.
  set(found "")
  string(REGEX MATCHALL "\n[0-9a-f]+ <[^\n]*>:|\t(i?div[bwlq]?|call[^\n]*__u?(div|mod)ti3)[ \t][^\n]*"
    lines "${code}")
  foreach(line ${lines})
    if(line MATCHES "^\n[0-9a-f]+ <(.*)>:$")
      set(function ${CMAKE_MATCH_1})
    else()
      string(STRIP "${line}" instruction)
      string(APPEND found "  ${name}: ${function}: ${instruction}\n")
    endif()
  endforeach()
  if(found)
    string(APPEND divisions "${found}")
  else()
    message(STATUS "no division in ${object}")
  endif()
endforeach()
if(divisions)
  message(FATAL_ERROR "the conversions divide, compiled with ${FLAGS}:\n${divisions}")
endif()
