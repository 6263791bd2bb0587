// The near shore, in silhouette against lake and sky: a bank and reeds on
// the left, a leaning stone pine on the right whose flat crown frames the
// scene. Only their edges towards the moon catch a little light.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <span>
#include <string_view>
#include <vector>

#include "tools/scene_pictures/noise.h"
#include "tools/scene_pictures/random.h"
#include "tools/scene_pictures/shapes.h"
#include "tools/scene_pictures/tempel_ink_picture.h"
#include "tools/scene_pictures/tempel_layers.h"
#include "tools/scene_pictures/tempel_palette.h"

namespace tempel {

namespace {

// Pixels of one silhouette, gathered before it is shaded, so that each
// pixel can ask whether its neighbours belong to it.
class Mask {
  public:
    Mask(int width, int height)
        : width_(width), height_(height), inside_(static_cast<std::size_t>(width * height)) {}

    void add(int x, int y) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) {
            inside_[static_cast<std::size_t>(y * width_ + x)] = 1;
        }
    }
    bool has(int x, int y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_ &&
               inside_[static_cast<std::size_t>(y * width_ + x)] != 0;
    }

  private:
    int width_;
    int height_;
    std::vector<unsigned char> inside_;
};

// The right bank rises steeply out of the water into the knoll the pine
// stands on, high enough that the tree's roots are on land and not in the
// lake.
double rightBankTop(double px) {
    const double rise = std::clamp((px - 262.0) / 26.0, 0.0, 1.0);
    return 190.0 - 31.0 * rise * (2.0 - rise) + 0.04 * std::max(0.0, px - 300.0) +
           1.2 * std::sin(px / 6.0);
}

double bankTopAt(int x) {
    const double px = x + 0.5;
    if (x < 100) {
        return 176.0 + px * 0.3 + 1.5 * std::sin(px / 11.0);
    }
    return x > 262 ? rightBankTop(px) : 1e9;
}

// The knoll on the right: its flat top catches the moon in a pale lip
// over a band of lit earth; its steep side, turned to the moon over the
// water, is a lit plane a few pixels deep under that lip; all else is the
// bank's dark face, where no water's ripple runs.
template <typename TopOf>
Ink rightBankInkAt(int x, int y, const TopOf& topOf) {
    const int top = topOf(x);
    // How far in from the steep side: the first column to the left whose
    // top lies below this row.
    int inset = 0;
    while (inset < 9 && topOf(x - inset - 1) <= y) {
        ++inset;
    }
    // The flat top: a moonlit lip, then lit earth a few rows deep and
    // dusk under it, the bands wandering as the ground does, before
    // the bank's dark face.
    const int depth = y - top;
    const int wander = (x * 5 / 7) % 3 == 0 ? 1 : 0;
    if (depth == 0) {
        return x < 306 ? Ink::marble5 : Ink::marble6;
    }
    if (x >= 288 && depth <= 1 + wander) {
        return Ink::marble6;
    }
    if (x >= 288 && depth <= 3 + wander) {
        return Ink::stone3;
    }
    if (x >= 288 && depth <= 6 + wander) {
        return Ink::stone1;
    }
    // The steep side towards the moon: a lit plane two pixels deep, then a
    // pixel of dusk, and the face beyond in two darks, the nearer to the
    // moon a step lighter.
    if (inset < 3) {
        return inset < 1 ? Ink::marble6 : inset < 2 ? Ink::stone3 : Ink::stone2;
    }
    // The face splits into a few big slabs leaning down to the right, each
    // lit along its moonward edge for a stretch, in the face's dark below.
    struct Slab {
        double edge;  // where its moonward edge crosses row 160
        int reach;    // how far down the edge catches the light
    };
    constexpr std::array<Slab, 3> slabs = {{{272.0, 24}, {289.0, 16}, {303.0, 28}}};
    const double u = x + 0.5 - 0.7 * (y - 160);
    for (const Slab& slab : slabs) {
        const double along = u - slab.edge;
        // Its lit plane ends in a slanting break, shorter away from the edge.
        const int reach = slab.reach - static_cast<int>(2.0 * along);
        if (along >= 0.0 && along < 7.0 && depth > 2 && depth < reach) {
            return along < 1.0 && depth < reach - 4 ? Ink::stone3 : Ink::stone2;
        }
        if (along >= -1.0 && along < 0.0 && depth > 2 && depth < slab.reach) {
            return Ink::silhouette;
        }
    }
    // Lower down a ledge juts out: its top a lit plane that narrows to
    // the right, a lip catching the moon at its front and its shadow under.
    const double lip = 184.0 + 0.18 * (x - 268);
    const double aboveLip = lip - y;
    const double planeDepth = 4.5 - (x - 266) / 12.0;
    if (x > 266 && x < 316 && aboveLip >= -1.0 && aboveLip < planeDepth) {
        if (aboveLip < 0.0) {
            return Ink::silhouette;
        }
        return aboveLip < 1.0 && x < 298 ? Ink::stone3 : Ink::stone2;
    }
    // The face a step above the black of the trunk and the water's dark,
    // darkening towards its wet foot.
    return depth < 14 ? Ink::stone1 : depth < 26 ? Ink::stone0 : Ink::silhouette;
}

