# Builds the library alone as a shared library (-DBUILD_SHARED_LIBS=ON), as a
# distribution would, into BINARY_DIR, and checks its files and the names it
# exports: its API, what the library's headers call, and nothing else; on ELF
# systems also that it unloads. Run by ctest as a script:
#   cmake -DGROUPED_INT_SOURCE_DIR=... -DBINARY_DIR=... -DVERSION=1.x.y -DCXX=...
#         -DCXX_FLAGS=... -DBUILD_TYPE=... [-DTOOLCHAIN=...] -DSYSTEM=Linux|Windows -DNM=... -DOBJDUMP=...
#         -P shared_library.cmake

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/script_common.cmake)

# Fails unless every name in `names` matches `api` and each of `expected` is there.
function(check_exports library names api expected)
  foreach(name ${names})
    if(NOT name MATCHES "${api}")
      message(FATAL_ERROR "${library} exports ${name}, which is not grouped_int's API")
    endif()
  endforeach()
  foreach(name ${expected})
    if(NOT name IN_LIST names)
      message(FATAL_ERROR "${library} does not export ${name}; it exports:\n${names}")
    endif()
  endforeach()
  list(LENGTH names count)
  message(STATUS "${library} exports ${count} names, all of grouped_int's API")
endfunction()

# The API: what the public headers declare, and the functions of the library
# that their inline code calls (GROUPED_INT_API in the headers).
set(api_names FormatSettings CisliceTable FillCisliceTable ReleaseCisliceTable
  ReadUserFormatSettings detail::ReadFormatSettingsOnce detail::TableNotFilled
  detail::ResizeAndConvert detail::RejectUtf8Separator detail::RejectGrouping
  detail::ToUtf8 detail::ToUtf16 detail::ToUtf8String detail::ToUtf16String
  detail::ColumnToUtf8 detail::ColumnToUtf16 detail::ColumnToUtf8String
  detail::ColumnToUtf16String detail::WidestColumns detail::RejectColumnText
  detail::RejectCellWidth detail::ParseUtf8 detail::ParseUtf16 Backends BackendInUse UseBackend
  ReadLocaleGrouping LocaleGroupingOf LocaleGrouping::utf16_separator
  detail::GroupingFromC detail::GroupingFromWindows detail::SeparatorOfCodePoint)
list(JOIN api_names "|" api)
# A name may carry an ABI tag: grouped_int::f[abi:cxx11](...).
set(api "^grouped_int::(${api})(\\[abi:cxx11\\])?(\\(|$)")

file(REMOVE_RECURSE ${BINARY_DIR})
if(NOT SYSTEM STREQUAL "Windows")
  # For /usr, with a maintainer: ready for cpack -G DEB (PackageConsumer.shared_deb).
  list(APPEND cmake_args -DCMAKE_INSTALL_PREFIX=/usr
       "-DGROUPED_INT_DEB_MAINTAINER=grouped_int tests <tests@grouped-int.invalid>")
endif()
run(${CMAKE_COMMAND} -S ${GROUPED_INT_SOURCE_DIR} -B ${BINARY_DIR} -DBUILD_SHARED_LIBS=ON
    -DGROUPED_INT_BENCH=OFF ${cmake_args})
run(${CMAKE_COMMAND} --build ${BINARY_DIR})

string(REGEX MATCH "^[0-9]+" major ${VERSION})
if(SYSTEM STREQUAL "Windows")
  # The DLL and its import library; the names of the PE export table.
  set(library ${BINARY_DIR}/core/libgrouped_int.dll)
  if(NOT EXISTS ${library} OR NOT EXISTS ${library}.a)
    message(FATAL_ERROR "no libgrouped_int.dll with its import library libgrouped_int.dll.a")
  endif()
  run(${OBJDUMP} -p ${library})
  string(REGEX REPLACE ".*\\[Ordinal/Name Pointer\\] Table" "" output "${output}")
  string(REGEX MATCHALL "\n\t\\[ *[0-9]+\\] [^\n]+" rows "${output}")
  list(TRANSFORM rows REPLACE "^\n\t\\[ *[0-9]+\\] " "")
  # Mangled names: grouped_int's own, const member functions (_ZNK) included.
  check_exports(${library} "${rows}" "^_ZNK?11grouped_int"
    "_ZN11grouped_int14FormatSettingsE;_ZN11grouped_int12CisliceTableE")
else()
  # libgrouped_int.so.1.x.y, named by its SONAME libgrouped_int.so.1.
  set(library ${BINARY_DIR}/core/libgrouped_int.so.${VERSION})
  if(NOT EXISTS ${library})
    message(FATAL_ERROR "no ${library}")
  endif()
  run(readelf -d ${library})
  if(NOT output MATCHES "Library soname: \\[libgrouped_int\\.so\\.${major}\\]")
    message(FATAL_ERROR "the SONAME is not libgrouped_int.so.${major}:\n${output}")
  endif()
  # "0000000000001d100 B grouped_int::CisliceTable": the demangled name after the type.
  run(${NM} -D --defined-only -C ${library})
  string(REGEX MATCHALL "[^\n]+" rows "${output}")
  list(TRANSFORM rows REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "")
  check_exports(${library} "${rows}" "${api}"
    "grouped_int::FormatSettings;grouped_int::CisliceTable;grouped_int::FillCisliceTable()")
  # The conversions' code, compiled once, in the library.
  if(NOT rows MATCHES "grouped_int::detail::ToUtf8\\(")
    message(FATAL_ERROR "${library} does not export the conversions' entries")
  endif()
  # A name of an inline variable exported as unique (nm's "u") would keep the
  # library mapped after dlclose, in a plugin host say.
  file(MAKE_DIRECTORY ${BINARY_DIR}/unload)
  run(${CXX} ${GROUPED_INT_SOURCE_DIR}/tests/package/unload.cpp -o ${BINARY_DIR}/unload/unload -ldl)
  run(${BINARY_DIR}/unload/unload ${library} libgrouped_int.so.${VERSION})
endif()
