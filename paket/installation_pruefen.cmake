# Installs the build into a scratch prefix and checks that everything a
# desktop needs to list and start the game is in its place.
file(REMOVE_RECURSE ${ZIEL})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${ZIEL}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE fehler)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install scheiterte: ${fehler}")
endif()
set(erwartet
    bin/zaubertafel bin/zauber-raetsel
    share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/48x48/apps/${APP_ID}.png share/icons/hicolor/128x128/apps/${APP_ID}.png
    share/icons/hicolor/256x256/apps/${APP_ID}.png
    share/zaubertafel/WOERTER3.dat share/zaubertafel/SUPERSP3.DAT share/zaubertafel/zauber.opt
    share/zaubertafel/HINTERG.BMP share/zaubertafel/STAN5.BMP share/zaubertafel/ping.wav
    share/zaubertafel/zauber.png share/zaubertafel/tafel.hi share/zaubertafel/erlaubt.txt share/zaubertafel/kategorien.txt share/zaubertafel/raetsel/normal/teil1.txt)
foreach(f ${erwartet})
  if(NOT EXISTS ${ZIEL}/${f})
    message(SEND_ERROR "fehlt nach der Installation: ${f}")
  endif()
endforeach()
# The list of recent puzzles belongs to the player alone; the game makes it.
foreach(f geraten.sav)
  if(EXISTS ${ZIEL}/share/zaubertafel/${f})
    message(SEND_ERROR "gehört dem Spieler, nicht ins Paket: ${f}")
  endif()
endforeach()
file(REMOVE_RECURSE ${ZIEL})
