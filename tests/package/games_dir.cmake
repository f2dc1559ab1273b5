# SPDX-License-Identifier: GPL-3.0-or-later
# CPack, before it packs the staged install: the program moves from usr/bin to usr/games, where
# Debian keeps games (its share folder is found relative to the program, the same from both).
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr/bin/quillabee"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/quillabee")
foreach(program ${programs})
  get_filename_component(bin ${program} DIRECTORY)
  get_filename_component(usr ${bin} DIRECTORY)
  file(MAKE_DIRECTORY ${usr}/games)
  file(RENAME ${program} ${usr}/games/quillabee)
  file(GLOB left ${bin}/*)
  if(NOT left)
    file(REMOVE_RECURSE ${bin})
  endif()
endforeach()
if(NOT programs)
  message(FATAL_ERROR "no usr/bin/quillabee under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
