#pragma once

// The logo picture's palette: every pixel of "Quorvane.raw" is one of these
// inks. Ramps run dark to light; shadows lean to violet and lights to yellow,
// so the ramps meet: the sky's darkest ink cuts the stone joints, the gold's
// dark end is also the brazier bronze, and fire ends in the gold's light end.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "tools/scene_pictures/colour.h"

namespace quorvane {

enum class Ink : std::uint8_t {
    // Night sky, from the zenith down to the glow at the horizon.
    night0,
    night1,
    night2,
    night3,
    night4,
    night5,
    night6,
    night7,
    // Stars and the moon.
    starDim,
    starBright,
    moonShade,
    moonSea,
    moonLight,
    white,
    // Gold of the letters, from the outline to the brightest highlight.
    gold0,
    gold1,
    gold2,
    gold3,
    gold4,
    gold5,
    gold6,
    gold7,
    // Fire, hotter ends borrowed from the gold.
    fire0,
    fire1,
    fire2,
    // Marble of the steps, in moonlight and shade.
    stone1,
    stone2,
    stone3,
    stone4,
    stone5,
    stone6,
    stone7,
    // Stone at the edge of the braziers' reach, barely warmed: the light
    // fades into the cool stone through these.
    glow0,
    glow1,
    // Marble in the braziers' light.
    warm0,
    warm1,
    warm2,
    warm3,
};

inline constexpr std::size_t inkCount = static_cast<std::size_t>(Ink::warm3) + 1;

struct PaletteEntry {
    Ink ink;
    Colour colour;
};

inline constexpr std::array<PaletteEntry, inkCount> palette = {{
    {Ink::night0, rgb(11, 10, 30)},       {Ink::night1, rgb(18, 17, 49)},
    {Ink::night2, rgb(26, 23, 66)},       {Ink::night3, rgb(36, 29, 82)},
    {Ink::night4, rgb(49, 36, 97)},       {Ink::night5, rgb(66, 43, 107)},
    {Ink::night6, rgb(87, 50, 115)},      {Ink::night7, rgb(110, 58, 118)},
    {Ink::starDim, rgb(124, 124, 184)},   {Ink::starBright, rgb(216, 220, 255)},
    {Ink::moonShade, rgb(160, 156, 180)}, {Ink::moonSea, rgb(207, 202, 208)},
    {Ink::moonLight, rgb(239, 234, 220)}, {Ink::white, rgb(255, 253, 244)},
    {Ink::gold0, rgb(30, 10, 18)},        {Ink::gold1, rgb(74, 26, 20)},
    {Ink::gold2, rgb(122, 51, 24)},       {Ink::gold3, rgb(168, 82, 28)},
    {Ink::gold4, rgb(208, 122, 34)},      {Ink::gold5, rgb(236, 164, 51)},
    {Ink::gold6, rgb(251, 208, 96)},      {Ink::gold7, rgb(255, 240, 168)},
    {Ink::fire0, rgb(140, 28, 16)},       {Ink::fire1, rgb(210, 60, 18)},
    {Ink::fire2, rgb(245, 122, 28)},      {Ink::stone1, rgb(42, 34, 50)},
    {Ink::stone2, rgb(61, 51, 70)},       {Ink::stone3, rgb(84, 72, 92)},
    {Ink::stone4, rgb(110, 98, 118)},     {Ink::stone5, rgb(142, 130, 148)},
    {Ink::stone6, rgb(180, 168, 182)},    {Ink::stone7, rgb(214, 204, 210)},
    {Ink::glow0, rgb(70, 50, 62)},        {Ink::glow1, rgb(100, 70, 76)},
    {Ink::warm0, rgb(94, 50, 58)},        {Ink::warm1, rgb(146, 78, 64)},
    {Ink::warm2, rgb(186, 112, 74)},      {Ink::warm3, rgb(226, 180, 138)},
}};

// The table lists the inks in their order, so an ink indexes its colour.
inline constexpr bool paletteInOrder = [] {
    for (std::size_t i = 0; i < inkCount; ++i) {
        if (static_cast<std::size_t>(palette[i].ink) != i) {
            return false;
        }
    }
    return true;
}();
static_assert(paletteInOrder);

constexpr Colour colourOf(Ink ink) {
    return palette[static_cast<std::size_t>(ink)].colour;
}

// Steps along a ramp: `ink` moved by `steps` within [first, last].
constexpr Ink shifted(Ink ink, int steps, Ink first, Ink last) {
    const int index = static_cast<int>(ink) + steps;
    return static_cast<Ink>(std::clamp(index, static_cast<int>(first), static_cast<int>(last)));
}

}  // namespace quorvane