void paintBanks(InkPicture& picture) {
    const auto topOf = [](int x) { return static_cast<int>(std::lround(bankTopAt(x))); };
    for (int x = 0; x < picture.width(); ++x) {
        const int top = topOf(x);
        const int leftTop = x > 0 ? topOf(x - 1) : top;
        const int rightTop = x + 1 < picture.width() ? topOf(x + 1) : top;
        for (int y = top; y < picture.height(); ++y) {
            // Where the bank meets the water its edge holds the sky's cool
            // light in a one-pixel rim, down the knoll's steep side too,
            // with the moonlit earth under it here and there.
            Ink ink = Ink::silhouette;
            if (x > 262) {
                ink = rightBankInkAt(x, y, topOf);
            } else if (y == top || y < leftTop || (y < rightTop && x < 100)) {
                ink = Ink::water3;
            }
            picture.set(x, y, ink);
        }
    }
}

// Boulders on the right bank's rim and at its foot in the water: each cut
// in three planes by the way its face turns, lit towards the moon on the
// upper left, in shade on the lower right, its moonward edge catching a
// pale rim; those in the water cast a short dark reflection.
void paintBankStones(InkPicture& picture) {
    struct Stone {
        double x;
        double y;  // the middle of the boulder
        double radiusX;
        double radiusY;
        double facet;  // the slope of the flat top it was split along
        bool inWater;
    };
    // One big boulder at the knoll's foot in the water, one on the left
    // bank under the reeds.
    const std::array<Stone, 2> stones = {{
        {247.0, 188.0, 12.0, 8.0, 0.25, true},
        {44.0, 188.0, 9.0, 6.0, 0.3, false},
    }};
    // Its outline a rough polygon: the radius wanders from corner to corner
    // of seven, each stone its own way, so no two read as one lozenge.
    const auto roughness = [](const Stone& stone, double nx, double ny) {
        constexpr double corners = 7.0;
        const double turn = (std::atan2(ny, nx) / (2.0 * std::numbers::pi) + 0.5) * corners;
        const int corner = static_cast<int>(turn);
        const double f = turn - corner;
        const int seed = static_cast<int>(stone.x * 7.0 + stone.y);
        const double from = latticeHash(corner % 7, seed, 0xf6u);
        const double to = latticeHash((corner + 1) % 7, seed, 0xf6u);
        return 1.0 + 0.3 * (from + (to - from) * f - 0.5);
    };
    const auto inside = [&](const Stone& stone, double x, double y) {
        const double nx = (x - stone.x) / stone.radiusX;
        const double ny = (y - stone.y) / stone.radiusY;
        // A rounded block split flat across its top, sunk in the ground
        // from a little under its middle.
        const double r = roughness(stone, nx, ny);
        // The water cuts it along a line that laps up and down its foot.
        const double waterCut = 0.45 + 0.13 * std::sin(x * 0.7 + stone.y);
        return std::pow(std::abs(nx), 2.5) + ny * ny < r * r && ny < waterCut &&
               ny > -0.7 + stone.facet * nx;
    };
    for (const Stone& stone : stones) {
        const int left = static_cast<int>(stone.x - stone.radiusX * 1.2) - 1;
        const int right = static_cast<int>(stone.x + stone.radiusX * 1.2) + 1;
        const int top = static_cast<int>(stone.y - stone.radiusY) - 1;
        const int bottom = static_cast<int>(stone.y + stone.radiusY) + 1;
        const bool inWater = stone.inWater;
        // Where the split top turns down into the front face, and where the
        // front face turns from the moon into shade: a crease leaning as
        // the block does.
        const double crease = -0.15 + 0.25 * stone.facet;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const double px = x + 0.5;
                const double py = y + 0.5;
                if (!inside(stone, px, py)) {
                    continue;
                }
                const double nx = (px - stone.x) / stone.radiusX;
                const double ny = (py - stone.y) / stone.radiusY;
                const double topLine = -0.7 + stone.facet * nx;
                // Three planes: the lit top, the front face half lit on the
                // moon's side and in shade beyond the crease, and the foot
                // sinking into the bank's dark.
                Ink ink = Ink::silhouette;
                if (ny < topLine + 0.42) {
                    ink = nx < 0.55 ? Ink::stone3 : Ink::stone2;
                } else if (ny < 0.25) {
                    ink = nx < crease + 0.3 * (ny - topLine) ? Ink::stone2 : Ink::stone1;
                } else if (nx < crease - 0.3) {
                    ink = Ink::stone1;
                }
                // The moon's rim along the top's edge towards it, and on
                // the front face's upper left.
                const bool rim = !inside(stone, px - 1.0, py) || !inside(stone, px, py - 1.0);
                if (rim && (ink == Ink::stone3 || (ink == Ink::stone2 && nx < -0.3))) {
                    ink = ny < topLine + 0.42 && nx > 0.3 ? Ink::stone3 : Ink::marble5;
                }
                // The shadow under the top's lip on the front face.
                if (ink != Ink::silhouette && ny >= topLine + 0.42 &&
                    ny < topLine + 0.42 + 1.0 / stone.radiusY && nx > crease - 0.4) {
                    ink = Ink::stone0;
                }
                picture.set(x, y, ink);
                if (inWater && !inside(stone, px, py + 1.0)) {
                    // The reflection: about as deep as the column above the
                    // water is high, broken by the swell in two troughs, the
                    // piece between them swayed a pixel.
                    int height = 1;
                    while (inside(stone, px, py - height)) {
                        ++height;
                    }
                    const int depth = height * 3 / 4;
                    const int base = static_cast<int>(stone.y + 0.45 * stone.radiusY);
                    for (int i = 1; i <= depth; ++i) {
                        const int row = y + i - base;
                        if (row != 3 && row != 6) {
                            picture.set(x + (row > 3 && row < 6 ? 1 : 0), y + i, Ink::silhouette);
                        }
                    }
                }
            }
        }
        // A crack across the larger tops, from the moonward rim.
        if (stone.radiusX >= 9.0) {
            const int crackY = static_cast<int>(stone.y - 0.5 * stone.radiusY);
            const int crackX = static_cast<int>(stone.x - 0.3 * stone.radiusX);
            for (int i = 0; i < 4; ++i) {
                const int x = crackX + i;
                const int y = crackY + i / 2;
                if (picture.at(x, y) == Ink::stone3) {
                    picture.set(x, y, Ink::stone1);
                }
            }
        }
    }
}

