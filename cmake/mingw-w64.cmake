# Cross-building the 64-bit Windows program on Linux with Debian's mingw-w64
# compilers (packages g++-mingw-w64-x86-64-posix, mingw-w64):
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64.cmake
#   cmake --build build-windows
# The -posix compilers have the thread model that std::mutex needs (the
# test library uses it).  Everything is linked statically, so the program
# needs nothing at run time beyond Windows' own DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VS_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VS_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VS_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${VS_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VS_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
