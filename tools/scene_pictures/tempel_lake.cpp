// The lake: the temple and its rock mirrored upside down, as a pixel
// artist paints still water at night. By the shore the rock comes back as a
// dark mass with the stairs' pale wedge in it; further out the six shafts
// of the colonnade as broken pale bars, the door's glow between them, and
// the entablature dimmer beyond. The mirror darkens and loses contrast
// with every row towards the viewer, so the light stays by the shore.
// Ripple lines of sky cut across it in perspective, a pixel or two long and
// packed by the far shore, a dozen and far apart towards the viewer, and
// between them the mirror is cut into pieces, wider towards the viewer,
// that each slip sideways their own way. A faint haze line lies under the
// far shore. The fires draw warm columns that break into dashes, the moon
// a path of glitter. Every decision is integer arithmetic, so the picture
// is the same in every build.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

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

std::uint32_t unsignedOf(int v) {
    return static_cast<std::uint32_t>(v);
}

// Rows below the water line, and the three depths of the mirror: by the
// shore, the middle water and the water at the viewer's feet.
int distanceOf(int y) {
    return y - waterLine;
}
int tierOf(int y) {
    const int d = distanceOf(y);
    return d <= 12 ? 0 : d <= 26 ? 1 : 2;
}

// The brightness classes of the scene's inks as the water sees them.
enum class Kind : std::uint8_t {
    dark,
    rock,
    leaf,
    sky,
    haze,
    shadedMarble,
    marble,
    litMarble,
    fire
};

Kind kindOf(Ink ink) {
    switch (ink) {
        case Ink::moon:
        case Ink::marble1:
        case Ink::marble2:
        case Ink::warmMarbleLight:
            return Kind::litMarble;
        case Ink::marble3:
        case Ink::marble4:
        case Ink::warmMarble:
            return Kind::marble;
        case Ink::marble5:
        case Ink::marble6:
        case Ink::farLit:
            return Kind::shadedMarble;
        case Ink::sky6:
        case Ink::sky7:
        case Ink::sky8:
            return Kind::haze;
        case Ink::band0:
        case Ink::band1:
        case Ink::band2:
        case Ink::band3:
        case Ink::band4:
        case Ink::band5:
        case Ink::sky5:
            return Kind::sky;
        case Ink::leaf2:
        case Ink::leaf3:
        case Ink::leaf4:
            return Kind::leaf;
        case Ink::stone2:
        case Ink::stone3:
        case Ink::farShade:
            return Kind::rock;
        case Ink::flameWhite:
        case Ink::flameYellow:
        case Ink::flameOrange:
        case Ink::ember:
            return Kind::fire;
        default:
            return Kind::dark;
    }
}

// What the water makes of an ink at each depth: marble two steps down its
// ramp by the shore and into the water's blues further out; the rock, the
// foliage and the shadows one dark mass.
Ink waterToneOf(Kind kind, int tier) {
    using Tiers = std::array<Ink, 3>;
    constexpr std::array<Tiers, 9> tones = {{
        {Ink::deepWater, Ink::deepWater, Ink::deepWater},  // dark
        {Ink::water1, Ink::deepWater, Ink::deepWater},     // rock
        {Ink::water1, Ink::water1, Ink::deepWater},        // leaf
        {Ink::water2, Ink::water1, Ink::water1},           // sky
        {Ink::water3, Ink::water2, Ink::water1},           // haze
        {Ink::water2, Ink::water1, Ink::deepWater},        // shaded marble
        {Ink::marble5, Ink::water3, Ink::water1},          // marble
        {Ink::marble4, Ink::marble5, Ink::water2},         // lit marble
        {Ink::deepWater, Ink::deepWater, Ink::deepWater},  // fire: drawn as streaks
    }};
    return tones[static_cast<std::size_t>(kind)][static_cast<std::size_t>(tier)];
}

bool isFoliage(Ink ink) {
    switch (ink) {
        case Ink::leaf0:
        case Ink::leaf1:
        case Ink::leaf2:
        case Ink::leaf3:
        case Ink::leaf4:
            return true;
        default:
            return false;
    }
}

// The rock's flanks are ragged with whole blocks, so a little margin.
bool onRock(int x, int y) {
    return y >= plateauY && x + 6 > rockLeft(y) && x - 6 < rockRight(y);
}

