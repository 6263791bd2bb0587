#pragma once

// The two Windows calls the demo is written against: its entry point WinMain
// and MessageBoxA. On Windows they are the real ones. Elsewhere this layer
// supplies a main() that calls WinMain, and a MessageBoxA of its own.

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX  // keeps std::min and std::max usable
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else

// Windows' calling convention for its calls; elsewhere the platform's own.
#define WINAPI

using HINSTANCE = void*;
using HWND = void*;
using LPSTR = char*;
using LPCSTR = const char*;
using UINT = unsigned int;

inline constexpr int SW_SHOWDEFAULT = 10;
inline constexpr UINT MB_OK = 0x00;
inline constexpr UINT MB_ICONERROR = 0x10;

// The program's entry: it returns the process exit code.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);

// Shows text under caption with an OK button and, for MB_ICONERROR, the error
// icon; returns once the user has dismissed it. Where no box can be shown it
// writes "<caption>: <text>" to standard error and returns at once.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

#endif
