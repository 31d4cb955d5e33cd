# Compiles one source and checks how that ends:
#   cmake -DCOMPILER=c++ -DFLAGS="-std=c++20;-Ipath" -DSOURCE=file.cpp
#         [-DEXPECTED_ERROR=regex] -P expect_compile_error.cmake
# Without EXPECTED_ERROR the source must compile; with it, the compilation
# must fail with a message that matches it.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${COMPILER} ${FLAGS} -fsyntax-only ${SOURCE}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT DEFINED EXPECTED_ERROR)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "expected to compile, but:\n${output}")
  endif()
elseif(status EQUAL 0)
  message(FATAL_ERROR "expected a compile error matching \"${EXPECTED_ERROR}\", but it compiled")
elseif(NOT output MATCHES "${EXPECTED_ERROR}")
  message(FATAL_ERROR "failed, but without \"${EXPECTED_ERROR}\":\n${output}")
endif()
