#!/usr/bin/env bash
# Packs the Windows release: DIST_DIR/Mirravel-win64.zip with one folder,
# Mirravel/, that holds Mirravel.exe, the four data files beside it and
# readme.txt with Windows line ends.
#   pack_release.sh MIRRAVEL_EXE DIST_DIR
#
# The same inputs always give the same zip, byte for byte: the files go in in
# a fixed order, with fixed modes, and all dated at SOURCE_DATE_EPOCH if that
# is set, or else at the time of the last commit.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 MIRRAVEL_EXE DIST_DIR" >&2; exit 2; }
exe=$1 dist=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../../.." && pwd)
data_files=(Tempel.raw Quorvane.raw Dividivor.raw Mirravel.xm)

for file in "$exe" "${data_files[@]/#/$root/data/}" "$here/readme.txt"; do
    [ -f "$file" ] || { echo "pack_release: $file is missing" >&2; exit 1; }
done
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder=$stage/Mirravel
mkdir "$folder"
cp "$exe" "$folder/Mirravel.exe"
for name in "${data_files[@]}"; do
    cp "$root/data/$name" "$folder/$name"
done
sed 's/$/\r/' "$here/readme.txt" >"$folder/readme.txt"
chmod 755 "$folder/Mirravel.exe"
chmod 644 "${data_files[@]/#/$folder/}" "$folder/readme.txt"
"$root/tools/release/reproducible_zip.sh" "$stage" "$dist/Mirravel-win64.zip" \
    Mirravel/Mirravel.exe "${data_files[@]/#/Mirravel/}" Mirravel/readme.txt
