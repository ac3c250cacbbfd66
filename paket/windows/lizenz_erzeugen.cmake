# The text of the installer's licence page: which licence covers what, then
# both licences in full. UTF-8 with its byte order mark, as the installer's
# text box needs it to show the umlauts.
file(READ ${UEBERSICHT} uebersicht)
file(READ ${PROGRAMM} programm)
file(READ ${DATEN} daten)
string(ASCII 239 187 191 bom)
file(WRITE ${ZIEL} "${bom}${uebersicht}\n\n${programm}\n\n${daten}")
