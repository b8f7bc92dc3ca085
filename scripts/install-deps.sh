#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need. Safe to run again.
set -euo pipefail
packages=(
  g++ cmake make pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libegl-dev libgl-dev libegl-mesa0 libgl1-mesa-dri
  glslang-tools libpng-dev zlib1g-dev
  python3-pil  # the tests decode the animations quelvo writes with it
  # KISS FFT and libsndfile: the quelvo tool's --audio; aubio: the audio tests' onset check
  libkissfft-dev libsndfile1-dev libaubio-dev
)
bash "$(dirname "$0")/apt-install.sh" "${packages[@]}"
