#pragma once

// The temple picture's palette: every pixel is one of these inks, chosen by
// name while painting, so the picture holds no colour that was not designed.
// Inks come in ramps, dark to light; each also names the ink it turns into
// where the lake mirrors it.

#include <array>
#include <cstddef>
#include <cstdint>

#include "tools/font_picture/text_band.h"
#include "tools/scene_pictures/colour.h"

namespace tempel {

enum class Ink : std::uint8_t {
    // The night blues of the sky from the zenith down (band8 the darkest,
    // which is also the scroll text's band), then the lit top of the gold
    // rule under the band, in the colours of the font's cells.
    band0,
    band1,
    band2,
    band3,
    band4,
    band5,
    band6,
    band7,
    band8,
    bandGold,
    // Night sky below the band's blues, down to the haze over the mountains.
    sky5,
    sky6,
    sky7,
    sky8,
    // Moonlight: the moon itself, and marble from lit to deep shade.
    moon,
    marble1,
    marble2,
    marble3,
    marble4,
    marble5,
    marble6,
    // The far range, greyer than the haze behind it so its shade keeps an
    // edge against the sky.
    farShade,
    farLit,
    // The rock and the mountains.
    stone0,
    stone1,
    stone2,
    stone3,
    // Firelight: flame, lit marble, lit stone, warm shade, and the dull gold
    // of bronze and of the rule's body under its lit top.
    flameWhite,
    flameYellow,
    flameOrange,
    ember,
    fireShade,
    fireDark,
    warmMarbleLight,
    warmMarble,
    gold,
    // Cypress and pine foliage, from the shadow to the moonlit tufts.
    leaf0,
    leaf1,
    leaf2,
    leaf3,
    leaf4,
    // The lake's own colours between the mirrored ones.
    deepWater,
    water1,
    water2,
    water3,
    // Near shore and foreground silhouettes.
    silhouette,
    count
};

inline constexpr std::size_t inkCount = static_cast<std::size_t>(Ink::count);

struct PaletteEntry {
    Ink ink;
    Colour colour;
    Ink inWater;
};

namespace detail {

constexpr Colour bandColour(int row) {
    const text_band::Colour c = text_band::background[static_cast<std::size_t>(row)];
    return rgb(c.red, c.green, c.blue);
}

}  // namespace detail

// The darkest inks of several ramps share one colour where two would be
// told apart by no eye: the foreground's black is also the foliage's
// deepest shade, and the water's darkest is the band's night blue.
inline constexpr Colour silhouetteColour = rgb(0x0a, 0x08, 0x14);

// In the order of Ink; the mirror ink is one step darker in the same ramp,
// or the water's own blue where a ramp ends.
inline constexpr std::array<PaletteEntry, inkCount> palette = {{
    {Ink::band0, rgb(0x2a, 0x20, 0x5e), Ink::band4},
    {Ink::band1, rgb(0x27, 0x1e, 0x58), Ink::band4},
    {Ink::band2, rgb(0x24, 0x1c, 0x52), Ink::band6},
    {Ink::band3, rgb(0x21, 0x1a, 0x4c), Ink::band6},
    {Ink::band4, rgb(0x1f, 0x18, 0x47), Ink::band8},
    {Ink::band5, rgb(0x1c, 0x16, 0x42), Ink::band8},
    {Ink::band6, rgb(0x1a, 0x14, 0x3d), Ink::deepWater},
    {Ink::band7, rgb(0x17, 0x12, 0x38), Ink::deepWater},
    {Ink::band8, detail::bandColour(8), Ink::deepWater},
    {Ink::bandGold, detail::bandColour(9), Ink::fireShade},

    {Ink::sky5, rgb(0x33, 0x26, 0x70), Ink::band2},
    {Ink::sky6, rgb(0x3e, 0x2d, 0x7c), Ink::band0},
    {Ink::sky7, rgb(0x4d, 0x37, 0x88), Ink::sky5},
    {Ink::sky8, rgb(0x60, 0x43, 0x92), Ink::sky6},

    {Ink::moon, rgb(0xff, 0xf8, 0xe0), Ink::marble1},
    {Ink::marble1, rgb(0xe4, 0xe0, 0xda), Ink::marble2},
    {Ink::marble2, rgb(0xc4, 0xc0, 0xd6), Ink::marble3},
    {Ink::marble3, rgb(0x9e, 0x9a, 0xc2), Ink::marble4},
    {Ink::marble4, rgb(0x7a, 0x76, 0xa6), Ink::marble5},
    {Ink::marble5, rgb(0x5a, 0x56, 0x88), Ink::marble6},
    {Ink::marble6, rgb(0x3e, 0x3a, 0x68), Ink::stone2},

    {Ink::farShade, rgb(0x26, 0x20, 0x4e), Ink::stone1},
    {Ink::farLit, rgb(0x40, 0x3c, 0x72), Ink::stone3},

    {Ink::stone0, rgb(0x1a, 0x14, 0x3d), Ink::silhouette},
    {Ink::stone1, rgb(0x28, 0x21, 0x40), Ink::stone0},
    {Ink::stone2, rgb(0x37, 0x2d, 0x52), Ink::stone1},
    {Ink::stone3, rgb(0x48, 0x3c, 0x64), Ink::stone2},

    {Ink::flameWhite, rgb(0xff, 0xec, 0xa8), Ink::flameYellow},
    {Ink::flameYellow, rgb(0xff, 0xd4, 0x68), Ink::flameOrange},
    {Ink::flameOrange, rgb(0xf4, 0xa0, 0x40), Ink::ember},
    {Ink::ember, rgb(0xc8, 0x6a, 0x30), Ink::fireShade},
    {Ink::fireShade, rgb(0x7e, 0x44, 0x30), Ink::fireDark},
    {Ink::fireDark, rgb(0x4e, 0x2a, 0x38), Ink::stone1},
    {Ink::warmMarbleLight, rgb(0xea, 0xc0, 0x8c), Ink::warmMarble},
    {Ink::warmMarble, rgb(0xb8, 0x8a, 0x6e), Ink::fireShade},
    {Ink::gold, rgb(0x9a, 0x74, 0x40), Ink::fireShade},

    {Ink::leaf0, silhouetteColour, Ink::silhouette},
    {Ink::leaf1, rgb(0x12, 0x20, 0x1e), Ink::leaf0},
    {Ink::leaf2, rgb(0x1c, 0x32, 0x2e), Ink::leaf1},
    {Ink::leaf3, rgb(0x2a, 0x48, 0x40), Ink::leaf2},
    {Ink::leaf4, rgb(0x42, 0x66, 0x58), Ink::leaf3},

    {Ink::deepWater, detail::bandColour(8), Ink::deepWater},
    {Ink::water1, rgb(0x1c, 0x24, 0x52), Ink::deepWater},
    {Ink::water2, rgb(0x2c, 0x3a, 0x6c), Ink::water1},
    {Ink::water3, rgb(0x40, 0x4c, 0x84), Ink::water2},

    {Ink::silhouette, silhouetteColour, Ink::silhouette},
}};

constexpr const PaletteEntry& entryOf(Ink ink) {
    return palette[static_cast<std::size_t>(ink)];
}

constexpr bool paletteInOrder() {
    for (std::size_t i = 0; i < inkCount; ++i) {
        if (static_cast<std::size_t>(palette[i].ink) != i) {
            return false;
        }
    }
    return true;
}
static_assert(paletteInOrder(), "palette entries follow the order of Ink");

constexpr Colour colourOf(Ink ink) {
    return entryOf(ink).colour;
}

constexpr Ink mirrored(Ink ink) {
    return entryOf(ink).inWater;
}

// The sky's ramp from the zenith under the band down to the horizon haze.
inline constexpr std::array<Ink, 9> skyRamp = {Ink::band8, Ink::band6, Ink::band4,
                                               Ink::band2, Ink::band0, Ink::sky5,
                                               Ink::sky6,  Ink::sky7,  Ink::sky8};

}  // namespace tempel
