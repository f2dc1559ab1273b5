# SPDX-License-Identifier: GPL-3.0-or-later
# The browser's libraries: built with emscripten by scripts/setup-web into its cache (outside
# the checkout), and found there in place of the system's.
execute_process(COMMAND "${PROJECT_SOURCE_DIR}/scripts/setup-web" --print-deps
  OUTPUT_VARIABLE quill_web_cache OUTPUT_STRIP_TRAILING_WHITESPACE)
set(QUILL_WEB_DEPS "${quill_web_cache}/prefix" CACHE PATH "The browser's libraries (scripts/setup-web)")
if(NOT EXISTS "${QUILL_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${QUILL_WEB_DEPS}: run scripts/setup-web first")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${QUILL_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${QUILL_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${QUILL_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The tests, benchmarks and the asset baker run on the desktop only.
set(QUILL_TESTS OFF CACHE BOOL "" FORCE)
set(QUILL_BENCH OFF CACHE BOOL "" FORCE)

# The game throws and catches exceptions (reading JSON); emscripten turns catching off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Floating-point std::from_chars, which this emscripten's C++ library lacks.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/compat/charconv_float.h>")

# SDL2 with its font and sound libraries, under the name the desktop's pkg-config gives them.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${QUILL_WEB_DEPS}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE
  "${QUILL_WEB_DEPS}/lib/libSDL2_mixer.a" "${QUILL_WEB_DEPS}/lib/libSDL2_ttf.a"
  "${QUILL_WEB_DEPS}/lib/libfreetype.a" "${QUILL_WEB_DEPS}/lib/libSDL2.a")

# nlohmann-json is header-only: its copy in the prefix, under its package's target name.
set(nlohmann_json_DIR "${CMAKE_BINARY_DIR}/web-packages")
file(WRITE "${nlohmann_json_DIR}/nlohmann_jsonConfig.cmake"
  "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
  "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
  "  target_include_directories(nlohmann_json::nlohmann_json INTERFACE \"${QUILL_WEB_DEPS}/include\")\n"
  "endif()\n")
