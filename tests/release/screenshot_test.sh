#!/usr/bin/env bash
# The release sites' screenshot: a 320x200 frame of the first scene with the
# scroller in its top band, its copy at twice the size with every pixel
# doubled exactly, and the same bytes from a second run.
#   screenshot_test.sh MIRRAVEL_HEADLESS
set -euo pipefail
headless=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
shoot=$root/tools/release/screenshot.sh
fail() { echo "FAIL: $*" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$shoot" "$headless" "$scratch/first" >/dev/null
"$shoot" "$headless" "$scratch/second" >/dev/null
for name in Mirravel.png Mirravel-2x.png; do
    cmp -s "$scratch/first/$name" "$scratch/second/$name" || fail "a second run gives another $name"
done
one=$scratch/first/Mirravel.png two=$scratch/first/Mirravel-2x.png
[ "$(identify -format %wx%h "$one")" = 320x200 ] || fail "Mirravel.png is $(identify -format %wx%h "$one")"
[ "$(identify -format %wx%h "$two")" = 640x400 ] || fail "Mirravel-2x.png is $(identify -format %wx%h "$two")"
# Each 2x2 block of the copy is one pixel of the frame.
convert "$one" -sample 200% "$scratch/doubled.png"
differ=$(compare -metric AE "$two" "$scratch/doubled.png" null: 2>&1) || true
[ "$differ" = 0 ] || fail "Mirravel-2x.png is not Mirravel.png doubled ($differ pixels differ)"
# The scroller's band (the top 13 rows) shows letters: many colours, not a
# plain bar; and below it the temple scene, not the logo's picture.
colours=$(convert "$one" -crop 320x13+0+0 -unique-colors -format %w info:)
[ "$colours" -gt 8 ] || fail "the top band has $colours colours: no text in it"
convert -size 320x200 -depth 8 "rgb:$root/data/Tempel.raw" -crop 320x150+0+40 "$scratch/temple.png"
convert "$one" -crop 320x150+0+40 "$scratch/shown.png"
differ=$(compare -metric AE "$scratch/temple.png" "$scratch/shown.png" null: 2>&1) || true
[ "$differ" = 0 ] || fail "below the scroller the frame is not the temple ($differ pixels differ)"
echo "screenshot test passed"
