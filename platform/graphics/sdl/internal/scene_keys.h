#pragma once

// Layer-internal: which key presses are the demo's, to end the scene in
// progress, and which belong to the browser or the system around it.

#include <SDL.h>

// False for a modifier on its own, for the keys the browser or the system
// use (F1 to F12, Tab, and any key held with Ctrl, Meta or Alt: Alt+Enter is
// the window's fullscreen toggle), true for any other key.
inline bool keyEndsScene(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
        case SDLK_LCTRL:
        case SDLK_RCTRL:
        case SDLK_LALT:
        case SDLK_RALT:
        case SDLK_LGUI:
        case SDLK_RGUI:
        case SDLK_MODE:
        case SDLK_CAPSLOCK:
        case SDLK_NUMLOCKCLEAR:
        case SDLK_SCROLLLOCK:
        case SDLK_TAB:
            return false;
        default:
            break;
    }
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12) {
        return false;
    }
    return (key.mod & (KMOD_CTRL | KMOD_GUI | KMOD_ALT)) == 0;
}
