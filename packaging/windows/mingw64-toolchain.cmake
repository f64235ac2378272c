# Cross-compiling Marksel for 64-bit Windows with Debian's mingw-w64 compilers
# (POSIX threads) against the static Qt that scripts/build-windows.sh builds:
#   cmake -S . -B build-windows/marksel \
#       -DCMAKE_TOOLCHAIN_FILE=packaging/windows/mingw64-toolchain.cmake \
#       -DCMAKE_PREFIX_PATH=build-windows/qt
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)

# Libraries and headers come from the mingw-w64 tree and from the Qt prefix
# (CMAKE_PREFIX_PATH), never from the Linux system; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# One executable that needs no libstdc++, libgcc or winpthread DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
