#!/usr/bin/env bash
# Installs the build into a temporary prefix, starts the installed program offscreen from a folder
# without pictures, and checks that it finds its die faces, its icons and its menu entry there.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
elsewhere="$(mktemp -d)"
trap 'rm -rf "$prefix" "$elsewhere"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/porukano share/applications/porukano.desktop share/icons/hicolor/32x32/apps/porukano.png \
            share/icons/hicolor/64x64/apps/porukano.png share/icons/hicolor/256x256/apps/porukano.png; do
  [[ -f "$prefix/$file" ]] || { echo "not installed: $file"; exit 1; }
done
desktop="$prefix/share/applications/porukano.desktop"
grep -qx 'Name\[ja\]=ポルカノ' "$desktop" || { echo "the menu entry lacks its Japanese name"; exit 1; }
grep -qx 'Categories=Education;Math;' "$desktop" || { echo "the menu entry is not under Education"; exit 1; }
grep -q '^Comment\[ja\]=' "$desktop" || { echo "the menu entry has no comment for teachers"; exit 1; }
grep -qx 'Name\[ja\]=ポルカノ（学習サポート）' "$desktop" && grep -qx 'Exec=porukano --learning-aids' "$desktop" ||
  { echo "the menu entry lacks its action with the teaching aids"; exit 1; }
grep -qx 'Exec=porukano --ask-class-code' "$desktop" || { echo "the menu entry lacks its action for a class code"; exit 1; }

module="$(find "$prefix" -name libporukano-printing.so)"
[[ -n "$module" ]] || { echo "not installed: the print module"; exit 1; }

# Started from elsewhere, it finds its faces and its print module; until something is printed it has
# loaded neither the module nor Qt's print support nor CUPS. It logs what it found once its windows
# are built, and runs until stopped.
log="$elsewhere/log"
(cd "$elsewhere" && QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="porukano.pictures.debug=true;porukano.printing.debug=true" \
  exec "$prefix/bin/porukano" 2>"$log") &
program=$!
trap 'kill "$program" 2>/dev/null; rm -rf "$prefix" "$elsewhere"' EXIT
for ((waited = 0; waited < 600; ++waited)); do
  grep -q "print module" "$log" && break
  kill -0 "$program" 2>/dev/null || { cat "$log"; echo "the program stopped"; exit 1; }
  sleep 0.1
done
grep -qF "print module \"$(realpath "$module")\"" "$log" || { cat "$log"; echo "the print module was not found"; exit 1; }
for face in 1 2 3 4 5 6; do
  grep -qF "die face $face from \"$prefix/share/porukano/$face.gif\"" "$log" ||
    { cat "$log"; echo "face $face does not come from the installed pictures"; exit 1; }
done
if grep -E 'libQt6PrintSupport|libcups|libporukano-printing' "/proc/$program/maps"; then
  echo "printing support is loaded though nothing was printed"; exit 1
fi
# The launcher's second action starts it with the aids, an option it must know.
(cd "$elsewhere" && QT_QPA_PLATFORM=offscreen timeout 5 "$prefix/bin/porukano" --learning-aids 2>"$log.aids") ||
  [[ $? == 124 ]] || { cat "$log.aids"; echo "the program stopped on --learning-aids"; exit 1; }
echo "installed program found its pictures in $prefix/share/porukano and its print module, not loaded"
