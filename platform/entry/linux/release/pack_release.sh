#!/usr/bin/env bash
# Packs the Linux release: DIST_DIR/Mirravel-linux-x86_64.tar.gz with one
# folder, Mirravel/, that holds the program mirravel, the four data files
# beside it and the release's documents.
#   pack_release.sh MIRRAVEL DIST_DIR
#
# The same inputs always give the same archive, byte for byte
# (tools/release/reproducible_tar.sh).
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 MIRRAVEL DIST_DIR" >&2; exit 2; }
program=$1 dist=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../../.." && pwd)
data_files=(Tempel.raw Quorvane.raw Dividivor.raw Mirravel.xm)
# The release's documents, each a file beside the program. Mirravel.nfo and
# LICENSES.txt join this list once the steps that write them are in.
documents=("$here/readme.txt")

for file in "$program" "${data_files[@]/#/$root/data/}" "${documents[@]}"; do
    [ -f "$file" ] || { echo "pack_release: $file is missing" >&2; exit 1; }
done
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder=$stage/Mirravel
mkdir "$folder"
cp "$program" "$folder/mirravel"
entries=(Mirravel Mirravel/mirravel)
for file in "${data_files[@]/#/$root/data/}" "${documents[@]}"; do
    cp "$file" "$folder/"
    entries+=("Mirravel/$(basename "$file")")
done
chmod 755 "$folder" "$folder/mirravel"
(cd "$stage" && chmod 644 "${entries[@]:2}")
"$root/tools/release/reproducible_tar.sh" "$stage" "$dist/Mirravel-linux-x86_64.tar.gz" "${entries[@]}"
