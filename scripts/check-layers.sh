#!/usr/bin/env bash
# Refuses an include that points up the layers. From the bottom: core/, then data/ (the
# data files), then the game folders (which include each other as the game needs), then
# game/ (runner, dispatcher, start-up, clean-up), then the front ends. Prints each
# offending line as file:line and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

game_folders="world player monsters objects magic records"

# The folders a file of the given folder may include from.
allowed_folders() {
  case $1 in
    core) echo "core" ;;
    data) echo "core data" ;;
    world | player | monsters | objects | magic | records) echo "core data $game_folders" ;;
    game) echo "core data $game_folders game" ;;
    frontend/headless) echo "core frontend" ;;
    frontend/*) echo "core data $game_folders game frontend" ;;
  esac
}

status=0
for folder in core data $game_folders game frontend/headless frontend/term frontend/win; do
  [ -d "$folder" ] || continue
  allowed=" $(allowed_folders "$folder") "
  while IFS=: read -r file line text; do
    included=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]*)[">].*/\1/' <<<"$text")
    top=${included%%/*}
    [ "$top" = "$included" ] && continue   # a system or a same-folder header
    [ -d "$top" ] || continue              # not one of the game's folders
    case $allowed in *" $top "*) continue ;; esac
    echo "$file:$line: $folder/ may not include $included (it may include: ${allowed# })"
    status=1
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][a-z_]+/' "$folder" \
             --include='*.cpp' --include='*.h' || true)
done

if [ "$status" -ne 0 ]; then echo "an include points up the layers"; fi
exit "$status"
