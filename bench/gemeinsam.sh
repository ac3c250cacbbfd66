# Shared start of the measurement scripts: run again under a virtual X
# server when there is no display, and seed a scratch working directory.
# Sets: build (folder of the build), quelle (project), ordner (scratch).
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"; fi
build=$(realpath "${1:-build}")
quelle=$(cd "$(dirname "$0")/.." && pwd)
ordner=$(mktemp -d)
"$quelle/scripts/spielverzeichnis.sh" "$quelle/data" "$ordner/spiel"
