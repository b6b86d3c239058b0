#!/usr/bin/env bash
# Checks that the cross build made 32-bit Windows (PE32, i386) objects.
set -euo pipefail
lib="$1/libtarnwelkin_core.a"
[ -f "$lib" ] || { echo "missing $lib"; exit 1; }
format=$(i686-w64-mingw32-objdump -a "$lib" | grep -m1 -o 'file format [a-z0-9-]*')
echo "$lib: $format"
[ "$format" = "file format pe-i386" ] || { echo "not a PE32 i386 object set"; exit 1; }
