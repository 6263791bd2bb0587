// In a web page the browser sees every key first, and some are its own:
// F5 reloads, Tab moves the focus. The page asks here, before SDL sees the
// key (SDL would keep the browser from acting on it), whether the demo
// counts it; keys it does not count stay the browser's.

#include "platform/graphics/sdl/internal/scene_keys.h"

#include <SDL.h>
#include <emscripten.h>

// Whether a key the browser reports (its keyCode, and which of Ctrl, Alt,
// Meta and Shift are held: bits 1, 2, 4, 8) ends a scene, by the rule the
// desktop window follows (scene_keys.h). The page makes the program export it
// (platform/web/CMakeLists.txt).
extern "C" EMSCRIPTEN_KEEPALIVE int pageKeyEndsScene(int keyCode, int modifiers) {
    SDL_Keysym key{};
    constexpr int functionKeys = 12;
    if (keyCode >= 112 && keyCode < 112 + functionKeys) {
        key.sym = SDLK_F1 + (keyCode - 112);
    } else if (keyCode >= 124 && keyCode < 124 + functionKeys) {
        key.sym = SDLK_F13 + (keyCode - 124);
    } else {
        switch (keyCode) {
            case 9:
                key.sym = SDLK_TAB;
                break;
            case 13:
                key.sym = SDLK_RETURN;
                break;
            case 16:
                key.sym = SDLK_LSHIFT;
                break;
            case 17:
                key.sym = SDLK_LCTRL;
                break;
            case 18:
                key.sym = SDLK_LALT;
                break;
            case 20:
                key.sym = SDLK_CAPSLOCK;
                break;
            case 91:
                key.sym = SDLK_LGUI;
                break;
            case 92:
                key.sym = SDLK_RGUI;
                break;
            case 144:
                key.sym = SDLK_NUMLOCKCLEAR;
                break;
            case 145:
                key.sym = SDLK_SCROLLLOCK;
                break;
            case 44:
                key.sym = SDLK_PRINTSCREEN;
                break;
            case 173:
                key.sym = SDLK_MUTE;
                break;
            case 174:
                key.sym = SDLK_VOLUMEDOWN;
                break;
            case 175:
                key.sym = SDLK_VOLUMEUP;
                break;
            case 176:
                key.sym = SDLK_AUDIONEXT;
                break;
            case 177:
                key.sym = SDLK_AUDIOPREV;
                break;
            case 178:
                key.sym = SDLK_AUDIOSTOP;
                break;
            case 179:
                key.sym = SDLK_AUDIOPLAY;
                break;
            default:  // one of the keys the rule does not single out
                key.sym = SDLK_SPACE;
                break;
        }
    }
    key.mod = static_cast<Uint16>(
        ((modifiers & 1) != 0 ? KMOD_LCTRL : 0) | ((modifiers & 2) != 0 ? KMOD_LALT : 0) |
        ((modifiers & 4) != 0 ? KMOD_LGUI : 0) | ((modifiers & 8) != 0 ? KMOD_LSHIFT : 0));
    return keyEndsScene(key.sym, key.mod) ? 1 : 0;
}
