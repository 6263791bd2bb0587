#!/usr/bin/env bash
# Checks the resources built into the Windows program: the committed icon as
# its first (and only) icon group, the committed manifest as resource 1 of
# type RT_MANIFEST, and a version block with the project's version, name and
# copyright (the LICENSE's, where the checkout has one); the manifest names
# the same version and asks for Common Controls 6.
# Needs wrestool (icoutils).
#   check_exe_resources.sh MIRRAVEL_EXE
set -euo pipefail
exe=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
resources=$root/platform/entry/windows/resources
fail() { echo "FAIL: $*" >&2; exit 1; }

# The version the build gives the program: project(Mirravel VERSION M.N).
version=$(sed -n 's/^project(Mirravel VERSION \([0-9]*\.[0-9]*\).*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || fail "no project version in CMakeLists.txt"

# Types: 3 icon image, 14 icon group, 16 version, 24 manifest.
listing=$(wrestool -l "$exe")
count() { grep -c -- "--type=$1 " <<<"$listing" || true; }
{ [ "$(count 14)" -eq 1 ] && grep -q -- '--type=14 --name=1 ' <<<"$listing"; } ||
    fail "no single icon group 1: $listing"
[ "$(count 3)" -eq 8 ] || fail "not eight icon images: $listing"
[ "$(count 16)" -eq 1 ] || fail "no version block: $listing"
grep -q -- '--type=24 --name=1 ' <<<"$listing" || fail "no manifest 1: $listing"

# wrestool rebuilds the .ico from the group and its images, with a few zero
# bytes after the last image.
icon=$resources/Mirravel.ico
wrestool -x --type=14 --name=1 "$exe" | head -c "$(stat -c %s "$icon")" | cmp -s - "$icon" ||
    fail "the icon is not Mirravel.ico"
wrestool -x --raw --type=24 --name=1 "$exe" | cmp -s - "$resources/Mirravel.manifest" ||
    fail "the manifest is not Mirravel.manifest"
grep -q "name=\"Quorvane.Mirravel\" version=\"$version.0.0\"" "$resources/Mirravel.manifest" ||
    fail "the manifest's assembly version is not $version.0.0"
# The message boxes' current buttons: version 6 of the common controls, by
# the identity Windows keeps it under.
tr -s ' \n' ' ' <"$resources/Mirravel.manifest" | grep -q '<dependency> <dependentAssembly> <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0" processorArchitecture="\*" publicKeyToken="6595b64144ccf1df" language="\*"/>' ||
    fail "the manifest does not depend on Common Controls 6.0.0.0"

block=$(wrestool -x --raw --type=16 "$exe" | strings -el -n 3 | paste -sd ' ')
copyright="Copyright (c) 2026 quorvane"
if [ -f "$root/LICENSE" ]; then
    grep -qF "$copyright" "$root/LICENSE" || fail "LICENSE does not say '$copyright'"
fi
for pair in "ProductName Mirravel" "FileVersion $version" "ProductVersion $version" \
    "OriginalFilename Mirravel.exe" "LegalCopyright $copyright"; do
    grep -q "$pair" <<<"$block" || fail "the version block lacks '$pair': $block"
done
# The fixed part: signature FEEF04BD, structure version 1.0, then the file
# version as major << 16 | minor and 0, little-endian.
major=${version%.*} minor=${version#*.}
le32() { printf '%02x%02x%02x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24)); }
fixed=bd04effe$(le32 $((1 << 16)))$(le32 $((major << 16 | minor)))$(le32 0)
wrestool -x --raw --type=16 "$exe" | od -An -tx1 -v | tr -d ' \n' | grep -q "$fixed" ||
    fail "the version block's fixed part is not version $version"
echo "program resources are the committed ones"
