# Builds and runs a consumer of grouped_int the way a user would, then checks its
# output. Run by ctest as a script:
#   cmake -DWAY=... -DWORK_DIR=... -DGROUPED_INT_SOURCE_DIR=... -DGROUPED_INT_BINARY_DIR=...
#         -DLIBDIR=... -DCXX=... -DCXX_FLAGS=... -DBUILD_TYPE=... [-DTOOLCHAIN=...] [-DSHARED=ON]
#         -DCXX17_OPTION=-std=c++17 -DCXX20_OPTION=... -DCXX23_OPTION=... -DGNU20_OPTION=...
#         [-DCPACK=...] [-DEMULATOR=... -DOBJDUMP=...] [-DEXE_SUFFIX=.exe] -P consumer_test.cmake
# WAY is one of
#   add_subdirectory  a CMake project that builds the library from its source
#   find_package      a CMake project against an install of GROUPED_INT_BINARY_DIR
#   pkg_config        `CXX -std=c++20 consumer.cpp $(pkg-config --cflags --libs grouped_int)`,
#                     the same; and pkg-config's flags keep a consumer's own -std option
#   deb               find_package and pkg_config against the .deb that cpack makes of
#                     GROUPED_INT_BINARY_DIR, unpacked into a scratch root (dpkg-deb -x)
# Installs and packages go into a scratch folder under WORK_DIR and are checked for
# the headers, the library and the package files. SHARED says that the library is
# a shared one: the consumer must then need it at run time. Through an EMULATOR
# (Wine) the consumer runs beside the library's DLL.

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/script_common.cmake)

