#!/usr/bin/env bash
# Checks that the cross build made 32-bit Windows (PE32, i386) objects: every layer
# library of the game.
set -euo pipefail
for layer in core_services data game_world game; do
  lib="$1/libtarnwelkin_$layer.a"
  [ -f "$lib" ] || { echo "missing $lib"; exit 1; }
  formats=$(i686-w64-mingw32-objdump -a "$lib" | sed -n 's/.*file format \([a-z0-9-]*\).*/\1/p' | sort -u)
  echo "$lib: $formats"
  [ "$formats" = "pe-i386" ] || { echo "not a PE32 i386 object set"; exit 1; }
done
