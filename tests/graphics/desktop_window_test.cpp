// The desktop window's rules that need no display: which keys end a scene,
// the first window's scale on common screens, the message box's lines and
// the window's icon, read from the Windows program's icon file.

#include "platform/graphics/sdl/internal/scene_keys.h"
#include "platform/graphics/sdl/internal/window_icon.h"
#include "platform/graphics/sdl/internal/window_system.h"
#include "platform/graphics/sdl/message_box.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct KeyCase : NamedCase {
    SDL_Keycode key;
    // The modifier state at the press, which for a modifier key alone includes that key's own bit.
    Uint16 modifiers;
    bool endsScene;
};

class SceneKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SceneKeyTest, OnlyTheViewersKeysEndAScene) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(keyEndsScene(c.key, c.modifiers), c.endsScene);
}

// Shift, Caps Lock and Num Lock leave an ordinary key as it is, while Ctrl, Alt or the Windows key
// with it makes a shortcut that belongs to the system. Escape ends the scene alone, but not with
// Ctrl and Shift held. Function keys, Tab, media keys and modifiers pressed alone do not end it
// either.
INSTANTIATE_TEST_SUITE_P(
    Keys, SceneKeyTest,
    ::testing::Values(
        KeyCase{"space", SDLK_SPACE, KMOD_NONE, true},
        KeyCase{"escape", SDLK_ESCAPE, KMOD_NONE, true},
        KeyCase{"enter", SDLK_RETURN, KMOD_NONE, true}, KeyCase{"letter", SDLK_a, KMOD_NONE, true},
        KeyCase{"shifted_letter", SDLK_a, KMOD_LSHIFT, true},
        KeyCase{"caps_lock_on", SDLK_a, KMOD_CAPS, true},
        KeyCase{"arrow", SDLK_LEFT, KMOD_NUM, true},
        KeyCase{"keypad_enter", SDLK_KP_ENTER, KMOD_NONE, true},
        KeyCase{"shift_alone", SDLK_LSHIFT, KMOD_LSHIFT, false},
        KeyCase{"ctrl_alone", SDLK_RCTRL, KMOD_RCTRL, false},
        KeyCase{"alt_alone", SDLK_LALT, KMOD_LALT, false},
        KeyCase{"windows_key_alone", SDLK_LGUI, KMOD_LGUI, false},
        KeyCase{"alt_gr_alone", SDLK_MODE, KMOD_MODE, false},
        KeyCase{"caps_lock_alone", SDLK_CAPSLOCK, KMOD_NONE, false},
        KeyCase{"volume_up", SDLK_VOLUMEUP, KMOD_NONE, false},
        KeyCase{"volume_down", SDLK_VOLUMEDOWN, KMOD_NONE, false},
        KeyCase{"mute", SDLK_MUTE, KMOD_NONE, false},
        KeyCase{"audio_mute", SDLK_AUDIOMUTE, KMOD_NONE, false},
        KeyCase{"play_pause", SDLK_AUDIOPLAY, KMOD_NONE, false},
        KeyCase{"next_track", SDLK_AUDIONEXT, KMOD_NONE, false},
        KeyCase{"previous_track", SDLK_AUDIOPREV, KMOD_NONE, false},
        KeyCase{"stop", SDLK_AUDIOSTOP, KMOD_NONE, false},
        KeyCase{"print_screen", SDLK_PRINTSCREEN, KMOD_NONE, false},
        KeyCase{"f1", SDLK_F1, KMOD_NONE, false}, KeyCase{"f11", SDLK_F11, KMOD_NONE, false},
        KeyCase{"f12", SDLK_F12, KMOD_NONE, false}, KeyCase{"tab", SDLK_TAB, KMOD_NONE, false},
        KeyCase{"browser_back", SDLK_AC_BACK, KMOD_NONE, false},
        KeyCase{"browser_refresh", SDLK_AC_REFRESH, KMOD_NONE, false},
        KeyCase{"menu_key", SDLK_APPLICATION, KMOD_NONE, false},
        KeyCase{"ctrl_c", SDLK_c, KMOD_LCTRL, false},
        KeyCase{"alt_tab", SDLK_TAB, KMOD_LALT, false},
        KeyCase{"alt_f4", SDLK_F4, KMOD_LALT, false},
        KeyCase{"alt_letter", SDLK_x, KMOD_RALT, false},
        KeyCase{"windows_d", SDLK_d, KMOD_LGUI, false},
        KeyCase{"ctrl_shift_escape", SDLK_ESCAPE, KMOD_LCTRL | KMOD_LSHIFT, false},
        KeyCase{"alt_enter", SDLK_RETURN, KMOD_LALT, false}),
    CaseName());

