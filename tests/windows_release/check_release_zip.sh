#!/usr/bin/env bash
# Checks a Windows release zip: it holds exactly Mirravel/Mirravel.exe, the
# four data files as committed, readme.txt with Windows line ends and the
# committed text, and LICENSES.txt, Mirravel.nfo and file_id.diz as
# tests/release/check_release_texts.py wants them; and every entry's checksum
# is sound. With MIRRAVEL_EXE, the packed program must be that file; with
# STAND_IN_NOTICES too, LICENSES.txt must be that file.
#   check_release_zip.sh ZIP [MIRRAVEL_EXE [STAND_IN_NOTICES]]
set -euo pipefail
zip=$1 exe=${2:-} stand_in=${3:-}
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }

unzip -tq "$zip" >/dev/null || fail "$zip does not test sound"

expected="Mirravel/Dividivor.raw
Mirravel/LICENSES.txt
Mirravel/Mirravel.exe
Mirravel/Mirravel.nfo
Mirravel/Mirravel.xm
Mirravel/Quorvane.raw
Mirravel/Tempel.raw
Mirravel/file_id.diz
Mirravel/readme.txt"
listed=$(unzip -Z1 "$zip" | LC_ALL=C sort)
[ "$listed" = "$(LC_ALL=C sort <<<"$expected")" ] ||
    fail "the zip holds
$listed
and not exactly
$expected"

for name in Tempel.raw Quorvane.raw Dividivor.raw Mirravel.xm; do
    unzip -p "$zip" "Mirravel/$name" | cmp -s - "$root/data/$name" ||
        fail "$name differs from data/$name"
done

packed_exe() { unzip -p "$zip" Mirravel/Mirravel.exe; }
if [ -n "$exe" ]; then
    packed_exe | cmp -s - "$exe" || fail "Mirravel.exe differs from $exe"
else
    [ "$(packed_exe | head -c 2)" = MZ ] || fail "Mirravel.exe is not a Windows program"
fi

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$zip" -d "$unpacked"
readme=$unpacked/Mirravel/readme.txt
# Every line ends in CR LF, the last one too, and there is no other CR.
[ "$(tail -c 2 "$readme" | od -An -tx1 | tr -d ' ')" = 0d0a ] ||
    fail "readme.txt does not end with CR LF"
lines=$(wc -l <"$readme")
[ "$(grep -c $'\r$' "$readme")" -eq "$lines" ] || fail "readme.txt has lines without CR LF"
[ "$(tr -cd '\r' <"$readme" | wc -c)" -eq "$lines" ] || fail "readme.txt has a stray CR"
tr -d '\r' <"$readme" | cmp -s - "$root/platform/entry/windows/release/readme.txt" ||
    fail "readme.txt is not the committed text"
"$root/tests/release/check_release_texts.py" "$unpacked/Mirravel" win64 ${stand_in:+"$stand_in"}
echo "release zip holds the release"
