# `cpack -G DEB` in a build tree: libgrouped-int-dev, a development package of
# what the install rules install (headers, library, CMake package, pkg-config
# file) under /usr. Included by the top-level project only.

set(CPACK_PACKAGE_NAME grouped_int)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Integers to decimal text with a thousands separator (1234567 to 1,234,567)")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "grouped_int converts integers up to 64 bits into UTF-8 or UTF-16 decimal text, "
  "with the thousands separator of the user's locale or one of the caller's. This "
  "package holds the headers, the library, its CMake package (find_package) and its "
  "pkg-config file (grouped_int.pc).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

# Debian names have no underscore.
set(CPACK_DEBIAN_PACKAGE_NAME libgrouped-int-dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(GROUPED_INT_DEB_MAINTAINER "grouped_int maintainers <maintainers@users.noreply.c-seed-b25bc325.example>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GROUPED_INT_DEB_MAINTAINER}")
# A program that links the library needs the C and C++ standard libraries'
# development files; a shared library's own run-time dependencies (libc6,
# libstdc++6, libgcc-s1 at their least versions) come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6-dev | libc-dev, libstdc++-dev")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
