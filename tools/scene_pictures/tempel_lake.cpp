// The lake: the scene above the water line mirrored in it, a step darker
// and cooler, in four blues and the marble's shade. The rock comes back as
// one dark mass with the stairs' pale wedge in it. The mirror is cut into
// ripple bands that grow taller towards the viewer; the far ones lie still
// with long thin lines of sky, the nearer ones slip sideways as a whole by
// one pixel, then two, so columns and stairs waver without breaking; their
// top rows are troughs broken into dashes that grow longer towards the
// viewer. The fire draws broken warm streaks, the
// moon a path of glitter. Every decision here is integer arithmetic, so the
// picture is the same in every build.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "tools/scene_pictures/colour.h"
#include "tools/scene_pictures/shapes.h"
#include "tools/scene_pictures/tempel_ink_picture.h"
#include "tools/scene_pictures/tempel_layers.h"
#include "tools/scene_pictures/tempel_palette.h"

namespace tempel {

namespace {

// A fixed hash of a few small integers: the ripples' "random" choices.
std::uint32_t hashOf(std::uint32_t a, std::uint32_t b, std::uint32_t c = 0) {
    std::uint32_t h = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u) * 0x85ebca77u ^ (c + 1u) * 0xc2b2ae3du;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

// The water's cool tones, dark to light; the lightest only under marble.
constexpr std::array<Ink, 5> coolWater = {Ink::deepWater, Ink::water1, Ink::water2, Ink::water3,
                                          Ink::marble5};

// An ink's 8-bit components: the palette is written in whole bytes, so
// these are exact.
struct Bytes {
    int r;
    int g;
    int b;
};

Bytes bytesOf(Ink ink) {
    const Colour c = colourOf(ink);
    return {static_cast<int>(std::lround(c.r * 255.0)), static_cast<int>(std::lround(c.g * 255.0)),
            static_cast<int>(std::lround(c.b * 255.0))};
}

int lightnessOf(Ink ink) {
    const Bytes c = bytesOf(ink);
    return (3 * c.r + 6 * c.g + c.b) / 10;
}

bool warm(Ink ink) {
    const Bytes c = bytesOf(ink);
    return c.r > c.b + 16 && c.r > c.g + 16;
}

// What the water makes of an ink of the scene: its lightness a step or two
// down, in only four cool tones, so the rock's stones, the mountains'
// gullies and the sky's dither all settle into calm flat shapes and only
// the marble and the moon come back bright.
// The far water, seen at a glancing angle, mirrors more light than the
// water at the viewer's feet: `lift` brightens it.
Ink waterToneOf(Ink ink, int lift) {
    // Only what is bright is lifted: the dark rock stays dark in the water
    // right under it.
    // The rock's stones, lit or not, come back as one dark mass, so the
    // stairs' pale wedge stands out of it whole.
    if (ink == Ink::stone0 || ink == Ink::stone1 || ink == Ink::fireDark || ink == Ink::fireShade ||
        ink == Ink::bandGold) {
        return coolWater[0];
    }
    if (ink == Ink::stone2 || ink == Ink::stone3) {
        return coolWater[1];
    }
    const int own = lightnessOf(ink);
    const int light = own < 90 ? own : own + lift;
    if (warm(ink)) {
        // Glow on stone and marble comes back as the cool stone it lights:
        // a brown patch in the water would match no shape above it. The
        // flames and the door come back as streaks of their own.
        return light < 110 ? coolWater[0] : coolWater[1];
    }
    if (light < 46) {
        return coolWater[0];
    }
    if (light < 64) {
        return coolWater[1];
    }
    if (light < 90) {
        return coolWater[2];
    }
    // Marble comes back two steps down its own ramp, so the stairs and the
    // colonnade stay the brightest shapes in the water.
    if (light < 140) {
        return coolWater[3];
    }
    return coolWater[4];
}

// One step darker in the water's own ramps.
Ink darker(Ink tone) {
    for (std::size_t i = 1; i < coolWater.size(); ++i) {
        if (coolWater[i] == tone) {
            return coolWater[i - 1];
        }
    }
    return tone;
}

// The ink most common around (x, y) in a window wider than tall, so that
// joints, dentils and stars a pixel wide drop out of the reflection while
// columns, trees and glows stay. Ties keep the pixel's own ink.
Ink commonToneAround(const InkPicture& tones, int x, int y) {
    std::array<int, inkCount> votes{};
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            ++votes[static_cast<std::size_t>(tones.at(x + dx, y + dy))];
        }
    }
    Ink best = tones.at(x, y);
    for (std::size_t i = 0; i < inkCount; ++i) {
        if (votes[i] > votes[static_cast<std::size_t>(best)]) {
            best = static_cast<Ink>(i);
        }
    }
    return best;
}

