// The lake: the temple and its rock mirrored upside down, as a pixel
// artist paints still water at night. By the shore the rock comes back as a
// dark mass with the stairs' pale wedge in it; further out the six shafts
// of the colonnade as broken pale bars, the door's glow between them, and
// the entablature dimmer beyond. The mirror darkens and loses contrast
// with every row towards the viewer, so the light stays by the shore.
// The surface lies in bands of swell, a row or two deep by the far shore
// and several rows towards the viewer; each band's mirror shifts sideways
// as one piece, the bands swaying left and right in turn, and a trough at
// each band's top breaks the light, so a reflection comes back as a stack
// of long soft-edged slices. The shafts narrow and break as they go down.
// Between the lights the water lies wide, calm and dark, a long faint line
// of sky on a few bands. A faint haze line lies under the far shore. The
// fires, the door and the moon lay one dash to a band, wandering in a slow
// wave; the moon's glitter widens out towards the viewer. Every decision
// is integer arithmetic, so the picture is the same in every build.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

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
        {Ink::deepWater, Ink::deepWater, Ink::deepWater},  // rock
        {Ink::deepWater, Ink::deepWater, Ink::deepWater},  // leaf
        {Ink::water1, Ink::water1, Ink::water1},           // sky
        {Ink::water2, Ink::water1, Ink::water1},           // haze
        {Ink::water2, Ink::water2, Ink::water1},           // shaded marble
        {Ink::marble5, Ink::water3, Ink::water2},          // marble
        {Ink::marble4, Ink::water3, Ink::water2},          // lit marble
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

// The brick plinth meets the water first, so it comes back first: its
// courses a dim, low band right under the shore: the lit faces a step above
// the dark water, the wet and shaded ones and the joints the dark water
// itself, and the firelit blocks by the braziers a dull warm glow.
Ink plinthMirrorOf(Ink ink) {
    switch (ink) {
        case Ink::marble5:
        case Ink::stone3:
        case Ink::stone2:
            return Ink::water1;
        case Ink::flameOrange:
        case Ink::ember:
        case Ink::fireShade:
        case Ink::fireDark:
        case Ink::warmMarble:
        case Ink::warmMarbleLight:
            return Ink::fireDark;
        default:
            return Ink::deepWater;
    }
}

// The scene row mirrored into water row y, in the water's tones: the rock's
// stones all come back as one dark mass, the door's fire as a dim glow.
// By the shore the water mirrors the rock and the stairs row for row; out
// from the foot of the stairs' mirror the temple above them comes back
// squeezed, the colonnade and the pediment upside down within the rows
// left before the picture's edge, as the eye reads a far mirror.
constexpr int squeezeFrom = 64;
// Where the colonnade's mirror gives way to the entablature's and the
// pediment's, which come back squeezed harder, darker, by the picture's edge.
constexpr int pedimentFrom = 43;
int sourceRowOf(int y) {
    const int d = distanceOf(y);
    if (d < squeezeFrom) {
        return waterLine - 1 - ((d - 1) * 3) / 2;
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
        // The doorway comes back as a dim warm glow, its fire a shade warmer.
        return kind == Kind::fire ? Ink::fireShade : Ink::fireDark;
    }
    // The wet foot of the rock, blacker than the water, mirrors as the
    // shadow that hugs the shore.
    // Only in the first row and in pieces, so it never rules a line.
    if (distanceOf(y) <= 1 && (ink == Ink::silhouette || ink == Ink::stone0)) {
        return hashOf(unsignedOf(x / 5), 41u) % 3u == 0u ? Ink::silhouette : Ink::deepWater;
    }
    // The cypresses come back as dark spires, as dark as the deep water,
    // so the faint sky round them picks them out without holes in the lake.
    if (isFoliage(ink) && !onRock(x, sourceY)) {
        return Ink::deepWater;
    }
    // The plateau's lit lip comes back as a broken line of light along
    // the far edge of the rock's dark mirror.
    if (sourceY == plateauY && ink == Ink::marble5) {
        return hashOf(unsignedOf(x / 4), 29u) % 3u == 0u ? Ink::deepWater : Ink::water2;
    }
    if (onRock(x, sourceY) && kind != Kind::litMarble && kind != Kind::marble) {
        return sourceY > plateauY + 1 ? plinthMirrorOf(ink) : Ink::deepWater;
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
            return open && distanceOf(y) < 31 && !onRock(x, sourceY) ? Ink::water1 : Ink::deepWater;
        }
        // Now and then a stroke breaks off for a row, so a column comes
        // back as a stack of long dashes; the lit shafts pale by the rock's
        // mirror, dimming with every row out, the entablature and the
        // pediment dimmer still.
        const int d = distanceOf(y);
        if (d >= pedimentFrom) {
            return d >= 48 || kind == Kind::marble ? Ink::water1 : Ink::water2;
        }
        if (d < 34) {
            return kind == Kind::litMarble ? Ink::marble5 : Ink::water3;
        }
        if (d < 39) {
            return kind == Kind::litMarble ? Ink::water3 : Ink::water2;
        }
        return kind == Kind::litMarble ? Ink::water2 : Ink::water1;
    }
    return waterToneOf(kind, tier);
}

