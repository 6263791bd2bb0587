#!/usr/bin/env bash
# Packs the Linux release: DIST_DIR/Mirravel-linux-x86_64.tar.gz with one
# folder, Mirravel/, that holds the program mirravel, the four data files
# beside it, readme.txt and LICENSES.txt (the notices of what the program
# links: tools/release/linux.components) with Unix line ends, and
# Mirravel.nfo and file_id.diz with Windows line ends, as the scene reads
# them wherever they are unpacked.
#   pack_release.sh MIRRAVEL DIST_DIR [LICENSES_TXT]
# LICENSES_TXT, if given, is packed in place of the notices written afresh.
#
# The same inputs always give the same archive, byte for byte
# (tools/release/reproducible_tar.sh).
set -euo pipefail
[ $# -eq 2 ] || [ $# -eq 3 ] || { echo "usage: $0 MIRRAVEL DIST_DIR [LICENSES_TXT]" >&2; exit 2; }
program=$1 dist=$2 notices=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../../tools/release/release_folder.sh"
documents=(readme.txt LICENSES.txt Mirravel.nfo file_id.diz)

stage_release "$program" mirravel "$here/readme.txt" "$notices"
cp "$here/readme.txt" "$folder/readme.txt"
write_release_notices "$folder/LICENSES.txt" linux "$notices"
copy_scene_texts "$folder"
chmod 755 "$folder" "$folder/mirravel"
chmod 644 "${data_files[@]/#/$folder/}" "${documents[@]/#/$folder/}"
"$release/reproducible_tar.sh" "$stage" "$dist/Mirravel-linux-x86_64.tar.gz" \
    Mirravel Mirravel/mirravel "${data_files[@]/#/Mirravel/}" "${documents[@]/#/Mirravel/}"
