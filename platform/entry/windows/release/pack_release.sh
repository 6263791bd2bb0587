#!/usr/bin/env bash
# Packs the Windows release: DIST_DIR/Mirravel-win64.zip with one folder,
# Mirravel/, that holds Mirravel.exe, the four data files beside it, and with
# Windows line ends readme.txt, LICENSES.txt (the notices of what the program
# links: tools/release/win64.components), Mirravel.nfo and file_id.diz.
#   pack_release.sh MIRRAVEL_EXE DIST_DIR [LICENSES_TXT]
# LICENSES_TXT, if given, is packed in place of the notices written afresh.
#
# The same inputs always give the same zip, byte for byte: the files go in in
# a fixed order, with fixed modes, and all dated at SOURCE_DATE_EPOCH if that
# is set, or else at the time of the last commit.
set -euo pipefail
[ $# -eq 2 ] || [ $# -eq 3 ] || { echo "usage: $0 MIRRAVEL_EXE DIST_DIR [LICENSES_TXT]" >&2; exit 2; }
exe=$1 dist=$2 notices=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../../tools/release/release_folder.sh"
texts=(readme.txt LICENSES.txt Mirravel.nfo file_id.diz)

stage_release "$exe" Mirravel.exe "$here/readme.txt" "$notices"
crlf "$here/readme.txt" "$folder/readme.txt"
write_release_notices "$stage/LICENSES.txt" win64 "$notices"
crlf "$stage/LICENSES.txt" "$folder/LICENSES.txt"
copy_scene_texts "$folder"
chmod 755 "$folder/Mirravel.exe"
chmod 644 "${data_files[@]/#/$folder/}" "${texts[@]/#/$folder/}"
"$release/reproducible_zip.sh" "$stage" "$dist/Mirravel-win64.zip" \
    Mirravel/Mirravel.exe "${data_files[@]/#/Mirravel/}" "${texts[@]/#/Mirravel/}"
