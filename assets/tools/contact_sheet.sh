#!/usr/bin/env bash
# Contact sheet: one PNG showing Resources/ pictures, each labelled with its
# file name, on a checkerboard so transparency shows.
#
#   assets/tools/contact_sheet.sh [-o OUT.png] [-s SIZE] [-c COLUMNS] [PATTERN...]
#
# PATTERN: shell globs matched against file names (default: every *.png), e.g.
#   assets/tools/contact_sheet.sh -o /tmp/bath.png 'P1_*' 'Germ*'
# OUT defaults to /tmp/whiskerwell_contact_sheet.png. A full assets/build writes
# the sheet of every picture to docs/contact_sheet.png (kept in the repository).
# Needs ImageMagick (montage) and fonts-dejavu-core.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
res="${RESOURCES:-$here/../../Resources}"
out=/tmp/whiskerwell_contact_sheet.png
size=160
cols=8
while getopts "o:s:c:h" opt; do
  case "$opt" in
    o) out="$OPTARG" ;;
    s) size="$OPTARG" ;;
    c) cols="$OPTARG" ;;
    *) sed -n '2,12p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ "$#" -gt 0 ] || set -- '*.png'

files=()
shopt -s nullglob
for pat in "$@"; do
  for f in "$res"/$pat; do
    case "$f" in *.png|*.PNG) [ -f "$f" ] && files+=("$f") ;; esac
  done
done
if [ "${#files[@]}" -eq 0 ]; then
  echo "contact_sheet: no picture matches $* in $res" >&2
  exit 1
fi
# One entry per file, in name order, duplicates dropped.
mapfile -t files < <(printf '%s\n' "${files[@]}" | LC_ALL=C sort -u)

font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# Each tile: the picture fitted into SIZE x SIZE over a checkerboard, with its
# real pixel size in the label.
i=0
tiles=()
for f in "${files[@]}"; do
  i=$((i + 1))
  name="$(basename "$f")"
  dims="$(identify -format '%wx%h' "$f[0]" 2>/dev/null || echo '?')"
  tile="$tmp/$(printf '%05d' "$i").png"
  convert -size "${size}x${size}" pattern:checkerboard -fill '#ffffff' -colorize 55% \
    \( "$f[0]" -resize "${size}x${size}>" \) -gravity center -composite "$tile" 2>/dev/null ||
    convert -size "${size}x${size}" xc:'#ff00ff' "$tile"
  tiles+=(-label "$name"$'\n'"$dims" "$tile")
done
montage -font "$font" -pointsize 10 "${tiles[@]}" -tile "${cols}x" \
  -geometry "${size}x${size}+6+6" -background '#dde3ea' "$out"
echo "contact_sheet: ${#files[@]} pictures -> $out"
