// "Quorvane" as a solid gold sign under the moon, high on the right, shaded
// stroke by stroke as a sign painter letters it: a wide flat body of gold,
// one pale line along the edges turned to the moon, a band of shade along
// those turned down and to the left, and white glints only on the three
// letters nearest the moon; sides that lean with the letters towards a point far down to
// the left; and a two-pixel outline. Where an edge steps from one pixel to
// the next, one in-between ink eases the stair: a darker gold inside the
// outline, a darker night outside it.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ranges>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/scene_pictures/letter_shapes.h"
#include "tools/scene_pictures/quorvane_canvas.h"
#include "tools/scene_pictures/quorvane_layers.h"
#include "tools/scene_pictures/quorvane_palette.h"
#include "tools/scene_pictures/quorvane_picture.h"
#include "tools/scene_pictures/shapes.h"

namespace quorvane {

namespace {

constexpr LetterMetrics logoMetrics = {
    .xHeight = 36.0,
    .width = 26.0,
    .stem = 8.5,
    .bar = 7.5,
    .radius = 12.0,
    .capHeight = 51.0,
    .capWidth = 43.0,
    .spacing = 4.5,
};

constexpr double outlineWidth = 1.4;

// The sides: how far they reach, and the point they recede towards, far
// down to the left, so they lean with the letters.
constexpr double extrusionDepth = 5.0;
constexpr Point vanishingPoint = {-1000.0, 1900.0};
constexpr int extrusionSteps = 10;

// Rows the painting looks at, with room for the tail, sides and outline.
constexpr int logoTop = 44;
constexpr int logoBottom = 126;

double faceDistance(const Lettering& logo, Point p) {
    return letteringDistance(logo, p);
}

// Inside the closed counters of Q, o, a and e the sides reach less far, so
// the holes keep their sky and read as holes, not as dark blobs.
constexpr double counterExtrusionDepth = 3.0;

}  // namespace

bool inLogoCounter(const Lettering& logo, Point p) {
    const Point upright = {p.x + logo.slant * (p.y - logo.origin.y), p.y};
    double left = logo.origin.x;
    for (std::size_t i = 0; i < logo.text.size(); ++i) {
        const Point local = {upright.x - left, upright.y - logo.origin.y};
        if (counterDistance(logo.text[i], local, logo.metrics) < 0.0) {
            return true;
        }
        left += letterAdvance(logo.text, i, logo.metrics);
    }
    return false;
}

namespace {

Point extrusionOffset(const Lettering& logo, Point p) {
    const double depth = inLogoCounter(logo, p) ? counterExtrusionDepth : extrusionDepth;
    const double dx = vanishingPoint.x - p.x;
    const double dy = vanishingPoint.y - p.y;
    const double norm = length(dx, dy);
    return {dx / norm * depth, dy / norm * depth};
}

// Where p meets the solid letters: the face, or the side of the first copy
// of the face, stepping back from the front, that covers it.
struct SolidHit {
    double distance;  // to the solid, face and sides together
    double depth;     // 0 on the face, up to 1 at the back of the sides
    Point facePoint;  // the point of the face that was pushed back to p
};

SolidHit solidAt(const Lettering& logo, Point p) {
    const Point offset = extrusionOffset(logo, p);
    SolidHit hit = {faceDistance(logo, p), 0.0, p};
    if (hit.distance < 0.0) {
        return hit;
    }
    for (int i = 1; i <= extrusionSteps; ++i) {
        const double t = double(i) / extrusionSteps;
        const Point q = {p.x - offset.x * t, p.y - offset.y * t};
        const double distance = faceDistance(logo, q);
        if (distance < 0.0) {
            return {distance, t, q};
        }
        if (distance < hit.distance) {
            hit = {distance, t, q};
        }
    }
    return hit;
}

// Outward normal of the face's edge near p.
Point edgeNormal(const Lettering& logo, Point p) {
    constexpr double step = 1.5;
    const double gx = faceDistance(logo, {p.x + step, p.y}) - faceDistance(logo, {p.x - step, p.y});
    const double gy = faceDistance(logo, {p.x, p.y + step}) - faceDistance(logo, {p.x, p.y - step});
    const double norm = std::max(length(gx, gy), 1e-9);
    return {gx / norm, gy / norm};
}

// The letter whose room holds the upright column `upright`, and where in
// its width the column lies.
struct LetterPlace {
    std::size_t index = 0;
    char letter = ' ';
    double across = 0.0;
    double left = 0.0;
};

LetterPlace letterAt(const Lettering& logo, double upright) {
    double left = logo.origin.x;
    for (std::size_t i = 0; i < logo.text.size(); ++i) {
        const char letter = logo.text[i];
        const double width = letterWidth(letter, logo.metrics);
        const double advance = letterAdvance(logo.text, i, logo.metrics);
        if (upright < left + (width + advance) / 2.0 || i + 1 == logo.text.size()) {
            return {i, letter, std::clamp((upright - left) / width * 2.0 - 1.0, -1.0, 1.0), left};
        }
        left += advance;
    }
    return {};
}

double uprightX(const Lettering& logo, double x, double y) {
    return x + logo.slant * (y - logo.origin.y);
}

bool inCapitalTail(const Lettering& logo, Point p) {
    const LetterPlace here = letterAt(logo, uprightX(logo, p.x, p.y));
    if (here.letter != 'Q') {
        return false;
    }
    const Point local = {uprightX(logo, p.x, p.y) - here.left, p.y - logo.origin.y};
    return capitalTailDistance(local, logo.metrics) < 0.0;
}

// The face's pixels, the Q's tail left out: the tail is a blade lying in
// front of the bowl, and the bowl's strokes end where it crosses them.
class FaceBody {
  public:
    explicit FaceBody(const Lettering& logo)
        : cells_(static_cast<std::size_t>(pictureWidth * (logoBottom - logoTop))) {
        for (int y = logoTop; y < logoBottom; ++y) {
            for (int x = 0; x < pictureWidth; ++x) {
                const Point p = {x + 0.5, y + 0.5};
                const bool tail = inCapitalTail(logo, p);
                cells_[index(x, y)] =
                    faceDistance(logo, p) < 0.0 ? (tail ? tailCell : bodyCell) : 0;
            }
        }
    }
    [[nodiscard]] bool body(int x, int y) const { return cell(x, y) == bodyCell; }
    [[nodiscard]] bool tail(int x, int y) const { return cell(x, y) == tailCell; }

