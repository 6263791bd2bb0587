# shellcheck shell=bash
# Sourced by the tests that run something in a minimal Debian chroot, as on a
# machine nobody has set up (tests/fresh/fresh_debian.sh, tests/release_linux/
# chroot_test.sh). The caller sets me, the make target that runs it, and calls:
#   say MESSAGE / die MESSAGE       report, or report and exit 1, as me
#   require_root_and TOOL...        dies unless root, with every TOOL on PATH
#   enter_private_mounts "$0" "$@"  first: runs the script again in a mount
#                                   namespace of its own
#   make_chroot SUITE               sets root and mirror: the base system of
#                                   SUITE, unpacked, mounted and with its apt
#                                   sources; all of it goes when the shell exits
#   in_chroot COMMAND...            runs COMMAND there, with chroot_env alone
#   install_in_chroot PACKAGE...    apt-get installs them there
#   begin PHASE / took              say what runs, and how long it took
#
# Only the debootstrap tarball of the base system is kept between runs, in
# the cache folder, one per suite and month. The Debian mirror is the one
# this machine's apt sources name (MIRRAVEL_FRESH_MIRROR overrides it);
# MIRRAVEL_FRESH_KEEP=1 keeps the chroot's folder for a look afterwards.
# Needs root: debootstrap, mount and chroot.

say() { printf '%s: %s\n' "${me:?}" "$*" >&2; }
die() {
    say "$*"
    exit 1
}

require_root_and() {
    [ "$(id -u)" -eq 0 ] || die "needs root (debootstrap, mount and chroot): run it as root or through sudo"
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || die "$tool is not installed ($me installs it)"
    done
}

# The mounts live in a mount namespace of the script's own, so that not even
# a kill -9 can leave them behind on the machine; the trap still takes them
# down in order before the folder is removed.
enter_private_mounts() {
    if [ -z "${MIRRAVEL_FRESH_NAMESPACE:-}" ]; then
        MIRRAVEL_FRESH_NAMESPACE=1 exec unshare --mount --propagation private "$@"
    fi
}

