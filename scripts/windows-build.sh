#!/usr/bin/env bash
# Cross-builds the Windows plug-in (build-win/src/Quelvo.dll) with mingw-w64 and checks what a
# host sees of it: exactly plugMain and SetLogCallback exported, undecorated, and only system
# DLLs imported (libstdc++, libgcc and winpthread are inside).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-win}

bash scripts/install-windows-deps.sh
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DQUELVO_BUILD_TESTS=OFF -DQUELVO_BUILD_BENCH=OFF -DQUELVO_BUILD_TOOLS=OFF
cmake --build "$build" -j "$(nproc)" --target Quelvo

dll="$build/src/Quelvo.dll"
headers=$(x86_64-w64-mingw32-objdump -p "$dll")
exports=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" \
  | sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\][[:space:]]*//p' | sort | tr '\n' ' ')
if [ "$exports" != "SetLogCallback plugMain " ]; then
  echo "Quelvo.dll exports '$exports', expected exactly 'SetLogCallback plugMain'" >&2
  exit 1
fi
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
for dll_name in $imports; do
  case "$dll_name" in
    kernel32.dll | msvcrt.dll | opengl32.dll | user32.dll | gdi32.dll | advapi32.dll | ucrtbase.dll | api-ms-win-*) ;;
    *) echo "Quelvo.dll needs $dll_name, which a host does not provide" >&2; exit 1 ;;
  esac
done
echo "Quelvo.dll: exports $exports; imports $imports"
