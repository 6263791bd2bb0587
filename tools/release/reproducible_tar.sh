#!/usr/bin/env bash
# Packs one staged folder into a .tar.gz the same way every time: the entries
# given, sorted by name, with the modes they were staged with, owned by root,
# every one dated at SOURCE_DATE_EPOCH if it is set, or else at the time of
# the last commit, and gzip's header without a name or time. The tar-based
# release packers stage their folder and hand it here.
#   reproducible_tar.sh STAGE_DIR TAR_GZ_PATH ENTRY...   (entries relative to STAGE_DIR)
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 STAGE_DIR TAR_GZ_PATH ENTRY..." >&2; exit 2; }
stage=$1 tar_path=$2
shift 2
root=$(cd "$(dirname "$0")/../.." && pwd)

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) || {
        echo "pack_release: not in a git checkout: set SOURCE_DATE_EPOCH" >&2
        exit 1
    }
fi

mkdir -p "$(dirname "$tar_path")"
tar_path=$(cd "$(dirname "$tar_path")" && pwd)/$(basename "$tar_path")
rm -f "$tar_path"
# GNU format: no pax headers with access and change times. The listed
# entries alone (--no-recursion), each folder an entry of its own.
printf '%s\n' "$@" | LC_ALL=C sort |
    tar -C "$stage" --create --format=gnu --no-recursion --verbatim-files-from --files-from=- \
        --owner=0 --group=0 --numeric-owner --mtime="@$SOURCE_DATE_EPOCH" |
    gzip -n -9 >"$tar_path.part"
mv "$tar_path.part" "$tar_path"
echo "wrote $tar_path"
