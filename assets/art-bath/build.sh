#!/usr/bin/env bash
# Renders the bath pictures (assets/art/bath) into Resources/ at
# their natural pixel sizes, then packs them to 8-bit palettes.
# Usage: assets/art-bath/build.sh [picture names...]   (default: all of them)
# Tools: python3, rsvg-convert (librsvg2-bin), pngquant, fonts-comfortaa.
# Output folder: $RESOURCES (default Resources/ at the top of the tree).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
src="$root/assets/art/bath"
svgdir="$src/svg"
out="${RESOURCES:-$root/Resources}"
mkdir -p "$out"

python3 "$src/gen_bath.py" "$svgdir" "$@" >/dev/null

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
quant=1
command -v pngquant >/dev/null || { quant=0; echo "art-bath: pngquant missing, writing 32-bit PNGs" >&2; }
count=0
while IFS=$'\t' read -r file w h _why; do
  case "$file" in '#'*|'') continue ;; esac
  if [ $# -gt 0 ]; then
    keep=0; for want in "$@"; do [ "$want" = "$file" ] && keep=1; done
    [ $keep -eq 1 ] || continue
  fi
  base="${file%.png}"
  rsvg-convert -w "$w" -h "$h" -o "$tmp/$base.png" "$svgdir/$base.svg"
  # 8-bit palette with full alpha; keep the 32-bit file when quantising fails.
  if [ $quant -eq 1 ] && pngquant --force --skip-if-larger --strip --speed 1 --quality 70-100 \
       --output "$tmp/$base.q.png" -- "$tmp/$base.png" 2>/dev/null; then
    mv "$tmp/$base.q.png" "$out/$file"
  else
    cp "$tmp/$base.png" "$out/$file"
  fi
  count=$((count + 1))
done < "$svgdir/manifest.tsv"
echo "art-bath: $count pictures rendered into Resources/"