// The scene row mirrored into water row y, in the water's tones: the rock's
// stones all come back as one dark mass, the door's fire as a dim glow.
// By the shore the water mirrors the rock and the stairs row for row; out
// from the foot of the stairs' mirror the temple above them comes back
// squeezed, the colonnade and the pediment upside down within the rows
// left before the picture's edge, as the eye reads a far mirror.
constexpr int squeezeFrom = 28;
// Where the colonnade's mirror gives way to the entablature's and the
// pediment's, which come back squeezed harder, darker, by the picture's edge.
constexpr int pedimentFrom = 43;
int sourceRowOf(int y) {
    const int d = distanceOf(y);
    if (d < squeezeFrom) {
        return 2 * waterLine - 1 - y;
    }
    if (d < pedimentFrom) {
        return plateauY - 8 - (d - squeezeFrom) * 3;
    }
    return 70 - (d - pedimentFrom) * 6;
}

Ink mirrorAt(const InkPicture& above, int x, int y, int tier) {
    const int sourceY = sourceRowOf(y);
    const Ink ink = above.at(x, sourceY);
    const Kind kind = kindOf(ink);
    if (x >= doorLeft && x < doorRight && sourceY >= doorTop && sourceY < doorBottom) {
        // The doorway comes back dark; its fire as a glow of its own.
        return Ink::deepWater;
    }
    // The wet foot of the rock, blacker than the water, mirrors as the
    // shadow that hugs the shore.
    if (tier == 0 && (ink == Ink::silhouette || ink == Ink::stone0)) {
        return Ink::silhouette;
    }
    // The cypresses come back as dark spires, blacker than the water
    // round them, so the ripples break off where they stand.
    if (isFoliage(ink) && !onRock(x, sourceY)) {
        return Ink::silhouette;
    }
    // The plateau's lit lip comes back as a broken line of light along
    // the far edge of the rock's dark mirror.
    if (sourceY == plateauY && ink == Ink::marble5) {
        return hashOf(unsignedOf(x / 4), 29u) % 3u == 0u ? Ink::deepWater : Ink::water2;
    }
    if (onRock(x, sourceY) && kind != Kind::litMarble && kind != Kind::marble) {
        return Ink::deepWater;
    }
    // The columns stand out of the dark cella as dim strokes, no lighter
    // than the steps under them.
    // In two values only: marble as one pale stroke, all else the dark
    // water; the nearest rows dimmer still, so the lake darkens to the edge.
    if (distanceOf(y) >= squeezeFrom) {
        if (kind != Kind::litMarble && kind != Kind::marble) {
            // The sky and the hills beyond the temple a step lighter than
            // its dark cella, so the cypresses' spires show against them;
            // nearer the viewer the lake darkens over them again.
            const bool open = kind == Kind::sky || kind == Kind::haze || kind == Kind::rock ||
                              kind == Kind::shadedMarble;
            return open && distanceOf(y) < 34 && !onRock(x, sourceY) ? Ink::water1 : Ink::deepWater;
        }
        // Now and then a stroke breaks off for a row, so a column comes
        // back as a stack of long dashes; the lit shafts pale by the rock's
        // mirror, dimming with every row out, the entablature and the
        // pediment dimmer still.
        const int d = distanceOf(y);
        const std::uint32_t h = hashOf(unsignedOf((x + y) / 5), unsignedOf(y), 23u);
        if (h % 9u == 0u) {
            return Ink::deepWater;
        }
        if (d >= pedimentFrom) {
            return d >= 48 || kind == Kind::marble ? Ink::water1 : Ink::water2;
        }
        if (d < 36) {
            return kind == Kind::litMarble ? Ink::water3 : Ink::water2;
        }
        return kind == Kind::litMarble ? Ink::water2 : Ink::water1;
    }
    return waterToneOf(kind, tier);
}

// The ripple lines: a row each, crowded by the far shore and further apart
// towards the viewer, as the water's surface foreshortens.
constexpr std::array<int, 12> rippleRows = {154, 156, 158, 160, 163, 166,
                                            170, 174, 179, 185, 191, 198};

bool isRippleRow(int y) {
    return std::find(rippleRows.begin(), rippleRows.end(), y) != rippleRows.end();
}

