# Cross-builds for other Linux processors with Debian's cross compilers
# (g++-<triple>), whose target libraries live in /usr/<triple>. Built programs
# and tests run on this machine under qemu-user, which takes the target's
# dynamic loader and libraries from there (-L). Included by
# aarch64-linux-gnu.cmake and s390x-linux-gnu.cmake, which set CROSS_TRIPLET
# and CMAKE_SYSTEM_PROCESSOR first.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The target's iconv modules, which /usr/<triple> lacks: without them iconv
# converts between none of the charsets that the console and the locale code
# use. tools/cross takes them from the target's libc6 package.
set(GROUPED_INT_TARGET_GCONV_PATH "" CACHE PATH
    "The target's gconv modules (usr/lib/<triple>/gconv of its libc6 package)")

find_program(GROUPED_INT_QEMU qemu-${CMAKE_SYSTEM_PROCESSOR})
if(GROUPED_INT_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${GROUPED_INT_QEMU} -L /usr/${CROSS_TRIPLET})
  if(GROUPED_INT_TARGET_GCONV_PATH)
    # -E: for the emulated program only, not for qemu itself.
    list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -E GCONV_PATH=${GROUPED_INT_TARGET_GCONV_PATH})
  endif()
endif()
