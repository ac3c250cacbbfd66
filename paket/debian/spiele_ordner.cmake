# Run by CPack between staging and packing the .deb: Debian keeps the
# programs of section games in /usr/games, while a plain cmake --install
# puts them into bin/ (on the PATH of ~/.local and /usr/local). The data is
# found as ../share/zaubertafel from either; the menu entry names the
# program by its path, as not every session has /usr/games on its PATH. CPack has stripped the debug
# symbols already; what Debian's own strip also drops goes here.
set(stufe "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${stufe}/bin")
  message(FATAL_ERROR "Die Programme fehlen im Paketordner: ${stufe}/bin")
endif()
find_program(ZAUBER_STRIP strip REQUIRED)
file(MAKE_DIRECTORY "${stufe}/games")
file(GLOB programme "${stufe}/bin/*")
foreach(p ${programme})
  get_filename_component(name "${p}" NAME)
  execute_process(COMMAND ${ZAUBER_STRIP} --remove-section=.comment --remove-section=.note "${p}"
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "strip scheiterte an ${name}")
  endif()
  file(RENAME "${p}" "${stufe}/games/${name}")
endforeach()
file(REMOVE_RECURSE "${stufe}/bin")
file(GLOB eintraege "${stufe}/share/applications/*.desktop")
foreach(e ${eintraege})
  file(READ "${e}" text)
  string(REGEX REPLACE "\nExec=([^/\n])" "\nExec=${CPACK_PACKAGING_INSTALL_PREFIX}/games/\\1" text "${text}")
  file(WRITE "${e}" "${text}")
endforeach()