// The rows between two ripple lines lie on one swell: its index.
int swellOf(int y) {
    return static_cast<int>(std::upper_bound(rippleRows.begin(), rippleRows.end(), y) -
                            rippleRows.begin());
}

// How far the mirror at (x, y) slips sideways. Still by the shore; out
// from there each swell between two ripple lines is cut into a few long
// pieces, shorter and more of them the further out, each slipping its own
// way by a pixel, by two near the viewer: a column comes back as a stack
// of a few wide staggered pieces, never as a row-by-row shear.
int slipOf(int x, int y) {
    const int d = distanceOf(y);
    if (d < 9) {
        return 0;
    }
    // The squeezed temple slips less, or its columns would blur away.
    const int reach = d < 24 || d >= squeezeFrom ? 1 : 2;
    const std::uint32_t swell = unsignedOf(swellOf(y));
    const int phase = static_cast<int>(hashOf(swell, 5u) % 16u);
    const int width = std::max(10, 40 - d);
    const int piece = (x + phase) / width;
    const std::uint32_t h = hashOf(swell, unsignedOf(piece), 7u);
    return static_cast<int>(h % unsignedOf(2 * reach + 1)) - reach;
}

// The depth at which the mirror fades from one tier to the next wanders a
// little from piece to piece, so the fade never rules a row across.
int fadedTierOf(int x, int y) {
    const std::uint32_t h = hashOf(unsignedOf(x / 4), unsignedOf(swellOf(y)), 21u);
    return tierOf(y + static_cast<int>(h % 5u) - 2);
}

// The mirror, row by row, each piece slipped, with runs of a single pixel
// joined to their left so no lone dot is left.
void paintMirror(InkPicture& picture, const InkPicture& above) {
    for (int y = waterLine + 1; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.set(x, y, mirrorAt(above, x + slipOf(x, y), y, fadedTierOf(x, y)));
        }
        for (int x = 1; x + 1 < picture.width(); ++x) {
            const Ink ink = picture.at(x, y);
            if (ink != picture.at(x - 1, y) && ink != picture.at(x + 1, y)) {
                picture.set(x, y, picture.at(x - 1, y));
            }
        }
    }
}

// The water's values from dark to pale, as a ripple sees them.
constexpr std::array<Ink, 6> waterRamp = {Ink::deepWater, Ink::water1,  Ink::water2,
                                          Ink::water3,    Ink::marble5, Ink::marble4};

int rampStepOf(Ink ink) {
    const auto* found = std::find(waterRamp.begin(), waterRamp.end(), ink);
    return found == waterRamp.end() ? -1 : static_cast<int>(found - waterRamp.begin());
}

// A ripple catches the sky: light on the dark water, a dark cut through the
// pale mirror. Further out the lines dim a step with the rest of the
// water, and near the viewer another.
// `edge` asks for the dash's tapered end: half as far from the water under
// it, or the water itself where the two are neighbours on the ramp.
Ink rippleInk(Ink under, int tier, bool edge) {
    const int step = rampStepOf(under);
    if (step < 0) {
        return under;
    }
    int core = 0;
    if (tier == 2) {
        core = step == 1 ? 2 : 1;
    } else if (tier == 1) {
        core = step <= 2 ? step + 1 : 1;
    } else {
        core = step <= 1 ? step + 2 : step == 2 ? 3 : 1;
    }
    const int taper = (step + core) / 2;
    return waterRamp[static_cast<std::size_t>(edge ? taper : core)];
}

// Where the lake holds a light, the moon's path, the fires' columns and
// the stairs' pale wedge, widening away from the shore: the ripples there
// catch it, while the open water between lies calmer and darker.
bool inLightColumn(int x, int y) {
    const int spread = distanceOf(y) / 4;
    const auto near = [&](int centre, int halfWidth) {
        return std::abs(x - centre) <= halfWidth + spread;
    };
    return near(static_cast<int>(moonCentre.x), 6) || near(static_cast<int>(leftBrazier.x), 5) ||
           near(static_cast<int>(rightBrazier.x), 5) || near(templeCentreX, 28);
}

