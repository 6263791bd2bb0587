#!/usr/bin/env bash
# The components that the program really links (linked_components.sh) are
# exactly the ones whose notices TARGET's release carries
# (tools/release/TARGET.components, and Mirravel itself).
#   linked_notices_test.sh DEMO_BUILD_DIR TARGET
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 DEMO_BUILD_DIR TARGET" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
list=$here/../../tools/release/$2.components
linked=$("$here/linked_components.sh" "$1")
listed=$({ echo mirravel; cat "$list"; } | sort -u)
if [ "$linked" != "$listed" ]; then
    echo "FAIL: the program links $(paste -sd' ' <<<"$linked") but $list gives notices for" \
        "$(paste -sd' ' <<<"$listed")" >&2
    exit 1
fi
echo "the $2 release has the notice of every component it links: $(paste -sd' ' <<<"$linked")"