  private:
    static constexpr std::uint8_t bodyCell = 1;
    static constexpr std::uint8_t tailCell = 2;
    static std::size_t index(int x, int y) {
        return static_cast<std::size_t>((y - logoTop) * pictureWidth + x);
    }
    [[nodiscard]] std::uint8_t cell(int x, int y) const {
        if (x < 0 || x >= pictureWidth || y < logoTop || y >= logoBottom) {
            return 0;
        }
        return cells_[index(x, y)];
    }
    std::vector<std::uint8_t> cells_;
};

// Each stroke is shaded as a sign painter would letter it, lit from the
// moon high on the right: a wide flat body of one gold, one pale line along
// the edges that face the moon, a band of shade along those turned down and
// to the left, and the cut where the edge turns across the light left in the
// body's gold. The bands are counted in whole pixels in from the stroke's
// own edge, so each steps exactly as the outline does.
constexpr Point towardsMoon = {0.8575, -0.5145};
constexpr std::array<double, 2> moonLight = {282.0, 24.0};

// How squarely an edge turned to `normal` faces the moon: 1 towards it,
// -1 away, near 0 where it turns across the light.
double facingMoon(Point normal) {
    return normal.x * towardsMoon.x + normal.y * towardsMoon.y;
}

// The outward normal of the stroke edge nearest the face pixel (x, y): the
// tail's own edge on the tail, the letters' on the body.
Point strokeNormal(const Lettering& logo, const FaceBody& face, int x, int y) {
    const Point p = {x + 0.5, y + 0.5};
    if (!face.tail(x, y)) {
        return edgeNormal(logo, p);
    }
    const LetterPlace here = letterAt(logo, uprightX(logo, p.x, p.y));
    const auto tailDistance = [&](Point q) {
        const Point local = {uprightX(logo, q.x, q.y) - here.left, q.y - logo.origin.y};
        return capitalTailDistance(local, logo.metrics);
    };
    const double gx = tailDistance({p.x + 1.0, p.y}) - tailDistance({p.x - 1.0, p.y});
    const double gy = tailDistance({p.x, p.y + 1.0}) - tailDistance({p.x, p.y - 1.0});
    const double norm = std::max(length(gx, gy), 1e-9);
    return {gx / norm, gy / norm};
}

// The inks of a stroke, light to dark.
constexpr Ink bodyGold = Ink::gold5;
constexpr Ink edgeLight = Ink::gold6;
constexpr Ink edgeBright = Ink::gold7;
constexpr Ink shadeNear = Ink::gold4;
constexpr Ink shadeDeep = Ink::gold3;

// How sharply the edge near p bends: the turn of its normal over a pixel,
// near 0 along a straight stem, about 1/12 round a bowl.
double edgeBend(const Lettering& logo, Point p) {
    // Measured on the edge itself, where the normal is steady, so the bands
    // do not flicker from pixel to pixel.
    Point normal = edgeNormal(logo, p);
    const double inside = faceDistance(logo, p);
    const Point edge = {p.x - normal.x * inside, p.y - normal.y * inside};
    normal = edgeNormal(logo, edge);
    constexpr double reach = 3.0;
    const Point ahead = edgeNormal(logo, {edge.x - normal.y * reach, edge.y + normal.x * reach});
    const Point behind = edgeNormal(logo, {edge.x + normal.y * reach, edge.y - normal.x * reach});
    const double turn = std::acos(std::clamp(ahead.x * behind.x + ahead.y * behind.y, -1.0, 1.0));
    return turn / (2.0 * reach);
}

// The shading of one face pixel. `solid` tells which pixels belong to the
// same stroke: the tail is a blade of its own, while the bowl under it runs
// on beneath it. Round a bowl the bands widen, a painter's brush following
// the swell, while along a stem they stay one pixel thinner.
// An edge turned into a counter keeps no pale line: the light runs only
// round the letters' outer contour, so it plainly comes from the moon.
template <typename Solid>
Ink strokeInk(Point normal, bool curved, int x, int y, bool intoCounter, const Solid& solid) {
    const double facing = facingMoon(normal);
    const bool lightEdge = !solid(x, y - 1) || !solid(x + 1, y) || !solid(x + 1, y - 1);
    if (lightEdge && facing > 0.25 && !intoCounter) {
        return facing > 0.6 ? edgeBright : edgeLight;
    }
    if (facing < -0.25) {
        constexpr int shadeDepth = 3;
        for (int k = 1; k <= shadeDepth; ++k) {
            if (!solid(x - k, y) || !solid(x, y + k) || !solid(x - k, y + k)) {
                if (!curved) {
                    return k == 1 ? shadeDeep : shadeNear;
                }
                return k < shadeDepth ? shadeDeep : shadeNear;
            }
        }
    }
    return bodyGold;
}

Ink faceInk(const Lettering& logo, const FaceBody& face, int x, int y) {
    const Point normal = strokeNormal(logo, face, x, y);
    constexpr double counterReach = 3.0;
    const bool intoCounter =
        inLogoCounter(logo, {x + 0.5 + normal.x * counterReach, y + 0.5 + normal.y * counterReach});
    if (face.tail(x, y)) {
        return strokeInk(normal, false, x, y, false,
                         [&](int sx, int sy) { return face.tail(sx, sy); });
    }
    // A shadow where the tail lies over the bowl, falling down and left.
    if (face.tail(x, y - 1) || face.tail(x + 1, y - 1) || face.tail(x + 1, y)) {
        return Ink::gold2;
    }
    if (face.tail(x, y - 2) || face.tail(x + 2, y - 2) || face.tail(x + 2, y)) {
        return shadeDeep;
    }
    constexpr double bowlBend = 0.04;
    const bool curved = edgeBend(logo, {x + 0.5, y + 0.5}) > bowlBend;
    return strokeInk(normal, curved, x, y, intoCounter,
                     [&](int sx, int sy) { return face.body(sx, sy) || face.tail(sx, sy); });
}

// The sides lean with the letters towards a point far under the steps. A
// wall turned right towards the moon is lit, one turned left is in shade,
// the undersides are darker, darkest at the back where they turn away. The
// fires are too low and too far to light them: the sides stay gold.
Ink sideInk(Point normal, double depth) {
    if (normal.y <= 0.4) {
        return normal.x > 0.0 ? Ink::gold3 : Ink::gold2;
    }
    return depth < 0.45 && normal.y < 0.9 ? Ink::gold2 : Ink::gold1;
}

// Share of the pixel, on a 4 × 4 grid, whose point lies in the outlined solid.
double outlinedCoverage(const Lettering& logo, int x, int y) {
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            const Point p = {x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0};
            hits += solidAt(logo, p).distance < outlineWidth ? 1 : 0;
        }
    }
    return hits / 16.0;
}

