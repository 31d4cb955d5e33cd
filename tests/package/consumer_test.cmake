# Builds and runs a consumer of grouped_int the way a user would, then checks its
# output. Run by ctest as a script:
#   cmake -DWAY=... -DWORK_DIR=... -DGROUPED_INT_SOURCE_DIR=... -DGROUPED_INT_BINARY_DIR=...
#         -DCXX=... -DCXX_FLAGS=... -DBUILD_TYPE=... [-DTOOLCHAIN=...] [-DSHARED=ON]
#         -DCXX17_OPTION=-std=c++17 -DCXX20_OPTION=... -DCXX23_OPTION=... -DGNU20_OPTION=...
#         -DCPACK=... [-DEMULATOR=... -DOBJDUMP=...] [-DEXE_SUFFIX=.exe] -P consumer_test.cmake
# WAY is one of
#   add_subdirectory  a CMake project that builds the library from its source, and
#                     leaves the project's build type as it is
#   find_package      a CMake project against an install of GROUPED_INT_BINARY_DIR
#   pkg_config        `CXX -std=c++20 consumer.cpp $(pkg-config --cflags --libs grouped_int)`,
#                     the same; and pkg-config's flags keep a consumer's own -std option;
#                     with PYTHON, the README's complete programs built with those flags
#   deb               the Debian packages that cpack makes of GROUPED_INT_BINARY_DIR (unless
#                     SHARED, a tree of the library alone that the test configures there
#                     first, as a packager would), checked with lintian where it is; then
#                     find_package and pkg_config against them, unpacked into a scratch
#                     root (dpkg-deb -x)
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
# C++23 (where the compiler has it) and GNU C++20. Below C++20 (C++17, where the
# compiler has an option for it) the headers say that they need C++20.
# <grouped_int/std_format.h> formats through std::format, or says that the
# standard library has no <format>.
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
  if(CXX17_OPTION)
    compile_with_pkg_config_flags(${prefix} language_standard.cpp ${CXX17_OPTION} -DCONSUMER_CXX17)
    if(status EQUAL 0 OR NOT output MATCHES "grouped_int needs C\\+\\+20")
      message(FATAL_ERROR "a C++17 consumer is not told that grouped_int needs C++20:\n${output}")
    endif()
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

# The README's complete programs, compiled with the flags pkg-config gives for
# the install under `prefix` and run: what a reader who copies one gets.
function(check_readme_programs prefix work_dir)
  pkg_config(${prefix} --cflags)
  separate_arguments(flags UNIX_COMMAND "${CXX20_OPTION} ${CXX_FLAGS} ${output}")
  pkg_config(${prefix} --libs)
  separate_arguments(links UNIX_COMMAND "${output} -Wl,-rpath,${prefix}/${LIBDIR}")
  list(TRANSFORM flags PREPEND --flag=)
  list(TRANSFORM links PREPEND --link=)
  run(${PYTHON} ${GROUPED_INT_SOURCE_DIR}/tests/docs/check_docs.py ${GROUPED_INT_SOURCE_DIR}
      --readme-only --cxx=${CXX} ${flags} ${links} --work=${work_dir})
  message(STATUS "the README's programs build and run against the installed package")
endfunction()

# An install of GROUPED_INT_BINARY_DIR, with the license.
function(install_tree prefix)
  run(${CMAKE_COMMAND} --install ${GROUPED_INT_BINARY_DIR} --prefix ${prefix})
  check_installed(${prefix})
  if(NOT EXISTS ${prefix}/share/doc/grouped_int/LICENSE)
    message(FATAL_ERROR "${prefix} holds no share/doc/grouped_int/LICENSE")
  endif()
endfunction()

# LIBDIR: where GROUPED_INT_BINARY_DIR installs the library, under its prefix.
macro(read_tree_libdir)
  load_cache(${GROUPED_INT_BINARY_DIR} READ_WITH_PREFIX tree_ CMAKE_INSTALL_LIBDIR)
  set(LIBDIR ${tree_CMAKE_INSTALL_LIBDIR})
endmacro()

