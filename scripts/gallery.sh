#!/usr/bin/env bash
# Renders the preset gallery: presets.md lists each preset with its prompt, its AI Read in
# English and Vietnamese and an animated preview, gallery/<name>.gif — 4 beats at 128 BPM on the
# built-in test card with the bar.beat counter in the corner. Builds the quelvo tool first unless
# --tool names one.
#
#   bash scripts/gallery.sh                     all 30 presets into docs/
#   bash scripts/gallery.sh --presets "Beat Zoom,Tunnel" --out DIR
#   options: --build DIR (default build), --tool PATH (a built quelvo; nothing is built)
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: scripts/gallery.sh [--presets \"NAME,NAME\"] [--out DIR] [--build DIR] [--tool PATH]" >&2
  exit 2
}
presets="" out=docs build=build tool=""
while (($#)); do
  (($# >= 2)) || usage
  case "$1" in
    --presets) presets=$2 ;;
    --out) out=$2 ;;
    --build) build=$2 ;;
    --tool) tool=$2 ;;
    *) usage ;;
  esac
  shift 2
done

if [ -z "$tool" ]; then
  [ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build" --target quelvo -j "$(nproc)"
  tool=$build/tools/quelvo/quelvo
fi

# "Zoom In / Out" -> zoom_in_out
slug() { tr 'A-Z' 'a-z' <<<"$1" | sed 's/[^a-z0-9]\{1,\}/_/g; s/^_//; s/_$//'; }
# Text for a Markdown table cell.
cell() { sed 's/|/\\|/g' <<<"$1"; }
folded() { tr 'A-Z' 'a-z' <<<"$1" | tr -d ' '; }

# One line per preset: number, name, prompt, AI Read, tab-separated, from `quelvo presets`.
listing() {
  "$tool" presets --lang "$1" | awk '
    /^ *[0-9]+  / { n = $1; sub(/^ *[0-9]+  /, ""); name = $0; next }
    /^    prompt:  / { sub(/^    prompt:  /, ""); prompt = $0; next }
    /^    AI Read: / { sub(/^    AI Read: /, ""); print n "\t" name "\t" prompt "\t" $0 }'
}
english=$(listing en)
vietnamese=$(listing vi)

wanted=()
if [ -n "$presets" ]; then
  IFS=',' read -r -a wanted <<<"$presets"
  for w in "${wanted[@]}"; do
    found=""
    while IFS=$'\t' read -r _ name _ _; do
      [ "$(folded "$name")" = "$(folded "$w")" ] && found=1
    done <<<"$english"
    [ -n "$found" ] || { echo "gallery: no preset called '$w' (see quelvo presets)" >&2; exit 2; }
  done
fi
chosen() {
  ((${#wanted[@]} == 0)) && return 0
  for w in "${wanted[@]}"; do [ "$(folded "$1")" = "$(folded "$w")" ] && return 0; done
  return 1
}

# Six frames a beat at 128 BPM: every beat lands on a frame.
fps=12.8
mkdir -p "$out/gallery"
page=$out/presets.md
{
  echo "# Presets"
  echo
  echo "Each preset played for 4 beats at 128 BPM on Quelvo's built-in test card, with the bar.beat"
  echo "counter in the corner. The grid, the ring and the numbered corners show how the picture"
  echo "moves; the patches along the top and bottom show what happens to colour. Made by"
  echo "\`bash scripts/gallery.sh\`; \`quelvo presets --lang en|vi|plain\` lists the same texts."
  echo
  echo "| preview | preset |"
  echo "|---|---|"
} >"$page.tmp"
count=0
while IFS=$'\t' read -r n name prompt read_en; do
  chosen "$name" || continue
  read_vi=$(awk -F'\t' -v n="$n" '$1 == n { print $4 }' <<<"$vietnamese")
  file=gallery/$(slug "$name").gif
  echo "rendering $n $name -> $out/$file"
  "$tool" render --preset "$n" --beats 4 --bpm 128 --fps "$fps" --beat-counter --quiet --out "$out/$file" >/dev/null
  echo "| ![$(cell "$name")]($file) | **$n. $(cell "$name")**<br>\`$(cell "$prompt")\`<br>AI Read: $(cell "$read_en")<br>Tiếng Việt: $(cell "$read_vi") |" >>"$page.tmp"
  count=$((count + 1))
done <<<"$english"
mv "$page.tmp" "$page"
echo "wrote $page ($count presets)"