// A ripple band: its first row below the water line, its height, the
// rows of its trough, the shortest and longest dash of the trough, how many
// steps darker a dash is, and how far the band slips sideways.
struct Band {
    int top;
    int height;
    int troughRows;
    int shortest;
    int longest;
    int depth;
    int slip;
};

// Bands from the far shore to the viewer, as a flat lake goes away from
// the eye: far off thin bands with short faint dashes and wide calm gaps,
// near the viewer tall bands whose troughs are two rows deep, long and a
// step darker again.
std::array<Band, 16> ripples() {
    constexpr std::array<int, 16> heights = {2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 5, 5, 6};
    std::array<Band, 16> bands{};
    int top = 1;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const int n = static_cast<int>(i);
        bands[i] = {top,
                    heights[i],
                    n < 11 ? 1 : 2,
                    2 + n * 6 / 15,
                    4 + n * 8 / 15,
                    n < 9 ? 1 : 2,
                    n < 5    ? 0
                    : n < 10 ? 1
                             : 2};
        top += heights[i];
    }
    return bands;
}

// One step lighter, up to the lightest blue: the sky caught on a ripple.
Ink lighter(Ink tone) {
    for (std::size_t i = 0; i + 2 < coolWater.size(); ++i) {
        if (coolWater[i] == tone) {
            return coolWater[i + 1];
        }
    }
    return tone;
}

// Far off the lake lies calm: the mirror unbroken, and here and there a
// long thin line of sky caught on a swell, over the dark water only.
void paintCalmLines(InkPicture& picture, const Band& band, int index) {
    for (int row = 0; row < band.height; ++row) {
        const auto line = static_cast<std::uint32_t>(2 * index + row);
        int x = -static_cast<int>(hashOf(line, 5u) % 40u);
        const int y = waterLine + band.top + row;
        for (int stroke = 0; x < picture.width(); ++stroke) {
            const std::uint32_t h = hashOf(line, 6u, static_cast<std::uint32_t>(stroke));
            const int length = 10 + static_cast<int>(h % 21u);
            for (int i = 0; i < length; ++i) {
                const Ink calm = picture.at(x + i, y);
                if (calm == coolWater[0] || calm == coolWater[1]) {
                    picture.set(x + i, y, lighter(calm));
                }
            }
            x += length + 20 + static_cast<int>((h >> 8) % 40u);
        }
    }
}

// A band slips sideways as a whole, a little further each band towards the
// viewer and back, so verticals waver in steps and never break into noise.
// Its top rows are the trough: dashes of the band's lengths between calm
// gaps, wide far off and closing up towards the viewer, so the mirror reads
// through the far water; a dash darkens what it crosses, and over the
// darkest water it catches a little of the sky instead.
void paintRippleBand(InkPicture& picture, const InkPicture& tones, const Band& band, int index) {
    constexpr std::array<int, 4> sway = {0, 1, 0, -1};
    const int shift = sway[static_cast<std::size_t>(index) % sway.size()] * band.slip;
    for (int row = 0; row < band.height; ++row) {
        const int y = waterLine + band.top + row;
        const int sourceY = waterLine - 1 - (band.top + row);
        for (int x = 0; x < picture.width(); ++x) {
            picture.set(x, y, tones.at(x + shift, sourceY));
        }
    }
    if (band.slip == 0) {
        paintCalmLines(picture, band, index);
        return;
    }
    int x = -static_cast<int>(hashOf(static_cast<std::uint32_t>(index), 1u) % 6u);
    int stroke = 0;
    while (x < picture.width()) {
        const std::uint32_t h =
            hashOf(static_cast<std::uint32_t>(index), 2u, static_cast<std::uint32_t>(stroke));
        const int length =
            band.shortest +
            static_cast<int>(h % static_cast<std::uint32_t>(band.longest - band.shortest + 1));
        // The second row of a deep trough is a little shorter at each end.
        for (int row = 0; row < band.troughRows; ++row) {
            const int y = waterLine + band.top + row;
            for (int i = row; i < length - row; ++i) {
                const Ink calm = picture.at(x + i, y);
                Ink tone = calm;
                for (int step = 0; step < band.depth - row; ++step) {
                    tone = darker(tone);
                }
                // Now and then a ripple's near face catches the sky.
                const bool glint = band.depth == 1 && (h >> 16) % 3u != 0u;
                picture.set(x + i, y, glint || calm == coolWater[0] ? lighter(calm) : tone);
            }
        }
        // The calm gap after the dash: twice the dash far off, a sixth of
        // it near the viewer.
        const int gap = 1 + (length * (16 - index)) / 8 + static_cast<int>((h >> 8) % 3u);
        x += length + gap;
        ++stroke;
    }
}

