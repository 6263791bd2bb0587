#!/usr/bin/env bash
# Packing the Windows release, with a stand-in program and notices: the zip
# holds exactly the release, every entry is dated at SOURCE_DATE_EPOCH,
# another pack gives the same bytes whatever the local time zone, and a
# missing program stops the packing with a message that names it.
#   release_zip_test.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pack=$here/../../platform/entry/windows/release/pack_release.sh
fail() { echo "FAIL: $*" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf 'MZ stand-in for the Windows program\n' >"$scratch/Mirravel.exe"
printf 'Stand-in notices\n' >"$scratch/LICENSES.txt"
export SOURCE_DATE_EPOCH=946684800  # 2000-01-01 00:00 UTC

"$pack" "$scratch/Mirravel.exe" "$scratch/first" "$scratch/LICENSES.txt" >/dev/null
zip=$scratch/first/Mirravel-win64.zip
"$here/check_release_zip.sh" "$zip" "$scratch/Mirravel.exe" "$scratch/LICENSES.txt"

dates=$(TZ=UTC zipinfo -T "$zip" | awk '/^-/ { print $7 }' | sort -u)
[ "$dates" = 20000101.000000 ] || fail "entries are dated $dates"

TZ=Asia/Tokyo "$pack" "$scratch/Mirravel.exe" "$scratch/second" "$scratch/LICENSES.txt" >/dev/null
cmp -s "$zip" "$scratch/second/Mirravel-win64.zip" || fail "a second pack differs"

if "$pack" "$scratch/missing.exe" "$scratch/third" 2>"$scratch/err"; then
    fail "packing without the program succeeded"
fi
grep -q 'missing.exe is missing' "$scratch/err" || fail "missing program: said '$(cat "$scratch/err")'"
echo "release zip test passed"