// Reeds: a few clumps of curved blades of every height, fanning out of
// their clump and bowing each its own way in the breeze, two pixels wide
// at the foot and one above; a few carry a bulrush head. Most blades catch
// the moon on their tips, the heads on their left.
// A bed of reeds along a bank: where its clumps stand, the bank's line
// under them, and how tall its blades grow, shrinking to nothing at
// `fadeX` if that is above 0.
struct ReedBed {
    std::span<const double> clumps;
    double footY;      // the bank at x = 0
    double footSlope;  // rows down per pixel right
    double shortest;
    double tallest;
    double fadeX;
    double spacing;  // between the feet of a clump's blades
    std::uint32_t seed;
    // The bank's top at x, where it is no straight line.
    double (*bankAt)(double) = nullptr;
};

void paintReeds(InkPicture& picture, const ReedBed& bed) {
    Xorshift32 random(bed.seed);
    constexpr double breeze = -0.15;
    for (const double clump : bed.clumps) {
        constexpr int blades = 9;
        for (int i = 0; i < blades; ++i) {
            const double offset = i - (blades - 1) / 2.0;
            const double footX = clump + offset * bed.spacing;
            const double footY =
                bed.bankAt != nullptr ? bed.bankAt(footX) + 1.5 : bed.footY + footX * bed.footSlope;
            const double fade = bed.fadeX > 0.0 ? 1.0 - footX / bed.fadeX : 1.0;
            const double height = random.between(bed.shortest, bed.tallest) * fade;
            // Each blade fans out of its clump and bows in a curve of its
            // own, most with the breeze, the outer ones more.
            const double lean = breeze + 0.07 * offset;
            const double bow = random.between(-0.15, 0.3) * (offset < 0.0 ? -1.0 : 1.0) - 0.1;
            const bool lit = height > 0.35 * bed.tallest;
            const bool head = height > 14.0 && i % 3 == 1;
            // A few tall blades have snapped and hang their tips over.
            const bool snapped = !head && height > 12.0 && i == blades - 1;
            const double snapAt = snapped ? random.between(0.55, 0.75) : 2.0;
            int tipX = 0;
            int tipY = 0;
            for (int y = static_cast<int>(footY) - 1; y >= static_cast<int>(footY - height); --y) {
                const double t = (footY - (y + 0.5)) / height;  // 0 at the foot, 1 at the tip
                if (t > snapAt) {
                    // The broken end droops away from the moon, lit along
                    // its top.
                    const int side = offset < 0.0 ? -1 : 1;
                    const int hang = std::min(6, static_cast<int>((1.0 - snapAt) * height));
                    for (int k = 1; k <= hang; ++k) {
                        const int hx = tipX + side * std::min(k, 3);
                        const int hy = tipY + std::max(0, k - 2);
                        picture.set(hx, hy, k < hang / 2 ? Ink::stone2 : Ink::silhouette);
                        picture.set(hx, hy + 1, Ink::silhouette);
                    }
                    break;
                }
                const int x =
                    static_cast<int>(std::lround(footX + (lean * t + bow * t * t) * height));
                // A blade tapers: three pixels at the foot of the tall ones,
                // two to past the middle, then one. Its moonward half
                // catches the light above the clump's dark heart, so each
                // blade reads as a lit edge over its own shade.
                const bool wide = t < 0.65;
                const bool litPart = lit && t > 0.2;
                const Ink litInk = t > 0.55 ? Ink::marble5 : Ink::stone3;
                picture.set(x, y, litPart ? litInk : Ink::stone1);
                if (wide) {
                    picture.set(x + 1, y, litPart ? Ink::stone1 : Ink::silhouette);
                }
                if (t < 0.3 && height > 20.0) {
                    picture.set(x + 2, y, Ink::silhouette);
                }
                // The bulrush head: a fat club three pixels across, lit on
                // its left, with the bare spike above it.
                if (head && t > 0.62 && t < 0.82) {
                    const bool end = t < 0.66 || t > 0.78;
                    picture.set(x - 1, y, end ? Ink::stone2 : Ink::marble5);
                    picture.set(x, y, end ? Ink::stone1 : Ink::stone2);
                    picture.set(x + 1, y, end ? Ink::silhouette : Ink::stone1);
                }
                tipX = x;
                tipY = y;
            }
            // The moon catches the blade's tip: two pixels on the tallest.
            if (lit && !snapped) {
                picture.set(tipX, tipY, height > 24.0 ? Ink::marble4 : Ink::marble5);
                picture.set(tipX - 1, tipY + 1, Ink::marble5);
                if (height > 24.0) {
                    picture.set(tipX - 1, tipY + 2, Ink::marble6);
                }
            }
        }
    }
}

