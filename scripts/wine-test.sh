#!/usr/bin/env bash
# Tests the Windows program under Wine on a virtual X screen:
#   1. the game's unit tests, built as 32-bit Windows programs, pass;
#   2. a scripted game: the program starts with a test settings file, a character is made
#      through the birth screens by keys, takes a step, and the game is saved and ended;
#      then the exit code, the settings file written back, the savefile (once saving
#      exists) and a screenshot showing the map and the side panel are checked;
#   3. a broken tile bitmap gives its warnings and the game goes on in text;
#   4. the caches the Windows program wrote are the Linux build's, byte for byte;
#   5. the same start on a 256-colour screen, through the palette.
# Usage: scripts/wine-test.sh WIN32_BUILD LINUX_BUILD
# The screenshots and logs stay in WIN32_BUILD/wine-game (CI artifacts, not the repo).
set -euo pipefail
cd "$(dirname "$0")/.."
win_build=$(realpath "$1")
linux_build=$(realpath "$2")
started=$(date +%s)

game="$win_build/wine-game"
export WINEPREFIX="$win_build/wine-prefix"
export WINEARCH=win32
export WINEDEBUG=-all
export LC_ALL=ja_JP.UTF-8
unset WINELOADERNOEXEC || true

failures=0
passes=0
pass() { echo "  ok: $*"; passes=$((passes + 1)); }
fail() { echo "  FAILED: $*"; failures=$((failures + 1)); }

xvfb_pid=""
game_pid=""
stop_everything() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}
trap stop_everything EXIT

# A virtual X screen of the given depth on a display number no one uses.
start_screen() {
  local depth=$1
  for n in $(seq 90 130); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "1024x768x$depth" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do
      xdpyinfo >/dev/null 2>&1 && return 0
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null || true
  done
  echo "no virtual X screen could be started"
  return 1
}

stop_screen() {
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

# A Wine prefix made once: windows in one virtual desktop (frames and stable places
# without a window manager), the menu fonts drawn with the Japanese font, and no
# debugger, so that a crash ends the program at once instead of waiting.
prepare_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    timeout 180 wineboot -i >/dev/null 2>&1
  fi
  timeout 60 wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  timeout 60 wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
  for face in Tahoma "MS UI Gothic" "MS Shell Dlg" "MS Shell Dlg 2"; do
    timeout 60 wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
      /v "$face" /d "VL Gothic" /f >/dev/null 2>&1
  done
  timeout 60 wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /f \
    >/dev/null 2>&1 || true
}

window_of() { xdotool search --name "$1" 2>/dev/null | head -1 || true; }

wait_for_window() {
  local title=$1 seconds=$2
  for _ in $(seq $((seconds * 5))); do
    local w
    w=$(window_of "$title")
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.2
  done
  return 1
}

# A box can close between its search and the key: a key to a window gone is no failure.
keys() {
  local w=$1
  shift
  for k in "$@"; do
    xdotool key --window "$w" "$k" 2>/dev/null || true
    sleep 0.3
  done
}

# Female, the second race, the second class; keep the roll; a name; start.
make_character() {
  keys "$1" a b b Return
  xdotool type --window "$1" --delay 120 Wine 2>/dev/null || true
  keys "$1" Return y
  sleep 3
}

# ImageMagick's own convert, whatever else of that name comes first on the path.
convert() { if [ -x /usr/bin/convert ]; then /usr/bin/convert "$@"; else command convert "$@"; fi; }

# The fraction (0-1) of pixels in the region of the picture that are not black.
lit_share() { convert "$1" -crop "$2" +repage -fill white +opaque black -colorspace gray -format '%[fx:mean]' info:; }

at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }

