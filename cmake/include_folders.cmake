# SPDX-License-Identifier: GPL-3.0-or-later
# Each target reaches the project's headers only through the include folders of what it links.
# Includes are written from the repository's root ("engine/scene/node.h"), so a target's include
# folder is a folder of the build tree, ${CMAKE_BINARY_DIR}/include/<target>, holding one link
# named after each source folder the target owns (engine/scene -> <source>/engine/scene). An
# include of a folder the target neither owns nor links (the engine naming "game/...") then
# finds no file, whether or not it uses only the header. tests/layers/ checks the direction of
# the includes inside one target, which the build cannot see.
#
# quill_include_folders(<target> <PUBLIC|PRIVATE|INTERFACE> <folder>...)
#   <folder> is relative to the source root. PRIVATE folders get a folder of their own
#   (<target>.private), so that they never reach the target's dependents.
function(quill_include_folders target scope)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  if(scope STREQUAL "PRIVATE")
    set(root ${root}.private)
  endif()
  get_property(owned GLOBAL PROPERTY quill_include_links_${target}_${scope})
  foreach(folder ${ARGN})
    if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${folder})
      message(FATAL_ERROR "quill_include_folders(${target}): no folder ${folder} in the source tree")
    endif()
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC RESULT failed)
    if(failed)
      message(FATAL_ERROR "quill_include_folders(${target}): cannot link ${root}/${folder}: ${failed}")
    endif()
    list(APPEND owned ${root}/${folder})
  endforeach()
  set_property(GLOBAL PROPERTY quill_include_links_${target}_${scope} ${owned})
  # A link an earlier configure made that the target no longer owns would still be seen: it goes.
  # (The glob does not follow the links, and removing a link leaves its folder alone.)
  file(GLOB_RECURSE present LIST_DIRECTORIES true ${root}/*)
  foreach(path ${present})
    if(IS_SYMLINK ${path} AND NOT path IN_LIST owned)
      file(REMOVE ${path})
    endif()
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()