// Share of the pixel, on a 4 × 4 grid, that the face covers.
double faceCoverage(const Lettering& logo, int x, int y) {
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            hits += faceDistance(logo, {x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0}) < 0.0 ? 1 : 0;
        }
    }
    return hits / 16.0;
}

// An outline pixel partly over the sky takes the night ink halfway between
// the outline, almost as dark as the zenith, and the band behind it. A star
// there gives way to its band.
Ink skyEdgeInk(int x, int y) {
    const int band = static_cast<int>(skyInkAt(x, y)) - static_cast<int>(Ink::night0);
    return static_cast<Ink>(static_cast<int>(Ink::night0) + band / 2);
}

// Distance from p to the nearest letter but letter `own`.
double otherLetterDistance(const Lettering& logo, Point p, std::size_t own) {
    const Point upright = {uprightX(logo, p.x, p.y), p.y};
    double nearest = 1e9;
    double left = logo.origin.x;
    for (std::size_t i = 0; i < logo.text.size(); ++i) {
        if (i != own) {
            const Point local = {upright.x - left, upright.y - logo.origin.y};
            nearest =
                std::min(nearest, letterDistance(logo.text[i], local, logo.metrics, logo.slant));
        }
        left += letterAdvance(logo.text, i, logo.metrics);
    }
    return nearest;
}

