#!/usr/bin/env bash
# Runs a program of the Windows build under Wine: WINE-PREFIX is that build's
# own Wine folder, made once and quietly; no X, no Wine chatter, no offer to
# fetch Mono or Gecko.
set -euo pipefail
prefix=$1
shift
# The Wine server holds a Unix file for every open handle of all programs:
# with several test programs at once the usual limit is soon reached.
ulimit -n "$(ulimit -Hn)" 2>/dev/null || true
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$prefix"
  # Several tests may start at once: one of them makes the prefix.
  flock "$prefix/.anlegen" sh -c '[ -f "$WINEPREFIX/system.reg" ] || { wineboot -i && wineserver -w; } >/dev/null 2>&1'
fi
exec wine "$@"
