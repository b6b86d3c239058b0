#!/usr/bin/env bash
# Installs what the Windows program's test under Wine needs (skips what is there):
# Wine with its 32-bit part, a virtual X screen, a Japanese font with Latin letters,
# xdotool for the keys, ImageMagick for the screenshot, and the ja_JP.UTF-8 locale
# that gives Wine the code page 932.
set -euo pipefail

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

packages=(wine wine32:i386 fonts-wine xvfb x11-utils xdotool imagemagick fonts-vlgothic locales)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
  echo "Generating the ja_JP.UTF-8 locale"
  $sudo localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
