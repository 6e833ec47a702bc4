# Cross build for Windows with Debian's MinGW-w64 compilers (g++-mingw-w64-x86-64), in their posix
# thread model: the shared Qt and Tesseract for MinGW are built with it, and a program must use the
# runtime of the compiler its libraries were built with.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# The unpacked Qt and Tesseract prefixes (ZEFO_WINDOWS_PREFIXES, a list) are roots too, so that
# their packages are found while nothing of the build machine is.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${ZEFO_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
