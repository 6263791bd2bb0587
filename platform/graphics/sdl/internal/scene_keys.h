#pragma once

// Layer-internal: which key presses are the viewer's answer to the demo. One
// rule for every host the SDL window shows on (a desktop, Windows, a web
// page), so that a key that ends a scene on one ends it on all.

#include <SDL.h>

// True when a press of key, with modifiers held (SDL_Keymod bits), ends the
// scene in progress. The keys that belong to the system rather than to the
// demo do not: modifiers alone, volume and mute, the media keys, PrintScreen,
// F1 to F24, Tab, the browser's and the window system's own keys, and any
// key held with Ctrl, Alt or the Windows (Meta) key, Alt+Enter included.
[[nodiscard]] bool keyEndsScene(SDL_Keycode key, Uint16 modifiers);

// Alt+Enter (on the main or the keypad Enter): the fullscreen toggle.
[[nodiscard]] bool isFullscreenChord(SDL_Keycode key, Uint16 modifiers);
