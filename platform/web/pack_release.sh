#!/usr/bin/env bash
# Packs the web release: DIST_DIR/Mirravel-web.zip with one folder,
# Mirravel-web/, that holds the page as the build made it, ready for any static
# web host: index.html, page.js, favicon.png, Mirravel.js, Mirravel.wasm and
# the data package Mirravel-data.tar; beside each but the PNG, its gzip (.gz)
# and brotli (.br) forms, for hosts that send those as they are (serve.mjs
# does); then LICENSES.txt, the notices of what the page links
# (tools/release/web.components), and Mirravel.nfo and file_id.diz with
# Windows line ends, as the scene reads them. Debian's brotli makes the .br
# files (make web installs it).
#   pack_release.sh BUILD_WEB_DIR DIST_DIR [LICENSES_TXT]
# LICENSES_TXT, if given, is packed in place of the notices written afresh.
#
# The same inputs always give the same zip, byte for byte: the files go in in
# a fixed order, with fixed modes, and all dated at SOURCE_DATE_EPOCH if that
# is set, or else at the time of the last commit.
set -euo pipefail
[ $# -eq 2 ] || [ $# -eq 3 ] || { echo "usage: $0 BUILD_WEB_DIR DIST_DIR [LICENSES_TXT]" >&2; exit 2; }
build=$1 dist=$2 notices=${3:-}
source "$(dirname "$0")/../../tools/release/release_folder.sh"
page_files=(index.html page.js favicon.png Mirravel.js Mirravel.wasm Mirravel-data.tar)
compressed=(index.html page.js Mirravel.js Mirravel.wasm Mirravel-data.tar)

for name in "${page_files[@]}"; do
    [ -f "$build/$name" ] || { echo "pack_release: $build/$name is missing (make web)" >&2; exit 1; }
done
command -v brotli >/dev/null || { echo "pack_release: brotli is not installed (apt-get install brotli)" >&2; exit 1; }
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/Mirravel-web"
for name in "${page_files[@]}"; do
    cp "$build/$name" "$stage/Mirravel-web/$name"
done
zipped=("${page_files[@]}")
# Each form after all the plain files, in a fixed order.
for name in "${compressed[@]}"; do
    # -n: no name or time in the header, so the same file compresses the same.
    gzip -9 -n -c "$build/$name" >"$stage/Mirravel-web/$name.gz"
    zipped+=("$name.gz")
    brotli -q 11 -c "$build/$name" >"$stage/Mirravel-web/$name.br"
    zipped+=("$name.br")
done
write_release_notices "$stage/Mirravel-web/LICENSES.txt" web "$notices"
copy_scene_texts "$stage/Mirravel-web"
zipped+=(LICENSES.txt Mirravel.nfo file_id.diz)
chmod 644 "$stage"/Mirravel-web/*
"$release/reproducible_zip.sh" "$stage" "$dist/Mirravel-web.zip" \
    "${zipped[@]/#/Mirravel-web/}"