Ink logoPixel(const Lettering& logo, const FaceBody& face, int x, int y, Ink behind) {
    const Point p = {x + 0.5, y + 0.5};
    const SolidHit hit = solidAt(logo, p);
    if (hit.depth == 0.0 && hit.distance < 0.0) {
        return faceInk(logo, face, x, y);
    }
    if (hit.distance < 0.0) {
        const Ink side = sideInk(edgeNormal(logo, hit.facePoint), hit.depth);
        // Where the side runs into the next letter's outline, its far edge
        // catches a step more light, so the two letters' dark sides do not
        // melt into one mass.
        const std::size_t own =
            letterAt(logo, uprightX(logo, hit.facePoint.x, hit.facePoint.y)).index;
        if (otherLetterDistance(logo, p, own) < outlineWidth + 1.0) {
            return shifted(side, 1, Ink::gold1, Ink::gold3);
        }
        return side;
    }
    if (hit.distance < outlineWidth) {
        // Where the face's edge cuts this pixel, a darker step of the rim
        // eases the stair into the outline.
        if (hit.depth == 0.0 && hit.distance < 1.0 && faceCoverage(logo, x, y) >= 0.3) {
            return facingMoon(edgeNormal(logo, p)) > 0.25 ? Ink::gold2 : Ink::gold1;
        }
        return Ink::gold0;
    }
    if (hit.distance < outlineWidth + 1.0 && outlinedCoverage(logo, x, y) >= 0.3) {
        return skyEdgeInk(x, y);
    }
    return behind;
}

// The moon's own image shows as a glint only on the letters nearest it: on
// the pale edge line, where it faces the moon most squarely, a short run of
// white in the palest gold, following the line pixel by pixel.
constexpr std::array<std::size_t, 3> glintedLetters = {5, 6, 7};

