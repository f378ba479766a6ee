#!/usr/bin/env bash
# Renders one picture set of assets/art into the resource folder at natural
# pixel sizes, then packs each picture to an 8-bit palette.
# Usage: render_pictures.sh SET GENERATOR [picture names...]
#   SET        folder under assets/art (ui, bath, ...)
#   GENERATOR  its python script writing the SVGs and manifest.tsv
# Tools: python3, rsvg-convert (librsvg2-bin), ImageMagick, pngquant, fonts-comfortaa.
# Output folder: $RESOURCES (default Resources/ at the top of the tree).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
set_name="$1"; generator="$2"; shift 2
src="$here/$set_name"
svgdir="$src/svg"
out="${RESOURCES:-$root/Resources}"
mkdir -p "$out"

python3 "$src/$generator" "$svgdir" "$@" >/dev/null

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
quant=1
command -v pngquant >/dev/null || { quant=0; echo "art-$set_name: pngquant missing, writing 32-bit PNGs" >&2; }
count=0
while IFS=$'\t' read -r file w h _why; do
  case "$file" in '#'*|'') continue ;; esac
  if [ $# -gt 0 ]; then
    keep=0; for want in "$@"; do [ "$want" = "$file" ] && keep=1; done
    [ $keep -eq 1 ] || continue
  fi
  base="${file%.png}"
  # A picture drawn on a canvas of another shape is rendered as drawn, then
  # stretched to its size (the SVG renderer misplaces centred words when it
  # stretches unevenly itself).
  read -r cw ch < <(sed -n 's/^<svg [^>]*width="\([0-9]*\)" height="\([0-9]*\)".*/\1 \2/p' "$svgdir/$base.svg")
  if [ "${cw:-$w}" = "$w" ] && [ "${ch:-$h}" = "$h" ]; then
    rsvg-convert -w "$w" -h "$h" -o "$tmp/$base.png" "$svgdir/$base.svg"
  else
    rsvg-convert -w "$cw" -h "$ch" -o "$tmp/$base.canvas.png" "$svgdir/$base.svg"
    convert "$tmp/$base.canvas.png" -resize "${w}x${h}!" "PNG32:$tmp/$base.png"
  fi
  # 8-bit palette with full alpha; keep the 32-bit file when quantising fails.
  if [ $quant -eq 1 ] && pngquant --force --skip-if-larger --strip --speed 1 --quality 70-100 \
       --output "$tmp/$base.q.png" -- "$tmp/$base.png" 2>/dev/null; then
    mv "$tmp/$base.q.png" "$out/$file"
  else
    cp "$tmp/$base.png" "$out/$file"
  fi
  count=$((count + 1))
done < "$svgdir/manifest.tsv"
echo "art-$set_name: $count pictures rendered into $out"