// Left and right Alt count alike, as do the main and keypad Enter. SceneKeyTest holds the other
// half of the rule: Alt with Enter must not also end the scene.
TEST(FullscreenChord, IsAltWithEitherEnter) {
    EXPECT_TRUE(isFullscreenChord(SDLK_RETURN, KMOD_LALT));
    EXPECT_TRUE(isFullscreenChord(SDLK_KP_ENTER, KMOD_RALT));
    EXPECT_FALSE(isFullscreenChord(SDLK_RETURN, KMOD_NONE));
    EXPECT_FALSE(isFullscreenChord(SDLK_RETURN, KMOD_LCTRL));
    EXPECT_FALSE(isFullscreenChord(SDLK_SPACE, KMOD_LALT));
}

struct ScreenCase : NamedCase {
    int width;  // usable, as SDL reports it
    int height;
    int scale;  // of a 320 x 200 window
};

class FirstWindowScaleTest : public ::testing::TestWithParam<ScreenCase> {};

// The answer can be lower than plain division gives. 1920 x 1080 could hold 5 times the picture,
// 1600 x 1000, but 4 is wanted; 1280 x 1024 could hold 4 times, exactly 1280 wide, but 3 is
// wanted.
TEST_P(FirstWindowScaleTest, TakesTheLargestScaleThatLeavesRoomForTheTitleBar) {
    const ScreenCase& c = GetParam();
    EXPECT_EQ(windowScaleFor(c.width, c.height, 320, 200), c.scale);
}

// The scale never falls below 1 here: a 300 x 180 screen, too small for the picture, still gets 1.
INSTANTIATE_TEST_SUITE_P(Screens, FirstWindowScaleTest,
                         ::testing::Values(ScreenCase{"xga_1024x768", 1024, 768, 3},
                                           ScreenCase{"hd_1280x720", 1280, 720, 3},
                                           ScreenCase{"sxga_1280x1024", 1280, 1024, 3},
                                           ScreenCase{"full_hd_1920x1080", 1920, 1080, 4},
                                           ScreenCase{"qhd_2560x1440", 2560, 1440, 6},
                                           ScreenCase{"uhd_3840x2160", 3840, 2160, 9},
                                           ScreenCase{"smaller_than_the_picture", 300, 180, 1},
                                           ScreenCase{"full_hd_less_a_taskbar", 1920, 1040, 4}),
                         CaseName());

struct WrapCase : NamedCase {
    std::string text;
    // The most characters a line may have, not counting the line break; a line of exactly this
    // length stays whole.
    std::size_t width;
    std::string wrapped;
};

class WrapMessageTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapMessageTest, BreaksAtSpacesBeforeTheWidth) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(wrapMessage(c.text, c.width), c.wrapped);
}

// With width 10, "one two" has 7 characters and "three" would make it 13, so the space between
// them becomes the break; "three four" is exactly 10 and stays. A word longer than the width is
// not split but gets a line of its own. A break already in the text starts the count afresh.
INSTANTIATE_TEST_SUITE_P(
    Texts, WrapMessageTest,
    ::testing::Values(
        WrapCase{"short", "no sound", 10, "no sound"},
        WrapCase{"exactly_the_width", "0123 56789", 10, "0123 56789"},
        WrapCase{"two_lines", "one two three four", 10, "one two\nthree four"},
        WrapCase{"long_word_alone", "a /very/long/path/name b", 10, "a\n/very/long/path/name\nb"},
        WrapCase{"line_breaks_kept", "one\ntwo three four five", 10, "one\ntwo three\nfour five"},
        WrapCase{"empty", "", 10, ""}),
    CaseName());

