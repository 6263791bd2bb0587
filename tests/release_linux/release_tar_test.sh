#!/usr/bin/env bash
# Packing the Linux release, with a stand-in program and notices: the
# archive holds exactly the release, every entry dated at SOURCE_DATE_EPOCH;
# another pack, under another time zone and umask, gives the same bytes; a
# missing program stops the packing with a message that names it.
#   release_tar_test.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pack=$here/../../platform/entry/linux/release/pack_release.sh
fail() { echo "FAIL: $*" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf '\177ELF stand-in for the Linux program\n' >"$scratch/mirravel"
printf 'Stand-in notices\n' >"$scratch/LICENSES.txt"
export SOURCE_DATE_EPOCH=946684800  # 2000-01-01 00:00 UTC

"$pack" "$scratch/mirravel" "$scratch/first" "$scratch/LICENSES.txt" >/dev/null
archive=$scratch/first/Mirravel-linux-x86_64.tar.gz
"$here/check_release_tar.sh" "$archive" "$scratch/mirravel" "$scratch/LICENSES.txt"
[ "$(TZ=UTC tar -tvzf "$archive" | awk '{ print $4, $5 }' | sort -u)" = "2000-01-01 00:00" ] ||
    fail "entries are not dated 2000-01-01 00:00"

(umask 077 && TZ=Asia/Tokyo "$pack" "$scratch/mirravel" "$scratch/second" "$scratch/LICENSES.txt" >/dev/null)
cmp -s "$archive" "$scratch/second/Mirravel-linux-x86_64.tar.gz" || fail "a second pack differs"

if "$pack" "$scratch/missing" "$scratch/third" "$scratch/LICENSES.txt" 2>"$scratch/err"; then
    fail "packing without the program succeeded"
fi
grep -q 'missing is missing' "$scratch/err" || fail "missing program: said '$(cat "$scratch/err")'"
[ ! -e "$scratch/third/Mirravel-linux-x86_64.tar.gz" ] || fail "a failed pack left an archive"
echo "release archive test passed"