// The pine stands on the knoll at the right edge. The trunk's centre line
// from its foot on the bank up to the crown, as it grew: it leans out over
// the water, kinks back where a limb was lost and again under the crown.
constexpr std::array<Point, 7> trunkLine = {{{303.0, 162.0},
                                             {298.0, 137.0},
                                             {291.0, 117.0},
                                             {282.0, 98.0},
                                             {281.0, 85.0},
                                             {289.0, 62.0},
                                             {290.0, 40.0}}};

double trunkLength() {
    double total = 0.0;
    for (std::size_t i = 0; i + 1 < trunkLine.size(); ++i) {
        total += length(trunkLine[i + 1].x - trunkLine[i].x, trunkLine[i + 1].y - trunkLine[i].y);
    }
    return total;
}

// Point on the trunk's centre line; t runs along it from the foot (0) to
// the crown (1).
Point trunkAt(double t) {
    double left = t * trunkLength();
    for (std::size_t i = 0; i + 1 < trunkLine.size(); ++i) {
        const Point a = trunkLine[i];
        const Point b = trunkLine[i + 1];
        const double piece = length(b.x - a.x, b.y - a.y);
        if (left <= piece || i + 2 == trunkLine.size()) {
            const double u = std::min(1.0, left / piece);
            return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u};
        }
        left -= piece;
    }
    return trunkLine.back();
}

