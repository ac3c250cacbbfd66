#!/usr/bin/env bash
# Builds the Debian package as `make deb` does, in a folder of its own, and
# checks it as Debian would: lintian without errors and warnings (and no
# informational tag but the chosen ones), the programs in /usr/games with
# their manual pages, the copyright file and the changelog, the dependencies
# found from the binaries; then the game, started from the unpacked package,
# seeds a fresh player's folder from /usr/share/zaubertafel.
set -euo pipefail
build=$1 ziel=$2
# Informational tags that stay by choice: one package for the game and its
# data, however small the programs are beside them; the puzzle sources and
# word lists are data that zauber-raetsel and the game read, not
# documentation; German words in the programs are no English misspellings.
erlaubt='^I: zaubertafel: (arch-dep-package-has-big-usr-share|package-contains-documentation-outside-usr-share-doc \[usr/share/zaubertafel/.*\.txt\]|spelling-error-in-binary (Programm|Serie) )'
rm -rf "$ziel"
mkdir -p "$ziel"
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$ziel/paket" >"$ziel/cpack.log" 2>&1; then
  cat "$ziel/cpack.log"
  exit 1
fi
deb=$(echo "$ziel"/paket/zaubertafel_*.deb)
[ -f "$deb" ] || { echo "Kein Paket gebaut: $deb"; exit 1; }
fehler=0

# Every instance of a tag, not the first few.
lintian --display-info --tag-display-limit 0 "$deb" >"$ziel/lintian.log" 2>&1 || true
cat "$ziel/lintian.log"
if grep -E '^[EW]: ' "$ziel/lintian.log"; then
  echo "lintian meldet Fehler oder Warnungen."
  fehler=1
fi
if grep -E '^I: ' "$ziel/lintian.log" | grep -vE "$erlaubt"; then
  echo "lintian meldet Hinweise, die nicht gewollt sind."
  fehler=1
fi

inhalt=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's,^\./,/,')
for f in /usr/games/zaubertafel /usr/games/zauber-raetsel \
         /usr/share/man/man6/zaubertafel.6.gz /usr/share/man/man6/zauber-raetsel.6.gz \
         /usr/share/man/de/man6/zaubertafel.6.gz /usr/share/man/de/man6/zauber-raetsel.6.gz \
         /usr/share/doc/zaubertafel/copyright /usr/share/doc/zaubertafel/changelog.Debian.gz \
         /usr/share/applications/de.zaubertafel.Zaubertafel.desktop \
         /usr/share/metainfo/de.zaubertafel.Zaubertafel.metainfo.xml \
         /usr/share/zaubertafel/WOERTER3.dat /usr/share/zaubertafel/erlaubt.txt; do
  grep -qx "$f" <<<"$inhalt" || { echo "fehlt im Paket: $f"; fehler=1; }
done
if grep -q '^/usr/bin/' <<<"$inhalt"; then
  echo "Programme in /usr/bin statt /usr/games:"
  grep '^/usr/bin/' <<<"$inhalt"
  fehler=1
fi
abh=$(dpkg-deb -f "$deb" Depends)
for a in libqt6widgets6 libsdl2-2.0-0 fonts-liberation2 libc6; do
  grep -q "$a" <<<"$abh" || { echo "Depends ohne $a: $abh"; fehler=1; }
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || { echo "Section ist nicht games"; fehler=1; }

# The installed game, as /usr/games/zaubertafel finds /usr/share/zaubertafel.
wurzel=$ziel/wurzel heim=$ziel/heim
dpkg-deb -x "$deb" "$wurzel"
mkdir -p "$heim"
if ! (cd "$ziel" && env -i PATH=/usr/bin:/bin HOME="$heim" XDG_DATA_HOME="$heim/daten" \
        QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ZAUBER_BIS_INFOFENSTER=1 \
        timeout 60 "$wurzel/usr/games/zaubertafel" >"$ziel/spiel.log" 2>&1); then
  echo "Das installierte Spiel startet nicht:"
  cat "$ziel/spiel.log"
  fehler=1
fi
befehl=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$wurzel/usr/share/applications/de.zaubertafel.Zaubertafel.desktop")
[ "$befehl" = /usr/games/zaubertafel ] && [ -x "$wurzel$befehl" ] ||
  { echo "Der Menüeintrag startet nicht das Spiel des Pakets: Exec=$befehl"; fehler=1; }
for f in WOERTER3.dat SUPERSP3.DAT zauber.opt tafel.hi erlaubt.txt kategorien.txt STAN5.BMP ping.wav; do
  [ -f "$heim/daten/zaubertafel/$f" ] || { echo "nicht in den Ordner des Spielers kopiert: $f"; fehler=1; }
done
if ! "$wurzel/usr/games/zauber-raetsel" pruefen --ohne-hinweise "$wurzel/usr/share/zaubertafel/WOERTER3.dat" >"$ziel/raetsel.log" 2>&1; then
  echo "zauber-raetsel aus dem Paket prüft die mitgelieferten Rätsel nicht:"
  cat "$ziel/raetsel.log"
  fehler=1
fi
[ $fehler -eq 0 ] && rm -rf "$ziel"
exit $fehler
