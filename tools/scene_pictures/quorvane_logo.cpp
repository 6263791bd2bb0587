// "Quorvane" as a solid gold sign under the moon, high on the right: each
// letter a form of its own, a steep bevel round its strokes easing into a
// rounded face and the whole letter swelling a little from its middle, lit
// by the moon as a near light, so each letter takes the light from its own
// direction and the word grows dimmer away from the moon; white glints only
// on the three letters nearest it, and a cold line of its light along the
// tops of their outlines; sides that lean with the letters towards a point
// far down to the left, warmed by the fires only under the outer letters;
// and a two-pixel outline. Where an edge steps from one pixel to the next,
// one in-between ink eases the stair: a darker gold inside the outline, a
// darker night outside it.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <numbers>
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
    .xHeight = 38.0,
    .width = 28.0,
    .stem = 9.0,
    .bar = 8.0,
    .radius = 13.0,
    .capHeight = 54.0,
    .capWidth = 46.0,
    .spacing = 5.0,
};

constexpr double outlineWidth = logoOutlineWidth;

// The sides: how far they reach, and the point they recede towards, far
// down to the left, so they lean with the letters.
constexpr double extrusionDepth = 5.0;
constexpr Point vanishingPoint = {-440.0, 2100.0};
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

// The rim of the face, one pixel wide, takes the light its edge is turned
// to: the moon high on the right, the open sky above, the fire below, and
// shade to the left. One ink for each eighth of the compass, counted from
// the right against the clock as the picture shows it.
constexpr std::array<Ink, 8> rimInks = {
    Ink::gold7,  // right
    Ink::gold7,  // upper right, the moon
    Ink::gold7,  // up
    Ink::gold5,  // upper left
    Ink::gold3,  // left
    Ink::gold4,  // lower left
    Ink::gold5,  // down, the fire
    Ink::gold6,  // lower right
};

