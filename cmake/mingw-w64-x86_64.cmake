# 64-bit Windows: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# (g++-mingw-w64-x86-64-posix). Built programs and tests run under Wine
# (wine64), in a Wine prefix of the build tree's own.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

find_program(GROUPED_INT_WINE wine)
if(GROUPED_INT_WINE)
  # WINEDEBUG=-all: no "fixme:" lines from Wine on stderr.
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix WINEDEBUG=-all
      ${GROUPED_INT_WINE})
endif()
