/*
 * Sorts key presses for a running scene: those that end it, those left to the system, and the one
 * that concerns fullscreen. keyEndsScene first turns away presses with a system modifier held,
 * then asks belongsToSystem about the key itself. The functions keep no state, so they can be
 * called in any order.
 */
#include "platform/graphics/sdl/internal/scene_keys.h"

namespace {

bool belongsToSystem(SDL_Keycode key) {
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return true;
    }
    // A second range is needed because SDL's codes for F12 and F13 are not adjacent: the arrows
    // and the keypad lie between them, and one range from F1 to F24 would swallow those.
    if (key >= SDLK_F13 && key <= SDLK_F24) {
        return true;
    }
    switch (key) {
        // Modifiers and locks, pressed alone.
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
        // Sound and media.
        case SDLK_VOLUMEUP:
        case SDLK_VOLUMEDOWN:
        case SDLK_MUTE:
        case SDLK_AUDIOMUTE:
        case SDLK_AUDIOPLAY:
        case SDLK_AUDIOSTOP:
        case SDLK_AUDIONEXT:
        case SDLK_AUDIOPREV:
        case SDLK_AUDIOREWIND:
        case SDLK_AUDIOFASTFORWARD:
        case SDLK_MEDIASELECT:
        case SDLK_EJECT:
        // Screenshots, window switching, the menu key.
        case SDLK_PRINTSCREEN:
        case SDLK_SYSREQ:
        case SDLK_TAB:
        case SDLK_APPLICATION:
        case SDLK_MENU:
        // The browser's and the desktop's own keys.
        case SDLK_AC_SEARCH:
        case SDLK_AC_HOME:
        case SDLK_AC_BACK:
        case SDLK_AC_FORWARD:
        case SDLK_AC_STOP:
        case SDLK_AC_REFRESH:
        case SDLK_AC_BOOKMARKS:
        case SDLK_WWW:
        case SDLK_MAIL:
        case SDLK_CALCULATOR:
        case SDLK_COMPUTER:
        case SDLK_APP1:
        case SDLK_APP2:
        case SDLK_POWER:
        case SDLK_SLEEP:
        case SDLK_BRIGHTNESSDOWN:
        case SDLK_BRIGHTNESSUP:
        case SDLK_DISPLAYSWITCH:
        case SDLK_KBDILLUMTOGGLE:
        case SDLK_KBDILLUMDOWN:
        case SDLK_KBDILLUMUP:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Shift is left out of the mask on purpose of the result: Shift+A ends the scene, while Shift
// pressed alone is caught by belongsToSystem.
bool keyEndsScene(SDL_Keycode key, Uint16 modifiers) {
    // Ctrl+C, Alt+Tab, Windows+D and their kind are meant for the system.
    if ((modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) {
        return false;
    }
    return !belongsToSystem(key);
}

// Alt with either Enter key. keyEndsScene refuses the same press because Alt is held, so the two
// never both return true.
bool isFullscreenChord(SDL_Keycode key, Uint16 modifiers) {
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) != 0;
}
