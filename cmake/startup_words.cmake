# SPDX-License-Identifier: GPL-3.0-or-later
# Build step: the words a failed start says (host/startup_words.h) in every language of po/,
# compiled into the program, since the baked catalogues live in the asset folder that may be
# what is missing. Each po/<code>.po's entries whose comment begins "At start-up" are kept
# (msggrep), compiled (msgfmt) and written into OUT as the bytes of a message catalogue.
#   cmake -DPO_DIR=... -DOUT=... -DWORK=... -P startup_words.cmake
file(GLOB pos ${PO_DIR}/*.po)
list(SORT pos)
set(body "")
foreach(po ${pos})
  get_filename_component(code ${po} NAME_WE)
  execute_process(COMMAND msggrep --extracted-comment -e "^At start-up" -o ${WORK}/${code}.po ${po}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "msggrep ${po} failed")
  endif()
  execute_process(COMMAND msgfmt --check-format -o ${WORK}/${code}.mo ${WORK}/${code}.po RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "msgfmt ${po} failed")
  endif()
  file(READ ${WORK}/${code}.mo hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
  string(APPEND body "    {\"${code}\", std::string_view(\"${escaped}\", ${size})},\n")
endforeach()
file(WRITE ${OUT}.new "// Made by cmake/startup_words.cmake from po/: do not edit.
#include \"host/startup_words.h\"

namespace host {

const std::vector<StartupCatalogue>& startupCatalogues() {
  static const std::vector<StartupCatalogue> catalogues = {
${body}  };
  return catalogues;
}

}  // namespace host
")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