// A ripple never leaves a dot of one pixel: a pixel unlike both its left
// and right neighbours joins the stroke on its left.
void joinLoneDots(InkPicture& picture) {
    for (int y = waterLine + 1; y < picture.height(); ++y) {
        for (int x = 1; x + 1 < picture.width(); ++x) {
            const Ink ink = picture.at(x, y);
            if (ink != picture.at(x - 1, y) && ink != picture.at(x + 1, y)) {
                picture.set(x, y, picture.at(x - 1, y));
            }
        }
    }
}

// A thin line mirrored whole (the rock's top edge) rules the near water: a
// run of one ink longer than `longest`, at most two rows deep, is cut into
// dashes of 6 to 20 pixels, every other one slipped a row down or up in
// turn. The far water's thin bands are left as they are.
void staggerRuledLines(InkPicture& picture) {
    constexpr int longest = 24;
    constexpr int nearWater = waterLine + 20;
    for (int y = nearWater; y + 3 < picture.height(); ++y) {
        int x = 0;
        while (x < picture.width()) {
            const Ink ink = picture.at(x, y);
            int end = x;
            while (end < picture.width() && picture.at(end, y) == ink) {
                ++end;
            }
            const int depth = picture.at(x, y + 1) == ink ? 2 : 1;
            const bool thin = picture.at(x, y - 1) != ink && picture.at(x, y + depth) != ink;
            if (end - x > longest && thin && ink != coolWater[0]) {
                int dash = 0;
                for (int left = x; left < end; ++dash) {
                    const std::uint32_t h =
                        hashOf(static_cast<std::uint32_t>(y), static_cast<std::uint32_t>(dash), 7u);
                    const int right = std::min(end, left + 6 + static_cast<int>(h % 15u));
                    // Dashes 1, 5, 9... slip down, 3, 7, 11... up.
                    const bool down = dash % 4 == 1;
                    for (int i = left; i < right && dash % 2 == 1; ++i) {
                        const int vacated = down ? y : y + depth - 1;
                        const int taken = down ? y + depth : y - 1;
                        picture.set(i, taken, ink);
                        picture.set(i, vacated, picture.at(i, down ? y - 1 : y + depth));
                    }
                    left = right;
                }
            }
            x = end;
        }
    }
}

// Where rock meets water a dark line, in dashes a row or two deep and
// now and then a step lighter; under the stairs the bottom step's
// light, and along the open water the far shore's edge, a thread of light.
void paintShoreline(InkPicture& picture, const InkPicture& above) {
    constexpr int stairsHalfWidth = 27;
    for (int x = 0; x < picture.width(); ++x) {
        const Ink land = above.at(x, waterLine - 1);
        const std::uint32_t h = hashOf(static_cast<std::uint32_t>(x / 5), 11u);
        Ink ink = Ink::silhouette;
        if (land == Ink::stone1 || land == Ink::stone2) {
            ink = Ink::water1;
        } else if (std::abs(2 * x + 1 - 2 * templeCentreX) < 2 * stairsHalfWidth) {
            ink = Ink::marble6;
        } else if (h % 4u == 0u) {
            ink = Ink::stone0;
        } else if (h % 4u == 1u && picture.at(x, waterLine + 1) != Ink::deepWater) {
            picture.set(x, waterLine + 1, Ink::water1);
        } else if (h % 4u != 3u && picture.at(x, waterLine + 1) == Ink::deepWater) {
            // The rock's shadow at its foot: the line's second row.
            picture.set(x, waterLine + 1, Ink::silhouette);
        }
        picture.set(x, waterLine, ink);
    }
}

// A fire on the water: a loose wedge of dashes from band `first` to band
// `last`, one dash on each calm row, widest (six pixels) and brightest by
// the shore, narrowing, wavering and breaking up further out; one bright
// pixel where a brazier's streak starts. No dash strays more than three
// pixels from the fire's line.
using StreakFade = std::array<Ink, 4>;
constexpr StreakFade flameFade = {Ink::flameOrange, Ink::ember, Ink::fireShade, Ink::fireDark};
// The door's glow on the stairs comes back as the dim head of the door's
// own streak.
constexpr StreakFade glowFade = {Ink::fireShade, Ink::fireDark, Ink::fireDark, Ink::fireDark};