void paintGlints(InkCanvas& canvas, const Lettering& logo, const FaceBody& face) {
    struct Peak {
        double facing = -2.0;
        int x = 0;
        int y = 0;
    };
    std::array<Peak, glintedLetters.size()> peaks{};
    for (int y = logoTop; y < logoBottom; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            if (!face.body(x, y) || canvas.at(x, y) < edgeLight) {
                continue;
            }
            const Point p = {x + 0.5, y + 0.5};
            const LetterPlace here = letterAt(logo, uprightX(logo, p.x, p.y));
            const auto* const slot = std::ranges::find(glintedLetters, here.index);
            if (slot == glintedLetters.end()) {
                continue;
            }
            const double lx = moonLight[0] - p.x;
            const double ly = moonLight[1] - p.y;
            const Point normal = edgeNormal(logo, p);
            const double facing = (normal.x * lx + normal.y * ly) / length(lx, ly);
            Peak& peak = peaks[static_cast<std::size_t>(slot - glintedLetters.begin())];
            if (facing > peak.facing) {
                peak = {facing, x, y};
            }
        }
    }
    constexpr int whiteReach = 1;
    constexpr int paleReach = 3;
    for (const Peak& peak : peaks) {
        // Out along the line from its brightest pixel, step by step.
        std::vector<std::pair<int, int>> front = {{peak.x, peak.y}};
        std::vector<std::pair<int, int>> reached = front;
        for (int step = 0; step <= paleReach && !front.empty(); ++step) {
            std::vector<std::pair<int, int>> next;
            for (const auto& [x, y] : front) {
                canvas.set(x, y, step <= whiteReach ? Ink::white : Ink::gold7);
                constexpr std::array<std::pair<int, int>, 4> steps = {
                    {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
                for (const auto& [dx, dy] : steps) {
                    const std::pair<int, int> n = {x + dx, y + dy};
                    if (canvas.at(n.first, n.second) >= edgeLight && face.body(n.first, n.second) &&
                        std::ranges::find(reached, n) == reached.end()) {
                        reached.push_back(n);
                        next.push_back(n);
                    }
                }
            }
            front = std::move(next);
        }
    }
}

}  // namespace

Lettering logoLettering() {
    const double width = totalWidth("Quorvane", logoMetrics);
    // Centre the word, allowing for the lean of its tallest letter.
    const double left =
        std::round((pictureWidth - width - logoSlant * logoMetrics.capHeight) / 2.0);
    return {"Quorvane", logoMetrics, {left, logoBaseline}, logoSlant};
}

