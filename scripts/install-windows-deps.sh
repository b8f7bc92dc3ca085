#!/usr/bin/env bash
# Installs the Debian packages the Windows cross-build needs (mingw-w64 with the posix thread
# model, its binutils, Python for the vocabulary generator) and, with --test, what runs its tests
# (Wine, Xvfb, GoogleTest's sources, Mesa for Wine's OpenGL). Safe to run again.
set -euo pipefail
packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 cmake make python3)
if [ "${1:-}" = "--test" ]; then
  packages+=(wine64 xvfb xauth googletest libgl1-mesa-dri)
fi
bash "$(dirname "$0")/apt-install.sh" "${packages[@]}"