Ink rimInk(Point normal) {
    const double turn = std::atan2(-normal.y, normal.x) / (2.0 * std::numbers::pi);
    const auto eighth = static_cast<std::size_t>(std::lround(turn * 8.0 + 8.0)) % 8;
    return rimInks[eighth];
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
    // Body pixels in an unbroken run from (x, y), not counting it, stepping
    // by (dx, dy); a step up or down also leans with the letters.
    [[nodiscard]] int run(int x, int y, int dx, int dy, double slant) const {
        int count = 0;
        const auto column = [&](int k) {
            return x + dx * k - static_cast<int>(std::lround(slant * dy * k));
        };
        while (body(column(count + 1), y + dy * (count + 1))) {
            ++count;
        }
        return count;
    }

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

// Each letter is a solid of its own under the moon, high on the right, and
// is shaded from its own form: a steep bevel round every stroke that eases
// into a gently rounded face, and the whole letter swelling a little from
// its middle like a cushion, so a bowl turns its light round the ring, the
// v's arms catch it apart from the stems, and no two letters change tone on
// the same rows. The moon is a near light: it falls on each letter from
// its own direction and grows weaker across the word, away from it.
constexpr double bevelWidth = 2.5;
constexpr std::array<double, 3> moonLight = {282.0, 24.0, 150.0};

struct Form {
    double distance;  // to the edge of the stroke, negative inside
    Point outward;    // the edge's outward normal
    Point middle;     // the middle of the letter, in the picture
    Point size;       // half its width and height
    double swell;     // how far the letter bulges as a whole
};

// The surface normal of the gold at p, facing us (z towards the viewer).
std::array<double, 3> surfaceNormal(const Form& form, Point p) {
    const double inside = std::clamp(-form.distance, 0.0, 4.5);
    // Steep at the rim, flattening towards the middle of the stroke; the
    // bevel is narrow along the upright stems and widens round the curves
    // of the bowls, where the edge turns up or down.
    const double width = bevelWidth * (0.8 + 0.45 * std::abs(form.outward.y));
    const double bevel = inside < width ? 1.9 * (1.0 - inside / width) + 0.35
                                        : 0.35 * (4.5 - inside) / (4.5 - width);
    const double cx = (p.x - form.middle.x) / form.size.x;
    const double cy = (p.y - form.middle.y) / form.size.y;
    const double nx = form.outward.x * bevel + form.swell * cx;
    const double ny = form.outward.y * bevel + form.swell * cy;
    const double norm = std::sqrt(nx * nx + ny * ny + 1.0);
    return {nx / norm, ny / norm, 1.0 / norm};
}

// Light on the gold: its diffuse share, 0 in deep shade to about 1 in full
// moonlight, and the moon's mirrored image, 1 where it looks straight back.
struct Lit {
    double diffuse;
    double specular;
};

Lit moonlitAt(const Form& form, Point p) {
    const std::array<double, 3> n = surfaceNormal(form, p);
    const double lx = moonLight[0] - p.x;
    const double ly = moonLight[1] - p.y;
    const double lz = moonLight[2];
    const double reach = std::sqrt(lx * lx + ly * ly + lz * lz);
    const std::array<double, 3> l = {lx / reach, ly / reach, lz / reach};
    const double facing = std::max(0.0, n[0] * l[0] + n[1] * l[1] + n[2] * l[2]);
    // Weaker across the word, away from the moon.
    const double falloff = std::clamp(1.1 - 0.0012 * length(lx, ly), 0.76, 1.0);
    // The open sky above lights what turns up, a little.
    const double sky = 0.18 * std::max(0.0, -n[1]);
    const double hx = l[0];
    const double hy = l[1];
    const double hz = l[2] + 1.0;
    const double half = std::sqrt(hx * hx + hy * hy + hz * hz);
    const double toward = std::max(0.0, (n[0] * hx + n[1] * hy + n[2] * hz) / half);
    return {0.14 + facing * 0.95 * falloff + sky, std::pow(toward, 24.0) * falloff};
}

// The gold ramp's steps, each up to its level of light; where the mirrored
// moon is strong the palest gold.
constexpr std::array<std::pair<double, Ink>, 5> goldSteps = {{
    {0.30, Ink::gold2},
    {0.48, Ink::gold3},
    {0.66, Ink::gold4},
    {0.86, Ink::gold5},
    {1.04, Ink::gold6},
}};

Ink goldFor(const Lit& lit) {
    if (lit.specular > 0.6) {
        return Ink::gold7;
    }
    for (const auto& [below, ink] : goldSteps) {
        if (lit.diffuse < below) {
            return ink;
        }
    }
    return Ink::gold7;
}

// The place and the swell of the letter whose room holds p.
Form letterForm(const Lettering& logo, Point p, double distance, Point outward) {
    const LetterPlace here = letterAt(logo, uprightX(logo, p.x, p.y));
    const double width = letterWidth(here.letter, logo.metrics);
    const double height = here.letter == 'Q' ? logo.metrics.capHeight : logo.metrics.xHeight;
    const double middleY = logo.origin.y - height / 2.0;
    const Point middle = {here.left + width / 2.0 - logo.slant * (middleY - logo.origin.y),
                          middleY};
    // Round letters swell more than the straight-cut ones.
    const bool round = std::string_view("Qoae").find(here.letter) != std::string_view::npos;
    return {distance, outward, middle, {width / 2.0, height / 2.0}, round ? 0.55 : 0.3};
}

Ink faceInk(const Lettering& logo, const FaceBody& face, int x, int y) {
    const Point p = {x + 0.5, y + 0.5};
    if (face.tail(x, y)) {
        // The tail is a blade of its own, shaded along its own edges.
        const LetterPlace here = letterAt(logo, uprightX(logo, p.x, p.y));
        const auto tailDistance = [&](Point q) {
            const Point local = {uprightX(logo, q.x, q.y) - here.left, q.y - logo.origin.y};
            return capitalTailDistance(local, logo.metrics);
        };
        constexpr double step = 1.0;
        const double gx = tailDistance({p.x + step, p.y}) - tailDistance({p.x - step, p.y});
        const double gy = tailDistance({p.x, p.y + step}) - tailDistance({p.x, p.y - step});
        const double norm = std::max(length(gx, gy), 1e-9);
        Form form = letterForm(logo, p, tailDistance(p) * 1.4, {gx / norm, gy / norm});
        form.swell = 0.0;
        return goldFor(moonlitAt(form, p));
    }
    // A one-pixel shadow where the tail lies over the bowl.
    if (face.tail(x, y - 1) || face.tail(x + 1, y - 1) || face.tail(x + 1, y)) {
        return Ink::gold1;
    }
    const Form form = letterForm(logo, p, faceDistance(logo, p), edgeNormal(logo, p));
    return goldFor(moonlitAt(form, p));
}

// The sides lean with the letters towards a point far under the steps. A
// wall turned right towards the moon is lit, one turned left is in shade,
// the undersides are darker, darkest at the back where they turn away. The
// fires warm the lowest row of an underside only where its curve turns
// straight to a flame, so the red lies in short arcs on the bowls' feet
// nearest the braziers and not as a ruled line under the word.
constexpr double flameY = brazierFootY - 30.0;

bool turnedToFire(Point normal, Point p) {
    constexpr double reach = 70.0;
    return std::ranges::any_of(brazierX, [&](int bx) {
        const double dx = bx - p.x;
        const double dy = flameY - p.y;
        const double distance = length(dx, dy);
        return std::abs(dx) < reach && (normal.x * dx + normal.y * dy) / distance > 0.97;
    });
}

Ink sideInk(Point normal, double depth, bool lowest, Point p) {
    if (normal.y <= 0.4) {
        return normal.x > 0.0 ? Ink::gold3 : Ink::gold2;
    }
    if (lowest && turnedToFire(normal, p)) {
        return Ink::fire0;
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

// On the letters nearest the moon, the inner row of the outline, where
// the top of a stroke turns to the moon, catches a cold line of its light
// against the gold: full where the edge faces the moon squarely, a dimmer
// ink where it turns away, so each line fades out at its ends.
enum class MoonRim { none, faint, full };

MoonRim turnedToMoon(const Lettering& logo, Point p) {
    // Only the letters' tops: the counters' walls lie in their own shade.
    constexpr double nearestMoon = 200.0;
    constexpr double lowestRim = logoBaseline - 0.7 * logoMetrics.xHeight;
    if (p.x < nearestMoon || p.y > lowestRim || inLogoCounter(logo, p)) {
        return MoonRim::none;
    }
    const SolidHit hit = solidAt(logo, p);
    if (hit.depth != 0.0 || hit.distance < 0.0 || hit.distance >= 1.0) {
        return MoonRim::none;
    }
    const Point normal = edgeNormal(logo, p);
    const double lx = moonLight[0] - p.x;
    const double ly = moonLight[1] - p.y;
    const double facing = (normal.x * lx + normal.y * ly) / length(lx, ly);
    return facing > 0.95 ? MoonRim::full : (facing > 0.86 ? MoonRim::faint : MoonRim::none);
}

// A lone pixel of it would read as a star: it runs at least two pixels.
std::optional<Ink> moonRimAt(const Lettering& logo, Point p) {
    const MoonRim here = turnedToMoon(logo, p);
    if (here == MoonRim::none || (turnedToMoon(logo, {p.x - 1.0, p.y}) == MoonRim::none &&
                                  turnedToMoon(logo, {p.x + 1.0, p.y}) == MoonRim::none)) {
        return std::nullopt;
    }
    return here == MoonRim::full ? Ink::starDim : Ink::night5;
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
        const bool lowest =
            p.y > logoBaseline - 4.0 && solidAt(logo, {p.x, p.y + 1.0}).distance >= 0.0;
        const Ink side = sideInk(edgeNormal(logo, hit.facePoint), hit.depth, lowest, p);
        // Where the side runs into the next letter's outline, its far edge
        // catches a step more light, so the two letters' dark sides do not
        // melt into one mass.
        const std::size_t own =
            letterAt(logo, uprightX(logo, hit.facePoint.x, hit.facePoint.y)).index;
        if (side != Ink::fire0 && otherLetterDistance(logo, p, own) < outlineWidth + 1.0) {
            return shifted(side, 1, Ink::gold1, Ink::gold3);
        }
        return side;
    }
    if (hit.distance < outlineWidth) {
        // Where the face's edge cuts this pixel, a darker step of the rim
        // eases the stair into the outline.
        if (hit.depth == 0.0 && hit.distance < 1.0 && faceCoverage(logo, x, y) >= 0.3) {
            return shifted(rimInk(edgeNormal(logo, p)), -3, Ink::gold1, Ink::gold7);
        }
        return Ink::gold0;
    }
    if (hit.distance < outlineWidth + 1.0 && outlinedCoverage(logo, x, y) >= 0.3) {
        return skyEdgeInk(x, y);
    }
    return behind;
}

// The cold line goes on last, over the outline only, so the passes that
// close the outline's seams and specks leave it be.
void paintMoonRims(InkCanvas& canvas, const Lettering& logo) {
    for (int y = logoTop; y < logoBottom; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            if (canvas.at(x, y) != Ink::gold0) {
                continue;
            }
            if (const std::optional<Ink> cold = moonRimAt(logo, {x + 0.5, y + 0.5})) {
                canvas.set(x, y, *cold);
            }
        }
    }
}

// The moon's own image shows as a glint only on the letters nearest it,
// where it really strikes: a short white streak along the curve at the
// brightest point of each, edged in the palest gold.
constexpr std::array<std::size_t, 3> glintedLetters = {5, 6, 7};

void paintGlints(InkCanvas& canvas, const Lettering& logo, const FaceBody& face) {
    struct Peak {
        double specular = -1.0;
        int x = 0;
        int y = 0;
    };
    std::array<Peak, glintedLetters.size()> peaks{};
    for (int y = logoTop; y < logoBottom; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            const Point p = {x + 0.5, y + 0.5};
            const double distance = faceDistance(logo, p);
            if (!face.body(x, y) || distance > -1.5) {
                continue;
            }
            const LetterPlace here = letterAt(logo, uprightX(logo, p.x, p.y));
            const auto* const slot = std::ranges::find(glintedLetters, here.index);
            if (slot == glintedLetters.end()) {
                continue;
            }
            const double specular =
                moonlitAt(letterForm(logo, p, distance, edgeNormal(logo, p)), p).specular;
            Peak& peak = peaks[static_cast<std::size_t>(slot - glintedLetters.begin())];
            if (specular > peak.specular) {
                peak = {specular, x, y};
            }
        }
    }
    for (const Peak& peak : peaks) {
        for (int d = -2; d <= 2; ++d) {
            const int x = peak.x + d;
            const int y = peak.y - d;
            if (face.body(x, y)) {
                canvas.set(x, y, std::abs(d) <= 1 ? Ink::white : Ink::gold7);
            }
            if (std::abs(d) <= 1 && face.body(x, y + 1)) {
                canvas.set(x, y + 1, Ink::gold7);
            }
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

// The letters' inks: the gold, and the fire's red warming their foot.
bool isGold(Ink ink) {
    return (ink >= Ink::gold0 && ink <= Ink::gold7) || ink == Ink::fire0;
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

bool onRim(const Lettering& logo, int x, int y) {
    const SolidHit hit = solidAt(logo, {x + 0.5, y + 0.5});
    return hit.depth == 0.0 && hit.distance < 0.0 && hit.distance > -1.0;
}

// Where the rim turns from one ink to the next, a lone pixel whose ink no
// rim pixel next to it shares reads as a speck: it takes the ink most of
// them have, so each ink runs along the edge in one unbroken stretch.
void evenRim(InkCanvas& canvas, const Lettering& logo) {
    std::vector<bool> rim(static_cast<std::size_t>(pictureWidth * pictureHeight));
    const auto index = [](int x, int y) { return static_cast<std::size_t>(y * pictureWidth + x); };
    for (int y = logoTop; y < logoBottom; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            rim[index(x, y)] = onRim(logo, x, y);
        }
    }
    const InkCanvas before = canvas;
    for (int y = logoTop + 1; y < logoBottom - 1; ++y) {
        for (int x = 1; x < pictureWidth - 1; ++x) {
            if (!rim[index(x, y)]) {
                continue;
            }
            std::vector<Ink> along;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if ((dx != 0 || dy != 0) && rim[index(x + dx, y + dy)]) {
                        along.push_back(before.at(x + dx, y + dy));
                    }
                }
            }
            const Ink own = before.at(x, y);
            if (along.size() < 2 || std::ranges::count(along, own) > 0) {
                continue;
            }
            const auto most = std::ranges::max_element(
                along, {}, [&](Ink ink) { return std::ranges::count(along, ink); });
            canvas.set(x, y, *most);
        }
    }
}

}  // namespace

