#!/usr/bin/env bash
# The Windows installer under Wine, in a fresh Wine folder of its own:
# installs silently, checks the files, the Start-menu entry and the entry in
# "Programs and Features", starts the installed game far enough to see it
# seed the player's folder, uninstalls silently and checks that the program
# folder is gone while the player's folder stays.
# Arguments: the setup .exe, the game's data folder, a work folder.
set -euo pipefail
setup=$1 daten=$2 arbeit=$3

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

wine "$setup" /S
wineserver -w

# The programs and exactly the files of a game folder in "daten".
for f in Zaubertafel.exe zauber-raetsel.exe Deinstallieren.exe; do
  [ -f "$programm/$f" ] || fehler "$f fehlt in $programm"
done
erwartet=$(find "$daten" -maxdepth 1 -type f -printf '%f\n' | sort)
da=$(find "$programm/daten" -maxdepth 1 -type f -printf '%f\n' | sort)
[ "$erwartet" = "$da" ] || fehler "daten hält nicht die Dateien des Spielordners: $(diff <(echo "$erwartet") <(echo "$da") || true)"
while read -r f; do
  cmp -s "$daten/$f" "$programm/daten/$f" || fehler "daten/$f weicht von der gelieferten Datei ab"
done <<<"$erwartet"
[ -f "$startmenue" ] || fehler "kein Eintrag im Startmenü ($startmenue)"
wine reg query "$eintrag" >"$arbeit/eintrag.txt" 2>/dev/null || fehler "kein Eintrag unter $eintrag"
for wert in "DisplayName    REG_SZ    Zaubertafel" "UninstallString    REG_SZ    \"C:\\Program Files\\Zaubertafel\\Deinstallieren.exe\""; do
  grep -qF "$wert" "$arbeit/eintrag.txt" || fehler "Deinstallationseintrag ohne „$wert“: $(cat "$arbeit/eintrag.txt")"
done

# The installed game seeds the player's folder before its first window;
# with the hook it ends by itself at the greeting. Wine's programs started
# above without a display have to be gone first: the game's windows would
# go to their desktop, which has none.
wineserver -w
if grep -qa ZAUBER_BIS_INFOFENSTER "$programm/Zaubertafel.exe"; then
  Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$arbeit/anzeige" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$arbeit/anzeige" ] && break; sleep 0.1; done
  [ -s "$arbeit/anzeige" ] || fehler "Xvfb startet nicht"
  (cd "$arbeit" && DISPLAY=:$(cat "$arbeit/anzeige") ZAUBER_BIS_INFOFENSTER=1 timeout 120 wine "$programm/Zaubertafel.exe") ||
    fehler "das installierte Spiel endet nicht beim Infofenster"
  wineserver -w
  for f in WOERTER3.dat SUPERSP3.DAT zauber.opt ping.wav; do
    cmp -s "$daten/$f" "$spieler/$f" || fehler "$f nicht in den Ordner des Spielers ($spieler) kopiert"
  done
else
  echo "Das Spiel kennt ZAUBER_BIS_INFOFENSTER noch nicht: sein erster Start wird nicht geprüft."
  mkdir -p "$spieler"
  cp "$daten/zauber.opt" "$spieler/"
fi
echo "eigene Datei des Spielers" >"$spieler/eigen.txt"

wine "$programm/Deinstallieren.exe" /S
# The uninstaller copies itself aside and goes on from there.
wineserver -w

[ ! -e "$programm" ] || fehler "nach der Deinstallation bleibt im Programmordner: $(find "$programm")"
[ ! -e "$startmenue" ] || fehler "der Eintrag im Startmenü bleibt"
! wine reg query "$eintrag" >/dev/null 2>&1 || fehler "der Deinstallationseintrag bleibt"
[ -f "$spieler/eigen.txt" ] && [ -f "$spieler/zauber.opt" ] || fehler "der Ordner des Spielers ist nicht mehr ganz da"
echo "Installation, Start und Deinstallation unter Wine: in Ordnung."
