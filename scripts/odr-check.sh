#!/usr/bin/env bash
# Fails when one name has two definitions in what is linked together, which a plain link lets
# pass by keeping whichever copy it meets first (say, two DecodeUtf8 with different results):
# - the plug-in module, which holds the whole core, is linked with link-time optimisation and
#   -Werror=odr, so a class, enum or function declared two different ways is an error; built at
#   -O0 so that inline functions reach the link whole instead of being inlined away first;
# - a function or variable of the product defined in two of its objects (a plain definition and an
#   inline one, or two plain ones in the core archive) fails even when both copies agree in type.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-odr}
odr_flags="-Werror=odr -Werror=lto-type-mismatch"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
  -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON \
  -DCMAKE_CXX_FLAGS="$odr_flags" -DCMAKE_SHARED_LINKER_FLAGS="$odr_flags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$odr_flags" -DCMAKE_EXE_LINKER_FLAGS="$odr_flags" \
  -DQUELVO_BUILD_TESTS=OFF -DQUELVO_BUILD_BENCH=OFF -DQUELVO_BUILD_TOOLS=OFF
cmake --build "$build" -j "$(nproc)" --target Quelvo

# Every global definition of the product's objects (gcc-nm reads the link-time objects): a name
# defined strongly (T, D, B, R) in one object and defined at all in another is reported.
twice=$(find "$build" \( -path '*/quelvo_core.dir/*' -o -path '*/quelvo_shell.dir/*' \) -name '*.o' -print0 |
  xargs -0 gcc-nm --defined-only -A |
  awk '{ object = $1; sub(/:[^:]*$/, "", object); type = $(NF - 1); name = $NF
         if (type !~ /^[TDBRWVu]$/) next
         if (type ~ /^[TDBR]$/) strong[name] = 1
         count[name]++; objects[name] = objects[name] " " object }
       END { for (name in strong) if (count[name] > 1) print name ":" objects[name] }')
if [ -n "$twice" ]; then
  echo "defined in more than one object of the product:" >&2
  echo "$twice" >&2
  exit 1
fi
echo "no name has two definitions in the core or the module"