// Each ripple line is a row of short dashes, tapered at their ends: short
// and crowded far off, of very different lengths and longer near the
// viewer.
void paintRippleLines(InkPicture& picture) {
    for (std::size_t i = 0; i < rippleRows.size(); ++i) {
        const int y = rippleRows[i];
        const int n = static_cast<int>(i);
        const std::uint32_t row = unsignedOf(n);
        const int tier = tierOf(y);
        const int d = distanceOf(y);
        int x = -static_cast<int>(hashOf(row, 1u) % 20u);
        for (int dash = 0; x < picture.width(); ++dash) {
            const std::uint32_t h = hashOf(row, 2u, unsignedOf(dash));
            // In perspective: a pixel or two and tightly packed by the far
            // shore, a dozen pixels and far apart at the viewer's feet.
            const int length = 1 + d / 7 + static_cast<int>(h % unsignedOf(2 + d / 9));
            const int gap = 2 + d / 3 + static_cast<int>((h >> 8) % unsignedOf(3 + d / 2));
            const int taper = length >= 7 ? 2 : 0;
            // In the open water only every other dash, and that one in the
            // dim ink of a dash's ends.
            const bool open = !inLightColumn(x + length / 2, y);
            if (open && (h >> 28) % 2u == 0u) {
                x += length + gap;
                continue;
            }
            for (int px = x; px < x + length; ++px) {
                const bool edge = open || px < x + taper || px >= x + length - taper;
                picture.set(px, y, rippleInk(picture.at(px, y), tier, edge));
            }
            // Near the viewer a ripple's trough under it: the mirror a
            // step darker for the middle of the dash.
            if (n >= 8 && y + 1 < picture.height()) {
                for (int px = x + 2; px < x + length - 2; ++px) {
                    const Ink below = picture.at(px, y + 1);
                    picture.set(px, y + 1,
                                below == Ink::marble5  ? Ink::water3
                                : below == Ink::water3 ? Ink::water2
                                : below == Ink::water2 ? Ink::water1
                                                       : below);
                }
            }
            x += length + gap;
        }
    }
}

// Under the far shore the water at a glancing angle holds the sky: a faint
// line a step lighter than the mirror, in long pieces, the stairs' pale
// wedge left alone.
void paintHazeLine(InkPicture& picture) {
    constexpr int y = waterLine + 2;
    int x = 0;
    for (int piece = 0; x < picture.width(); ++piece) {
        const std::uint32_t h = hashOf(unsignedOf(piece), 31u);
        const int length = 18 + static_cast<int>(h % 40u);
        for (int px = x; px < std::min(x + length, picture.width()); ++px) {
            const int step = rampStepOf(picture.at(px, y));
            if (step >= 0 && step < 2) {
                picture.set(px, y, waterRamp[static_cast<std::size_t>(step) + 1]);
            }
        }
        x += length + 2 + static_cast<int>((h >> 8) % 5u);
    }
}

// A mirrored tread or riser runs across the whole temple: in the rippled
// near water a run of one ink longer than `longest` is cut every 14 to 30
// pixels by a short gap a step darker, so no row reads as a ruled line.
void breakLongRuns(InkPicture& picture) {
    constexpr int longest = 40;
    for (int y = waterLine + 20; y < picture.height(); ++y) {
        if (isRippleRow(y)) {
            continue;  // the ripple lines are meant to run long
        }
        int x = 0;
        while (x < picture.width()) {
            const Ink ink = picture.at(x, y);
            int end = x;
            while (end < picture.width() && picture.at(end, y) == ink) {
                ++end;
            }
            // The dark water may lie wide and calm, but not as a ruled
            // band across the whole mirrored temple.
            const int allowed = ink == Ink::deepWater ? 2 * longest : longest;
            if (end - x > allowed && ink != Ink::silhouette) {
                const Ink gapInk = ink == Ink::deepWater ? Ink::water1
                                   : ink == Ink::water3  ? Ink::water2
                                   : ink == Ink::water2  ? Ink::water1
                                                         : Ink::deepWater;
                int cut = x;
                for (int n = 0;; ++n) {
                    const std::uint32_t h = hashOf(unsignedOf(y), unsignedOf(n), 13u);
                    cut += 14 + static_cast<int>(h % 17u);
                    const int width = 2 + static_cast<int>((h >> 8) % 4u);
                    if (cut + width > end - 6) {
                        break;
                    }
                    picture.span(y, cut, cut + width, gapInk);
                    cut += width;
                }
            }
            x = end;
        }
    }
}

