#!/usr/bin/env bash
# write_notices.sh without the network: our own licence alone makes a file of
# one section, the LICENSE as it is; an unknown component, or an installed
# toolchain package of another version than the one whose notices the cache
# holds, stops it with a message that says so and leaves no file. The notice
# a source file opens with is that comment to its close, and nothing when the
# file opens with code or the comment never closes.
#   write_notices_test.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
write=$root/tools/release/write_notices.sh
fail() { echo "FAIL: $*" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$write" "$scratch/ours.txt" mirravel
[ "$(grep -c '^\[[a-z0-9-]*\] ' "$scratch/ours.txt")" -eq 1 ] ||
    fail "not one section: $(grep '^\[' "$scratch/ours.txt")"
tail -n +"$(($(grep -n '^File: LICENSE$' "$scratch/ours.txt" | cut -d: -f1) + 3))" "$scratch/ours.txt" |
    sed '$d' | cmp -s - "$root/LICENSE" || fail "the section's text is not LICENSE"

# A dpkg-query that says the MinGW-w64 headers and libraries are another version.
mkdir "$scratch/bin"
printf '#!/bin/sh\necho 9.9.9-1\n' >"$scratch/bin/dpkg-query"
chmod +x "$scratch/bin/dpkg-query"
# case: components, what the message must say
cases=("nosuch|no component 'nosuch'"
    "winpthreads|the installed mingw-w64-x86-64-dev is 9.9.9-1, but deps/sources.lock has mingw-w64")
for each in "${cases[@]}"; do
    component=${each%%|*} said=${each#*|}
    if PATH=$scratch/bin:$PATH "$write" "$scratch/out.txt" "$component" 2>"$scratch/err"; then
        fail "$component: the notices were written"
    fi
    grep -qF "$said" "$scratch/err" || fail "$component: said '$(cat "$scratch/err")', not '$said'"
    [ ! -e "$scratch/out.txt" ] || fail "$component: a notices file was left"
done

# case: the file's text | the comment taken, or "fails"
comment_cases=('/* a\n b */ int x;\n/* c */\n|/* a\n b */'
    '// a\n// b\nint x; // c\n|// a\n// b'
    '/*/ a\n*/\nint x;\n|/*/ a\n*/'
    'int x;\n/* a */\n|fails'
    '/* a\nint x;\n|fails')
for each in "${comment_cases[@]}"; do
    printf '%b' "${each%|*}" >"$scratch/file.c"
    if taken=$(awk -f "$root/tools/release/leading_comment.awk" "$scratch/file.c"); then
        [ "$taken" = "$(printf '%b' "${each##*|}")" ] || fail "${each%|*}: took '$taken'"
    else
        [ "${each##*|}" = fails ] || fail "${each%|*}: took no comment"
    fi
done
echo "write_notices test passed"
