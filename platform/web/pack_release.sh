#!/usr/bin/env bash
# Packs the web release: DIST_DIR/Mirravel-web.zip with one folder,
# Mirravel-web/, that holds the page as the build made it, ready for any static
# web host: index.html, page.js, Mirravel.js, Mirravel.wasm and the data
# package Mirravel-data.tar.
#   pack_release.sh BUILD_WEB_DIR DIST_DIR
#
# The same inputs always give the same zip, byte for byte: the files go in in
# a fixed order, with fixed modes, and all dated at SOURCE_DATE_EPOCH if that
# is set, or else at the time of the last commit.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BUILD_WEB_DIR DIST_DIR" >&2; exit 2; }
build=$1 dist=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
page_files=(index.html page.js Mirravel.js Mirravel.wasm Mirravel-data.tar)

for name in "${page_files[@]}"; do
    [ -f "$build/$name" ] || { echo "pack_release: $build/$name is missing (make web)" >&2; exit 1; }
done
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/Mirravel-web"
for name in "${page_files[@]}"; do
    cp "$build/$name" "$stage/Mirravel-web/$name"
done
chmod 644 "$stage"/Mirravel-web/*
"$root/tools/release/reproducible_zip.sh" "$stage" "$dist/Mirravel-web.zip" \
    "${page_files[@]/#/Mirravel-web/}"
