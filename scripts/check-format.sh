#!/usr/bin/env bash
# Fails when a C++ file in the repository is not formatted as .clang-format says (Debian's
# clang-format 14). Format a file with: clang-format -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/apt-install.sh clang-format
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "every C++ file is formatted"
