# Debian's copyright file: the header of paket/debian and, as the format wants
# it, the full CC-BY-SA-4.0 text (Debian keeps no copy of it) from
# LICENSE.data, each line indented, each empty line a " .". Read whole, not by
# lines: the text has semicolons, which a CMake list would split at.
file(READ ${KOPF} kopf)
file(READ ${LIZENZ} text)
string(REGEX REPLACE "\n$" "" text "${text}")
string(REPLACE "\n" "\n " text " ${text}")
set(vorher "")
while(NOT vorher STREQUAL text)
  set(vorher "${text}")
  string(REPLACE "\n \n" "\n .\n" text "${text}")
endwhile()
file(WRITE ${ZIEL} "${kopf}\nLicense: CC-BY-SA-4.0\n${text}\n")