// Which piece of the trunk's line row y lies on, counted from the foot.
std::size_t trunkPieceAt(double y) {
    std::size_t i = 0;
    while (i + 2 < trunkLine.size() && y < trunkLine[i + 1].y) {
        ++i;
    }
    return i;
}

// Tapering as it grows: about ten pixels across low down, four half way
// up, two under the crown, flaring wide into its roots at the foot.
double trunkRadius(double t) {
    return 1.1 + 4.2 * std::pow(1.0 - t, 1.6) + 3.0 * std::exp(-t / 0.08);
}

void addStroke(Mask& mask, Point from, Point to, double fromRadius, double toRadius) {
    const double reach = std::max(fromRadius, toRadius) + 1.0;
    for (int y = static_cast<int>(std::min(from.y, to.y) - reach);
         y <= static_cast<int>(std::max(from.y, to.y) + reach); ++y) {
        for (int x = static_cast<int>(std::min(from.x, to.x) - reach);
             x <= static_cast<int>(std::max(from.x, to.x) + reach); ++x) {
            const double dx = to.x - from.x;
            const double dy = to.y - from.y;
            const double t = std::clamp(
                ((x + 0.5 - from.x) * dx + (y + 0.5 - from.y) * dy) / (dx * dx + dy * dy), 0.0,
                1.0);
            const double radius = fromRadius + (toRadius - fromRadius) * t;
            if (length(x + 0.5 - from.x - dx * t, y + 0.5 - from.y - dy * t) < radius) {
                mask.add(x, y);
            }
        }
    }
}

// A limb as a crooked line: it leaves the trunk, kinks at each joint and
// thins towards its end.
void addLimb(Mask& mask, std::span<const Point> joints, double fromRadius, double toRadius) {
    // A smooth curve through the joints (Catmull-Rom), laid as many short
    // strokes, thinning evenly from the trunk to the tip.
    const std::size_t count = joints.size();
    const auto joint = [&](std::size_t i, int offset) {
        const auto at = static_cast<std::ptrdiff_t>(i) + offset;
        return joints[static_cast<std::size_t>(
            std::clamp<std::ptrdiff_t>(at, 0, static_cast<std::ptrdiff_t>(count) - 1))];
    };
    constexpr int pieces = 6;
    const double total = static_cast<double>((count - 1) * pieces);
    Point previous = joints.front();
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const Point p0 = joint(i, -1);
        const Point p1 = joint(i, 0);
        const Point p2 = joint(i, 1);
        const Point p3 = joint(i, 2);
        for (int k = 1; k <= pieces; ++k) {
            const double t = static_cast<double>(k) / pieces;
            const double t2 = t * t;
            const double t3 = t2 * t;
            const auto spline = [&](double a, double b, double c, double d) {
                return 0.5 * (2.0 * b + (c - a) * t + (2.0 * a - 5.0 * b + 4.0 * c - d) * t2 +
                              (3.0 * b - a - 3.0 * c + d) * t3);
            };
            const Point next = {spline(p0.x, p1.x, p2.x, p3.x), spline(p0.y, p1.y, p2.y, p3.y)};
            const double done = static_cast<double>(i * pieces) + k;
            const double r0 = fromRadius + (toRadius - fromRadius) * ((done - 1.0) / total);
            const double r1 = fromRadius + (toRadius - fromRadius) * (done / total);
            addStroke(mask, previous, next, r0, r1);
            previous = next;
        }
    }
}

