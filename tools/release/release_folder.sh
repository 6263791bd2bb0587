# shellcheck shell=bash
# Sourced by the release packers: what every release's folder holds beside
# its program, written the same way for each.
#   stage_release PROGRAM NAME README [NOTICES]
#                                     dies naming any input that is missing,
#                                     else sets stage, a folder removed on exit,
#                                     and folder, its Mirravel/ with PROGRAM as
#                                     NAME and the data files
#   copy_data_files FOLDER            the four data files
#   write_release_notices OUT TARGET [GIVEN]
#                                     LICENSES.txt: GIVEN as it is, or else the
#                                     notices of what TARGET links
#                                     (tools/release/TARGET.components)
#   copy_scene_texts FOLDER           Mirravel.nfo and file_id.diz, with
#                                     Windows line ends, as the scene reads them
#   crlf FILE OUT                     FILE with Windows line ends
release=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$release/../.." && pwd)
data_files=(Tempel.raw Quorvane.raw Dividivor.raw Mirravel.xm)

crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }

stage_release() {
    local program=$1 name=$2 readme=$3 notices=${4:-} file
    for file in "$program" "${data_files[@]/#/$root/data/}" "$readme" ${notices:+"$notices"}; do
        [ -f "$file" ] || { echo "pack_release: $file is missing" >&2; exit 1; }
    done
    stage=$(mktemp -d)
    trap 'rm -rf "$stage"' EXIT
    folder=$stage/Mirravel
    mkdir "$folder"
    cp "$program" "$folder/$name"
    copy_data_files "$folder"
}

copy_data_files() {
    local name
    for name in "${data_files[@]}"; do
        cp "$root/data/$name" "$1/$name"
    done
}

write_release_notices() {
    local out=$1 target=$2 given=${3:-} components
    if [ -n "$given" ]; then
        cp "$given" "$out"
        return
    fi
    mapfile -t components <"$release/$target.components"
    "$release/write_notices.sh" "$out" "${components[@]}"
}

copy_scene_texts() {
    crlf "$release/Mirravel.nfo" "$1/Mirravel.nfo"
    crlf "$release/file_id.diz" "$1/file_id.diz"
}
