# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64, in its posix thread model (the
# default win32 model has no std::thread or std::mutex). Used by scripts/setup-windows for the
# libraries and by `make windows` for the game; the libraries' prefix is added by whoever
# configures (-DCMAKE_FIND_ROOT_PATH=...).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QUILL_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUILL_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUILL_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${QUILL_MINGW}-windres)
set(CMAKE_AR ${QUILL_MINGW}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${QUILL_MINGW}-ranlib CACHE FILEPATH "")
# Libraries and headers from the target's folders only; programs from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${QUILL_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Whatever is built runs under Wine when CMake wants to run it (tests, checks).
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
