#!/usr/bin/env bash
# Installs the Debian packages the Windows cross-build needs (mingw-w64 with the posix thread
# model, its binutils) and, with --test, what runs its tests (Wine, Xvfb, GoogleTest's sources,
# Mesa for Wine's OpenGL). Safe to run again.
set -euo pipefail
packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 cmake make)
if [ "${1:-}" = "--test" ]; then
  packages+=(wine64 xvfb xauth googletest libgl1-mesa-dri)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
