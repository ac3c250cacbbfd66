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
    share/zaubertafel/zauber.png share/zaubertafel/tafel.hi share/zaubertafel/erlaubt.txt share/zaubertafel/kategorien.txt share/zaubertafel/raetsel/normal/teil1.txt
    share/man/man6/zaubertafel.6.gz share/man/man6/zauber-raetsel.6.gz
    share/man/de/man6/zaubertafel.6.gz share/man/de/man6/zauber-raetsel.6.gz
    share/doc/zaubertafel/copyright share/doc/zaubertafel/changelog.Debian.gz)
foreach(f ${erwartet})
  if(NOT EXISTS ${ZIEL}/${f})
    message(SEND_ERROR "fehlt nach der Installation: ${f}")
  endif()
endforeach()
# Compressed as Debian wants them: gzip -9n keeps no name and no time, so
# the bytes are the same in every build.
foreach(f share/man/man6/zaubertafel.6.gz share/doc/zaubertafel/changelog.Debian.gz)
  if(EXISTS ${ZIEL}/${f})
    file(READ ${ZIEL}/${f} kopf LIMIT 10 HEX)
    if(NOT kopf MATCHES "^1f8b0800000000000203$")
      message(SEND_ERROR "nicht mit gzip -9n gepackt: ${f} (${kopf})")
    endif()
  endif()
endforeach()
# The copyright file in Debian's machine-readable format, with both
# licences of the package.
if(EXISTS ${ZIEL}/share/doc/zaubertafel/copyright)
  file(READ ${ZIEL}/share/doc/zaubertafel/copyright copyright)
  foreach(zeile "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
                "License: GPL-3+" "License: CC-BY-SA-4.0" " Attribution-ShareAlike 4.0 International")
    string(FIND "${copyright}" "${zeile}\n" stelle)
    if(stelle LESS 0)
      message(SEND_ERROR "copyright ohne die Zeile „${zeile}“")
    endif()
  endforeach()
endif()
# The list of recent puzzles belongs to the player alone; the game makes it.
foreach(f geraten.sav)
  if(EXISTS ${ZIEL}/share/zaubertafel/${f})
    message(SEND_ERROR "gehört dem Spieler, nicht ins Paket: ${f}")
  endif()
endforeach()
file(REMOVE_RECURSE ${ZIEL})
