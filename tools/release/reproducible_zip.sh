#!/usr/bin/env bash
# Zips one staged folder the same way every time: entries in the order given,
# the modes they were staged with, no owners or extra time fields, and every
# entry dated at SOURCE_DATE_EPOCH if it is set, or else at the time of the
# last commit. The release packers of each target stage their folder and
# hand it here.
#   reproducible_zip.sh STAGE_DIR ZIP_PATH ENTRY...   (entries relative to STAGE_DIR)
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 STAGE_DIR ZIP_PATH ENTRY..." >&2; exit 2; }
stage=$1 zip_path=$2
shift 2
root=$(cd "$(dirname "$0")/../.." && pwd)

command -v zip >/dev/null || { echo "pack_release: zip is not installed (apt-get install zip)" >&2; exit 1; }
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) || {
        echo "pack_release: not in a git checkout: set SOURCE_DATE_EPOCH" >&2
        exit 1
    }
fi
# Zip keeps local times: make UTC the local time for the dating and the zip.
export TZ=UTC
(cd "$stage" && touch -d "@$SOURCE_DATE_EPOCH" "$@")

mkdir -p "$(dirname "$zip_path")"
zip_path=$(cd "$(dirname "$zip_path")" && pwd)/$(basename "$zip_path")
rm -f "$zip_path"
# -X: no owner or extended time fields; -D: no folder entries.
(cd "$stage" && zip -q -X -D -9 "$zip_path" "$@")
echo "wrote $zip_path"