// Where rock meets water a dark line; under the stairs the bottom step's
// shade, and along the open water now and then a thread of light.
void paintShoreline(InkPicture& picture, const InkPicture& above) {
    constexpr int stairsHalfWidth = 27;
    // The shore's dark edge in runs of a few pixels, some a pixel thicker
    // where the bank's shadow lies on the water, some a line of wet stone,
    // so it wanders instead of ruling the picture across.
    int run = 0;
    int runEnd = 0;
    for (int x = 0; x < picture.width(); ++x) {
        if (x >= runEnd) {
            const std::uint32_t h = hashOf(unsignedOf(run), 11u);
            runEnd = x + 3 + static_cast<int>(h % 6u);
            ++run;
        }
        const std::uint32_t h = hashOf(unsignedOf(run), 12u);
        const Ink land = above.at(x, waterLine - 1);
        Ink ink = Ink::silhouette;
        if (std::abs(2 * x + 1 - 2 * templeCentreX) < 2 * stairsHalfWidth) {
            ink = Ink::marble6;
        } else if (land == Ink::stone1 || land == Ink::stone2) {
            ink = Ink::water1;
        } else if (h % 4u == 0u) {
            ink = Ink::stone0;
        } else if (h % 4u == 1u && rampStepOf(picture.at(x, waterLine + 1)) >= 0) {
            picture.set(x, waterLine + 1, Ink::silhouette);
        }
        picture.set(x, waterLine, ink);
    }
}

// A fire on the water: a column of dashes from the shore down to `bottom`.
// By the shore wide bright dashes; further out each dash is narrower and
// dimmer, with more gaps, so the column tapers away. `reach` is how far a dash may stray
// by the shore.
constexpr std::array<Ink, 5> fireFade = {Ink::flameOrange, Ink::ember, Ink::fireShade,
                                         Ink::fireDark, Ink::fireDark};

void paintFireColumn(InkPicture& picture, int centreX, int reach, int bottom, int seed) {
    const int top = waterLine + 1;
    const int span = bottom - top;
    for (int y = top; y <= bottom; ++y) {
        if (isRippleRow(y)) {
            continue;
        }
        const int t = y - top;  // rows from the shore
        const std::uint32_t h = hashOf(unsignedOf(seed), unsignedOf(y), 9u);
        // Further out the ripples swallow more of the column.
        if (t > 4 && static_cast<int>(h % 8u) < 5 * t / span) {
            continue;
        }
        const int step = std::min(3, 4 * t / (span + 1));
        const int stray = reach;
        // Widest by the shore, tapering to a point far out.
        const int width = std::max(2, 5 - 4 * t / span + static_cast<int>((h >> 4) % 2u));
        const int sway =
            t < 3 ? 0 : static_cast<int>((h >> 8) % unsignedOf(2 * stray - 1)) - stray + 1;
        const int left = centreX - width / 2 + sway;
        const Ink core = fireFade[static_cast<std::size_t>(step)];
        const Ink edge = fireFade[static_cast<std::size_t>(step) + 1];
        // A dash is tapered: its ends a step darker, the one at the far
        // end sometimes left off.
        picture.span(y, left, left + width, edge);
        if (width > 3) {
            picture.span(y, left + 1, left + width - 1 - static_cast<int>((h >> 14) % 2u), core);
        } else if ((h >> 12) % 2u == 0u) {
            picture.span(y, left, left + width, core);
        }
    }
    // One hot glint right under the fire.
    picture.set(centreX, top, Ink::flameYellow);
}

// The door's fire mirrored far out, between the columns' strokes: a dim
// flicker of short dashes, none on the ripple lines, so it never reads as
// a block.
void paintDoorGlow(InkPicture& picture) {
    const int centreX = (doorLeft + doorRight) / 2;
    for (int y = 2 * waterLine - doorBottom; y < picture.height(); ++y) {
        const std::uint32_t h = hashOf(unsignedOf(y), 17u);
        if (isRippleRow(y) || h % 3u == 0u) {
            continue;
        }
        const int width = 2 + static_cast<int>((h >> 4) % 4u);
        const int left = centreX - width / 2 + static_cast<int>((h >> 8) % 3u) - 1;
        picture.span(y, left, left + width, Ink::fireDark);
    }
}

