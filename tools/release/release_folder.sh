# shellcheck shell=bash
# Sourced by the release packers: what every release's folder holds beside
# its program, written the same way for each.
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
