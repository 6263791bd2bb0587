// Mountains and the temple's rock.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "tools/scene_pictures/noise.h"
#include "tools/scene_pictures/shapes.h"
#include "tools/scene_pictures/tempel_ink_picture.h"
#include "tools/scene_pictures/tempel_layers.h"
#include "tools/scene_pictures/tempel_palette.h"

namespace tempel {

namespace {

// A key point of a ridge line: a summit, a shoulder or a saddle, placed by
// hand. Between key points the line is broken by halving each stretch and
// nudging its middle a little up or down, again and again, so the crest
// falls in runs of uneven length, as a hand-drawn ridge does, and never in
// an even stair; the nudges stay small, so the line keeps its slope.
// `plane` says which face the stretch to the next key point belongs to: 0
// the shade, 1 as its slope says, 2 the moonlit one.
struct RidgeCorner {
    int x;
    int y;
    int plane = 1;
};

// A range in four inks: its shade, its half-lit faces (`lit`), the faces
// turned squarely to the moon near the crest (`upperLit`) and the rim of
// its moonlit crests.
struct MountainRange {
    std::uint32_t seed;
    Ink body;
    Ink lit;
    Ink upperLit;
    Ink crest;
    // Below this row the faces sink a step into the haze over the lake,
    // so the range stands back behind the temple.
    double hazeY = 1e9;
    Ink haze = Ink::farLit;
    // Key points from left to right.
    std::span<const RidgeCorner> ridge;
    // How deep under a moonlit crest the face keeps its brightest ink.
    double glowDepth = 7.0;
    // A thin edge along the shaded crests, where the face is as dark as
    // the sky behind it; Ink::count for none.
    Ink shadeCrest = Ink::count;
};

// Breaks the stretch from `from` to `to` at its middle, nudged by up to a
// quarter of its length, until the pieces are a few columns long.
void breakStretch(Point from, Point to, std::uint32_t seed, int level, std::vector<Point>& out) {
    const double run = to.x - from.x;
    if (run < 3.0 || level > 6) {
        out.push_back(to);
        return;
    }
    const double h = latticeHash(static_cast<int>(from.x * 4.0), level, seed) - 0.5;
    // The middle slides along the stretch too, so the pieces differ in length.
    const double along = 0.5 + 0.3 * (latticeHash(static_cast<int>(to.x * 4.0), level, seed) - 0.5);
    const Point middle = {from.x + run * along,
                          from.y + (to.y - from.y) * along + h * 0.4 * std::min(run, 16.0)};
    breakStretch(from, middle, seed, level + 1, out);
    breakStretch(middle, to, seed, level + 1, out);
}

std::vector<int> drawnCrest(std::span<const RidgeCorner> ridge, std::uint32_t seed, int from,
                            int to) {
    std::vector<Point> line = {{static_cast<double>(ridge[0].x), static_cast<double>(ridge[0].y)}};
    for (std::size_t i = 0; i + 1 < ridge.size(); ++i) {
        breakStretch(line.back(),
                     {static_cast<double>(ridge[i + 1].x), static_cast<double>(ridge[i + 1].y)},
                     seed + static_cast<std::uint32_t>(i), 0, line);
        // Key points stay where they were placed.
        line.back() = {static_cast<double>(ridge[i + 1].x), static_cast<double>(ridge[i + 1].y)};
    }
    std::vector<int> rows;
    std::size_t piece = 0;
    for (int x = from; x < to; ++x) {
        const double cx = x + 0.5;
        while (piece + 2 < line.size() && cx >= line[piece + 1].x) {
            ++piece;
        }
        const Point a = line[piece];
        const Point b = line[piece + 1];
        const double t = std::clamp((cx - a.x) / (b.x - a.x), 0.0, 1.0);
        rows.push_back(static_cast<int>(std::lround(a.y + (b.y - a.y) * t)));
    }
    // A one-column spike or pit is a speck, not a crag: level it.
    for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
        const int left = rows[i - 1];
        const int right = rows[i + 1];
        if ((rows[i] < left && rows[i] < right) || (rows[i] > left && rows[i] > right)) {
            rows[i] = std::min(left, right) + (rows[i] < left ? 0 : std::abs(left - right) / 2);
        }
    }
    return rows;
}

std::size_t ridgeSegmentAt(std::span<const RidgeCorner> ridge, int x) {
    std::size_t i = 0;
    while (i + 2 < ridge.size() && x >= ridge[i + 1].x) {
        ++i;
    }
    return i;
}

// A range painted in planes, as a pixel artist lays a mountain under a
// moon on the upper left: every slope of the crest rising to the right is
// a face turned to the moon and lit, every slope falling to the right a
// face in shade. A lit face is brightest high up under the summits and
// dims a step lower down. Where the crest turns, at a
// summit or in a notch, a ridge or a gully runs down between the two
// faces, drifting as it descends and stepping a pixel now and then, so the
// planes meet along a few decisive lines. Inside the larger faces a few
// spurs fall along the slope: on a lit face its flank turned away from the
// moon takes the middle ink, on a shaded face the flank towards it. Only
// crests that face the moon catch a rim, and that one broken.
struct Ridge {
    int x;
    int y;
    double drift;  // columns moved per row down
    int index;
};

int ridgeLineAt(const Ridge& ridge, int y) {
    const int depth = std::max(0, y - ridge.y);
    // Steps of a pixel every few rows, each ridge its own way, so a line
    // reads as drawn and not as ruled.
    const int kink = static_cast<int>(latticeHash(ridge.index, depth / 5, 0x3010u) * 3.0) - 1;
    return ridge.x + static_cast<int>(std::lround(ridge.drift * depth)) + (depth > 4 ? kink : 0);
}

void paintRange(InkPicture& picture, const MountainRange& range) {
    const int width = picture.width();
    constexpr int margin = 12;
    const std::vector<int> crests = drawnCrest(range.ridge, range.seed, -margin, width + margin);
    const auto crestOf = [&](int x) {
        return crests[static_cast<std::size_t>(std::clamp(x, -margin, width + margin - 1) +
                                               margin)];
    };
    // Which face each column's crest belongs to: a stretch of the ridge
    // rising to the right is turned to the moon unless its key point says
    // otherwise. Faces narrower than a few pixels merge into their
    // neighbours.
    const auto facesMoon = [&](int x) {
        const std::size_t i = ridgeSegmentAt(range.ridge, x);
        const int plane = range.ridge[i].plane;
        return plane == 1 ? range.ridge[i + 1].y < range.ridge[i].y : plane == 2;
    };
    std::vector<bool> lit(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        lit[static_cast<std::size_t>(x)] = facesMoon(x);
    }
    constexpr int narrowest = 6;
    for (int x = 0; x < width;) {
        int end = x;
        while (end < width &&
               lit[static_cast<std::size_t>(end)] == lit[static_cast<std::size_t>(x)]) {
            ++end;
        }
        if (end - x < narrowest && x > 0 && end < width) {
            for (int i = x; i < end; ++i) {
                lit[static_cast<std::size_t>(i)] = !lit[static_cast<std::size_t>(i)];
            }
        }
        x = end;
    }
    // The lines between the faces: a summit's ridge comes down towards
    // the viewer with the lit face widening under it, a notch's gully
    // swings back the other way.
    std::vector<Ridge> ridges;
    std::vector<bool> faceLit = {lit[0]};
    for (int x = 1; x < width; ++x) {
        if (lit[static_cast<std::size_t>(x)] != lit[static_cast<std::size_t>(x - 1)]) {
            const bool summit = lit[static_cast<std::size_t>(x - 1)];
            const int index = static_cast<int>(ridges.size());
            const double drift = summit ? 0.2 + 0.3 * latticeHash(index, 1, range.seed)
                                        : -0.1 - 0.3 * latticeHash(index, 2, range.seed);
            ridges.push_back({x, crestOf(x), drift, index});
            faceLit.push_back(lit[static_cast<std::size_t>(x)]);
        }
    }
    // Spurs down the wider faces: where each starts on the crest, which
    // way it falls and how far it runs.
    struct Spur {
        Ridge line;
        bool onLitFace;
        int length;
    };
    std::vector<Spur> spurs;
    for (std::size_t f = 0; f < faceLit.size(); ++f) {
        const int from = f == 0 ? 0 : ridges[f - 1].x;
        const int to = f < ridges.size() ? ridges[f].x : width;
        for (int x = from + 9; x + 7 < to;) {
            const int index = 100 + static_cast<int>(spurs.size());
            const double h = latticeHash(index, 3, range.seed);
            const Ridge line = {x, crestOf(x) + 2, faceLit[f] ? -0.55 : 0.55, index};
            spurs.push_back({line, faceLit[f], 12 + static_cast<int>(h * 22.0)});
            x += 20 + static_cast<int>(latticeHash(index, 4, range.seed) * 16.0);
        }
    }
    // Painted into a sheet of its own first, so specks can be swept out
    // before the range goes onto the picture.
    constexpr Ink none = Ink::count;
    const int rows = waterLine - textBandHeight;
    std::vector<Ink> sheet(static_cast<std::size_t>(width * rows), none);
    const auto sheetAt = [&](int x, int y) -> Ink& {
        return sheet[static_cast<std::size_t>((y - textBandHeight) * width + x)];
    };
    std::vector<int> lines(ridges.size());
    for (int y = textBandHeight; y < waterLine; ++y) {
        for (std::size_t i = 0; i < ridges.size(); ++i) {
            lines[i] = std::max(ridgeLineAt(ridges[i], y), i > 0 ? lines[i - 1] : -margin);
        }
        std::size_t face = 0;
        for (int x = 0; x < width; ++x) {
            const int crest = crestOf(x);
            if (y < crest) {
                continue;
            }
            while (face < lines.size() && x >= lines[face]) {
                ++face;
            }
            // The moon catches the heights: a lit face keeps its brightest
            // ink down to a depth under the highest crest nearby, along an
            // edge that wanders in long runs, so summits glow deep and low
            // shoulders keep only a thin band.
            // The edge runs along the slope under the crest, smoothed over a
            // few columns so it follows the face's form and never a row.
            int sum = 0;
            for (int dx = -4; dx <= 4; ++dx) {
                sum += crestOf(x + dx);
            }
            const int top = std::min(crest, sum / 9);
            const double glow =
                range.glowDepth * (0.6 + 0.8 * fractalNoise((x + 0.5) / 11.0, 3.5, 2, range.seed));
            // Along the ridge that comes down from a summit the light
            // reaches further, in a tongue that narrows as it descends.
            const double below = y - (top + glow);
            const bool onRidge =
                face < lines.size() && faceLit[face] && lines[face] - 1 - x < 3.0 - below / 5.0;
            const bool high = y < std::max(crest + 2.0, top + glow) || onRidge;
            Ink ink = !faceLit[face] ? range.body : high ? range.upperLit : range.lit;
            for (const Spur& spur : spurs) {
                const int depth = y - spur.line.y;
                if (depth < 0 || depth >= spur.length) {
                    continue;
                }
                // The flank widens from the crest and narrows to its end.
                const int flank =
                    std::clamp(std::min(1 + depth / 3, (spur.length - depth) / 2), 2, 4);
                const int at = ridgeLineAt(spur.line, y);
                const bool inFlank =
                    spur.onLitFace ? (x >= at && x < at + flank) : (x < at && x >= at - flank);
                if (inFlank && faceLit[face] == spur.onLitFace) {
                    // A spur's shaded flank on a lit face, its lit flank on
                    // a shaded one.
                    ink = !spur.onLitFace || high ? range.lit : range.body;
                }
            }
            // The rim runs along the lit crest and down each step's riser
            // that faces the moon, and breaks only now and then.
            const bool rimLit = faceLit[face] && latticeHash(x / 5, 0, range.seed + 11) > 0.15;
            if (rimLit && (y == crest || y < crestOf(x - 1))) {
                ink = range.crest;
            } else if (!faceLit[face] && range.shadeCrest != Ink::count &&
                       (y == crest || y < crestOf(x + 1))) {
                ink = range.shadeCrest;
            }
            // The foot sinks a step into the haze over the lake, along an
            // edge that rises and falls in long runs.
            // It follows the crest's rise and fall in part, so the edge runs
            // down the slopes and not along a row.
            const double hazeEdge =
                range.hazeY + 0.45 * (crest - range.hazeY + 24.0) +
                6.0 * (fractalNoise((x + 0.5) / 16.0, 1.5, 1, range.seed + 9) - 0.4);
            if (y > hazeEdge) {
                ink = ink == range.upperLit ? range.lit : ink == range.lit ? range.haze : ink;
            }
            sheetAt(x, y) = ink;
        }
    }
    // A pixel whose four neighbours share one other ink is a speck: it
    // takes their ink, so every patch is a clean cluster.
    for (int y = textBandHeight + 1; y + 1 < waterLine; ++y) {
        for (int x = 1; x + 1 < width; ++x) {
            const Ink left = sheetAt(x - 1, y);
            if (sheetAt(x, y) != none && left != none && left != sheetAt(x, y) &&
                sheetAt(x + 1, y) == left && sheetAt(x, y - 1) == left &&
                sheetAt(x, y + 1) == left) {
                sheetAt(x, y) = left;
            }
        }
    }
    for (int y = textBandHeight; y < waterLine; ++y) {
        for (int x = 0; x < width; ++x) {
            if (sheetAt(x, y) != none) {
                picture.set(x, y, sheetAt(x, y));
            }
        }
    }
}

// The rock is faced in ashlar: courses of squared blocks, wider than
// tall, each course's joints moved half a block on from the one above and
// every joint nudged, so blocks differ in length and the bond never lines
// up in columns.
constexpr double blockWidth = 11.0;
constexpr int courseHeight = 6;
// Courses are laid so that the lowest bed joint is the water line itself
// (a joint row just above it would come back in the water as a ruled line);
// starting two courses above the rock keeps every course number, and so
// every packed block number, positive.
constexpr double courseOrigin = waterLine - 6 * courseHeight;

struct Block {
    Point seed;   // the block's middle
    double tone;  // the block's own shade, 0 to 1
};

// Where block i of course j begins.
double blockStart(int i, int j) {
    const double bond = (j & 1) != 0 ? 0.5 : 0.0;
    return (i + bond + 0.6 * (latticeHash(i, j, 0xb5u) - 0.5)) * blockWidth;
}

Block blockOf(int i, int j) {
    const double middleX = (blockStart(i, j) + blockStart(i + 1, j)) / 2.0;
    const double middleY = courseOrigin + (j + 0.5) * courseHeight;
    return {{middleX, middleY}, latticeHash(i, j, 0xb7u)};
}

// The block that holds (x, y), packed in one number.
int nearestBlock(double x, double y) {
    const int j = static_cast<int>(std::floor((y - courseOrigin) / courseHeight));
    int i = static_cast<int>(std::floor(x / blockWidth)) - 1;
    while (blockStart(i + 1, j) <= x) {
        ++i;
    }
    return j * 1000 + i;
}

Block blockNumbered(int id) {
    const int j = id / 1000;
    return blockOf(id - j * 1000, j);
}

// The inks of one block: the rim that faces the light, its face, the rim
// turned away, and the joint around it.
struct BlockInks {
    Ink rim;
    Ink face;
    Ink shade;
    Ink joint;
};

// Moonlight: most blocks share one tone, a few are a step darker or
// lighter, so the wall reads as one face of stone and not as a draw of
// random tones.
BlockInks moonlitInks(const Block& block) {
    if (block.tone < 0.15) {
        return {Ink::stone2, Ink::stone1, Ink::stone0, Ink::silhouette};
    }
    if (block.tone > 0.88) {
        return {Ink::marble5, Ink::stone3, Ink::stone2, Ink::stone0};
    }
    return {Ink::stone3, Ink::stone2, Ink::stone1, Ink::stone0};
}

// The foot of the wall is wet: two steps darker along the water, one step
// above that, the tide mark's edge wandering across the joints.
BlockInks dampened(BlockInks inks, int steps) {
    const auto down = [](Ink ink) {
        switch (ink) {
            case Ink::marble5:
                return Ink::stone3;
            case Ink::stone3:
                return Ink::stone2;
            case Ink::stone2:
                return Ink::stone1;
            case Ink::stone1:
                return Ink::stone0;
            default:
                return Ink::silhouette;
        }
    };
    for (int i = 0; i < steps; ++i) {
        inks = {down(inks.rim), down(inks.face), down(inks.shade), down(inks.joint)};
    }
    return inks;
}

// Firelight falls off with the distance of each block's middle from the
// nearer flame, whole blocks at a time, so the glow's edge follows the
// joints: the few blocks next to the bowl glow whole, the next ring warms
// only their rims and joints, the last only their rims.
int fireLevelAt(Point blockMiddle) {
    double nearest = 1e9;
    for (const Point brazier : {leftBrazier, rightBrazier}) {
        nearest = std::min(
            nearest, length(blockMiddle.x - brazier.x, (blockMiddle.y - brazier.y + 5.0) * 1.3));
    }
    return nearest < 11.0 ? 4 : nearest < 16.0 ? 3 : nearest < 21.0 ? 2 : 0;
}

// Next to the flame the whole block glows; in the next ring its face keeps
// the moon's cool tone and only its rim and joints turn warm; in the last
// only its rim, a step dimmer.
BlockInks firelitInks(int level, const Block& block) {
    BlockInks inks = moonlitInks(block);
    if (level >= 4) {
        return {Ink::ember, Ink::fireShade, Ink::fireDark, Ink::fireDark};
    }
    if (level == 3) {
        inks.rim = Ink::fireShade;
        inks.joint = Ink::fireDark;
        return inks;
    }
    inks.rim = Ink::fireDark;
    return inks;
}

}  // namespace

