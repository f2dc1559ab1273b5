# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build's libraries: cross-built static by scripts/setup-windows into its cache
# (outside the checkout), and found there in place of the system's. The program links
# everything static (the C and C++ runtimes and the thread library too), so quillabee.exe
# runs alone.
execute_process(COMMAND "${PROJECT_SOURCE_DIR}/scripts/setup-windows" --print-deps
  OUTPUT_VARIABLE quill_windows_cache OUTPUT_STRIP_TRAILING_WHITESPACE)
# Not cached: a changed recipe builds the libraries into a new folder, which the next configure
# then takes.
set(QUILL_WINDOWS_DEPS "${quill_windows_cache}/prefix")
if(NOT EXISTS "${QUILL_WINDOWS_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No Windows libraries in ${QUILL_WINDOWS_DEPS}: run scripts/setup-windows first")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${QUILL_WINDOWS_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${QUILL_WINDOWS_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${QUILL_WINDOWS_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_ARGN --static)

# The asset baker and the benchmarks run on the build machine only.
set(QUILL_BENCH OFF CACHE BOOL "" FORCE)

add_link_options(-static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)
# The wide-character Windows API where a header has both forms; nothing of windows.h's min/max.
add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0A00)
# M_PI and its kin, which the C library of MinGW-w64 defines in strict C++ only when asked;
add_compile_definitions(_USE_MATH_DEFINES)
# localtime_r, which it has as the POSIX thread-safe functions.
add_compile_definitions(_POSIX_THREAD_SAFE_FUNCTIONS)
# The program keeps its own main(): SDL's WinMain wrapper is not needed (the subsystem is set
# on the program, host/CMakeLists.txt).
add_compile_definitions(SDL_MAIN_HANDLED)

# SDL2 with its font and sound libraries, under the name the desktop's pkg-config gives them.
pkg_check_modules(QUILL_WINDOWS_SDL REQUIRED sdl2 freetype2 harfbuzz)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${QUILL_WINDOWS_DEPS}/include/SDL2")
# SDL2main and -mwindows from sdl2.pc are left out: see SDL_MAIN_HANDLED above.
list(REMOVE_ITEM QUILL_WINDOWS_SDL_STATIC_LDFLAGS -lmingw32 -mwindows -lSDL2main)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  "${QUILL_WINDOWS_DEPS}/lib/libSDL2_mixer.a" "${QUILL_WINDOWS_DEPS}/lib/libSDL2_ttf.a"
  ${QUILL_WINDOWS_SDL_STATIC_LDFLAGS})

# nlohmann-json is header-only: its copy in the prefix, under its package's target name.
set(nlohmann_json_DIR "${CMAKE_BINARY_DIR}/windows-packages")
file(WRITE "${nlohmann_json_DIR}/nlohmann_jsonConfig.cmake"
  "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
  "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
  "  target_include_directories(nlohmann_json::nlohmann_json INTERFACE \"${QUILL_WINDOWS_DEPS}/include\")\n"
  "endif()\n")