// The lake's surface in perspective: bands of swell, a row or two deep by
// the far shore and several rows deep towards the viewer. The mirror
// within a band shifts sideways as one piece, the bands swaying left and
// right in turn with a swing that grows out from the shore, so a reflection
// comes back as a stack of long staggered slices, never a row-by-row shear.
struct Band {
    int top;
    int sway;
};
constexpr std::array<Band, 14> bands = {{
    {151, 0},
    {153, 0},
    {155, 1},
    {157, 0},
    {159, -1},
    {162, 0},
    {165, 1},
    {168, 1},
    {172, 0},
    {176, -1},
    {180, 0},
    {185, 1},
    {190, 0},
    {195, -1},
}};

int bandOf(int y) {
    int band = 0;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        if (bands[i].top <= y) {
            band = static_cast<int>(i);
        }
    }
    return band;
}

int bandTop(int y) {
    return bands[static_cast<std::size_t>(bandOf(y))].top;
}

// The first row of a band beyond the still water by the shore: the trough
// where the mirror breaks.
bool isRippleRow(int y) {
    return bandOf(y) >= 2 && bandTop(y) == y;
}

int slipOf(int y) {
    return bands[static_cast<std::size_t>(bandOf(y))].sway;
}

// The mirror, band by band, each shifted as one piece.
void paintMirror(InkPicture& picture, const InkPicture& above) {
    for (int y = waterLine + 1; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const Ink ink = mirrorAt(above, x + slipOf(y), y, tierOf(y));
            // The troughs break the door's warm mirror as they break the marble.
            // and it keeps to the doorway's own columns.
            const bool warm = ink == Ink::fireDark || ink == Ink::fireShade;
            const bool inDoorway = x >= doorLeft && x < doorRight;
            picture.set(x, y, warm && (isRippleRow(y) || !inDoorway) ? Ink::deepWater : ink);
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

// The stairs' mirror by the shore, cut clean at its sides: within a band
// the flight's edge stands where it stands for the band's first row, so the
// sides step out once a band, in a slow wobble that moves with the band's
// sway, and never fray row by row; beyond the edge the plinth's dim courses.
void trimStairMirror(InkPicture& picture, const InkPicture& above) {
    constexpr int reach = 6;
    for (int y = waterLine + 2; y < waterLine + squeezeFrom; ++y) {
        const int top = std::max(bandTop(y), waterLine + 2);
        const int sourceTop = sourceRowOf(top);
        if (sourceTop <= plateauY + 1) {
            break;
        }
        // The flight with its walls widens from 24 to 31 pixels either side.
        const int halfWidth = 24 + (7 * (sourceTop - plateauY)) / (waterLine - plateauY);
        const int centre2 = 2 * templeCentreX + 2 * slipOf(y);
        for (int x = templeCentreX - halfWidth - reach; x < templeCentreX + halfWidth + reach;
             ++x) {
            const int fromCentre = std::abs(2 * x + 1 - centre2);
            const Ink ink = picture.at(x, y);
            if (fromCentre < 2 * halfWidth) {
                continue;
            }
            if (rampStepOf(ink) >= 2 || ink == Ink::silhouette) {
                const Ink plinth = above.at(x + slipOf(y), sourceRowOf(y));
                const bool stone = plinth == Ink::stone1 || plinth == Ink::stone2 ||
                                   plinth == Ink::stone3 || plinth == Ink::stone0;
                picture.set(x, y, stone ? plinthMirrorOf(plinth) : Ink::deepWater);
            }
        }
    }
}

// Under the far shore the water at a glancing angle holds the sky: a faint
// line a step lighter than the mirror, in long pieces, the rock's dark
// mirror left alone.
void paintHazeLine(InkPicture& picture) {
    constexpr int y = waterLine + 2;
    int x = 0;
    for (int piece = 0; x < picture.width(); ++piece) {
        const std::uint32_t h = hashOf(unsignedOf(piece), 31u);
        const int length = 18 + static_cast<int>(h % 40u);
        for (int px = x; px < std::min(x + length, picture.width()) && piece % 3 != 1; ++px) {
            const int step = rampStepOf(picture.at(px, y));
            if (step >= 0 && step < 2 && !onRock(px, waterLine - 1)) {
                picture.set(px, y, waterRamp[static_cast<std::size_t>(step) + 1]);
            }
        }
        x += length + 4 + static_cast<int>((h >> 8) % 9u);
    }
}

// Where rock meets water an edge that wanders: runs of dark shadow where
// the bank overhangs, a pixel thicker here and there, runs of wet stone
// catching the moon on its side of the lake and the braziers' light by the
// stairs, and gaps where the bank slips into the water unmarked. The
// stairs end in their last deep tread, its riser and its shadow on the
// water under it.
void paintShoreline(InkPicture& picture, const InkPicture& above) {
    constexpr int stairsHalfWidth = 27;
    int run = 0;
    int runEnd = 0;
    for (int x = 0; x < picture.width(); ++x) {
        if (x >= runEnd) {
            const std::uint32_t h = hashOf(unsignedOf(run), 11u);
            runEnd = x + 3 + static_cast<int>(h % 9u);
            ++run;
        }
        const std::uint32_t h = hashOf(unsignedOf(run), 12u);
        const Ink land = above.at(x, waterLine - 1);
        const int fromStairs = std::abs(2 * x + 1 - 2 * templeCentreX);
        const bool byBrazier = std::abs(x - static_cast<int>(leftBrazier.x)) < 9 ||
                               std::abs(x - static_cast<int>(rightBrazier.x)) < 9;
        if (fromStairs < 2 * stairsHalfWidth) {
            // The last step's wet riser, and its shadow a pixel in from each end.
            picture.set(x, waterLine, Ink::marble6);
            if (fromStairs < 2 * stairsHalfWidth - 2) {
                picture.set(x, waterLine + 1, Ink::silhouette);
            }
            continue;
        }
        Ink ink = Ink::silhouette;
        const std::uint32_t pick = h % 8u;
        if (land == Ink::stone1 || land == Ink::stone2) {
            ink = Ink::water1;
        } else if (byBrazier && pick < 4u) {
            ink = Ink::fireDark;
        } else if (pick < 2u && x < templeCentreX) {
            ink = Ink::stone3;
        } else if (pick < 3u) {
            ink = Ink::stone2;
        } else if (pick < 5u) {
            // The bank slips into the water with no edge of its own.
            continue;
        } else if (pick == 5u && rampStepOf(picture.at(x, waterLine + 1)) >= 0) {
            picture.set(x, waterLine + 1, Ink::silhouette);
        }
        picture.set(x, waterLine, ink);
    }
}

// Each band's light, as a pixel artist softens it: a pale run loses a step
// at its ends, the trough at a band's top breaks it two steps darker, and
// out where the temple comes back squeezed the shafts narrow with depth,
// and lower in each band, until only a dim dash is left of each.
void shapeLightRuns(InkPicture& picture) {
    for (int y = waterLine + 3; y < picture.height(); ++y) {
        const int d = distanceOf(y);
        const int intoBand = y - bandTop(y);
        const int erode = d < squeezeFrom ? 0 : (d - squeezeFrom) / 8 + intoBand / 4;
        const int softness = d < 20 || d >= squeezeFrom ? 1 : 2;
        int x = 0;
        while (x < picture.width()) {
            const int step = rampStepOf(picture.at(x, y));
            if (step < 2) {
                ++x;
                continue;
            }
            int end = x;
            while (end < picture.width() && rampStepOf(picture.at(end, y)) >= 2) {
                ++end;
            }
            const int width = end - x;
            for (int px = x; px < end; ++px) {
                const int inside = std::min(px - x, end - 1 - px);
                int s = rampStepOf(picture.at(px, y));
                // A long piece parts, on a rhythm of its band, where a swell
                // crosses it.
                const bool parted = width > 36 && (px + 11 * bandOf(y)) % 29 < 2;
                if (isRippleRow(y)) {
                    s -= (d < 14 ? 2 : 1) + (parted ? 1 : 0);
                } else if (width <= 2 * erode + 1) {
                    s = inside >= (width - 1) / 2 - 1 && width > 2 ? s : 0;
                } else if (inside < erode) {
                    s = 0;
                } else if ((inside < erode + softness && width > 3) || parted) {
                    s -= 1;
                }
                picture.set(px, y, waterRamp[static_cast<std::size_t>(std::max(s, 0))]);
            }
            x = end;
        }
    }
}

// Far out nothing is left smaller than a few pixels: a short run of a
// lighter ink goes back to the dark water.
void calmFarWater(InkPicture& picture) {
    for (int y = squeezeFrom + waterLine; y < picture.height(); ++y) {
        int x = 0;
        while (x < picture.width()) {
            const Ink ink = picture.at(x, y);
            int end = x;
            while (end < picture.width() && picture.at(end, y) == ink) {
                ++end;
            }
            if (end - x < 3 && rampStepOf(ink) > 0) {
                picture.span(y, x, end, Ink::deepWater);
            }
            // A long faint line parts where a swell crosses it.
            for (int px = x + 24; ink == Ink::water1 && px + 8 < end; px += 29) {
                picture.span(y, px, px + 2, Ink::deepWater);
            }
            x = end;
        }
    }
}

// The open water is calm and dark: only along a few band tops does a long
// quiet line catch the moonlit sky, short by the far shore and growing long
// towards the viewer, set in an even rhythm so it never reads as scatter.
void paintRippleLines(InkPicture& picture) {
    for (std::size_t i = 2; i < bands.size(); i += 2) {
        const int y = bands[i].top;
        const int n = static_cast<int>(i);
        const int length = 10 + 6 * n;
        const int period = 64 + 13 * n;
        for (int x = (n * 23) % period - period; x < picture.width(); x += period) {
            for (int px = x; px < x + length; ++px) {
                const Ink under = picture.at(px, y);
                const bool end = px < x + 2 || px >= x + length - 2;
                // Near the viewer the line's middle catches the moon a step paler.
                const bool core = n >= 8 && std::abs(2 * (px - x) - length) < length / 3;
                if (under == Ink::deepWater && !end) {
                    picture.set(px, y, core ? Ink::water2 : Ink::water1);
                } else if (under == Ink::water1) {
                    picture.set(px, y, end ? Ink::water1 : Ink::water2);
                }
            }
        }
    }
}

// A light on the water, band by band: a dash on each band below its trough,
// swaying with the band, narrowing and dimming out from the shore and
// missing now and then far out, its ends a step dimmer.
struct LightPath {
    int centreX;
    int bottom;
    int nearWidth;
    int farWidth;
    std::span<const Ink> fade;
    // A high light glitters only from some way out: the first row it shows.
    int firstRow = waterLine + 1;
};

void paintLightPath(InkPicture& picture, const LightPath& path) {
    const int top = waterLine + 1;
    const int span = path.bottom - top;
    const int last = static_cast<int>(path.fade.size()) - 1;
    for (int y = top; y <= path.bottom; ++y) {
        const int band = bandOf(y);
        const int t = y - top;
        if (y < path.firstRow || isRippleRow(y) || (band >= 8 && band % 2 == 1) ||
            y - bandTop(y) > 1 + band / 4) {
            continue;
        }
        // The dashes swell and shrink in a wave down the path.
        constexpr std::array<int, 4> swell = {0, 1, -1, 2};
        const int width =
            std::max(2, path.nearWidth + (path.farWidth - path.nearWidth) * t / span +
                            swell[static_cast<std::size_t>(band % 4)] * (1 + path.farWidth / 8));
        const int step = std::min(last - 1, (last * t) / (span + 1));
        // and wander off the line in a slow wave that swings wider out.
        constexpr std::array<int, 6> wave = {0, 1, 1, 0, -1, -1};
        const int wander = wave[static_cast<std::size_t>(band % 6)] * (1 + path.farWidth * t / 128);
        const int left = path.centreX + slipOf(y) * (1 + path.farWidth / 8) + wander - width / 2;
        picture.span(y, left, left + width, path.fade[static_cast<std::size_t>(step) + 1]);
        if (width > 2) {
            picture.span(y, left + 1, left + width - 1, path.fade[static_cast<std::size_t>(step)]);
        }
    }
}

constexpr std::array<Ink, 5> fireFade = {Ink::flameOrange, Ink::ember, Ink::fireShade,
                                         Ink::fireDark, Ink::fireDark};
constexpr std::array<Ink, 2> doorFade = {Ink::fireDark, Ink::fireDark};
constexpr std::array<Ink, 3> moonFlank = {Ink::marble5, Ink::water3, Ink::water2};
constexpr std::array<Ink, 5> moonFade = {Ink::marble2, Ink::marble3, Ink::marble4, Ink::marble5,
                                         Ink::water3};

void paintFireColumn(InkPicture& picture, int centreX, int bottom) {
    paintLightPath(picture, {centreX, bottom, 6, 1, fireFade});
    // One hot glint right under the fire.
    picture.set(centreX, waterLine + 1, Ink::flameYellow);
}

}  // namespace

void paintLake(InkPicture& picture) {
    const InkPicture above = picture;
    paintMirror(picture, above);
    trimStairMirror(picture, above);
    shapeLightRuns(picture);
    calmFarWater(picture);
    paintRippleLines(picture);
    paintHazeLine(picture);
    paintShoreline(picture, above);
    paintFireColumn(picture, static_cast<int>(leftBrazier.x), 180);
    paintFireColumn(picture, static_cast<int>(rightBrazier.x), 180);
    paintFireColumn(picture, templeCentreX - 1, 184);
    paintLightPath(picture, {(doorLeft + doorRight) / 2, 190, 3, 2, doorFade});
    // The moon's path: the moon stands high, so its glitter widens out
    // towards the viewer, a dim flank on each side of a pale core.
    const int moonX = static_cast<int>(moonCentre.x);
    paintLightPath(picture, {moonX, 199, 5, 26, moonFlank, waterLine + 6});
    paintLightPath(picture, {moonX, 199, 3, 12, moonFade, waterLine + 4});
}

}  // namespace tempel
