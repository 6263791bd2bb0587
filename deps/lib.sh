# shellcheck shell=bash disable=SC2034  # the variables are for the scripts that source this
# Sourced by the scripts in deps/: where the recipe and the cache live, what
# sources.lock says, and how a step fails. Progress and errors go to standard
# error, so that build.sh can print the one path its caller wants on standard
# output.

DEPS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
REPO_DIR=$(dirname "$DEPS_DIR")
LOCK_FILE=$DEPS_DIR/sources.lock
# Written last into a finished cache entry; an entry without it is rebuilt.
FINISHED_MARKER=.finished

note() { printf '%s\n' "$*" >&2; }
die() {
    printf '%s: %s\n' "$(basename "$0")" "$*" >&2
    exit 1
}

# Everything the recipe keeps between runs, outside every build tree.
cache_root() { printf '%s/mirravel\n' "${XDG_CACHE_HOME:-$HOME/.cache}"; }
sources_dir() { printf '%s/sources\n' "$(cache_root)"; }

locked_packages() { awk '$1 == "source" { print $2 }' "$LOCK_FILE"; }
locked_version() { awk -v p="$1" '$1 == "source" && $2 == p { print $3 }' "$LOCK_FILE"; }
locked_files() { awk -v p="$1_" '$1 == "sha256" && index($3, p) == 1 { print $3 }' "$LOCK_FILE"; }
locked_sum() { awk -v f="$1" '$1 == "sha256" && $3 == f { print $2 }' "$LOCK_FILE"; }

# 1:2.26.5+dfsg-1 -> 2.26.5: the upstream release, without epoch, Debian
# revision or repack suffix.
upstream_version() {
    local version=${1#*:}
    version=${version%-*}
    printf '%s\n' "${version%%+*}"
}

sha256_of() { sha256sum "$1" | cut -d' ' -f1; }

# True when FILE (a name in sources.lock) is in DIR with its locked checksum.
file_verified() { [ -f "$2/$1" ] && [ "$(sha256_of "$2/$1")" = "$(locked_sum "$1")" ]; }

# The verified upstream tarball of a Debian source package.
orig_tarball() {
    local file
    # The main tarball: not a component tarball (orig-NAME) nor its signature.
    file=$(locked_files "$1" | grep -E '\.orig\.tar\.[a-z0-9]+$') || die "sources.lock lists no .orig tarball of $1"
    file_verified "$file" "$(sources_dir)" ||
        die "$(sources_dir)/$file is missing or does not match sources.lock: run deps/fetch_sources.sh"
    printf '%s/%s\n' "$(sources_dir)" "$file"
}

# Unpacks package's upstream tarball into DIR and prints the folder it made.
unpack_source() {
    local tarball top
    tarball=$(orig_tarball "$1")
    top=$(tar -tf "$tarball" | sed -n '1s,/.*,,p')
    rm -rf "${2:?}/$top"
    tar -xf "$tarball" -C "$2"
    printf '%s/%s\n' "$2" "$top"
}

# Reads deps/targets/TARGET.sh: the toolchain and flags of one target.
load_target() {
    local file=$DEPS_DIR/targets/$1.sh known=() each
    if [ ! -f "$file" ]; then
        for each in "$DEPS_DIR"/targets/*.sh; do known+=("$(basename "$each" .sh)"); done
        die "unknown target '$1' (known: ${known[*]})"
    fi
    # shellcheck source=/dev/null
    . "$file"
}

build_jobs() { printf '%s\n' "${JOBS:-$(nproc)}"; }

# The start of every build_*.sh: reads its arguments TARGET PREFIX WORK, loads
# the target, unpacks the Debian source package's tarball into WORK, and sets
# target, prefix, source_dir and an empty build_dir beside it. TARGET_CFLAGS
# gains the maps that write the sources' paths relative to WORK, and the
# prefix's as deps/, into the libraries (__FILE__ in their assertions), so
# that a program linking them names no folder of the cache it was built in.
start_dependency_build() {
    local package=$1
    shift
    [ $# -eq 3 ] || die "usage: $0 TARGET PREFIX WORK"
    target=$1 prefix=$2
    load_target "$target"
    TARGET_CFLAGS="$TARGET_CFLAGS -ffile-prefix-map=$3/= -ffile-prefix-map=$prefix/=deps/"
    mkdir -p "$3"
    source_dir=$(unpack_source "$package" "$3")
    build_dir=$3/$package-build
    rm -rf "$build_dir"
    mkdir -p "$build_dir"
}