namespace {

// A lone pixel of a band, whose ink none of its eight neighbours shares,
// is a speck where a band edge turns: it takes the ink most of its four
// nearest neighbours have.
void evenBands(InkCanvas& canvas, const Lettering& logo, const FaceBody& face) {
    const InkCanvas before = canvas;
    for (int y = logoTop + 1; y < logoBottom - 1; ++y) {
        for (int x = 1; x < pictureWidth - 1; ++x) {
            if (!face.body(x, y) || onRim(logo, x, y)) {
                continue;
            }
            const Ink own = before.at(x, y);
            bool shared = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    shared = shared || ((dx != 0 || dy != 0) && before.at(x + dx, y + dy) == own);
                }
            }
            if (shared) {
                continue;
            }
            const std::array<Ink, 4> around = {before.at(x - 1, y), before.at(x + 1, y),
                                               before.at(x, y - 1), before.at(x, y + 1)};
            canvas.set(x, y, *std::ranges::max_element(around, {}, [&](Ink ink) {
                           return std::ranges::count(around, ink);
                       }));
        }
    }
}

}  // namespace

namespace {

// A band's edge that jogs out by one pixel and back along a row, between
// two pixels of the same ink, breaks its stair: the pixel takes their ink,
// so each band edge steps in even runs. The pale highlights are left alone,
// as their one-pixel lines are drawn that way.
void evenJogs(InkCanvas& canvas, const Lettering& logo, const FaceBody& face) {
    const InkCanvas before = canvas;
    for (int y = logoTop + 1; y < logoBottom - 1; ++y) {
        for (int x = 1; x < pictureWidth - 1; ++x) {
            const Ink own = before.at(x, y);
            if (!face.body(x, y) || onRim(logo, x, y) || own >= Ink::gold6) {
                continue;
            }
            const Ink left = before.at(x - 1, y);
            const Ink right = before.at(x + 1, y);
            if (left == right && left != own && face.body(x - 1, y) && face.body(x + 1, y) &&
                !onRim(logo, x - 1, y) && !onRim(logo, x + 1, y)) {
                canvas.set(x, y, left);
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
    evenRim(canvas, logo);
    evenBands(canvas, logo, face);
    evenJogs(canvas, logo, face);
    closeSeams(canvas, logo);
    fillSpecks(canvas);
    paintMoonRims(canvas, logo);
    paintGlints(canvas, logo, face);
}

}  // namespace quorvane

double logoCapitalDistance(Point p) {
    Lettering capital = quorvane::logoLettering();
    capital.text = capital.text.substr(0, 1);
    return letteringDistance(capital, p);
}
