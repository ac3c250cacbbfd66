# Compiles the puzzle sources afresh and compares with the shipped files.
file(REMOVE_RECURSE ${ZIEL})
string(REPLACE "|" ";" AUSFUEHRER "${AUSFUEHRER}")
execute_process(COMMAND ${AUSFUEHRER} ${WERKZEUG} uebersetzen ${QUELLE} ${ZIEL} RESULT_VARIABLE ergebnis)
if(NOT ergebnis EQUAL 0)
  message(FATAL_ERROR "Die Quellen in ${QUELLE} lassen sich nicht übersetzen.")
endif()
foreach(datei WOERTER3.dat SUPERSP3.DAT)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ZIEL}/${datei} ${DATEN}/${datei}
                  RESULT_VARIABLE anders)
  if(NOT anders EQUAL 0)
    message(FATAL_ERROR "${DATEN}/${datei} passt nicht zu den Quellen; bitte neu übersetzen:\n"
                        "  zauber-raetsel uebersetzen data/raetsel data")
  endif()
endforeach()
