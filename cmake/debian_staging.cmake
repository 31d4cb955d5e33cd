# Run by cpack after it has installed each component into its staging folder
# and before it builds the packages (CPACK_PRE_BUILD_SCRIPTS, set by
# debian_package.cmake, which says what the packages hold). For DEB only:
# checks that the library is in the multiarch folder, sets the Maintainer
# field, strips the libraries, writes each package's copyright file and
# changelog, and sets the packages' dependencies.

if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

# In a block of its own variables and policies: cpack reads its own from this
# scope next.
block(PROPAGATE CPACK_DEBIAN_PACKAGE_MAINTAINER CPACK_DEBIAN_GROUPED_INT_DEV_PACKAGE_DEPENDS
                CPACK_DEBIAN_GROUPED_INT_RUNTIME_PACKAGE_DEPENDS)
  cmake_policy(VERSION 3.25)
  set(architecture "${CPACK_GROUPED_INT_LIBRARY_ARCHITECTURE}")
  if(architecture AND NOT CPACK_GROUPED_INT_LIBDIR STREQUAL "lib/${architecture}")
    message(FATAL_ERROR
      "The library would go into /usr/${CPACK_GROUPED_INT_LIBDIR}, not Debian's multiarch folder "
      "/usr/lib/${architecture}: configure the tree with -DCMAKE_INSTALL_PREFIX=/usr "
      "(or -DCMAKE_INSTALL_LIBDIR=lib/${architecture}) before cpack -G DEB")
  endif()

  # Whoever builds and publishes the packages, as in Debian.
  set(maintainer "${CPACK_GROUPED_INT_MAINTAINER}")
  if(NOT maintainer)
    if("$ENV{DEBEMAIL}" MATCHES "<")
      set(maintainer "$ENV{DEBEMAIL}")
    elseif(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
      set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
    endif()
  endif()
  if(NOT maintainer MATCHES "^[^<>]*[^ <>] <[^<>@ ]+@[^<>@ ]+>$")
    message(FATAL_ERROR
      "The Debian packages' Maintainer field, \"Name <address>\" of whoever publishes them, "
      "is not set or not in that form (\"${maintainer}\"): configure with "
      "-DGROUPED_INT_DEB_MAINTAINER=\"Name <address>\", or set DEBFULLNAME and DEBEMAIL")
  endif()
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${maintainer}")

  # A changelog of one entry, this version, dated now or at SOURCE_DATE_EPOCH
  # (string(TIMESTAMP) reads it), compressed as Debian does (gzip -9n: no name,
  # no time).
  string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
  set(changelog "${CPACK_TOPLEVEL_DIRECTORY}/changelog")
  file(WRITE ${changelog} "${CPACK_DEBIAN_PACKAGE_SOURCE} (${CPACK_PACKAGE_VERSION}) unstable; \
urgency=medium

  * grouped_int ${CPACK_PACKAGE_VERSION}, packaged by CPack from its source tree.

 -- ${maintainer}  ${date}
")
  execute_process(COMMAND gzip -9nc ${changelog} OUTPUT_FILE ${changelog}.gz
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${changelog} failed: ${errors}")
  endif()

  # Stripped as Debian's dh_strip strips them: the shared library of all but
  # its dynamic symbols, the static one of its debugging information, and both
  # of the compiler's notes.
  set(staged_libdir "${CPACK_TEMPORARY_DIRECTORY}/%/usr/${CPACK_GROUPED_INT_LIBDIR}")
  string(REPLACE % grouped_int_runtime runtime_libdir "${staged_libdir}")
  string(REPLACE % grouped_int_dev dev_libdir "${staged_libdir}")
  file(GLOB shared LIST_DIRECTORIES false "${runtime_libdir}/*.so.*")
  list(FILTER shared EXCLUDE REGEX "[.]so[.][0-9]+$")  # the SONAME's link
  file(GLOB static LIST_DIRECTORIES false "${dev_libdir}/*.a")
  foreach(library IN LISTS shared static)
    if(library IN_LIST shared)
      set(options --strip-unneeded)
    else()
      set(options --strip-debug --enable-deterministic-archives)
    endif()
    execute_process(COMMAND ${CPACK_GROUPED_INT_STRIP} ${options} --remove-section=.comment
        --remove-section=.note ${library}
      RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${CPACK_GROUPED_INT_STRIP} ${library} failed: ${errors}")
    endif()
  endforeach()

  foreach(component IN LISTS CPACK_COMPONENTS_ALL)
    string(TOUPPER ${component} upper)
    set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
    set(doc_dir "${CPACK_TEMPORARY_DIRECTORY}/${component}/usr/share/doc/${package}")
    file(MAKE_DIRECTORY ${doc_dir})
    file(COPY_FILE ${CPACK_GROUPED_INT_COPYRIGHT} ${doc_dir}/copyright)
    file(COPY_FILE ${changelog}.gz ${doc_dir}/changelog.gz)
  endforeach()

  # The development package needs the C and C++ standard libraries' development
  # files: the C++ one of the compiler that built the library (libstdc++-12-dev,
  # say) or another. Where the library is shared, it needs the run-time package
  # of the same version.
  set(dev_depends "libc6-dev | libc-dev")
  execute_process(COMMAND ${CPACK_GROUPED_INT_CXX_COMPILER} -print-file-name=libstdc++.so
    OUTPUT_VARIABLE libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(IS_ABSOLUTE "${libstdcxx}")
    cmake_path(NORMAL_PATH libstdcxx)
    execute_process(COMMAND dpkg-query --search ${libstdcxx}
      OUTPUT_VARIABLE owner RESULT_VARIABLE status ERROR_QUIET)
    # "libstdc++-12-dev:amd64: /usr/lib/gcc/x86_64-linux-gnu/12/libstdc++.so"
    if(status EQUAL 0 AND owner MATCHES "^(libstdc\\+\\+-[^:, ]+-dev)[:,]")
      string(APPEND dev_depends ", ${CMAKE_MATCH_1} | libstdc++-dev")
    endif()
  endif()
  if(CPACK_GROUPED_INT_SHARED)
    string(APPEND dev_depends
      ", ${CPACK_DEBIAN_GROUPED_INT_RUNTIME_PACKAGE_NAME} (= ${CPACK_PACKAGE_VERSION})")

    # The run-time package's dependencies, from the shared libraries it links.
    set(work_dir ${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps)
    file(MAKE_DIRECTORY ${work_dir}/debian)
    file(TOUCH ${work_dir}/debian/control)
    execute_process(COMMAND dpkg-shlibdeps -O ${shared} WORKING_DIRECTORY ${work_dir}
      OUTPUT_VARIABLE substitution RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0 OR NOT substitution MATCHES "shlibs:Depends=([^\n]+)")
      message(FATAL_ERROR "dpkg-shlibdeps ${shared} failed:\n${errors}")
    endif()
    set(CPACK_DEBIAN_GROUPED_INT_RUNTIME_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
  endif()
  set(CPACK_DEBIAN_GROUPED_INT_DEV_PACKAGE_DEPENDS "${dev_depends}")
endblock()
