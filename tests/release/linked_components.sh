#!/usr/bin/env bash
# Prints the components (tools/release/components.txt) that a build's
# Mirravel program really links, one a line, sorted: the program is linked
# once more, as its build folder links it but into a scratch folder, with the
# linker naming what it takes (GNU ld's map for MinGW, wasm-ld's trace for
# Emscripten), and every object and archive member it took is matched to a
# component, by the member (archive(member)) or by its archive. A file that
# no component claims fails the run, named.
#   linked_components.sh DEMO_BUILD_DIR   (the folder whose CMakeFiles/mirravel.dir/link.txt links it)
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 DEMO_BUILD_DIR" >&2; exit 2; }
dir=$(cd "$1" && pwd)
table=$(cd "$(dirname "$0")/../.." && pwd)/tools/release/components.txt
fail() { echo "FAIL: $*" >&2; exit 1; }

link=$(grep -E ' -o ' "$dir/CMakeFiles/mirravel.dir/link.txt" | tail -n 1) ||
    fail "no link command in $dir/CMakeFiles/mirravel.dir/link.txt"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The output into the scratch folder, and no import library beside it.
link=$(sed -E "s# -o [^ ]+# -o $scratch/out#; s#-Wl,--out-implib,[^ ]+##" <<<"$link")
case $link in
    *em++*)
        (cd "$dir" && eval "$link -Wl,--trace") >"$scratch/trace" 2>&1 ||
            fail "the link failed: $(tail -n 5 "$scratch/trace")"
        # One input a line: an object, or archive(member).
        sed -n -E '/\.(o|obj)$|\.a\(.*\)$/p' "$scratch/trace" >"$scratch/inputs"
        ;;
    *)
        (cd "$dir" && eval "$link -Wl,-Map=$scratch/map") >"$scratch/log" 2>&1 ||
            fail "the link failed: $(tail -n 5 "$scratch/log")"
        # The archive members it took (the section's lines that name one), and the
        # objects it loaded; shared libraries are not part of the program.
        awk '/^Archive member included/ { on = 1; next }
            on && /^[A-Z][a-z-]+ / { on = 0 }
            on && /^[^ ].*\(/ { sub(/\).*/, ")"); print }
            /^LOAD / && $2 ~ /\.(o|obj)$/ { print $2 }' "$scratch/map" >"$scratch/inputs"
        ;;
esac
[ -s "$scratch/inputs" ] || fail "the linker named no input"

(cd "$dir" && sort -u "$scratch/inputs" | xargs realpath -ms) | awk -F'|' -v table="$table" '
    function glob(pattern) {  # a shell pattern as a regular expression
        gsub(/[.+^$(){}\[\]]/, "\\\\&", pattern)
        gsub(/\*/, ".*", pattern)
        gsub(/\?/, ".", pattern)
        return "^" pattern "$"
    }
    BEGIN {
        while ((getline line < table) > 0) {
            if (line ~ /^#/ || split(line, field, "|") < 4) continue
            name = field[1]; gsub(/[ \t]/, "", name)
            n = split(field[4], patterns, " ")
            for (i = 1; i <= n; i++) { rule[++rules] = glob(patterns[i]); owner[rules] = name }
        }
    }
    {
        archive = $0
        sub(/\(.*\)$/, "", archive)
        for (i = 1; i <= rules; i++) if ($0 ~ rule[i] || archive ~ rule[i]) { print owner[i]; next }
        print "FAIL: no component in " table " claims the linked " $0 > "/dev/stderr"
        bad = 1
    }
    END { exit bad }' | sort -u
