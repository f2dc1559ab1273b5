# SPDX-License-Identifier: GPL-3.0-or-later
# A source named *_posix.cpp or *_windows.cpp is one system's form of what its neighbours
# declare: of each pair, only the target system's is built.
function(quill_platform_sources list_var)
  if(WIN32)
    list(FILTER ${list_var} EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER ${list_var} EXCLUDE REGEX "_windows\\.cpp$")
  endif()
  set(${list_var} ${${list_var}} PARENT_SCOPE)
endfunction()
