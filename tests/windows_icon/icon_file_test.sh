#!/usr/bin/env bash
# The committed application icon, read by programs that share no code with
# its writer: icotool lists the eight 32-bit images, the directory stores the
# 256-pixel one as a PNG file (the others as bitmaps), and ImageMagick decodes
# each one with a transparent corner and an opaque Q in the middle.
#   icon_file_test.sh ICON
set -euo pipefail
icon=$1
sizes=(16 20 24 32 40 48 64 256)
fail() { echo "FAIL: $*" >&2; exit 1; }

if command -v icotool >/dev/null; then
    listing=$(icotool -l "$icon")
    for size in "${sizes[@]}"; do
        grep -q -- "--width=$size --height=$size --bit-depth=32" <<<"$listing" ||
            fail "icotool lists no $size×$size 32-bit image: $listing"
    done
    [ "$(wc -l <<<"$listing")" -eq ${#sizes[@]} ] || fail "not ${#sizes[@]} images: $listing"
else
    echo "icotool not found: the image list is checked by ImageMagick alone"
fi

# Little-endian numbers of the file: $1 bytes at offset $2.
number() { od -An -tu"$1" -j "$2" -N "$1" --endian=little "$icon" | tr -d ' '; }
[ "$(number 2 4)" -eq ${#sizes[@]} ] || fail "the directory has $(number 2 4) entries"
index=0
for size in "${sizes[@]}"; do
    entry=$((6 + 16 * index))
    bytes=$(number 4 $((entry + 8))) offset=$(number 4 $((entry + 12)))
    start=$(od -An -tx1 -j "$offset" -N 8 "$icon" | tr -d ' ')
    if [ "$size" = 256 ]; then
        [ "$start" = 89504e470d0a1a0a ] || fail "the 256-pixel image is not a PNG file ($start)"
        [ "$bytes" -lt 100000 ] || fail "the 256-pixel PNG takes $bytes bytes"
    else
        # A BITMAPINFOHEADER: its own size, 40, first.
        [ "${start:0:8}" = 28000000 ] || fail "the $size-pixel image is not a bitmap ($start)"
    fi
    [ $((offset + bytes)) -le "$(stat -c %s "$icon")" ] || fail "the $size-pixel image runs past the end"

    # Alpha (0 to 1) at the top-left corner, and the share of the square the
    # Q covers: the mean of the alpha channel taken out as a grey picture
    # (ImageMagick 6's fx mean.a gives the mean opacity, one minus it).
    read -r geometry corner < <(convert "${icon}[$index]" -alpha on \
        -format '%wx%h %[fx:p{0,0}.a]\n' info:)
    mean=$(convert "${icon}[$index]" -alpha extract -format '%[fx:mean]' info:)
    [ "$geometry" = "${size}x${size}" ] || fail "image $index is $geometry, not ${size}x${size}"
    [ "$corner" = 0 ] || fail "$size: the corner is not transparent (alpha $corner)"
    # The outlined Q, a ring with its hole, covers a good part of the
    # square, and not all of it.
    awk -v m="$mean" 'BEGIN { exit !(m > 0.25 && m < 0.65) }' ||
        fail "$size: the Q covers $mean of the square"
    index=$((index + 1))
done
echo "icon file test passed"