function(check_installed prefix)
  foreach(file include/grouped_int/grouped_int.h include/grouped_int/grouped_text.h
               include/grouped_int/cislice_table.h
               include/grouped_int/format_settings.h include/grouped_int/config.h
               ${LIBDIR}/cmake/grouped_int/grouped_int-config.cmake
               ${LIBDIR}/cmake/grouped_int/grouped_int-config-version.cmake
               ${LIBDIR}/cmake/grouped_int/grouped_int-targets.cmake
               ${LIBDIR}/pkgconfig/grouped_int.pc)
    if(NOT EXISTS ${prefix}/${file})
      message(FATAL_ERROR "${prefix} holds no ${file}")
    endif()
  endforeach()
  file(GLOB library ${prefix}/${LIBDIR}/*grouped_int.*)
  if(NOT library)
    message(FATAL_ERROR "${prefix} holds no library in ${LIBDIR}")
  endif()
endfunction()

# Runs the consumer program `exe` and checks what it prints. A shared library is
# found in `library_dir`.
function(run_consumer exe library_dir)
  if(EMULATOR)
    if(SHARED)
      run(${OBJDUMP} -p ${exe})
      if(NOT output MATCHES "DLL Name: libgrouped_int\\.dll")
        message(FATAL_ERROR "${exe} does not need the DLL:\n${output}")
      endif()
    endif()
    file(GLOB dlls ${library_dir}/../bin/*.dll)
    get_filename_component(exe_dir ${exe} DIRECTORY)
    file(COPY ${dlls} DESTINATION ${exe_dir})
    run(${EMULATOR} ${exe})
  else()
    if(SHARED)
      run(readelf -d ${exe})
      if(NOT output MATCHES "NEEDED[^\n]*libgrouped_int\\.so\\.")
        message(FATAL_ERROR "${exe} does not need the shared library:\n${output}")
      endif()
    endif()
    run(${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${library_dir} ${exe})
  endif()
  if(NOT output MATCHES "[0-9]+ conversions, 0 wrong")
    message(FATAL_ERROR "unexpected consumer output: ${output}")
  endif()
  message(STATUS "${WAY} consumer: ${output}")
endfunction()

# The CMake consumer project tests/package/<project>, with these extra arguments.
function(build_and_run_cmake_consumer project build_dir library_dir)
  run(${CMAKE_COMMAND} -S ${GROUPED_INT_SOURCE_DIR}/tests/package/${project} -B ${build_dir}
      ${cmake_args} ${ARGN})
  run(${CMAKE_COMMAND} --build ${build_dir})
  run_consumer(${build_dir}/consumer${EXE_SUFFIX} ${library_dir})
endfunction()

# The find_package consumer against the install under `prefix`. A cross toolchain
# file roots package searches in the target system's folder: there the package's
# own folder is named instead.
function(build_and_run_find_package_consumer prefix build_dir)
  if(TOOLCHAIN)
    set(where -Dgrouped_int_DIR=${prefix}/${LIBDIR}/cmake/grouped_int)
  else()
    set(where -DCMAKE_PREFIX_PATH=${prefix})
  endif()
  build_and_run_cmake_consumer(find_package ${build_dir} ${prefix}/${LIBDIR} ${where})
endfunction()

# What pkg-config says of the grouped_int.pc under `prefix`, given its options.
function(pkg_config prefix)
  run(${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefix}/${LIBDIR}/pkgconfig
      pkg-config ${ARGN} grouped_int)
  string(STRIP "${output}" output)
  set(output "${output}" PARENT_SCOPE)
endfunction()

# consumer.cpp compiled by one command, as C++20, with the flags pkg-config
# gives for the grouped_int.pc under `prefix`.
function(build_and_run_pkg_config_consumer prefix build_dir)
  pkg_config(${prefix} --cflags --libs)
  separate_arguments(pkg_config_flags UNIX_COMMAND "${output}")
  separate_arguments(cxx_flags UNIX_COMMAND "${CXX_FLAGS}")
  file(MAKE_DIRECTORY ${build_dir})
  run(${CXX} ${cxx_flags} ${CXX20_OPTION} ${GROUPED_INT_SOURCE_DIR}/tests/package/consumer.cpp
      ${pkg_config_flags} -o ${build_dir}/consumer${EXE_SUFFIX})
  run_consumer(${build_dir}/consumer${EXE_SUFFIX} ${prefix}/${LIBDIR})
endfunction()

# tests/package/<source> compiled (-fsyntax-only) with the consumer's own
# options, then the flags pkg-config gives for the grouped_int.pc under `prefix`:
# the result in `status`, what the compiler said in `output`.
function(compile_with_pkg_config_flags prefix source)
  pkg_config(${prefix} --modversion)
  set(version "${output}")
  pkg_config(${prefix} --cflags)
  separate_arguments(pkg_config_flags UNIX_COMMAND "${output}")
  separate_arguments(cxx_flags UNIX_COMMAND "${CXX_FLAGS}")
  execute_process(COMMAND ${CXX} ${cxx_flags} ${ARGN} "-DEXPECTED_VERSION=\"${version}\""
      -fsyntax-only ${GROUPED_INT_SOURCE_DIR}/tests/package/${source} ${pkg_config_flags}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(status "${status}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

# The consumer's own language standard, given before pkg-config's flags, stays:
# C++23 (where the compiler has it) and GNU C++20. Below C++20 the headers say
# that they need it. <grouped_int/std_format.h> formats through std::format, or
# says that the standard library has no <format>.
function(check_consumer_standards prefix)
  if(CXX23_OPTION)
    compile_with_pkg_config_flags(${prefix} language_standard.cpp ${CXX23_OPTION} -DCONSUMER_CXX23)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "a C++23 consumer does not compile as C++23:\n${output}")
    endif()
  endif()
  compile_with_pkg_config_flags(${prefix} language_standard.cpp ${GNU20_OPTION} -DCONSUMER_GNU)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "a GNU C++20 consumer does not compile as GNU C++20:\n${output}")
  endif()
  compile_with_pkg_config_flags(${prefix} language_standard.cpp ${CXX17_OPTION} -DCONSUMER_CXX17)
  if(status EQUAL 0 OR NOT output MATCHES "grouped_int needs C\\+\\+20")
    message(FATAL_ERROR "a C++17 consumer is not told that grouped_int needs C++20:\n${output}")
  endif()
  compile_with_pkg_config_flags(${prefix} std_format_consumer.cpp ${CXX20_OPTION})
  if(NOT status EQUAL 0 AND NOT output MATCHES
     "std_format.h> needs <format>[^\n]*\n.*<grouped_int/fmt.h> or <grouped_int/ostream.h>")
    message(FATAL_ERROR "std_format_consumer.cpp fails without saying that <format> is missing:\n"
                        "${output}")
  endif()
  message(STATUS "pkg-config's flags keep the consumer's language standard; below C++20, and "
                 "<grouped_int/std_format.h> without <format>, the headers say what they need")
endfunction()

function(install_tree prefix)
  run(${CMAKE_COMMAND} --install ${GROUPED_INT_BINARY_DIR} --prefix ${prefix})
  check_installed(${prefix})
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})

if(WAY STREQUAL "add_subdirectory")
  set(add_subdirectory_args -DGROUPED_INT_SOURCE_DIR=${GROUPED_INT_SOURCE_DIR})
  if(SHARED)
    list(APPEND add_subdirectory_args -DBUILD_SHARED_LIBS=ON)
  endif()
  build_and_run_cmake_consumer(add_subdirectory ${WORK_DIR}/build
    ${WORK_DIR}/build/grouped_int/core ${add_subdirectory_args})
elseif(WAY STREQUAL "find_package")
  install_tree(${WORK_DIR}/prefix)
  build_and_run_find_package_consumer(${WORK_DIR}/prefix ${WORK_DIR}/build)
elseif(WAY STREQUAL "pkg_config")
  install_tree(${WORK_DIR}/prefix)
  build_and_run_pkg_config_consumer(${WORK_DIR}/prefix ${WORK_DIR}/build)
  check_consumer_standards(${WORK_DIR}/prefix)
elseif(WAY STREQUAL "deb")
  # cpack first builds what is out of date in the tree, as `make install` does:
  # nothing once the tree is built.
  run(${CPACK} -G DEB --config ${GROUPED_INT_BINARY_DIR}/CPackConfig.cmake -B ${WORK_DIR}/cpack)
  file(GLOB deb ${WORK_DIR}/cpack/*.deb)
  run(dpkg-deb --field ${deb} Package Version Depends Maintainer Description)
  message(STATUS "${deb}:\n${output}")
  foreach(field "Package: libgrouped-int-dev" "Version: 1\\.[0-9]+\\.[0-9]+"
                "Depends: [^\n]*libstdc\\+\\+" "Maintainer: [^\n]+<[^\n]+@" "Description: ")
    if(NOT output MATCHES "(^|\n)${field}")
      message(FATAL_ERROR "the package's control fields do not match ${field}")
    endif()
  endforeach()
  run(dpkg-deb -x ${deb} ${WORK_DIR}/root)
  set(prefix ${WORK_DIR}/root/usr)
  check_installed(${prefix})
  build_and_run_find_package_consumer(${prefix} ${WORK_DIR}/find_package)
  build_and_run_pkg_config_consumer(${prefix} ${WORK_DIR}/pkg_config)
else()
  message(FATAL_ERROR "WAY must be add_subdirectory, find_package, pkg_config or deb")
endif()
