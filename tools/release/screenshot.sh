#!/usr/bin/env bash
# The screenshot for release sites: DIST_DIR/Mirravel.png, the headless
# host's frame 230 of the first scene (at its default step), where the
# scroller reads "välkommen till mirravel från quorvane", and
# DIST_DIR/Mirravel-2x.png, the same picture with every pixel doubled
# (ImageMagick's -scale: nearest neighbour at a whole factor). Neither file
# carries a date, so the same build gives the same bytes.
#   screenshot.sh MIRRAVEL_HEADLESS DIST_DIR
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 MIRRAVEL_HEADLESS DIST_DIR" >&2; exit 2; }
headless=$(realpath "$1")
mkdir -p "$2"
dist=$(cd "$2" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
frame=230

command -v convert >/dev/null ||
    { echo "screenshot: ImageMagick is not installed (apt-get install imagemagick)" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A key once the frame is shown ends the run there.
(cd "$root/data" && SDL_AUDIODRIVER=dummy "$headless" --key-at "$((frame + 1))" \
    --dump "$frame:$scratch/frame.png" >"$scratch/log" 2>&1) ||
    { cat "$scratch/log" >&2; echo "screenshot: the headless host failed" >&2; exit 1; }
cp "$scratch/frame.png" "$dist/Mirravel.png"
convert "$scratch/frame.png" -scale 200% -define png:exclude-chunks=date,time "$dist/Mirravel-2x.png"
echo "wrote $dist/Mirravel.png and $dist/Mirravel-2x.png"
