#!/usr/bin/env bash
# deps/fetch_sources.sh [PACKAGE...]
# Puts every file that sources.lock lists for the PACKAGEs (all of its
# packages if none is named) into the cache's sources folder, each checked
# against its sha256. Files already there and correct are kept,
# so a filled cache needs no network. The rest come from `apt-get source
# --download-only`, through deb-src entries made from this machine's own apt
# sources in a private apt folder: the machine's apt configuration is only
# read, never changed.
set -euo pipefail
# shellcheck source=deps/lib.sh
. "$(dirname "$0")/lib.sh"

sources=$(sources_dir)

package_verified() {
    local file
    for file in $(locked_files "$1"); do
        file_verified "$file" "$sources" || return 1
    done
}

missing_packages() {
    local package
    for package in "$@"; do
        package_verified "$package" || printf '%s\n' "$package"
    done
}

# `deb` lines of a one-line-style list, as `deb-src` lines.
deb_src_lines() {
    sed -n -E 's/^[[:space:]]*deb([[:space:]]+)/deb-src\1/p' "$1"
}

# The stanzas of a deb822 .sources file whose Types include deb, with
# Types: deb-src; every other field (URIs, Suites, Signed-By, ...) as it is.
deb_src_stanzas() {
    awk 'BEGIN { RS = ""; FS = "\n" }
    {
        keep = 0; out = ""
        for (i = 1; i <= NF; i++) {
            line = $i
            if (tolower(line) ~ /^types:/) {
                if (line ~ /[: \t]deb([ \t]|$)/) keep = 1
                line = "Types: deb-src"
            }
            out = out line "\n"
        }
        if (keep) printf "%s\n", out
    }' "$1"
}

# Writes into DIR a deb-src entry for every deb entry the machine's apt
# configuration names, wherever that keeps its lists.
derive_source_lists() {
    local list parts file
    eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
    rm -rf "$1"
    mkdir -p "$1"
    if [ -f "${list:-}" ]; then
        deb_src_lines "$list" >"$1/etc-sources.list"
    fi
    for file in "${parts:-}"*.list; do
        [ -f "$file" ] && deb_src_lines "$file" >"$1/$(basename "$file")"
    done
    for file in "${parts:-}"*.sources; do
        [ -f "$file" ] && deb_src_stanzas "$file" >"$1/$(basename "$file")"
    done
    if ! grep -qs -E '^(deb-src|Types: deb-src)' "$1"/*; then
        die "this machine's apt configuration names no deb repository to take source packages from"
    fi
}

# Checks a downloaded file; a wrong one is moved aside and stops the fetch.
accept_file() {
    local file=$1 package=$2 incoming=$3 actual
    if [ ! -f "$incoming/$file" ]; then
        die "apt-get source $package=$(locked_version "$package") brought no $file." \
            "If the package's files were renamed, set its version and checksums in deps/sources.lock."
    fi
    actual=$(sha256_of "$incoming/$file")
    if [ "$actual" != "$(locked_sum "$file")" ]; then
        mv "$incoming/$file" "$sources/$file.rejected"
        die "$file has sha256 $actual, but deps/sources.lock says $(locked_sum "$file")." \
            "The download is kept as $sources/$file.rejected. Delete it and run again if it was" \
            "damaged on the way; if Debian changed the package, check it and put the new version" \
            "and checksums into deps/sources.lock."
    fi
    mv "$incoming/$file" "$sources/$file"
}

if [ $# -eq 0 ]; then
    mapfile -t wanted < <(locked_packages)
else
    wanted=("$@")
    for package in "${wanted[@]}"; do
        [ -n "$(locked_version "$package")" ] || die "sources.lock has no source package $package"
    done
fi
missing=$(missing_packages "${wanted[@]}")
if [ -z "$missing" ]; then
    exit 0
fi

apt_dir=$(cache_root)/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$sources"
derive_source_lists "$apt_dir/sources.list.d"
apt_options=(
    -o Dir::Etc::SourceList=/dev/null
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    # Downloads land in a folder of ours, which apt's own download user may
    # not reach: download as whoever runs this.
    -o "APT::Sandbox::User=$(id -un)"
)

note "Fetching the source package lists into $apt_dir"
if ! apt-get -qq "${apt_options[@]}" update; then
    # A repository without source packages fails here; the packages may
    # still come from the others.
    note "warning: some source package lists could not be fetched (see above)"
fi

incoming=$sources/incoming
for package in $missing; do
    version=$(locked_version "$package")
    note "Fetching the Debian source package $package $version into $sources"
    rm -rf "$incoming"
    mkdir -p "$incoming"
    if ! (cd "$incoming" && apt-get -qq "${apt_options[@]}" source --download-only "$package=$version" >&2); then
        die "could not download the source package $package $version (see above). Check that" \
            "this machine reaches its Debian mirror and that its release still carries" \
            "$package $version (apt-cache policy); a new version goes into deps/sources.lock" \
            "with its checksums."
    fi
    for file in $(locked_files "$package"); do
        accept_file "$file" "$package" "$incoming"
    done
done
rm -rf "$incoming"
