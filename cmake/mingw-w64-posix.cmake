# Cross-building for 64-bit Windows with Debian's mingw-w64, with the compilers whose threads
# are POSIX threads (winpthreads): those have std::thread and std::mutex, which the win32
# flavour lacks and Qt needs.
#
# Qt for Windows is built with it (tools/qt_cross.sh), and the program with that Qt's
# qt.toolchain.cmake, which loads a copy of this file kept beside that Qt.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(zukei_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${zukei_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${zukei_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${zukei_mingw}-windres)

# Libraries and headers come from the mingw tree (and from the Qt prefixes that Qt's toolchain
# adds), programs run at build time from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${zukei_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