void paintFireStreak(InkPicture& picture, int centreX, std::size_t first, std::size_t last,
                     int seed, const StreakFade& fade = flameFade) {
    constexpr int reach = 3;
    const auto bands = ripples();
    const int span = static_cast<int>(last - first);
    for (std::size_t i = first; i <= last && i < bands.size(); ++i) {
        const Band& band = bands[i];
        const int out = static_cast<int>(i - first);  // bands from the head
        const std::size_t step = static_cast<std::size_t>(out * 3 / (span + 1));
        const Ink core = fade[step];
        const Ink edge = fade[step + 1];
        // Six pixels by the shore, four, then two; every run of one ink in
        // a dash is two pixels long, so no glint stands alone.
        const int widest = out < 2 ? 3 : 2 * out < span ? 2 : 1;
        for (int row = band.troughRows; row < band.height; ++row) {
            const std::uint32_t h =
                hashOf(static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(i),
                       static_cast<std::uint32_t>(row));
            // Further out the ripples swallow more of the dashes.
            if (out > 1 && h % 7u < static_cast<std::uint32_t>(1 + 4 * out / std::max(1, span))) {
                continue;
            }
            const int pairs = std::max(1, widest - static_cast<int>((h >> 4) % 2u));
            const int room = 2 * reach + 1 - 2 * pairs;  // where the dash may start
            const int sway = out < 2 ? 0 : static_cast<int>((h >> 8) % 3u) - 1;
            const int left = std::clamp(centreX - reach + (room - 1) / 2 + sway, centreX - reach,
                                        centreX - reach + room - 1);
            const int y = waterLine + band.top + row;
            // eeccee, or eecc / ccee, or cc / ee.
            const bool leftLit = ((h >> 12) & 1u) != 0u;
            for (int pair = 0; pair < pairs; ++pair) {
                const bool lit = pairs == 3   ? pair == 1
                                 : pairs == 2 ? (pair == 0) == leftLit
                                              : leftLit || out < 2;
                picture.span(y, left + 2 * pair, left + 2 * pair + 2, lit ? core : edge);
            }
        }
        if (i == first && seed < 3) {
            picture.set(centreX, waterLine + band.top + band.troughRows, Ink::flameYellow);
        }
    }
}

// Moonlight on the ripples: dashes gathered in a column below the moon,
// short and crowded near the far shore, longer and sparser near the viewer.
void paintMoonPath(InkPicture& picture) {
    const int moonX = static_cast<int>(moonCentre.x);
    const auto bands = ripples();
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const Band& band = bands[i];
        const int n = static_cast<int>(i);
        const int halfWidth = 3 + n;
        const int dashes = 1 + n / 5;
        for (int d = 0; d < dashes; ++d) {
            for (int row = 1; row < band.height; ++row) {
                const std::uint32_t h =
                    hashOf(static_cast<std::uint32_t>(n) + 40u, static_cast<std::uint32_t>(d),
                           static_cast<std::uint32_t>(row));
                const int span = 2 * halfWidth + 1;
                const int offset =
                    (static_cast<int>(h % static_cast<std::uint32_t>(span)) +
                     static_cast<int>((h >> 10) % static_cast<std::uint32_t>(span))) /
                        2 -
                    halfWidth;
                const int length =
                    2 + static_cast<int>((h >> 20) % static_cast<std::uint32_t>(2 + n / 3));
                const bool core = 3 * (offset < 0 ? -offset : offset) < halfWidth;
                const Ink ink = core ? (n < 5 ? Ink::moon : Ink::marble2) : Ink::marble4;
                const int left = moonX + offset - length / 2;
                picture.span(waterLine + band.top + row, left, left + length, ink);
            }
        }
    }
}

}  // namespace

void paintLake(InkPicture& picture) {
    // The scene above in the water's tones, with the pixel-wide detail
    // dropped.
    InkPicture tones = picture;
    for (int y = 0; y < waterLine; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int depth = waterLine - 1 - y;
            tones.set(x, y, waterToneOf(picture.at(x, y), std::max(0, 24 - 2 * depth)));
        }
    }
    InkPicture simple = tones;
    for (int y = textBandHeight; y < waterLine; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            simple.set(x, y, commonToneAround(tones, x, y));
        }
    }
    const InkPicture above = picture;
    // The calm row at the shore, then the bands.
    for (int x = 0; x < picture.width(); ++x) {
        picture.set(x, waterLine, simple.at(x, waterLine - 1));
    }
    const auto bands = ripples();
    for (std::size_t i = 0; i < bands.size(); ++i) {
        paintRippleBand(picture, simple, bands[i], static_cast<int>(i));
    }
    staggerRuledLines(picture);
    joinLoneDots(picture);
    paintShoreline(picture, above);
    paintFireStreak(picture, static_cast<int>(leftBrazier.x), 3, 12, 1);
    paintFireStreak(picture, static_cast<int>(rightBrazier.x), 3, 12, 2);
    paintFireStreak(picture, templeCentreX - 1, 6, 12, 4, glowFade);
    paintFireStreak(picture, templeCentreX - 1, 13, 15, 3);
    paintMoonPath(picture);
}

}  // namespace tempel