// Moonlight on the ripples: dashes gathered in a column below the moon,
// short, narrow and a row apart by the far shore, longer, sparser and
// scattered wider towards the viewer, where a second and third dash stray
// out from the path's core in the dimmer ink.
void paintMoonPath(InkPicture& picture) {
    const int moonX = static_cast<int>(moonCentre.x);
    for (int y = waterLine + 2; y < picture.height(); ++y) {
        const int d = distanceOf(y);
        const std::uint32_t h = hashOf(unsignedOf(y), 40u);
        if ((d < 8 && d % 2 == 1) || (!isRippleRow(y) && h % 3u == 0u)) {
            continue;
        }
        const int halfWidth = 2 + d / 3;
        const int span = 2 * halfWidth + 1;
        const int dashes = 1 + d / 18 - static_cast<int>((h >> 28) % 2u);
        for (int n = 0; n < std::max(1, dashes); ++n) {
            const std::uint32_t g = hashOf(unsignedOf(y), 41u, unsignedOf(n));
            // The first dash keeps near the core, the others stray.
            const int offset = n == 0 ? (static_cast<int>((h >> 2) % unsignedOf(span)) +
                                         static_cast<int>((h >> 12) % unsignedOf(span))) /
                                                2 -
                                            halfWidth
                                      : static_cast<int>(g % unsignedOf(span)) - halfWidth;
            const int length = 2 + d / 10 + static_cast<int>((g >> 22) % unsignedOf(2 + d / 8));
            const bool core = n == 0 && 3 * std::abs(offset) < halfWidth;
            const int left = moonX + offset - length / 2;
            const Ink ink = core ? Ink::marble2 : n == 0 ? Ink::marble4 : Ink::marble5;
            picture.span(y, left, left + length, ink);
        }
    }
}

// A few long glints of moonlight laid along ripple lines across the open
// water, each paler in its middle and dimmer at its ends.
void paintMoonGlints(InkPicture& picture) {
    struct Glint {
        int y;
        int left;
        int length;
    };
    constexpr std::array<Glint, 4> glints = {{
        {160, 84, 14},
        {166, 22, 22},
        {174, 232, 18},
        {185, 62, 30},
    }};
    for (const Glint& glint : glints) {
        picture.span(glint.y, glint.left, glint.left + glint.length, Ink::marble5);
        picture.span(glint.y, glint.left + 3, glint.left + glint.length - 3, Ink::marble4);
        picture.span(glint.y, glint.left + glint.length / 3,
                     glint.left + glint.length - glint.length / 3, Ink::marble3);
    }
}

// The last rows before the picture's edge mirror the dark zenith: the
// water there sinks a step in pieces, more of them row by row, so the
// lake darkens to the bottom edge without a ruled line.
void darkenNearEdge(InkPicture& picture) {
    for (int y = picture.height() - 4; y < picture.height(); ++y) {
        const int share = y - (picture.height() - 5);
        int x = 0;
        for (int piece = 0; x < picture.width(); ++piece) {
            const std::uint32_t h = hashOf(unsignedOf(y), unsignedOf(piece), 43u);
            const int length = 4 + static_cast<int>(h % 6u);
            if (static_cast<int>((h >> 8) % 4u) < share) {
                for (int px = x; px < x + length; ++px) {
                    const int step = rampStepOf(picture.at(px, y));
                    if (step > 0) {
                        picture.set(px, y, waterRamp[static_cast<std::size_t>(step) - 1]);
                    }
                }
            }
            x += length;
        }
    }
}

}  // namespace

void paintLake(InkPicture& picture) {
    const InkPicture above = picture;
    paintMirror(picture, above);
    paintRippleLines(picture);
    paintHazeLine(picture);
    breakLongRuns(picture);
    paintShoreline(picture, above);
    paintFireColumn(picture, static_cast<int>(leftBrazier.x), 3, 180, 1);
    paintFireColumn(picture, static_cast<int>(rightBrazier.x), 3, 180, 2);
    paintFireColumn(picture, templeCentreX - 1, 3, 184, 3);
    paintDoorGlow(picture);
    paintMoonPath(picture);
    paintMoonGlints(picture);
    darkenNearEdge(picture);
}

}  // namespace tempel