// The sound-failure message of a machine without a sound card.
TEST(WrapMessage, NoLineOfTheSoundFailurePassesTheWidth) {
    // One long line without breaks of its own, so every break found below was put there by
    // wrapMessage.
    std::string text =
        "The audio device could not be opened: the default device: ALSA: Couldn't open audio "
        "device: No such file or directory (ALSA: cannot find card '0') (set "
        "SDL_AUDIODRIVER=dummy to run without sound)";
    std::istringstream lines(wrapMessage(text, messageBoxLineWidth));
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_LE(line.size(), messageBoxLineWidth) << line;
    }
    // An empty result would pass the loop without a single check; the line count rules that out.
    EXPECT_GE(count, 3);
}

std::vector<std::uint8_t> committedIcon() {
    // Binary mode keeps the bytes as they are on every platform. A file that cannot be opened
    // yields an empty vector, which the first icon test checks for.
    std::ifstream file(MIRRAVEL_ICON_FILE, std::ios::binary);
    // Stream buffer iterators take every byte, where formatted input would skip those that look
    // like white space.
    return {std::istreambuf_iterator<char>(file), {}};
}

// The window's icon is the Windows icon's 48-pixel image: the Q opaque and
// gold in its ring, the corners clear.
TEST(WindowIcon, IsTheWindowsIconsImage) {
    std::vector<std::uint8_t> file = committedIcon();
    ASSERT_FALSE(file.empty()) << MIRRAVEL_ICON_FILE;
    // The surface belongs to the caller, who frees it below once the pixels are counted.
    SDL_Surface* icon = iconImage(file, 48);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->w, 48);
    int opaque = 0;
    int golden = 0;
    for (int y = 0; y < 48; ++y) {
        // The pitch is in bytes, so the row address is worked out on a byte pointer and only then
        // read as 32-bit pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(icon->pixels) +
                                                          y * icon->pitch);
        for (int x = 0; x < 48; ++x) {
            Uint8 r = 0;
            Uint8 g = 0;
            Uint8 b = 0;
            Uint8 a = 0;
            // Reading through the surface's own format keeps the test independent of the order in
            // which the channels are stored.
            SDL_GetRGBA(row[x], icon->format, &r, &g, &b, &a);
            opaque += a == 255 ? 1 : 0;
            // Gold means opaque, with red more than 60 and green more than 30 above blue. (200,
            // 160, 60) counts; a grey such as (200, 200, 200) does not. The sums are done in int,
            // so b + 60 cannot wrap at 255.
            golden += (a == 255 && r > b + 60 && g > b + 30) ? 1 : 0;
        }
    }
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    // Starts opaque, so the corner check passes only if a clear pixel was really read.
    Uint8 cornerAlpha = 255;
    // Index 0 is the top left pixel; it has to be read before the surface is freed.
    SDL_GetRGBA(static_cast<const Uint32*>(icon->pixels)[0], icon->format, &r, &g, &b,
                &cornerAlpha);
    SDL_FreeSurface(icon);
    EXPECT_EQ(cornerAlpha, 0);
    // More than 230 of the 2304 pixels must be opaque, and more than half of those gold, so a
    // blank or wrongly coloured image fails.
    EXPECT_GT(opaque, 48 * 48 / 10);
    EXPECT_GT(golden, opaque / 2);
}

TEST(WindowIcon, ASizeTheFileLacksOrAFileThatIsNoIconGivesNone) {
    std::vector<std::uint8_t> file = committedIcon();
    EXPECT_EQ(iconImage(file, 36), nullptr);
    // The 256-pixel image is a PNG file, not a bitmap: none rather than its
    // bytes read as pixels.
    EXPECT_EQ(iconImage(file, 256), nullptr);
    // An icon file begins with a 6-byte header and 16 bytes for each image, so 60 bytes reach no
    // further than three entries. The 48-pixel image may still be listed, but its pixels are gone.
    std::vector<std::uint8_t> cut(file.begin(), file.begin() + 60);
    EXPECT_EQ(iconImage(cut, 48), nullptr);
    // Three bytes are fewer than even the header needs.
    EXPECT_EQ(iconImage(std::vector<std::uint8_t>{'P', 'N', 'G'}, 48), nullptr);
}

}  // namespace
