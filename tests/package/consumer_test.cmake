# Builds and runs a consumer project of grouped_int the way a user would, then
# checks its output. Run by ctest as a script:
#   cmake -DWAY=find_package|add_subdirectory -DWORK_DIR=... -DGROUPED_INT_SOURCE_DIR=...
#         -DGROUPED_INT_BINARY_DIR=... -DLIBDIR=... -DCONSUMER_ARGS=... -P consumer_test.cmake
# find_package installs the built tree into a prefix under WORK_DIR first, and
# checks that the prefix holds the headers, the library and the package files.

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${status}): ${command}\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(consumer_args ${CONSUMER_ARGS})

if(WAY STREQUAL "find_package")
  set(prefix ${WORK_DIR}/prefix)
  run(${CMAKE_COMMAND} --install ${GROUPED_INT_BINARY_DIR} --prefix ${prefix})
  foreach(file include/grouped_int/grouped_int.h include/grouped_int/grouped_text.h
               include/grouped_int/format_settings.h
               ${LIBDIR}/cmake/grouped_int/grouped_int-config.cmake
               ${LIBDIR}/cmake/grouped_int/grouped_int-config-version.cmake
               ${LIBDIR}/cmake/grouped_int/grouped_int-targets.cmake)
    if(NOT EXISTS ${prefix}/${file})
      message(FATAL_ERROR "the install holds no ${file}")
    endif()
  endforeach()
  file(GLOB library ${prefix}/${LIBDIR}/*grouped_int.*)
  if(NOT library)
    message(FATAL_ERROR "the install holds no library in ${prefix}/${LIBDIR}")
  endif()
  list(APPEND consumer_args -DCMAKE_PREFIX_PATH=${prefix})
elseif(WAY STREQUAL "add_subdirectory")
  list(APPEND consumer_args -DGROUPED_INT_SOURCE_DIR=${GROUPED_INT_SOURCE_DIR})
else()
  message(FATAL_ERROR "WAY must be find_package or add_subdirectory")
endif()

run(${CMAKE_COMMAND} -S ${GROUPED_INT_SOURCE_DIR}/tests/package/${WAY} -B ${WORK_DIR}/build
    ${consumer_args})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run(${WORK_DIR}/build/consumer)
if(NOT output MATCHES "6 conversions, 0 wrong")
  message(FATAL_ERROR "unexpected consumer output: ${output}")
endif()
message(STATUS "${WAY} consumer: ${output}")
