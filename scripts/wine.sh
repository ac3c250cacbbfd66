#!/usr/bin/env bash
# Runs a program of the Windows build under Wine: WINE-PREFIX is that build's
# own Wine folder, made once and quietly; no X, no Wine chatter, no offer to
# fetch Mono or Gecko. Wine's null display driver lets a test make windows
# without a screen.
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
if ! grep -q '"Graphics"="null"' "$prefix/user.reg" 2>/dev/null; then
  flock "$prefix/.anlegen" sh -c 'grep -q "\"Graphics\"=\"null\"" "$WINEPREFIX/user.reg" ||
    { wine reg add "HKCU\\Software\\Wine\\Drivers" /v Graphics /d null /f; } >/dev/null 2>&1'
fi
exec wine "$@"
