#!/usr/bin/env bash
# Checks that the desktop's folders stay layers (docs/desktop-structure.md): every include of
# desktop/ runs from a folder to its own or to one listed after it, and no file below screen/
# reads the screen's global pointer.
#
#   desktop_layers.sh <source directory>
set -u
cd "$1" || exit 2

layers="program screen commands live trash drawer input icons dialogs info base"

status=0
for dir in desktop/*/; do
  folder=$(basename "$dir")
  case " $layers " in
    *" $folder "*) ;;
    *) echo "desktop/$folder/ is in no layer"; status=1 ;;
  esac
done

grep -rHo '#include "desktop/[a-z]*/' desktop --include='*.h' --include='*.cpp' \
  | awk -v layers="$layers" '
      BEGIN { n = split(layers, names, " "); for (i = 1; i <= n; i++) rank[names[i]] = i }
      {
        split($0, parts, ":");
        split(parts[1], path, "/");
        to = parts[2]; sub(/^#include "desktop\//, "", to); sub(/\/$/, "", to);
        if (rank[to] < rank[path[2]]) {
          print parts[1] " includes from desktop/" to "/, a layer above desktop/" path[2] "/";
          bad = 1
        }
      }
      END { exit bad }' || status=1

if grep -rnw 'KSScreen' desktop --include='*.h' --include='*.cpp' \
     | grep -v '^desktop/screen/\|^desktop/program/'; then
  echo "the screen's global pointer is read below screen/"
  status=1
fi

exit $status
