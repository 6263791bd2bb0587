#!/usr/bin/env bash
# The committed application icon, read by programs that share no code with
# its writer: icotool lists the four 32-bit images, and ImageMagick decodes
# each one with a transparent corner and an opaque Q in the middle.
#   icon_file_test.sh ICON
set -euo pipefail
icon=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

if command -v icotool >/dev/null; then
    listing=$(icotool -l "$icon")
    for size in 16 32 48 256; do
        grep -q -- "--width=$size --height=$size --bit-depth=32" <<<"$listing" ||
            fail "icotool lists no $size×$size 32-bit image: $listing"
    done
    [ "$(wc -l <<<"$listing")" -eq 4 ] || fail "not four images: $listing"
else
    echo "icotool not found: the image list is checked by ImageMagick alone"
fi

index=0
for size in 16 32 48 256; do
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
