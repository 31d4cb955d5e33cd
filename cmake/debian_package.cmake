# `cpack -G DEB` in a build tree configured for /usr: the library's Debian
# packages, split as Debian splits a library (libfmt9 beside libfmt-dev):
#   libgrouped-int1     the shared library libgrouped_int.so.1 (BUILD_SHARED_LIBS only)
#   libgrouped-int-dev  the headers, the static library or the shared one's link,
#                       the CMake package and grouped_int.pc
# from the install rules' components grouped_int_runtime and grouped_int_dev.
# Each carries LICENSE as its copyright file and a changelog; the libraries are
# stripped as Debian strips them. Included by the top-level project only.
#
#   cmake -S . -B build -DCMAKE_INSTALL_PREFIX=/usr
#   cmake --build build
#   DEBEMAIL="Your Name <you@example.org>" cpack -G DEB --config build/CPackConfig.cmake
#
# /usr, because GNUInstallDirs then puts the library into Debian's multiarch
# folder (lib/x86_64-linux-gnu, say); cpack stops where the library would go
# elsewhere on a multiarch system. The Maintainer field names whoever builds
# and publishes the packages, as in Debian: GROUPED_INT_DEB_MAINTAINER, or else
# Debian's own DEBFULLNAME and DEBEMAIL; cpack stops when none is set.
# debian_staging.cmake does, at packaging time, what the install rules have no
# place for.

set(GROUPED_INT_DEB_MAINTAINER "" CACHE STRING
    "The Debian packages' Maintainer field, \"Name <address>\" (empty: DEBFULLNAME <DEBEMAIL>)")

set(CPACK_PACKAGE_NAME grouped_int)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

get_target_property(deb_library_type grouped_int TYPE)
if(deb_library_type STREQUAL "SHARED_LIBRARY")
  set(CPACK_COMPONENTS_ALL grouped_int_runtime grouped_int_dev)
else()
  set(CPACK_COMPONENTS_ALL grouped_int_dev)
endif()
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian names have no underscore; both packages come from one source.
set(CPACK_DEBIAN_PACKAGE_SOURCE grouped-int)
set(deb_runtime_package libgrouped-int${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_GROUPED_INT_RUNTIME_PACKAGE_NAME ${deb_runtime_package})
set(CPACK_DEBIAN_GROUPED_INT_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_GROUPED_INT_DEV_PACKAGE_NAME libgrouped-int-dev)
set(CPACK_DEBIAN_GROUPED_INT_DEV_PACKAGE_SECTION libdevel)

# The descriptions: a synopsis, then lines of at most 80 columns (a lone "."
# line is an empty one, as Debian writes it). No CPACK_PACKAGE_DESCRIPTION_SUMMARY,
# which cpack would put before each.
set(deb_about "grouped_int converts integers up to 64 bits into UTF-8 or UTF-16 decimal
text, grouped with the thousands separator of the user's locale or with one
of the caller's: 1234567 to 1,234,567.
.")
set(CPACK_DEBIAN_GROUPED_INT_RUNTIME_DESCRIPTION
  "Integers to decimal text with a thousands separator -- shared library
${deb_about}
This package holds the shared library, libgrouped_int.so.${PROJECT_VERSION_MAJOR}.")
if(deb_library_type STREQUAL "SHARED_LIBRARY")
  set(deb_library "the link to the shared library")
else()
  set(deb_library "the static library")
endif()
set(CPACK_DEBIAN_GROUPED_INT_DEV_DESCRIPTION
  "Integers to decimal text with a thousands separator -- development files
${deb_about}
This package holds the headers, ${deb_library}, the CMake
package (find_package(grouped_int)) and the pkg-config file (grouped_int.pc).")

# The run-time package: its shlibs file (a program linked with it needs this
# version or a later one of the same SONAME) and the trigger that has ldconfig
# update its cache. Its dependencies come from dpkg-shlibdeps, run by
# debian_staging.cmake and not by cpack, which would add ldconfig calls to
# maintainer scripts as well.
set(deb_control_dir ${PROJECT_BINARY_DIR}/debian)
file(WRITE ${deb_control_dir}/shlibs
  "libgrouped_int ${PROJECT_VERSION_MAJOR} ${deb_runtime_package} (>= ${PROJECT_VERSION})\n")
file(WRITE ${deb_control_dir}/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_GROUPED_INT_RUNTIME_PACKAGE_CONTROL_EXTRA
    ${deb_control_dir}/shlibs ${deb_control_dir}/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)

# LICENSE as a machine-readable Debian copyright file: the MIT license, which
# Debian calls Expat, its text indented and its empty lines written ".".
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE deb_license)
if(NOT deb_license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n+(.+[^\n])\n*$")
  message(FATAL_ERROR "LICENSE has no \"Copyright (c) ...\" line followed by the license's text")
endif()
set(deb_copyright_holders "${CMAKE_MATCH_1}")
string(REPLACE "\n\n" "\n.\n" deb_license_text "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " deb_license_text " ${deb_license_text}")
file(WRITE ${deb_control_dir}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: grouped_int

Files: *
Copyright: ${deb_copyright_holders}
License: Expat
${deb_license_text}
")

# What debian_staging.cmake reads (cpack keeps the CPACK_ variables only).
if(deb_library_type STREQUAL "SHARED_LIBRARY")
  set(CPACK_GROUPED_INT_SHARED ON)
else()
  set(CPACK_GROUPED_INT_SHARED OFF)
endif()
set(CPACK_GROUPED_INT_MAINTAINER "${GROUPED_INT_DEB_MAINTAINER}")
set(CPACK_GROUPED_INT_LIBDIR ${CMAKE_INSTALL_LIBDIR})
set(CPACK_GROUPED_INT_LIBRARY_ARCHITECTURE "${CMAKE_LIBRARY_ARCHITECTURE}")
set(CPACK_GROUPED_INT_CXX_COMPILER ${CMAKE_CXX_COMPILER})
set(CPACK_GROUPED_INT_STRIP ${CMAKE_STRIP})
set(CPACK_GROUPED_INT_COPYRIGHT ${deb_control_dir}/copyright)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_staging.cmake)

include(CPack)
unset(deb_about)
unset(deb_library)
unset(deb_library_type)
unset(deb_license)
unset(deb_license_text)
unset(deb_copyright_holders)
unset(deb_control_dir)
unset(deb_runtime_package)
