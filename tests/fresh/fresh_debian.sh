#!/usr/bin/env bash
# tests/fresh/fresh_debian.sh [SUITE]
# The README's promise checked as a newcomer meets it: a minimal Debian SUITE
# (default bookworm) in a chroot, with only git, make and ca-certificates
# added, a clone of this repository's HEAD, and there `make run` (no display:
# the video, checked with ffprobe), `make test` and `make test-web`. Every
# package the project needs must come from its own make targets, so a missing
# install step fails here, naming the target and what was missing.
#
# The chroot comes from tests/fresh/debian_chroot.sh (MIRRAVEL_FRESH_MIRROR
# and MIRRAVEL_FRESH_KEEP are described there).
# Needs root: debootstrap, mount and chroot.
set -euo pipefail

suite=${1:-bookworm}
repo=$(cd "$(dirname "$0")/../.." && pwd)
me="make test-fresh"

# shellcheck source=tests/fresh/debian_chroot.sh
. "$repo/tests/fresh/debian_chroot.sh"
require_root_and debootstrap chroot unshare ffprobe git flock
enter_private_mounts "$0" "$@"
make_chroot "$suite"
# CI's warnings-as-errors when CI runs this.
[ -z "${CI:-}" ] || chroot_env+=("CI=$CI")

install_in_chroot git make ca-certificates

begin "git clone of this repository's HEAD ($(git -C "$repo" rev-parse --short HEAD))"
[ -z "$(git -C "$repo" status --porcelain --untracked-files=no)" ] ||
    say "  note: changes not committed in $repo are not in the clone"
git -C "$repo" bundle create -q "$root/root/mirravel.bundle" HEAD
in_chroot git -c advice.detachedHead=false clone -q /root/mirravel.bundle /root/mirravel
rm -f "$root/root/mirravel.bundle"
took

# What a failed run's log says is missing: commands, files, packages,
# modules, libraries, and a Node too old for a package.
missing_pieces() {
    grep -E -o -i \
        -e '[^ :]+: (command )?not found' \
        -e "fatal error: [^ :]+: No such file or directory" \
        -e "Could NOT find [^ ]+" \
        -e "Unable to locate package [^ ]+" \
        -e "Cannot find (module|package) '[^']+'" \
        -e 'error while loading shared libraries: [^ :]+' \
        -e 'Not compatible with your version of node/npm: [^ ]+' \
        -e 'Required: \{.*' \
        -e '[^ :]+ command not found' \
        -e 'requires Node\.js [^ ]+ or higher' \
        -e '[^ :]+: Cannot exec' \
        -e "[^ :']+: No such file or directory" \
        "$1" | sort -u | head -n 10 || true
}

logs=$root/root/logs
mkdir -p "$logs"
run_target() {
    local target=$1 log=$logs/$1.log pieces piece
    begin "make $target, in the fresh clone"
    # tee through a process substitution: the run stays this shell's own job.
    if ! in_chroot sh -c "cd /root/mirravel && make $target" > >(tee "$log") 2>&1; then
        pieces=$(missing_pieces "$log")
        say "make $target fails on a fresh Debian $suite${pieces:+; what its output says is missing or does not fit:}"
        while IFS= read -r piece; do
            [ -z "$piece" ] || say "  $piece"
        done <<<"$pieces"
        [ -n "$pieces" ] || say "  (nothing in its output names a missing piece: see above)"
        exit 1
    fi
    took
}

run_target run
video=$root/root/mirravel/build/Mirravel.mkv
[ -f "$video" ] || die "make run, with no display, left no build/Mirravel.mkv"
streams=$(ffprobe -v error -show_entries stream=codec_name,width,height,sample_rate -of compact=p=0:nk=1 "$video")
duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$video")
say "  the video: $(echo "$streams" | tr '\n' ' ')${duration} s"
if ! grep -qx 'ffv1|320|200' <<<"$streams" || ! grep -q '^flac|48000' <<<"$streams" ||
    ! awk -v d="$duration" 'BEGIN { exit !(d >= 110 && d <= 112) }'; then
    die "make run's build/Mirravel.mkv is not the whole demo (FFV1 320x200 and FLAC 48000 Hz, 111 s)"
fi

run_target test
run_target test-web

phase=""
say "make run, make test and make test-web pass on a fresh Debian $suite ($((SECONDS - started)) s in all)"
