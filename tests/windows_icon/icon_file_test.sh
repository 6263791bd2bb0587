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
    # Alpha (0 to 1) at the top-left corner and the mean alpha of the image.
    read -r geometry corner mean < <(convert "${icon}[$index]" -alpha on \
        -format '%wx%h %[fx:p{0,0}.a] %[fx:mean.a]\n' info:)
    [ "$geometry" = "${size}x${size}" ] || fail "image $index is $geometry, not ${size}x${size}"
    [ "$corner" = 0 ] || fail "$size: the corner is not transparent (alpha $corner)"
    # The outlined Q covers a good part of the square, and not all of it.
    awk -v m="$mean" 'BEGIN { exit !(m > 0.35 && m < 0.75) }' ||
        fail "$size: mean alpha $mean"
    index=$((index + 1))
done
echo "icon file test passed"
