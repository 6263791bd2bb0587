#!/usr/bin/env bash
# write_notices.sh without the network: our own licence alone makes a file of
# one section, the LICENSE as it is; an unknown component, or an installed
# toolchain package of another version than the one whose notices the cache
# holds, stops it with a message that says so and leaves no file. The notice
# a source file opens with is that comment to its close, and a Wayland
# protocol's is its <copyright> element's text; none when the file opens
# with code, lacks the element, or the comment or element never closes.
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

# case: the script | the file's text | the notice taken, or "fails"
notice_cases=('leading_comment|/* a\n b */ int x;\n/* c */\n|/* a\n b */'
    'leading_comment|// a\n// b\nint x; // c\n|// a\n// b'
    'leading_comment|/*/ a\n*/\nint x;\n|/*/ a\n*/'
    'leading_comment|int x;\n/* a */\n|fails'
    'leading_comment|/* a\nint x;\n|fails'
    'protocol_copyright|<protocol>\n  <copyright>\n    (C) A &lt;a@b&gt; &amp; B\n\n    Text\n  </copyright>\n</protocol>\n|    (C) A <a@b> & B\n\n    Text'
    'protocol_copyright|<protocol>\n  <description>x</description>\n</protocol>\n|fails'
    'protocol_copyright|<protocol>\n  <copyright>\n    (C) A\n</protocol>\n|fails')
for each in "${notice_cases[@]}"; do
    IFS='|' read -r script text wanted <<<"$each"
    printf '%b' "$text" >"$scratch/file"
    if taken=$(awk -f "$root/tools/release/$script.awk" "$scratch/file"); then
        [ "$taken" = "$(printf '%b' "$wanted")" ] || fail "$script, $text: took '$taken'"
    else
        [ "$wanted" = fails ] || fail "$script, $text: took nothing"
    fi
done
echo "write_notices test passed"