# cpack -G DEB of GROUPED_INT_BINARY_DIR into WORK_DIR/cpack, with DEBFULLNAME
# and DEBEMAIL unset, or set by the arguments (NAME=VALUE): its result in
# `status`, what it said in `output`.
function(cpack_deb)
  file(REMOVE_RECURSE ${WORK_DIR}/cpack)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DEBFULLNAME --unset=DEBEMAIL ${ARGN}
      ${CPACK} -G DEB --config ${GROUPED_INT_BINARY_DIR}/CPackConfig.cmake -B ${WORK_DIR}/cpack
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(status "${status}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

# A packager's tree of the library alone in GROUPED_INT_BINARY_DIR, configured
# as a newcomer would, without a build type: it builds Release. Until it is
# configured for /usr, and then until it has a maintainer, cpack refuses to
# make the packages and says why.
function(configure_packager_tree)
  set(tree ${GROUPED_INT_BINARY_DIR})
  list(FILTER cmake_args EXCLUDE REGEX "^-DCMAKE_BUILD_TYPE=")
  run(${CMAKE_COMMAND} -S ${GROUPED_INT_SOURCE_DIR} -B ${tree} ${cmake_args}
      -DGROUPED_INT_BENCH=OFF)
  load_cache(${tree} READ_WITH_PREFIX tree_ CMAKE_BUILD_TYPE)
  if(NOT tree_CMAKE_BUILD_TYPE STREQUAL "Release")
    message(FATAL_ERROR "configured without a build type, the project builds "
                        "\"${tree_CMAKE_BUILD_TYPE}\", not Release")
  endif()
  run(${CMAKE_COMMAND} --build ${tree})
  foreach(refusal "-DCMAKE_INSTALL_PREFIX=/usr" "-DGROUPED_INT_DEB_MAINTAINER=")
    cpack_deb()
    if(status EQUAL 0 OR NOT output MATCHES "${refusal}")
      message(FATAL_ERROR "cpack -G DEB does not refuse, saying ${refusal}:\n${output}")
    endif()
    run(${CMAKE_COMMAND} ${tree} -DCMAKE_INSTALL_PREFIX=/usr)
  endforeach()
endfunction()

# The package `package` among those that cpack made in `dir`: its control
# fields (`depends` a regular expression for Depends), its copyright file and
# changelog, a file it must hold and one it must not (regular expressions, from
# /usr on); for the run-time package its shlibs and ldconfig trigger.
function(check_deb dir package depends holds lacks)
  file(GLOB deb ${dir}/${package}_*.deb)
  if(NOT deb)
    message(FATAL_ERROR "cpack made no ${package} package")
  endif()
  run(dpkg-deb --field ${deb})
  message(STATUS "${deb}:\n${output}")
  foreach(field Package Version Maintainer Depends)
    run(dpkg-deb --field ${deb} ${field})
    string(STRIP "${output}" ${field})
  endforeach()
  if(NOT Package STREQUAL package OR NOT Version STREQUAL version
     OR NOT Maintainer STREQUAL maintainer OR NOT Depends MATCHES "^${depends}$")
    message(FATAL_ERROR "${package}'s control fields are not Package: ${package}, "
                        "Version: ${version}, Maintainer: ${maintainer}, Depends: ${depends}")
  endif()
  run(dpkg-deb --contents ${deb})
  foreach(file share/doc/${package}/copyright share/doc/${package}/changelog.gz ${holds})
    if(NOT output MATCHES " [.]/usr/${file}( -> [^\n]+)?\n")
      message(FATAL_ERROR "${package} holds no /usr/${file}:\n${output}")
    endif()
  endforeach()
  if(output MATCHES " [.]/usr/${lacks}")
    message(FATAL_ERROR "${package} holds /usr/${lacks}:\n${output}")
  endif()
  if(package STREQUAL runtime)
    foreach(file_and_text "shlibs|libgrouped_int ${major} ${runtime} (>= ${version})"
                          "triggers|activate-noawait ldconfig")
      string(REPLACE "|" ";" file_and_text "${file_and_text}")
      list(GET file_and_text 0 file)
      list(GET file_and_text 1 text)
      run(dpkg-deb --info ${deb} ${file})
      string(STRIP "${output}" output)
      if(NOT output STREQUAL text)
        message(FATAL_ERROR "${package}'s ${file} is not \"${text}\" but \"${output}\"")
      endif()
    endforeach()
  endif()
endfunction()

# The packages that cpack made in `dir`: libgrouped-int-dev and, where the
# library is shared, libgrouped-int<major> with the shared library, all
# maintained by `maintainer`, with the library in Debian's multiarch folder.
# Then lintian's check, which must find neither an error nor a warning.
function(check_debs dir maintainer)
  load_cache(${GROUPED_INT_BINARY_DIR} READ_WITH_PREFIX tree_ CMAKE_PROJECT_VERSION
             CMAKE_PROJECT_VERSION_MAJOR)
  set(version ${tree_CMAKE_PROJECT_VERSION})
  set(major ${tree_CMAKE_PROJECT_VERSION_MAJOR})
  string(REPLACE "." "[.]" version_pattern ${version})
  if(NOT LIBDIR MATCHES "^lib/[^/]+$")
    message(FATAL_ERROR "the packages put the library into /usr/${LIBDIR}, not a multiarch folder")
  endif()
  set(runtime libgrouped-int${major})
  set(shared_library "${LIBDIR}/libgrouped_int[.]so[.]${major}")
  set(dev_depends "libc6-dev [|] libc-dev, libstdc[+][+]-[^ ]+-dev [|] libstdc[+][+]-dev")
  set(header include/grouped_int/grouped_int[.]h)
  file(GLOB debs ${dir}/*.deb)
  list(LENGTH debs count)
  if(SHARED)
    check_deb(${dir} libgrouped-int-dev "${dev_depends}, ${runtime} [(]= ${version_pattern}[)]"
      "${header};${LIBDIR}/libgrouped_int[.]so" "${shared_library}")
    check_deb(${dir} ${runtime} "[^\n]*libstdc[+][+]6 [^\n]*" "${shared_library}" include/)
    set(expected_count 2)
  else()
    check_deb(${dir} libgrouped-int-dev "${dev_depends}" "${header};${LIBDIR}/libgrouped_int[.]a"
      "${LIBDIR}/[^\n]*[.]so")
    set(expected_count 1)
  endif()
  if(NOT count EQUAL expected_count)
    message(FATAL_ERROR "cpack made ${count} packages, not ${expected_count}: ${debs}")
  endif()

  find_program(LINTIAN lintian)
  if(NOT LINTIAN)
    message(STATUS "lintian is missing (apt-get install lintian): the packages go unchecked by it")
    return()
  endif()
  run(${LINTIAN} --allow-root --display-info --fail-on error,warning ${debs})
  if(output STREQUAL "")
    set(output "nothing")
  endif()
  message(STATUS "lintian finds no error and no warning; of the packages it says:\n${output}")
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})

if(WAY STREQUAL "add_subdirectory")
  set(add_subdirectory_args -DGROUPED_INT_SOURCE_DIR=${GROUPED_INT_SOURCE_DIR})
  if(SHARED)
    list(APPEND add_subdirectory_args -DBUILD_SHARED_LIBS=ON)
  else()
    # A project without a build type, which grouped_int must leave without one.
    list(FILTER cmake_args EXCLUDE REGEX "^-DCMAKE_BUILD_TYPE=")
  endif()
  build_and_run_cmake_consumer(add_subdirectory ${WORK_DIR}/build
    ${WORK_DIR}/build/grouped_int/core ${add_subdirectory_args})
elseif(WAY STREQUAL "find_package")
  read_tree_libdir()
  install_tree(${WORK_DIR}/prefix)
  build_and_run_find_package_consumer(${WORK_DIR}/prefix ${WORK_DIR}/build)
elseif(WAY STREQUAL "pkg_config")
  read_tree_libdir()
  install_tree(${WORK_DIR}/prefix)
  build_and_run_pkg_config_consumer(${WORK_DIR}/prefix ${WORK_DIR}/build)
  check_consumer_standards(${WORK_DIR}/prefix)
  if(PYTHON)
    check_readme_programs(${WORK_DIR}/prefix ${WORK_DIR}/readme)
  endif()
elseif(WAY STREQUAL "deb")
  set(maintainer "grouped_int tests <tests@grouped-int.invalid>")
  if(SHARED)
    # Configured for /usr with GROUPED_INT_DEB_MAINTAINER set to `maintainer`
    # (shared_library.cmake).
    cpack_deb()
  else()
    configure_packager_tree()
    cpack_deb("DEBFULLNAME=grouped_int tests" DEBEMAIL=tests@grouped-int.invalid)
  endif()
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack -G DEB failed:\n${output}")
  endif()
  read_tree_libdir()
  check_debs(${WORK_DIR}/cpack "${maintainer}")

  run(${CMAKE_COMMAND} -E make_directory ${WORK_DIR}/root)
  file(GLOB debs ${WORK_DIR}/cpack/*.deb)
  foreach(deb ${debs})
    run(dpkg-deb -x ${deb} ${WORK_DIR}/root)
  endforeach()
  set(prefix ${WORK_DIR}/root/usr)
  check_installed(${prefix})
  build_and_run_find_package_consumer(${prefix} ${WORK_DIR}/find_package)
  build_and_run_pkg_config_consumer(${prefix} ${WORK_DIR}/pkg_config)
else()
  message(FATAL_ERROR "WAY must be add_subdirectory, find_package, pkg_config or deb")
endif()