// Trunk and limbs: black bark, darker than both the mountain and the water
// behind it, with a moonlit rim in pieces on the trunk's left; the limbs
// catch the moon only along their tops.
void paintTrunk(InkPicture& picture) {
    Mask limbs(picture.width(), picture.height());
    // Each limb leaves the trunk rising, runs out flatter and turns up
    // again under its pad.
    const std::array<Point, 5> west = {trunkAt(0.8), Point{276.0, 64.0}, Point{268.0, 60.0},
                                       Point{262.0, 52.0}, Point{256.0, 45.0}};
    const std::array<Point, 3> westFork = {Point{268.0, 60.0}, Point{272.0, 50.0},
                                           Point{275.0, 39.0}};
    const std::array<Point, 5> farWest = {trunkAt(0.88), Point{279.0, 54.0}, Point{270.0, 52.0},
                                          Point{260.0, 45.0}, Point{249.0, 41.0}};
    const std::array<Point, 5> east = {trunkAt(0.9), Point{296.0, 48.0}, Point{303.0, 45.0},
                                       Point{308.0, 39.0}, Point{314.0, 36.0}};
    const std::array<Point, 3> eastFork = {Point{303.0, 45.0}, Point{311.0, 43.0},
                                           Point{318.0, 41.0}};
    const std::array<Point, 3> middle = {trunkAt(0.94), Point{286.0, 45.0}, Point{283.0, 42.0}};
    const std::array<Point, 3> stub = {trunkAt(0.45), Point{296.0, 116.0}, Point{301.0, 112.0}};
    addLimb(limbs, west, 3.2, 0.9);
    addLimb(limbs, westFork, 1.1, 0.8);
    addLimb(limbs, farWest, 2.7, 0.8);
    addLimb(limbs, east, 2.8, 0.8);
    addLimb(limbs, eastFork, 1.0, 0.8);
    addLimb(limbs, middle, 2.0, 0.8);
    addLimb(limbs, stub, 1.4, 0.8);
    // The foot flares into roots that grip the knoll's lit top, each
    // catching the moon along its back.
    const std::array<Point, 3> westRoot = {Point{301.0, 160.0}, Point{295.0, 162.0},
                                           Point{289.0, 165.0}};
    const std::array<Point, 3> eastRoot = {Point{305.0, 160.0}, Point{311.0, 162.0},
                                           Point{316.0, 166.0}};
    addLimb(limbs, westRoot, 2.4, 0.7);
    addLimb(limbs, eastRoot, 2.0, 0.7);
    Mask trunk(picture.width(), picture.height());
    constexpr int segments = 48;
    for (int i = 0; i < segments; ++i) {
        const double t0 = double(i) / segments;
        const double t1 = double(i + 1) / segments;
        addStroke(trunk, trunkAt(t0), trunkAt(t1), trunkRadius(t0), trunkRadius(t1));
    }
    // The limbs thicken where they fork.
    for (const Point fork : {Point{268.0, 60.0}, Point{303.0, 45.0}, Point{279.0, 54.0}}) {
        addStroke(limbs, fork, fork, 1.7, 1.7);
    }
    const auto wood = [&](int x, int y) { return trunk.has(x, y) || limbs.has(x, y); };
    for (int y = 0; y < picture.height(); ++y) {
        // Where the trunk leans left its left side turns down from the
        // moon: the rim there dims and the sky's light picks out its right
        // edge instead. At each kink the rim breaks off.
        const std::size_t piece = trunkPieceAt(y + 0.5);
        const Point low = trunkLine[piece];
        const Point high = trunkLine[piece + 1];
        const bool leansLeft = (high.x - low.x) < -0.3 * (low.y - high.y);
        const bool atKink = std::abs(y + 0.5 - low.y) < 2.5 || std::abs(y + 0.5 - high.y) < 2.5;
        for (int x = 0; x < picture.width(); ++x) {
            if (!wood(x, y)) {
                continue;
            }
            Ink ink = Ink::silhouette;
            const bool inGround = y >= static_cast<int>(std::lround(bankTopAt(x)));
            if (trunk.has(x, y) && inGround) {
                // The roots spread dark over the lit ground, a pixel of the
                // moon on the left of each.
                ink = !wood(x - 1, y) ? Ink::marble6 : Ink::silhouette;
            } else if (trunk.has(x, y)) {
                // The bark rounds away from the moon: its rim on the left,
                // dimmer where the trunk leans away or at a kink, a lit
                // strip of bark beside it and the deep shade beyond.
                const bool rim = !wood(x - 1, y);
                const bool lit = rim || !wood(x - 2, y) || !wood(x - 3, y);
                if (rim) {
                    ink = atKink || leansLeft ? Ink::marble6 : Ink::marble5;
                } else if (lit && !atKink) {
                    ink = !wood(x - 2, y) ? Ink::stone2 : Ink::stone1;
                } else if (!wood(x - 4, y) || !wood(x - 5, y)) {
                    ink = Ink::stone0;
                }
            } else if (!wood(x, y - 1) && wood(x, y + 1)) {
                ink = Ink::marble5;  // the limbs' tops
            }
            picture.set(x, y, ink);
        }
    }
    // Knots where limbs were lost: a ring of bark catching a little light
    // round a dark hollow, its upper left lip lit by the moon.
    for (const double t : {0.13, 0.44, 0.72}) {
        const Point at = trunkAt(t);
        const int cx = static_cast<int>(std::lround(at.x + 0.5));
        const int cy = static_cast<int>(at.y);
        constexpr std::array<std::string_view, 3> knot = {
            "ab.",  //
            "bcb",  //
            ".b.",  //
        };
        constexpr std::array<SpriteKey, 3> keys = {
            {{'a', Ink::marble5}, {'b', Ink::stone2}, {'c', Ink::silhouette}}};
        picture.sprite(cx - 1, cy - 1, knot, keys);
    }
}