# The machine's apt entries as "URI SUITE COMPONENTS...", one a line, from
# one-line lists and deb822 .sources alike.
apt_entries() {
    local list parts file
    eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
    for file in "${list:-}" "${parts:-}"*.list; do
        [ -f "$file" ] || continue
        sed -n -E 's/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?//p' "$file"
    done
    for file in "${parts:-}"*.sources; do
        [ -f "$file" ] || continue
        awk 'BEGIN { RS = ""; FS = "\n" }
        {
            deb = 0; enabled = 1; uris = ""; suites = ""; comps = ""
            for (i = 1; i <= NF; i++) {
                line = $i
                if (line ~ /^[ \t]*#/) continue
                field = tolower(line); sub(/:.*/, "", field)
                value = line; sub(/^[^:]*:[ \t]*/, "", value)
                if (field == "types" && (" " value " ") ~ /[ \t]deb[ \t]/) deb = 1
                if (field == "enabled" && tolower(value) == "no") enabled = 0
                if (field == "uris") uris = value
                if (field == "suites") suites = value
                if (field == "components") comps = value
            }
            if (!deb || !enabled) next
            n = split(uris, u, /[ \t]+/); m = split(suites, s, /[ \t]+/)
            for (a = 1; a <= n; a++) for (b = 1; b <= m; b++) print u[a], s[b], comps
        }' "$file"
    done
}

# The first entry's URI for SUITE with the main component.
mirror_for() {
    apt_entries | awk -v suite="$1" '$2 == suite { for (i = 3; i <= NF; i++) if ($i == "main") { print $1; exit } }'
}

root=""
mounts=(proc sys dev dev/pts dev/shm)
# shellcheck disable=SC2034 # for the sourcing script's report of the whole run
started=$SECONDS
phase_started=$SECONDS
phase=""

begin() {
    phase=$1
    phase_started=$SECONDS
    say "$phase"
}
took() { say "  took $((SECONDS - phase_started)) s"; }

# Every process whose root is the chroot: whatever the runs left behind
# (an X server, a browser) would keep the mounts busy.
chroot_processes() {
    local dir
    for dir in /proc/[0-9]*; do
        [ "$(readlink "$dir/root" 2>/dev/null)" = "$root" ] && printf '%s\n' "${dir#/proc/}"
    done
    return 0
}

end_chroot_processes() {
    local pids _
    pids=$(chroot_processes)
    [ -n "$pids" ] || return 0
    # shellcheck disable=SC2086  # one pid a word
    kill -TERM $pids 2>/dev/null || true
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        [ -n "$(chroot_processes)" ] || return 0
        sleep 0.5
    done
    pids=$(chroot_processes)
    # shellcheck disable=SC2086
    [ -z "$pids" ] || kill -KILL $pids 2>/dev/null || true
    sleep 0.5
}

# Also runs a cleanup_extra the caller may define, first, while the chroot
# is still there.
cleanup() {
    local status=$? index target
    trap - EXIT INT TERM HUP
    if declare -F cleanup_extra >/dev/null; then cleanup_extra; fi
    [ -n "$root" ] || exit "$status"
    end_chroot_processes
    for ((index = ${#mounts[@]} - 1; index >= 0; index--)); do
        target=$root/${mounts[index]}
        if mountpoint -q "$target"; then
            umount "$target" 2>/dev/null || umount --lazy "$target" || true
        fi
    done
    if findmnt -rn -o TARGET | grep -q -F "$root/"; then
        say "some mounts under $root are still there; the folder is left as it is"
    elif [ -n "${MIRRAVEL_FRESH_KEEP:-}" ]; then
        say "the chroot is kept in $root"
    else
        # --one-file-system: never into a mount, should one be left after all.
        rm -rf --one-file-system "$root"
    fi
    exit "$status"
}

make_chroot() {
    local suite=$1 security arch cache tarball work target variable
    mirror=${MIRRAVEL_FRESH_MIRROR:-$(mirror_for "$suite")}
    [ -n "$mirror" ] ||
        die "this machine's apt sources name no Debian mirror for $suite main (set MIRRAVEL_FRESH_MIRROR)"
    security=$(mirror_for "$suite-security")
    arch=$(dpkg --print-architecture)
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/mirravel/fresh
    tarball=$cache/debootstrap-$suite-$arch-minbase-$(date -u +%Y-%m).tgz

    root=$(mktemp -d /var/tmp/mirravel-fresh.XXXXXX)
    # mktemp's 0700 would shut apt's download user out of the chroot's own root.
    chmod 755 "$root"
    trap cleanup EXIT
    trap 'say "stopped by a signal${phase:+ during $phase}"; exit 130' INT TERM HUP

    # The base system, from the tarball of this month, made first if need be.
    mkdir -p "$cache"
    exec 8>"$cache/debootstrap.lock"
    flock 8
    if [ ! -f "$tarball" ]; then
        begin "the $suite base system from $mirror, into $tarball"
        work=$(mktemp -d /var/tmp/mirravel-debootstrap.XXXXXX)
        if ! debootstrap --variant=minbase --make-tarball="$tarball.part" "$suite" "$work" "$mirror" \
            >"$cache/debootstrap.log" 2>&1; then
            tail -n 20 "$cache/debootstrap.log" >&2
            rm -rf --one-file-system "$work" "$tarball.part"
            die "debootstrap could not fetch the $suite base system from $mirror (log: $cache/debootstrap.log)"
        fi
        rm -rf --one-file-system "$work"
        mv "$tarball.part" "$tarball"
        # Last month's tarballs are of no more use.
        find "$cache" -maxdepth 1 -name "debootstrap-$suite-$arch-minbase-*.tgz" ! -path "$tarball" -delete
        took
    fi
    begin "unpacking the $suite base system into $root"
    if ! debootstrap --variant=minbase --unpack-tarball="$tarball" "$suite" "$root" "$mirror" \
        >"$root.debootstrap.log" 2>&1; then
        tail -n 20 "$root.debootstrap.log" >&2
        die "debootstrap could not unpack $tarball (delete it to fetch it again)"
    fi
    rm -f "$root.debootstrap.log"
    flock -u 8
    took

    for target in "${mounts[@]}"; do
        mkdir -p "$root/$target"
        mount --bind "/$target" "$root/$target"
    done

    # What a Debian installation names: the release, its updates and security.
    {
        printf 'deb %s %s main\n' "$mirror" "$suite" "$mirror" "$suite-updates"
        [ -z "$security" ] || printf 'deb %s %s-security main\n' "$security" "$suite"
    } >"$root/etc/apt/sources.list"
    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
    # A network behind a TLS-inspecting proxy needs its certificate for npm.
    if [ -d /usr/local/share/ca-certificates ]; then
        cp -a /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
    fi

    # A newcomer's shell: no display, no variables of this machine's but its
    # proxy, if any.
    chroot_env=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
        LANG=C.UTF-8 TERM=dumb)
    for variable in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY; do
        [ -z "${!variable:-}" ] || chroot_env+=("$variable=${!variable}")
    done
}

in_chroot() {
    # In the background and waited for, so that a signal reaches the trap at
    # once, which then ends what runs in the chroot.
    chroot "$root" /usr/bin/env -i "${chroot_env[@]}" "$@" </dev/null &
    wait $!
}

install_in_chroot() {
    begin "apt-get install $*"
    if ! in_chroot sh -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
            --no-install-recommends $* >/dev/null"; then
        die "could not install $* from $mirror"
    fi
    took
}
