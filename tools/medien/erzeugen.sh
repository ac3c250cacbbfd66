#!/usr/bin/env bash
# Makes all pictures and sounds of the game into data/ (or the folder given) and checks them.
set -euo pipefail

hier=$(cd "$(dirname "$0")" && pwd)
ziel=${1:-"$hier/../../data"}
# Debian's numpy and Pillow belong to Debian's Python, not to any other one on the PATH.
python=${PYTHON:-/usr/bin/python3}

fehlt=()
[ -x "$python" ] || fehlt+=(python3)
if [ -x "$python" ]; then
  "$python" -c 'import numpy' 2>/dev/null || fehlt+=(python3-numpy)
  "$python" -c 'import PIL' 2>/dev/null || fehlt+=(python3-pil)
fi
command -v espeak-ng >/dev/null || fehlt+=(espeak-ng)
[ -e /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf ] || fehlt+=(fonts-dejavu-core)
if [ ${#fehlt[@]} -gt 0 ]; then
  echo "Fehler: Es fehlen Pakete. Als root: apt-get install ${fehlt[*]}" >&2
  exit 1
fi
if [ ! -d "$ziel" ]; then
  echo "Fehler: Der Zielordner \"$ziel\" existiert nicht." >&2
  exit 1
fi

"$python" "$hier/bilder.py" "$ziel"
"$python" "$hier/toene.py" "$ziel"
"$python" "$hier/pruefen.py" "$ziel"
