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

# It runs until stopped; the faces are looked up as it starts.
log="$elsewhere/log"
(cd "$elsewhere" && QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="porukano.pictures.debug=true" \
  timeout 5 "$prefix/bin/porukano" 2>"$log") || [[ $? == 124 ]] || { cat "$log"; echo "the program stopped"; exit 1; }
# The launcher's second action starts it with the aids, an option it must know.
(cd "$elsewhere" && QT_QPA_PLATFORM=offscreen timeout 5 "$prefix/bin/porukano" --learning-aids 2>"$log.aids") ||
  [[ $? == 124 ]] || { cat "$log.aids"; echo "the program stopped on --learning-aids"; exit 1; }
for face in 1 2 3 4 5 6; do
  grep -qF "die face $face from \"$prefix/share/porukano/$face.gif\"" "$log" ||
    { cat "$log"; echo "face $face does not come from the installed pictures"; exit 1; }
done
echo "installed program found its pictures in $prefix/share/porukano"
