#!/usr/bin/env bash
# Checks that a Linux program needs nothing but glibc, at a version that
# Debian 12 and Ubuntu 22.04 both have: its loader is glibc's, the libraries
# it names (objdump -p) and those the loader brings in (ldd) are glibc's own,
# it carries no search path of the build machine's, and its symbols ask for
# no glibc newer than 2.35 and nothing of the C++ runtime or libgcc, which it
# carries inside.
#   check_program_links.sh PROGRAM
set -euo pipefail
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
# glibc's libraries; libpthread and libdl are empty since glibc 2.34, but a
# program may still name them.
glibc='^(libc\.so\.6|libm\.so\.6|libpthread\.so\.0|libdl\.so\.2|librt\.so\.1|ld-linux-x86-64\.so\.2)$'
newest_glibc=2.35

headers=$(objdump -p "$program") || fail "$program is not a program objdump reads"
interpreter=$(readelf -l "$program" | sed -n 's/.*Requesting program interpreter: \(.*\)]/\1/p')
[ "$interpreter" = /lib64/ld-linux-x86-64.so.2 ] || fail "the loader is '$interpreter', not glibc's"

needed=$(awk '$1 == "NEEDED" { print $2 }' <<<"$headers")
others=$(grep -v -E "$glibc" <<<"$needed" || true)
[ -z "$others" ] || fail "it needs libraries beyond glibc: $(paste -sd ' ' <<<"$others")"
paths=$(awk '$1 == "RPATH" || $1 == "RUNPATH"' <<<"$headers")
[ -z "$paths" ] || fail "it carries a library search path: $paths"

# ldd: every library found, and none beyond glibc's (the kernel's vDSO aside).
loaded=$(ldd "$program") || fail "ldd cannot read $program: $loaded"
! grep -q 'not found' <<<"$loaded" || fail "libraries not found: $loaded"
others=$(awk '{ print $1 }' <<<"$loaded" | sed 's,.*/,,' | grep -v -E "$glibc|^linux-vdso\.so\.1$" || true)
[ -z "$others" ] || fail "the loader brings libraries beyond glibc: $(paste -sd ' ' <<<"$others")"

versions=$(objdump -T "$program" | grep -o -E '\((GLIBC|GLIBCXX|CXXABI|GCC)_[0-9.]+\)' | tr -d '()' | sort -u)
runtime=$(grep -v '^GLIBC_' <<<"$versions" || true)
[ -z "$runtime" ] || fail "it asks the C++ runtime or libgcc for $(paste -sd ' ' <<<"$runtime")"
newest=$(sed -n 's/^GLIBC_//p' <<<"$versions" | sort -V | tail -n 1)
[ "$(printf '%s\n' "$newest" "$newest_glibc" | sort -V | tail -n 1)" = "$newest_glibc" ] ||
    fail "it needs glibc $newest, newer than $newest_glibc: $(objdump -T "$program" |
        grep -F "GLIBC_$newest" | awk '{ print $NF }' | paste -sd ' ')"
echo "$(basename "$program") needs glibc $newest and nothing more"
