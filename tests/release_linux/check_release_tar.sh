#!/usr/bin/env bash
# Checks a Linux release archive: a gzip without a name or time in its header
# and a tar whose entries are exactly the Mirravel/ folder, the program, the
# four data files as committed and the documents (readme.txt as committed,
# with Unix line ends; LICENSES.txt, Mirravel.nfo and file_id.diz as
# tests/release/check_release_texts.py wants them), in sorted order, owned by
# root, all of one date, with the modes a user's tar should give them. With
# MIRRAVEL, the packed program must be that file; with STAND_IN_NOTICES too,
# LICENSES.txt must be that file.
#   check_release_tar.sh TAR_GZ [MIRRAVEL [STAND_IN_NOTICES]]
set -euo pipefail
tar_gz=$1 program=${2:-} stand_in=${3:-}
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }

gzip -t "$tar_gz" 2>/dev/null || fail "$tar_gz is not a sound gzip file"
# Bytes 3 to 7: the flags (bit 3, a file name) and the time, little-endian.
header=$(head -c 8 "$tar_gz" | od -An -tx1 -v | tr -d ' \n')
[ $((0x${header:6:2} & 8)) -eq 0 ] || fail "the gzip header carries a file name"
[ "${header:8:8}" = 00000000 ] || fail "the gzip header carries a time (${header:8:8})"

expected="Mirravel/
Mirravel/Dividivor.raw
Mirravel/LICENSES.txt
Mirravel/Mirravel.nfo
Mirravel/Mirravel.xm
Mirravel/Quorvane.raw
Mirravel/Tempel.raw
Mirravel/file_id.diz
Mirravel/mirravel
Mirravel/readme.txt"
listed=$(tar -tzf "$tar_gz")
[ "$listed" = "$(LC_ALL=C sort <<<"$expected")" ] ||
    fail "the archive holds, in this order,
$listed
and not exactly, sorted,
$expected"

# Mode, owner/group, date and name of every entry, in the listing's order.
details=$(TZ=UTC tar -tvzf "$tar_gz" --numeric-owner | awk '{ print $1, $2, $4, $5, $6 }')
owners=$(awk '{ print $2 }' <<<"$details" | sort -u)
[ "$owners" = 0/0 ] || fail "entries are owned by $owners, not 0/0"
dates=$(awk '{ print $3, $4 }' <<<"$details" | sort -u)
[ "$(wc -l <<<"$dates")" -eq 1 ] || fail "entries have different dates: $dates"
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    [ "$dates" = "$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M')" ] ||
        fail "entries are dated $dates, not at SOURCE_DATE_EPOCH"
fi
# The folder and the program may be entered and run by all, the rest read.
modes=$(awk '{ print $5 ": " $1 }' <<<"$details")
wanted_modes=$(awk '{ print $5 ": " ($5 ~ /\/$/ ? "drwxr-xr-x" : $5 == "Mirravel/mirravel" ? "-rwxr-xr-x" : "-rw-r--r--") }' \
    <<<"$details")
[ "$modes" = "$wanted_modes" ] || fail "the entries' modes are
$modes
and not
$wanted_modes"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
tar -xzf "$tar_gz" -C "$unpacked"
for name in Tempel.raw Quorvane.raw Dividivor.raw Mirravel.xm; do
    cmp -s "$unpacked/Mirravel/$name" "$root/data/$name" || fail "$name differs from data/$name"
done
if [ -n "$program" ]; then
    cmp -s "$unpacked/Mirravel/mirravel" "$program" || fail "mirravel differs from $program"
else
    [ "$(head -c 4 "$unpacked/Mirravel/mirravel" | od -An -tx1 | tr -d ' ')" = 7f454c46 ] ||
        fail "mirravel is not an ELF program"
fi
readme=$unpacked/Mirravel/readme.txt
cmp -s "$readme" "$root/platform/entry/linux/release/readme.txt" ||
    fail "readme.txt is not the committed text"
! grep -q $'\r' "$readme" || fail "readme.txt has Windows line ends"
! grep -q $'\r' "$unpacked/Mirravel/LICENSES.txt" || fail "LICENSES.txt has Windows line ends"
"$root/tests/release/check_release_texts.py" "$unpacked/Mirravel" linux ${stand_in:+"$stand_in"}
echo "release archive holds the release"
