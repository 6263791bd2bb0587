#!/usr/bin/env bash
# A Windows program of ours imports only DLLs that every Windows 10/11 has:
# no SDL2.dll, no libstdc++, libgcc or winpthread beside it.
#   imports_test.sh EXE...
set -euo pipefail
# Windows' own DLLs, and msvcrt.dll, the C runtime that MinGW-w64 builds on
# and that Windows itself ships.
system_dlls='^(advapi32|cfgmgr32|comdlg32|dinput8|dwmapi|gdi32|hid|imm32|kernel32|msvcrt|ole32|oleaut32|rpcrt4|setupapi|shcore|shell32|shlwapi|user32|uuid|version|winmm|ws2_32|xinput1_4|api-ms-win-[a-z0-9-]+)\.dll$'
for exe in "$@"; do
    imports=$(x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ { print tolower($3) }')
    [ -n "$imports" ] || { echo "FAIL: $exe imports nothing: is it a Windows program?" >&2; exit 1; }
    foreign=$(grep -Ev "$system_dlls" <<<"$imports" || true)
    [ -z "$foreign" ] || { echo "FAIL: $exe imports $(paste -sd ' ' <<<"$foreign")" >&2; exit 1; }
    echo "$(basename "$exe") imports only system DLLs: $(paste -sd ' ' <<<"$imports")"
done
