#!/usr/bin/env bash
# The Windows release comes out the same wherever it is built: a copy of this
# checkout in another folder, built there by make release-windows against the
# same cached SDL2 and libopenmpt, must give the same Mirravel.exe,
# mirravel-headless.exe and Mirravel-win64.zip as this checkout's
# build-windows/ and dist/, byte for byte; and neither program may name this
# checkout, the copy, the dependency cache or the home folder. The libraries
# are built once, so that their own sameness in another cache folder rests
# on that last check (deps/ builds them with the same path maps).
# Run after make release-windows (make test-reproducible does both).
#   reproducible_test.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
# MinGW-w64's binutils, which the cross compilers bring.
strings=x86_64-w64-mingw32-strings

outputs=(build-windows/Mirravel.exe build-windows/mirravel-headless.exe dist/Mirravel-win64.zip)
for file in "${outputs[@]}"; do
    [ -f "$root/$file" ] || fail "$root/$file is missing: run make release-windows first"
done
# Both packs date the zip's entries alike: at SOURCE_DATE_EPOCH, or else at
# this checkout's last commit, which the copy (no git checkout) is told.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A deeper folder with a longer name, so that no path lines up by chance.
copy=$scratch/another/folder/mirravel-copy
mkdir -p "$copy"
# Every file as it is in this checkout, committed or not; nothing git ignores.
git -C "$root" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
        if [ -e "$root/$file" ]; then printf '%s\0' "$file"; fi
    done | tar -C "$root" --null -T - -cf - | tar -C "$copy" -xf -

echo "building the Windows release again in $copy"
make -C "$copy" release-windows JOBS="${JOBS:-$(nproc)}" >"$scratch/build.log" 2>&1 || {
    tail -n 30 "$scratch/build.log" >&2
    fail "the copy's build failed"
}

for file in "${outputs[@]}"; do
    if ! cmp -s "$root/$file" "$copy/$file"; then
        echo "$file: $(cmp -l "$root/$file" "$copy/$file" | wc -l) bytes differ, the first at" \
            "$(cmp "$root/$file" "$copy/$file" | sed 's/.*: //')" >&2
        diff <($strings -a "$root/$file") <($strings -a "$copy/$file") | head -n 20 >&2 || true
        fail "$file differs between $root and $copy"
    fi
done

# The dependency cache is where deps/lib.sh keeps it.
for program in "${outputs[@]:0:2}"; do
    { $strings -a "$root/$program" && $strings -a -e l "$root/$program"; } >"$scratch/strings"
    for folder in "$root" "$copy" "${XDG_CACHE_HOME:-$HOME/.cache}/mirravel" "$HOME"; do
        # "/" as a home folder names nothing.
        [ ${#folder} -gt 1 ] || continue
        ! grep -F "$folder" "$scratch/strings" | head -n 3 | grep . >&2 ||
            fail "$program names $folder"
    done
done
echo "the Windows release is the same, byte for byte, built in $copy"