// The crown: an umbrella of flat tufts of many sizes, each tilted its own
// way as its branch bends. The moon, high on the left, lights each pad's
// upper left edge brightest and its top less towards the right; the lower
// ones lap over the dark undersides of those behind and above, with sky
// showing between some.
struct Tuft {
    Point centre;
    double radiusX;
    double radiusY;
    double tilt;  // rows down per pixel right
};

// The crown's top stays well clear of the gold rule under the text band,
// a strip of open sky between them.
constexpr std::array<Tuft, 13> crown = {{
    {{301.0, 26.0}, 14.0, 4.0, -0.10},
    {{279.0, 29.5}, 11.0, 3.5, 0.12},
    {{318.0, 30.0}, 10.0, 4.5, 0.05},
    {{263.0, 34.0}, 13.0, 3.5, -0.14},
    {{293.0, 33.0}, 16.0, 5.0, 0.04},
    {{312.0, 37.0}, 11.0, 4.0, -0.08},
    {{247.0, 40.0}, 8.0, 3.0, 0.16},
    {{274.0, 38.5}, 9.0, 3.0, -0.06},
    {{240.0, 42.5}, 4.0, 2.0, 0.0},
    {{300.0, 42.0}, 8.0, 3.5, 0.10},
    {{258.0, 45.0}, 6.0, 2.5, -0.12},
    {{284.0, 45.0}, 7.0, 2.5, 0.08},
    {{319.0, 44.0}, 7.0, 3.5, -0.05},
}};

// The tuft's own frame: across it, and up and down it along its tilt.
Point inTuftFrame(const Tuft& tuft, double x, double y) {
    const double along = x - tuft.centre.x;
    return {along / tuft.radiusX, (y - tuft.centre.y - tuft.tilt * along) / tuft.radiusY};
}

bool inTuft(const Tuft& tuft, double x, double y) {
    const Point p = inTuftFrame(tuft, x, y);
    // The top swells in clumps a few pixels wide and the needle tips fray
    // it a little, so no pad reads as a slab; the fraying is slight, so
    // the lit top stays a clean run.
    const double fray = p.y < 0.0 ? 0.5 : 0.4;
    const double clumps =
        p.y < 0.0 ? 0.5 * std::max(0.0, std::sin((x - tuft.centre.x) / 3.1 + tuft.tilt * 9.0))
                  : 0.0;
    return p.x * p.x + p.y * p.y <
           1.0 + clumps + fray * (fractalNoise(x / 2.5, y / 2.0, 2, 0xf4u) - 0.5);
}