namespace {

// The letters' inks.
bool isGold(Ink ink) {
    return ink >= Ink::gold0 && ink <= Ink::gold7;
}

// Distance from p to the second nearest letter: small only between two
// letters, never inside one letter's counter.
double secondLetterDistance(const Lettering& logo, Point p) {
    const Point upright = {p.x + logo.slant * (p.y - logo.origin.y), p.y};
    double nearest = 1e9;
    double second = 1e9;
    double left = logo.origin.x;
    for (std::size_t i = 0; i < logo.text.size(); ++i) {
        const Point local = {upright.x - left, upright.y - logo.origin.y};
        const double distance = letterDistance(logo.text[i], local, logo.metrics, logo.slant);
        second = std::min(second, std::max(nearest, distance));
        nearest = std::min(nearest, distance);
        left += letterAdvance(logo.text, i, logo.metrics);
    }
    return second;
}

// Where two letters come within a few pixels of each other the sky between
// their outlines would flicker from row to row: close it into one seam of
// outline ink.
void closeSeams(InkCanvas& canvas, const Lettering& logo) {
    constexpr int widestSeam = 3;
    constexpr double seamReach = outlineWidth + extrusionDepth + 2.0;
    for (int y = logoTop; y < logoBottom; ++y) {
        int lastGold = -1;
        for (int x = 0; x < pictureWidth; ++x) {
            if (!isGold(canvas.at(x, y))) {
                continue;
            }
            const Point middle = {(lastGold + x) / 2.0 + 0.5, y + 0.5};
            if (lastGold >= 0 && x - lastGold > 1 && x - lastGold - 1 <= widestSeam &&
                secondLetterDistance(logo, middle) < seamReach) {
                for (int gap = lastGold + 1; gap < x; ++gap) {
                    canvas.set(gap, y, Ink::gold0);
                }
            }
            lastGold = x;
        }
    }
}

// A pocket of a few sky pixels shut in by the letters reads as a speck in
// the outline: fill it with outline ink.
void fillSpecks(InkCanvas& canvas) {
    constexpr std::size_t largestSpeck = 12;
    std::vector<bool> seen(static_cast<std::size_t>(pictureWidth * pictureHeight));
    const auto index = [](int x, int y) { return static_cast<std::size_t>(y * pictureWidth + x); };
    for (int y = logoTop; y < logoBottom; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            if (seen[index(x, y)] || isGold(canvas.at(x, y))) {
                continue;
            }
            std::vector<std::pair<int, int>> pocket = {{x, y}};
            seen[index(x, y)] = true;
            bool open = false;
            for (std::size_t i = 0; i < pocket.size(); ++i) {
                const auto [px, py] = pocket[i];
                constexpr std::array<std::pair<int, int>, 4> steps = {
                    {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
                for (const auto& [dx, dy] : steps) {
                    const int nx = px + dx;
                    const int ny = py + dy;
                    if (nx < 0 || nx >= pictureWidth || ny < logoTop || ny >= logoBottom) {
                        open = true;
                    } else if (!seen[index(nx, ny)] && !isGold(canvas.at(nx, ny))) {
                        seen[index(nx, ny)] = true;
                        pocket.emplace_back(nx, ny);
                    }
                }
            }
            if (!open && pocket.size() <= largestSpeck) {
                for (const auto& [px, py] : pocket) {
                    canvas.set(px, py, Ink::gold0);
                }
            }
        }
    }
}

}  // namespace

namespace {

// Where two bands meet, a face pixel whose ink none of its four neighbours
// shares reads as a speck: it takes the ink most of its face neighbours
// have, the body's gold on a tie, until none is left.
void clearOrphans(InkCanvas& canvas, const FaceBody& face) {
    const auto inFace = [&](int x, int y) { return face.body(x, y) || face.tail(x, y); };
    for (bool changed = true; changed;) {
        changed = false;
        for (int y = logoTop; y < logoBottom; ++y) {
            for (int x = 0; x < pictureWidth; ++x) {
                if (!inFace(x, y)) {
                    continue;
                }
                const Ink own = canvas.at(x, y);
                constexpr std::array<std::pair<int, int>, 4> steps = {
                    {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
                std::vector<Ink> around;
                bool shared = false;
                for (const auto& [dx, dy] : steps) {
                    const Ink ink = canvas.at(x + dx, y + dy);
                    shared = shared || ink == own;
                    if (inFace(x + dx, y + dy)) {
                        around.push_back(ink);
                    }
                }
                if (shared || around.empty()) {
                    continue;
                }
                Ink best = around.front();
                for (const Ink ink : around) {
                    const auto count = std::ranges::count(around, ink);
                    const auto bestCount = std::ranges::count(around, best);
                    if (count > bestCount || (count == bestCount && ink == bodyGold)) {
                        best = ink;
                    }
                }
                canvas.set(x, y, best);
                changed = true;
            }
        }
    }
}

}  // namespace

void paintLogo(InkCanvas& canvas) {
    const Lettering logo = logoLettering();
    const FaceBody face(logo);
    for (int y = logoTop; y < logoBottom; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            canvas.set(x, y, logoPixel(logo, face, x, y, canvas.at(x, y)));
        }
    }
    closeSeams(canvas, logo);
    fillSpecks(canvas);
    paintGlints(canvas, logo, face);
    clearOrphans(canvas, face);
}

}  // namespace quorvane

double logoCapitalDistance(Point p) {
    Lettering capital = quorvane::logoLettering();
    capital.text = capital.text.substr(0, 1);
    return letteringDistance(capital, p);
}