void paintMountains(InkPicture& picture) {
    // The ranges' summits, shoulders and saddles, placed by hand; the
    // crest between them is broken up as it is drawn.
    constexpr RidgeCorner farRidge[] = {
        {-14, 86}, {-2, 80},  {8, 73},   {19, 65},     {25, 71},     {29, 70, 0},
        {36, 78},  {44, 83},  {51, 80},  {58, 86},     {70, 92},     {84, 96},
        {98, 90},  {110, 86}, {130, 89}, {160, 95},    {190, 92},    {215, 99},
        {236, 98}, {250, 91}, {262, 86}, {271, 80},    {278, 81, 2}, {287, 72},
        {297, 62}, {303, 60}, {309, 66}, {315, 64, 0}, {334, 74},
    };
    constexpr RidgeCorner middleRidge[] = {
        {-14, 102}, {-3, 99},   {7, 104},   {13, 102, 0}, {23, 108},  {35, 113},     {44, 118},
        {52, 115},  {61, 110},  {66, 113},  {75, 117},    {86, 122},  {100, 127},    {140, 120},
        {180, 126}, {212, 117}, {224, 110}, {231, 114},   {244, 119}, {258, 116, 2}, {268, 117, 2},
        {281, 111}, {293, 107}, {303, 101}, {311, 99, 0}, {318, 102}, {334, 100},
    };
    constexpr RidgeCorner nearRidge[] = {
        {-14, 140}, {-2, 138},  {9, 136},   {18, 132},  {24, 135},  {31, 131},  {38, 134},
        {47, 138},  {58, 142},  {70, 146},  {90, 149},  {230, 149}, {252, 146}, {266, 142},
        {276, 139}, {285, 136}, {292, 137}, {300, 133}, {309, 135}, {318, 132}, {334, 136},
    };
    // Aerial perspective: the far range palest and nearest the sky, each
    // range in front a step darker, the nearest darkest. Each range's foot
    // sinks into the haze over the lake.
    paintRange(picture, {0x3001u, Ink::farShade, Ink::stone2, Ink::farLit, Ink::marble5, 106.0,
                         Ink::farShade, farRidge, 13.0, Ink::stone2});
    paintRange(picture, {0x3002u, Ink::stone0, Ink::stone1, Ink::stone3, Ink::farLit, 121.0,
                         Ink::stone0, middleRidge, 8.0});
    paintRange(picture, {0x3003u, Ink::silhouette, Ink::stone0, Ink::stone1, Ink::stone2, 144.0,
                         Ink::silhouette, nearRidge, 4.0});
    // The far shore: a dark strip of beach and scrub, one to three pixels
    // high and never ruled, so the mountains stand back from the water
    // instead of being cut off by it.
    for (int x = 0; x < picture.width(); ++x) {
        const double rise = 0.5 + 4.0 * fractalNoise(x / 7.0, 0.5, 2, 0x3004u);
        const int height = std::clamp(static_cast<int>(rise), 1, 3);
        picture.rect(x, waterLine - height, x + 1, waterLine, Ink::stone0);
    }
}