void paintCrown(InkPicture& picture) {
    for (const Tuft& tuft : crown) {
        const int left = static_cast<int>(tuft.centre.x - tuft.radiusX) - 2;
        const int right = static_cast<int>(tuft.centre.x + tuft.radiusX) + 2;
        const int reachY = static_cast<int>(tuft.radiusY + std::abs(tuft.tilt) * tuft.radiusX) + 3;
        const int top = static_cast<int>(tuft.centre.y) - reachY;
        const int bottom = static_cast<int>(tuft.centre.y) + reachY;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const double px = x + 0.5;
                const double py = y + 0.5;
                if (!inTuft(tuft, px, py)) {
                    continue;
                }
                const Point p = inTuftFrame(tuft, px, py);
                const bool edge = !inTuft(tuft, px, py - 1.0);
                const bool belowEdge = !inTuft(tuft, px, py - 2.0);
                const bool leftEdge = !inTuft(tuft, px - 1.0, py) || !inTuft(tuft, px - 2.0, py);
                Ink ink = p.y > 0.2 ? Ink::leaf0 : Ink::silhouette;
                if (leftEdge && p.y < 0.4) {
                    ink = edge || p.y < -0.2 ? Ink::leaf4 : Ink::leaf3;
                } else if (edge) {
                    ink = p.x < -0.2 ? Ink::leaf4 : p.x < 0.45 ? Ink::leaf3 : Ink::leaf2;
                } else if (belowEdge) {
                    ink = p.x < 0.1 ? Ink::leaf3 : p.x < 0.6 ? Ink::leaf2 : Ink::leaf1;
                } else if (p.y < -0.1 && p.x < -0.3) {
                    ink = Ink::leaf2;
                } else if (p.y < 0.2) {
                    ink = Ink::leaf1;
                }
                picture.set(x, y, ink);
            }
        }
    }
}

// A clump of grass on the knoll's top, as a pixel artist draws one: blades
// of many heights, each rising from its own foot, two pixels wide there and
// one above, leaning and bowing its own way, the tall ones further over.
// The blades pale upwards out of the ground's dark against the black hill
// behind, and the moon catches a few of the tallest at their tips.
struct Clump {
    double centreX;
    int blades;
    double tallest;
    std::uint32_t seed;
};

void paintGrassClump(InkPicture& picture, const Clump& clump) {
    const double footY = rightBankTop(clump.centreX) + 1.0;
    for (int i = 0; i < clump.blades; ++i) {
        const auto pick = [&](unsigned salt) {
            return latticeHash(i, static_cast<int>(clump.seed), salt);
        };
        // Feet spread across the clump, the tall blades near its middle.
        const double spread = (i + 0.5) / clump.blades - 0.5;
        const double footX = clump.centreX + spread * 2.0 * clump.blades * 0.6 + pick(0x11u) - 0.5;
        const double height =
            clump.tallest * (0.35 + 0.65 * pick(0x12u)) * (1.0 - 0.8 * std::abs(spread));
        const double lean = 0.7 * spread + 0.5 * (pick(0x13u) - 0.5);
        const double bow = 0.04 * (pick(0x14u) - 0.5);
        const bool catchesMoon = height > 0.6 * clump.tallest && lean < 0.2;
        const int foot = static_cast<int>(footY);
        const int rows = std::max(2, static_cast<int>(height));
        for (int k = 0; k < rows; ++k) {
            const double x = footX + lean * k + bow * k * k;
            const int px = static_cast<int>(std::floor(x));
            const bool tip = k >= rows - 2;
            Ink ink = k < 2 ? Ink::stone0 : k < rows / 2 ? Ink::stone1 : Ink::stone2;
            if (tip) {
                ink = catchesMoon ? (k == rows - 1 ? Ink::marble5 : Ink::stone3) : Ink::stone3;
            }
            picture.set(px, foot - k, ink);
            if (k == 0) {
                picture.set(px + 1, foot, Ink::silhouette);
            }
        }
    }
}

}  // namespace

void paintForeground(InkPicture& picture) {
    paintBanks(picture);
    paintBankStones(picture);
    // Tall reeds on the left bank, shorter towards the open water; two
    // clumps of grass on the knoll's lit top, either side of the pine.
    constexpr double leftClumps[] = {17.0};
    paintReeds(picture, {leftClumps, 180.0, 0.3, 18.0, 44.0, 110.0, 3.0, 0xf3u});
    paintGrassClump(picture, {285.0, 9, 13.0, 3u});
    paintGrassClump(picture, {313.0, 8, 11.0, 7u});
    paintGrassClump(picture, {295.0, 5, 7.0, 11u});
    paintTrunk(picture);
    paintCrown(picture);
}

}  // namespace tempel
