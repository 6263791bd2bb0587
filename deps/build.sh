#!/usr/bin/env bash
# deps/build.sh TARGET
# Makes SDL2 and libopenmpt, built for TARGET (a file in deps/targets/), ready
# in the cache and prints their install prefix on standard output: the value
# of the build's MIRRAVEL_DEPS_PREFIX. The prefix is named after the target,
# the library versions and a hash of the recipe, so that any change to the
# recipe builds afresh. A finished prefix is reused as it is; one without its
# finished marker (an interrupted build) is built again from scratch.
set -euo pipefail
# shellcheck source=deps/lib.sh
. "$(dirname "$0")/lib.sh"
[ $# -eq 1 ] || die "usage: $0 TARGET"
target=$1
load_target "$target"

# Everything that decides what ends up in the prefix: this recipe, the
# target's file and CMake toolchain, and the compiler's own version.
recipe_hash() {
    {
        cat "$LOCK_FILE" "$DEPS_DIR"/*.sh "$DEPS_DIR/targets/$target.sh" \
            "$REPO_DIR/$TARGET_CMAKE_TOOLCHAIN"
        "$TARGET_CC" --version | sed -n 1p
    } | sha256sum | cut -c1-12
}

command -v "$TARGET_CC" >/dev/null || die "$TARGET_CC is not installed (make windows or make web installs it)"
sdl2=$(upstream_version "$(locked_version libsdl2)")
openmpt=$(upstream_version "$(locked_version libopenmpt)")
key=$target-sdl2-$sdl2-openmpt-$openmpt-$(recipe_hash)
prefix=$(cache_root)/$key

if [ ! -f "$prefix/$FINISHED_MARKER" ]; then
    mkdir -p "$(cache_root)"
    # A second build of the same entry at the same time waits for the first.
    exec 9>"$prefix.lock"
    flock 9
fi
if [ -f "$prefix/$FINISHED_MARKER" ]; then
    note "SDL2 $sdl2 and libopenmpt $openmpt for $target: cached in $prefix"
    printf '%s\n' "$prefix"
    exit 0
fi

"$DEPS_DIR/fetch_sources.sh" libsdl2 libopenmpt
work=$(cache_root)/work/$key
rm -rf "$prefix" "$work"
mkdir -p "$prefix/logs" "$work"
for dependency in sdl2 libopenmpt; do
    log=$prefix/logs/$dependency.log
    note "Building $dependency for $target into $prefix (log: $log)"
    started=$SECONDS
    if ! "$DEPS_DIR/build_$dependency.sh" "$target" "$prefix" "$work" >"$log" 2>&1; then
        tail -n 30 "$log" >&2
        die "building $dependency for $target failed; the whole log is $log"
    fi
    note "  $dependency took $((SECONDS - started)) s"
done
rm -rf "$work"
printf 'SDL2 %s and libopenmpt %s for %s, built %s\n' "$sdl2" "$openmpt" "$target" \
    "$(date -u +%Y-%m-%dT%H:%M:%SZ)" >"$prefix/$FINISHED_MARKER"
printf '%s\n' "$prefix"