void paintPromontory(InkPicture& picture) {
    const int top = plateauY + 2;
    const int left = static_cast<int>(rockLeft(waterLine)) - 6;
    const int right = static_cast<int>(rockRight(waterLine)) + 6;
    const int width = right - left;
    // Which block each pixel belongs to, with a frame of two pixels all round
    // so that every pixel can look as far as its joint test reaches.
    constexpr int frame = 2;
    const int stride = width + 2 * frame;
    const int rows = waterLine - top + 2 * frame;
    std::vector<int> ids(static_cast<std::size_t>(stride * rows));
    const auto idAt = [&](int x, int y) -> int& {
        return ids[static_cast<std::size_t>((y - top + frame) * stride + (x - left + frame))];
    };
    for (int y = top - frame; y < waterLine + frame; ++y) {
        for (int x = left - frame; x < right + frame; ++x) {
            idAt(x, y) = nearestBlock(x + 0.5, y + 0.5);
        }
    }
    // A block is part of the rock when its centre is: the flanks are ragged
    // with whole blocks.
    const auto inRock = [&](int x, int y) {
        const Point seed = blockNumbered(idAt(x, y)).seed;
        return y >= top && y < waterLine && seed.x > rockLeft(seed.y) && seed.x < rockRight(seed.y);
    };
    for (int y = top; y < waterLine; ++y) {
        for (int x = left; x < right; ++x) {
            if (!inRock(x, y)) {
                continue;
            }
            const int id = idAt(x, y);
            const Block block = blockNumbered(id);
            const int fire = fireLevelAt(block.seed);
            BlockInks inks = fire > 0 ? firelitInks(fire, block) : moonlitInks(block);
            const double tide = waterLine - 9.0 + 3.0 * fractalNoise(x / 6.0, 7.5, 2, 0x3005u);
            if (fire == 0 && y + 0.5 > tide) {
                inks = dampened(inks, y + 0.5 > tide + 7.5 ? 2 : 1);
            }
            // Joints on the lower and right side of each block, one pixel
            // wide; inside them, the block's first pixel on each side is a
            // rim: lit on the top and left, towards the moon, or on the
            // side towards the fire.
            const int lightY = fire > 0 && leftBrazier.y < block.seed.y - 2.0 ? -1
                               : fire > 0                                     ? 1
                                                                              : -1;
            const auto edgeTowards = [&](int dx, int dy) {
                const int reach = dx + dy > 0 ? 2 : 1;
                return idAt(x + dx * reach, y + dy * reach) != id;
            };
            // A few blocks have lost a corner: the joint eats into the top
            // right of the rim.
            const bool chipped = latticeHash(id % 1000, id / 1000, 0xb9u) < 0.18 &&
                                 idAt(x, y - 1) != id &&
                                 (idAt(x + 2, y) != id || idAt(x + 3, y) != id);
            Ink ink = inks.face;
            // The lowest course runs into the water with no joint under it,
            // so the shore is the water's edge and not a ruled line.
            const bool jointBelow = idAt(x, y + 1) != id && y + 1 < waterLine;
            if (idAt(x + 1, y) != id || jointBelow || chipped) {
                ink = inks.joint;
            } else if ((fire == 0 && edgeTowards(-1, 0)) || edgeTowards(0, lightY) ||
                       (y == top && lightY < 0)) {
                ink = inks.rim;
            } else if ((fire == 0 && edgeTowards(1, 0)) || edgeTowards(0, -lightY)) {
                ink = inks.shade;
            }
            picture.set(x, y, ink);
        }
    }
    // The plateau's edge: a lit lip over a line of shadow.
    const int lipLeft = static_cast<int>(rockLeft(plateauY));
    const int lipRight = static_cast<int>(rockRight(plateauY));
    picture.span(plateauY, lipLeft, lipRight, Ink::marble5);
    picture.span(plateauY + 1, lipLeft, lipRight, Ink::stone1);
}

}  // namespace tempel
