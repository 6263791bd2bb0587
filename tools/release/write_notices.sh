#!/usr/bin/env bash
# Writes a release's notices file: our own licence, then the licence notice of
# every component named, each taken from the very package the build used (the
# Debian source packages of deps/sources.lock, fetched into the cache as the
# dependency builds fetch theirs, or the installed compiler's package), so
# that the notice always matches what was linked. components.txt says where
# each one's notice lies.
#   write_notices.sh OUTPUT COMPONENT...   (mirravel, always first, may be left out)
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 OUTPUT COMPONENT..." >&2; exit 2; }
output=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=deps/lib.sh
. "$here/../../deps/lib.sh"
table=$here/components.txt
rule=-------------------------------------------------------------------------------

# The line of components.txt for NAME, its fields trimmed and split by tabs.
component_line() {
    awk -F'|' -v name="$1" '
        /^#/ { next }
        { for (i = 1; i <= NF; i++) gsub(/^[ \t]+|[ \t]+$/, "", $i) }
        $1 == name { print $1 "\t" $2 "\t" $3; found = 1; exit }
        END { exit !found }' "$table"
}

# Checks that the installed Debian package BINARY was built from PACKAGE at
# the version sources.lock names.
check_installed() {
    local package=$1 binary=$2 wanted installed
    wanted=$(locked_version "$package")
    installed=$(dpkg-query -W -f '${source:Version}' "$binary" 2>/dev/null) ||
        die "$binary is not installed, so nothing of it can have been linked"
    [ "$installed" = "$wanted" ] ||
        die "the installed $binary is $installed, but deps/sources.lock has $package $wanted:" \
            "put the installed version and its checksums into deps/sources.lock"
}

# FILE from the upstream tarball of PACKAGE, on standard output. The first
# call for a package unpacks every file the table takes from it, in one pass.
file_from_source() {
    local package=$1 file=$2 folder=$scratch/sources/$1 tarball wanted
    if [ ! -d "$folder" ]; then
        tarball=$(orig_tarball "$package")
        mapfile -t wanted < <(awk -F'|' -v p="$package" '!/^#/ {
            split($3, how, " ")
            if (how[1] ~ /^source/ && how[2] == p) print "*/" how[3] }' "$table")
        mkdir -p "$folder"
        # Below the tarball's one top folder.
        tar -xf "$tarball" -C "$folder" --strip-components=1 --wildcards \
            --no-wildcards-match-slash "${wanted[@]}" ||
            die "cannot unpack $(basename "$tarball") (is its decompressor installed?), or it lacks a file that $table takes from it"
    fi
    cat "$folder/$file"
}

# The GCC Runtime Library Exception, as the copyright file of the Debian
# package that installed COMPILER's libstdc++.a reproduces it.
gcc_exception() {
    local compiler=$1 archive copyright
    archive=$(realpath "$("$compiler" -print-file-name=libstdc++.a)")
    compiler_package=$(dpkg-query -S "$archive" 2>/dev/null | sed -n '1s/:.*//p')
    [ -n "$compiler_package" ] || die "no Debian package installed $archive"
    copyright=/usr/share/doc/$compiler_package/copyright
    awk '/^GCC RUNTIME LIBRARY EXCEPTION$/ { on = 1 }
        on { print }
        on && /requirements of the license of GCC\.$/ { found = 1; exit }
        END { exit !found }' "$copyright" ||
        die "$copyright does not hold the GCC Runtime Library Exception"
}

# Writes component NAME's section: a header that names it, where its notice
# came from, then the notice as it is.
write_section() {
    local name title how kind package file binary version origin text part
    IFS=$'\t' read -r name title how < <(component_line "$1") ||
        die "no component '$1' in $table"
    read -r kind package file binary <<<"$how"
    version=
    case $kind in
        repo)
            text=$(cat "$REPO_DIR/$package")
            version=$(sed -n 's/^project(Mirravel VERSION \([0-9.]*\).*/\1/p' "$REPO_DIR/CMakeLists.txt")
            origin="From: the Mirravel source"$'\n'"File: $package"
            ;;
        source | source-comment | source-protocol)
            [ -z "$binary" ] || check_installed "$package" "$binary"
            "$DEPS_DIR/fetch_sources.sh" "$package"
            file_from_source "$package" "$file" >"$scratch/file"
            case $kind in
                source) text=$(cat "$scratch/file") part= ;;
                source-comment)
                    text=$(awk -f "$here/leading_comment.awk" "$scratch/file") ||
                        die "component $name: $file does not open with a closed comment"
                    part=" (the comment it opens with)"
                    ;;
                source-protocol)
                    text=$(awk -f "$here/protocol_copyright.awk" "$scratch/file") ||
                        die "component $name: $file has no <copyright> element"
                    part=" (its <copyright> element)"
                    ;;
            esac
            version=$(upstream_version "$(locked_version "$package")")
            version=${version%%~*}
            origin="From: the Debian source package $package $(locked_version "$package")"$'\n'"File: $file$part"
            ;;
        gcc)
            gcc_exception "$package" >"$scratch/exception"
            text=$(cat "$scratch/exception")
            version=$(dpkg-query -W -f '${Version}' "$compiler_package")
            version=${version%%-*}
            origin="From: the Debian package $compiler_package $(dpkg-query -W -f '${Version}' "$compiler_package")"$'\n'"File: /usr/share/doc/$compiler_package/copyright (its GCC Runtime Library Exception)"
            ;;
        doc)
            text=$(cat "/usr/share/doc/$package/copyright") ||
                die "component $name: $package is not installed, so nothing of it can have been linked"
            version=$(dpkg-query -W -f '${Version}' "$package")
            origin="From: the Debian package $package $version"$'\n'"File: /usr/share/doc/$package/copyright"
            version=${version%%-*}
            ;;
        *) die "component $name: unknown notice source '$kind' in $table" ;;
    esac
    [ -n "$text" ] || die "component $name: its notice is empty"
    # One line end throughout, whatever each upstream file has: the packers
    # give the file the one of their platform.
    text=${text//$'\r\n'/$'\n'}
    text=${text%$'\r'}
    printf '%s\n[%s] %s%s\n%s\n%s\n\n%s\n\n' "$rule" "$name" "$title" \
        "${version:+ $version}" "$origin" "$rule" "$text"
}

components=(mirravel)
for name in "$@"; do
    [ "$name" = mirravel ] || components+=("$name")
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
{
    printf 'Mirravel: licences\n==================\n\n'
    printf 'Mirravel is released under the MIT licence, below. The program links the\n'
    printf 'components listed here; each one'"'"'s notice follows, as its own source\n'
    printf 'package carries it.\n\n'
    for name in "${components[@]}"; do
        IFS=$'\t' read -r _ title _ < <(component_line "$name") || die "no component '$name' in $table"
        printf '  [%s] %s\n' "$name" "$title"
    done
    printf '\n'
    for name in "${components[@]}"; do
        write_section "$name"
    done
} >"$scratch/notices"
mkdir -p "$(dirname "$output")"
mv "$scratch/notices" "$output"