# A fresh copy of the program and its lib tree, with the test settings file.
stage_game() {
  rm -rf "$game"
  mkdir -p "$game"
  cp "$win_build/tarnwelkin.exe" "$game/"
  cp -r "$win_build/lib" "$game/"
  rm -f "$game"/lib/data/jp/*.raw "$game"/lib/apex/*.raw
  {
    printf '[Grimdel]\r\nGraphics=2\r\nSound=1\r\nFiddle=1\r\nGamma=-5\r\n'
    printf '; a line far longer than any key: %s\r\n' "$(head -c 20000 /dev/zero | tr '\0' x)"
    printf '[Term-0]\r\nFont=ＭＳ ゴシック\r\nPositionX=0\r\nPositionY=0\r\nNumCols=80\r\nNumRows=20\r\n'
    printf '[Term-1]\r\nVisible=1\r\nNumCols=40\r\nNumRows=10\r\nPositionX=700\r\nPositionY=450\r\nTileWid=0\r\n'
  } | iconv -f UTF-8 -t CP932 > "$game/tarnwelkin.INI"
}

start_game() {
  (cd "$game" && exec timeout 240 wine tarnwelkin.exe "$@" >>"$game/wine.log" 2>&1) &
  game_pid=$!
}

# Sets game_code to the program's exit code.
wait_for_game() {
  game_code=0
  wait "$game_pid" || game_code=$?
  game_pid=""
}

echo "== Wine: the unit tests as Windows programs"
unit_started=$(date +%s)
start_screen 24
prepare_prefix
# One Wine server for all the test programs: one that is ending as the next program
# starts drops that program's connection. The server the settings above started is
# let end first (it saves them then), as a second one cannot start beside it; and
# Wine's own services are started apart, since they live as long as the server and
# would otherwise hold ctest's output pipes open.
wineserver -w
wineserver -p
timeout 60 wine cmd /c exit >/dev/null 2>&1 </dev/null || true
if timeout 900 ctest --test-dir "$win_build" -j "$(nproc)" --output-on-failure --timeout 300; then
  pass "unit tests under Wine ($(($(date +%s) - unit_started)) s)"
else
  fail "unit tests under Wine"
fi

echo "== Wine: a scripted game"
stage_game
: >"$game/wine.log"
start_game
main=$(wait_for_window '日本語版Tarnwelkin' 60) || { fail "the main window never opened"; cat "$game/wine.log"; exit 1; }
sleep 3
for tries in $(seq 10); do
  keys "$main" alt+f n
  sleep 1.5
  refusal=$(window_of '警告')
  [ -z "$refusal" ] && break
  keys "$refusal" Return   # "まだ初期化中です..."
done
make_character "$main"
keys "$main" Escape Escape
sleep 1
import -window root "$game/before-step.png"
keys "$main" Left Left
sleep 1
import -window root "$game/screenshot.png"
geometry=$(xdotool getwindowgeometry --shell "$main")
eval "$geometry"
convert "$game/screenshot.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$game/main-window.png"
if cmp -s "$game/before-step.png" "$game/screenshot.png"; then fail "the step changed nothing on the screen"; else pass "the step"; fi

# The side panel fills the left columns, the map the rest, below the menu bar.
panel=$(lit_share "$game/main-window.png" "$((WIDTH * 12 / 100))x$((HEIGHT * 60 / 100))+4+$((HEIGHT * 20 / 100))")
map=$(lit_share "$game/main-window.png" "$((WIDTH * 70 / 100))x$((HEIGHT * 60 / 100))+$((WIDTH * 25 / 100))+$((HEIGHT * 20 / 100))")
if at_least "$panel" 0.02; then pass "the side panel is drawn ($panel lit)"; else fail "the side panel is blank ($panel lit)"; fi
if at_least "$map" 0.30; then pass "the map is drawn ($map lit)"; else fail "the map is blank ($map lit)"; fi

if [ -n "$(window_of '警告')$(window_of 'エラー')" ]; then fail "a warning box stands over the game"; fi

# Save and end. Only a save that failed asks whether to end without saving; the check of
# the savefile further on catches that case.
keys "$main" alt+f x
sleep 2
question=$(window_of '警告')
if [ -n "$question" ]; then keys "$question" y; fi
wait_for_game
if [ "$game_code" = 0 ]; then pass "exit code 0"; else fail "exit code $game_code"; cat "$game/wine.log"; fi

# The value of a key in a section of the settings file written back. awk reads to the
# end: leaving early would break the pipe behind it, and pipefail would end the script.
ini_value() {
  iconv -f CP932 -t UTF-8 "$game/tarnwelkin.INI" | tr -d '\r' |
    awk -v section="[$1]" -v key="$2" '/^\[/ { inside = ($0 == section) } !found && inside && index($0, key "=") == 1 { print substr($0, length(key) + 2); found = 1 }'
}
check_ini() {
  local got
  got=$(ini_value "$1" "$2")
  if [ "$got" = "$3" ]; then pass "settings: $4"; else fail "settings: $4 ([$1] $2 is \"$got\", not \"$3\")"; fi
}
check_ini Grimdel Graphics 2 "written back"
check_ini Grimdel BackGroundBitmap "Z:$(tr / '\\' <<<"$game/lib/xtra/graf/backgrnd.bmp")" "the wallpaper's path"
check_ini Term-0 NumRows 24 "the main window's rows raised to 24"
check_ini Term-0 Font 'ＭＳ ゴシック' "the font name in CP932"
check_ini Term-1 Visible 1 "the sub-window still shown"
check_ini Term-1 NumCols 40 "the sub-window's own size"
check_ini Term-1 TileWid 1 "a cell width of 0 brought to 1"
check_ini Term-7 Visible 0 "every window's section"
check_ini Grimdel Fiddle 1 "a start flag left as it was"
check_ini Grimdel Gamma -5 "Gamma never written"

if ls "$game"/lib/save/* >/dev/null 2>&1; then
  pass "a savefile was written"
else
  fail "no savefile was written"
fi

echo "== Wine: a broken tile bitmap"
cp "$game/lib/xtra/graf/16X16.BMP" "$game/16X16.BMP.good"
head -c 1000 "$game/16X16.BMP.good" >"$game/lib/xtra/graf/16X16.BMP"
start_game
main=$(wait_for_window '日本語版Tarnwelkin' 60) || { fail "no main window with a broken bitmap"; exit 1; }
sleep 3
keys "$main" alt+f n
sleep 1
make_character "$main"
# "ビットマップ '16X16.BMP' を読み込めません。", then "グラフィックスを初期化できません!".
warnings=0
for _ in $(seq 4); do
  box=$(window_of '警告')
  [ -z "$box" ] && break
  warnings=$((warnings + 1))
  keys "$box" Return
  sleep 1
done
if [ "$warnings" -ge 1 ]; then pass "the broken bitmap is reported ($warnings warnings)"; else fail "no warning for the broken bitmap"; fi
keys "$main" Escape Escape
sleep 1
import -window root "$game/screenshot-broken-tiles.png"
eval "$(xdotool getwindowgeometry --shell "$main")"
convert "$game/screenshot-broken-tiles.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$game/main-window-broken-tiles.png"
map=$(lit_share "$game/main-window-broken-tiles.png" "$((WIDTH * 70 / 100))x$((HEIGHT * 60 / 100))+$((WIDTH * 25 / 100))+$((HEIGHT * 20 / 100))")
if at_least "$map" 0.01; then pass "the game goes on in text ($map lit)"; else fail "a blank map after the broken bitmap"; fi
keys "$main" alt+f x
sleep 2
question=$(window_of '警告')
if [ -n "$question" ]; then keys "$question" y; fi
wait_for_game
if [ "$game_code" = 0 ]; then pass "exit code 0 after the broken bitmap"; else fail "exit code $game_code after the broken bitmap"; fi
if [ "$(ini_value Grimdel Graphics)" = 0 ]; then pass "settings: text mode kept after the failure"; else fail "settings: Graphics not 0 after the failure"; fi
mv "$game/16X16.BMP.good" "$game/lib/xtra/graf/16X16.BMP"

echo "== the Windows program's caches in the Linux build"
if TARNWELKIN_WINDOWS_LIB="$game/lib" "$linux_build/tests/frontend_tests" --gtest_filter='WinCacheExchange.*' \
  >"$game/cache-exchange.log" 2>&1 && grep -q '\[  PASSED  \] 1 test' "$game/cache-exchange.log"; then
  pass "the caches are the same bytes and are taken as they are"
else
  fail "cache exchange"
  cat "$game/cache-exchange.log"
fi
stop_screen

echo "== Wine: a 256-colour screen"
start_screen 8
start_game
main=$(wait_for_window '日本語版Tarnwelkin' 60) || { fail "no main window on 256 colours"; exit 1; }
sleep 3
keys "$main" alt+f n
sleep 1
make_character "$main"
keys "$main" Escape Escape
sleep 1
import -window root "$game/screenshot-256.png"
eval "$(xdotool getwindowgeometry --shell "$main")"
convert "$game/screenshot-256.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$game/main-window-256.png"
panel=$(lit_share "$game/main-window-256.png" "$((WIDTH * 12 / 100))x$((HEIGHT * 60 / 100))+4+$((HEIGHT * 20 / 100))")
map=$(lit_share "$game/main-window-256.png" "$((WIDTH * 70 / 100))x$((HEIGHT * 60 / 100))+$((WIDTH * 25 / 100))+$((HEIGHT * 20 / 100))")
# Wine's colours on an 8-bit X screen are rough (its own title bars turn grey there too),
# and the town may be dark at night: what counts is that the palette is made and
# realised and the panel and the map are drawn through it.
if at_least "$panel" 0.02; then pass "the side panel through the palette ($panel lit)"; else fail "a blank side panel on 256 colours ($panel lit)"; fi
if at_least "$map" 0.01; then pass "the map through the palette ($map lit)"; else fail "a blank map on 256 colours ($map lit)"; fi
if [ -n "$(window_of '警告')$(window_of 'エラー')" ]; then fail "a warning on 256 colours"; fi
keys "$main" alt+f x
sleep 2
question=$(window_of '警告')
if [ -n "$question" ]; then keys "$question" y; fi
wait_for_game
if [ "$game_code" = 0 ]; then pass "exit code 0 on 256 colours"; else fail "exit code $game_code on 256 colours"; fi
stop_screen

echo "Wine tests: $passes passed, $failures failed ($(($(date +%s) - started)) s)"
[ "$failures" -eq 0 ]
