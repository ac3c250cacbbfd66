#!/usr/bin/env bash
# What a player on Windows downloads, under Wine in a fresh Wine folder of
# its own. The zip: unpacked, it holds the programs and the game folder's
# files, and the game plays right there. The installer: installs silently,
# with the Start-menu entry and the entry in "Programs and Features"; the
# installed game seeds the player's folder at its start; the silent
# uninstall leaves no program folder and the player's folder as it was.
# Arguments: the zip, the setup .exe, the game's data folder, a work folder.
set -euo pipefail
zip=$1 setup=$2 daten=$3 arbeit=$4

fehler() { echo "FEHLER: $*" >&2; exit 1; }

rm -rf "$arbeit"
mkdir -p "$arbeit"
ulimit -n "$(ulimit -Hn)" 2>/dev/null || true
export WINEPREFIX=$arbeit/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
xvfb=
aufraeumen() {
  wineserver -k 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
}
trap aufraeumen EXIT

wineboot -i >/dev/null 2>&1
wineserver -w
unix() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }
windows_variable() { wine cmd /c "echo %$1%" 2>/dev/null | tr -d '\r'; }
programm=$(unix 'C:\Program Files\Zaubertafel')
spieler=$(unix "$(windows_variable APPDATA)\\Zaubertafel")
startmenue=$(unix "$(windows_variable ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs\\Zaubertafel.lnk")
eintrag='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zaubertafel'
# A game folder holds the files of data/ and the two word lists that live
# beside the puzzle sources (cmake/spieldaten.cmake).
erwartet=$({ find "$daten" -maxdepth 1 -type f -printf '%f\n'; printf '%s\n' erlaubt.txt kategorien.txt; } | sort)
geliefert() { case $1 in erlaubt.txt | kategorien.txt) echo "$daten/raetsel/$1" ;; *) echo "$daten/$1" ;; esac; }

# Exactly the files of a game folder, as shipped (beside the programs, their
# licences and the lock of a game that has played there).
spieldateien_pruefen() {
  local ordner=$1 da
  da=$(find "$ordner" -maxdepth 1 -type f -printf '%f\n' | grep -vxE 'Zaubertafel.exe|zauber-raetsel.exe|Deinstallieren.exe|LICENSE.txt|LICENSE.data.txt|zauber.lock' | sort)
  [ "$erwartet" = "$da" ] || fehler "$ordner hält nicht die Dateien des Spielordners: $(diff <(echo "$erwartet") <(echo "$da") || true)"
  while read -r f; do
    cmp -s "$(geliefert "$f")" "$ordner/$f" || fehler "$ordner/$f weicht von der gelieferten Datei ab"
  done <<<"$erwartet"
}

# Both licences beside the programs, unchanged.
lizenzen_pruefen() {
  cmp -s "$daten/../LICENSE" "$1/LICENSE.txt" || fehler "$1/LICENSE.txt fehlt oder weicht ab"
  cmp -s "$daten/../LICENSE.data" "$1/LICENSE.data.txt" || fehler "$1/LICENSE.data.txt fehlt oder weicht ab"
}

# Starts the game from elsewhere; it ends by itself at its greeting, once it
# has found its files. Wine's programs started without a display have to be
# gone first: the game's windows would go to their desktop, which has none.
bis_zum_infofenster() {
  wineserver -w
  if [ -z "$xvfb" ]; then
    Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$arbeit/anzeige" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$arbeit/anzeige" ] && break; sleep 0.1; done
    [ -s "$arbeit/anzeige" ] || fehler "Xvfb startet nicht"
  fi
  (cd "$arbeit" && DISPLAY=:$(cat "$arbeit/anzeige") ZAUBER_BIS_INFOFENSTER=1 timeout 120 wine "$1") ||
    fehler "$1 endet nicht beim Infofenster"
  wineserver -w
}

cmake -E chdir "$arbeit" cmake -E tar xf "$zip"
for f in Zaubertafel.exe zauber-raetsel.exe; do
  [ -f "$arbeit/Zaubertafel/$f" ] || fehler "$f fehlt im Zip"
done
spieldateien_pruefen "$arbeit/Zaubertafel"
lizenzen_pruefen "$arbeit/Zaubertafel"
bis_zum_infofenster "$arbeit/Zaubertafel/Zaubertafel.exe"
[ -f "$arbeit/Zaubertafel/zauber.lock" ] && [ ! -e "$spieler" ] ||
  fehler "aus dem Zip gestartet, spielt es nicht in seinem eigenen Ordner"

wine "$setup" /S
wineserver -w
for f in Zaubertafel.exe zauber-raetsel.exe Deinstallieren.exe; do
  [ -f "$programm/$f" ] || fehler "$f fehlt in $programm"
done
spieldateien_pruefen "$programm/daten"
lizenzen_pruefen "$programm"
[ -f "$startmenue" ] || fehler "kein Eintrag im Startmenü ($startmenue)"
wine reg query "$eintrag" >"$arbeit/eintrag.txt" 2>/dev/null || fehler "kein Eintrag unter $eintrag"
for wert in "DisplayName    REG_SZ    Zaubertafel" "UninstallString    REG_SZ    \"C:\\Program Files\\Zaubertafel\\Deinstallieren.exe\""; do
  grep -qF "$wert" "$arbeit/eintrag.txt" || fehler "Deinstallationseintrag ohne „$wert“: $(cat "$arbeit/eintrag.txt")"
done

bis_zum_infofenster "$programm/Zaubertafel.exe"
spieldateien_pruefen "$spieler"
echo "eigene Datei des Spielers" >"$spieler/eigen.txt"

wine "$programm/Deinstallieren.exe" /S
# The uninstaller copies itself aside and goes on from there.
wineserver -w
[ ! -e "$programm" ] || fehler "nach der Deinstallation bleibt im Programmordner: $(find "$programm")"
[ ! -e "$startmenue" ] || fehler "der Eintrag im Startmenü bleibt"
! wine reg query "$eintrag" >/dev/null 2>&1 || fehler "der Deinstallationseintrag bleibt"
[ -f "$spieler/eigen.txt" ] || fehler "die eigene Datei des Spielers ist weg"
rm "$spieler/eigen.txt"
spieldateien_pruefen "$spieler"
echo "Zip, Installation, Start und Deinstallation unter Wine: in Ordnung."
