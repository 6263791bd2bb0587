#!/usr/bin/env bash
# Packs data files into the web page's data package: a plain ustar archive
# that the page unpacks into the program's file system before it starts.
# The same files always give the same package, byte for byte.
#   pack_data.sh PACKAGE DATA_DIR NAME...
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 PACKAGE DATA_DIR NAME..." >&2; exit 2; }
package=$1 data=$2
shift 2
for name in "$@"; do
    [ -f "$data/$name" ] || { echo "pack_data: $data/$name is missing" >&2; exit 1; }
done
tar --format=ustar --mtime=@0 --owner=0 --group=0 --numeric-owner --mode=a=r,u+w \
    -cf "$package.partial" -C "$data" -- "$@"
mv "$package.partial" "$package"
