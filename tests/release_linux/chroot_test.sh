#!/usr/bin/env bash
# tests/release_linux/chroot_test.sh TAR_GZ [SCREENSHOT_OUT]
# The Linux release on a machine that has never seen the project: a minimal
# Debian bookworm (debootstrap --variant=minbase, tests/fresh/debian_chroot.sh)
# with only xvfb and xauth added, where a user of its own unpacks the archive
# in its home folder and runs ./mirravel there under xvfb-run, with
# SDL_AUDIODRIVER=dummy (window_test.sh), on bare X and under openbox, where
# a key ends it; and on bare X once more, where its X server ends under it.
# The window is looked at and typed to from this machine, through that X
# server's socket. SCREENSHOT_OUT, if given, keeps the bare X screenshot for
# a look.
# Needs root: debootstrap, mount and chroot.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 TAR_GZ [SCREENSHOT_OUT]" >&2; exit 2; }
tar_gz=$(realpath "$1")
screenshot_out=${2:+$(realpath "$2")}
here=$(cd "$(dirname "$0")" && pwd)
me="make test-release-linux"

# shellcheck source=tests/fresh/debian_chroot.sh
. "$here/../fresh/debian_chroot.sh"
require_root_and debootstrap chroot unshare flock xdotool xwininfo xprop import convert openbox
[ -f "$tar_gz" ] || die "$tar_gz is missing (make release-linux writes it)"
enter_private_mounts "$0" "$@"
make_chroot bookworm

install_in_chroot xvfb xauth

begin "unpacking $(basename "$tar_gz") as a user of the chroot's own"
in_chroot useradd --create-home --shell /bin/sh stranger
cp "$tar_gz" "$root/home/stranger/"
in_chroot chown stranger: "/home/stranger/$(basename "$tar_gz")"
in_chroot chroot --userspec=stranger:stranger / sh -c "cd /home/stranger && tar -xzf $(basename "$tar_gz")"
[ -x "$root/home/stranger/Mirravel/mirravel" ] || die "the archive has no Mirravel/mirravel"
took

# On bare X and under a window manager (this machine's openbox on the
# chroot's X server), ended by a key; on bare X, by the display lost. An
# empty network namespace of its own for the X server, the demo and the
# tools here that look at it: the X server's socket is then the one in the
# chroot's /tmp, never another display of this machine's of the same number.
for run in "bare key" "openbox key" "bare lost-display"; do
    read -r mode ending <<<"$run"
    begin "./mirravel under xvfb-run ($mode), seen and typed to from here, ended by $ending"
    unshare --net "$here/window_test.sh" "$root" stranger "$here/../../data/Tempel.raw" "$mode" \
        "$ending" ${screenshot_out:+"$screenshot_out"} &
    wait $! || die "the release does not run as it should in a minimal Debian (see above)"
    took
    screenshot_out=""
done

phase=""
say "the Linux release runs on a minimal Debian bookworm ($((SECONDS - started)) s in all)"
