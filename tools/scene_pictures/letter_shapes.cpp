#include "tools/scene_pictures/letter_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <span>
#include <string>

namespace {

double boxDistance(Point p, double left, double top, double right, double bottom,
                   double radius = 0.0) {
    return roundBoxDistance(p, {(left + right) / 2.0, (top + bottom) / 2.0}, (right - left) / 2.0,
                            (bottom - top) / 2.0, radius);
}

// Below the line y = edge (for cutting a shape into upper and lower parts).
double below(Point p, double edge) {
    return edge - p.y;
}

double segmentDistance(Point p, Point a, Point b) {
    const double abx = b.x - a.x;
    const double aby = b.y - a.y;
    const double t =
        std::clamp(((p.x - a.x) * abx + (p.y - a.y) * aby) / (abx * abx + aby * aby), 0.0, 1.0);
    return length(p.x - a.x - abx * t, p.y - a.y - aby * t);
}

double polygonDistance(std::span<const Point> polygon, Point p) {
    double distance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        distance = std::min(distance, segmentDistance(p, polygon[j], polygon[i]));
    }
    return insidePolygon(polygon, p) ? -distance : distance;
}

// A rounded rectangular ring: the bowl of o, a, e, u, n and r. The a and
// the e, whose counters are cut smaller by a bar or a stem, open theirs by
// `widen` on each side.
double bowlCounter(Point p, const LetterMetrics& m, double width, double widen = 0.0) {
    return boxDistance(p, m.stem - widen, -m.xHeight + m.bar, width - m.stem + widen, -m.bar,
                       std::max(m.radius - m.stem + widen, 1.5));
}

double bowl(Point p, const LetterMetrics& m, double width, double widen = 0.0) {
    const double outer = boxDistance(p, 0.0, -m.xHeight, width, 0.0, m.radius);
    return std::max(outer, -bowlCounter(p, m, width, widen));
}

double bowl(Point p, const LetterMetrics& m) {
    return bowl(p, m, m.width);
}

double leftStem(Point p, const LetterMetrics& m, double top, double bottom) {
    return boxDistance(p, 0.0, top, m.stem, bottom);
}

double rightStem(Point p, const LetterMetrics& m, double top, double bottom) {
    return boxDistance(p, m.width - m.stem, top, m.width, bottom);
}

// "u": the lower half of a bowl on two stems; the right one runs square
// into the baseline. The left stem reaches on down the cup's straight wall
// to where its curve begins, so the two overlap: had they only met, the
// depth inside the stroke would fall to nothing along the join and the
// bevel would draw an edge across the stem.
double letterU(Point p, const LetterMetrics& m) {
    const double middle = -m.xHeight / 2.0;
    const double cup = std::max(bowl(p, m), below(p, middle));
    const double stemFoot = std::max(middle, -m.radius);
    return std::min({cup, leftStem(p, m, -m.xHeight, stemFoot), rightStem(p, m, -m.xHeight, 0.0)});
}

// "n" is "u" turned half round.
double letterN(Point p, const LetterMetrics& m) {
    return letterU({m.width - p.x, -m.xHeight - p.y}, m);
}

// "r": the stem and the shoulder of an "n" as wide as the r, its arm cut
// off level with the underside of the top stroke, ending in a round drop
// that hangs a little below the arm, a ball terminal a shade narrower than
// the stroke, so the arm closes with a clear round end. The top runs
// straight from the stem into the shoulder.
double letterR(Point p, const LetterMetrics& m) {
    const double width = letterWidth('r', m);
    const double armFoot = -m.xHeight + m.bar;
    const double dropRadius = m.stem / 2.0 + 0.5;
    const double bend = bowl(p, m, width);
    const double arm = std::max(bend, -below(p, armFoot));
    const Point dropCentre = {width - dropRadius + 0.5, armFoot + 0.5};
    const double drop = circleDistance(p, dropCentre, dropRadius);
    const double top = boxDistance(p, 0.0, -m.xHeight, m.radius, -m.xHeight + m.bar);
    return std::min({leftStem(p, m, -m.xHeight, 0.0), arm, drop, top});
}

// The a's and the e's counters are a pixel wider each side than the o's.
constexpr double counterWiden = 1.0;

// "a": a bowl closed by a straight right stem, square at both ends.
double letterA(Point p, const LetterMetrics& m) {
    return std::min(bowl(p, m, m.width, counterWiden),
                    boxDistance(p, m.width - m.stem + counterWiden, -m.xHeight, m.width, 0.0));
}

// "v": two straight arms on a flat foot. In the leaning word the left arm
// steps one pixel every eight rows and the right arm one every two, so both
// diagonals climb in even stairs.
double letterV(Point p, const LetterMetrics& m, double slant) {
    const double leftRun = 1.0 / 8.0 + slant;   // upright x per row, left arm
    const double rightRun = 1.0 / 2.0 - slant;  // upright x per row, right arm
    const double h = m.xHeight;
    const double width = letterWidth('v', m);
    const double footLeft = leftRun * h;
    const double footRight = width - rightRun * h;
    const std::array<Point, 4> outer = {
        {{0.0, -h}, {width, -h}, {footRight, 0.0}, {footLeft, 0.0}}};
    // The notch: its sides parallel to the arms, a stem's width inside. It
    // opens well above the letter, so that over the gap the distance is to
    // the arms alone and the outline does not close across it.
    const double leftArm = m.stem * 0.95;
    const double rightArm = m.stem * 1.05;
    const double tipDepth = (width - leftArm - rightArm) / (leftRun + rightRun);
    const double opening = 2.0 * m.stem;
    const std::array<Point, 3> notch = {{{leftArm - leftRun * opening, -h - opening},
                                         {width - rightArm + rightRun * opening, -h - opening},
                                         {leftArm + leftRun * tipDepth, -h + tipDepth}}};
    return std::max(polygonDistance(outer, p), -polygonDistance(notch, p));
}

// "e": a bowl whose eye is closed by a bar rising to the right, one row in
// every four pixels of the leaning word. Below the bar the bowl stands open
// on the right; the lower stroke ends in a point, cut at 45 degrees on the
// screen.
double letterE(Point p, const LetterMetrics& m, double slant) {
    const double width = letterWidth('e', m);
    // Upright rows of climb per pixel that make one row per four pixels once
    // the word leans.
    const double rise = 0.25 / (1.0 - 0.25 * slant);
    const double barMiddle = -m.xHeight * 0.54;
    const auto barLine = [&](double x) { return barMiddle + rise * (width / 2.0 - x); };
    const double halfBar = m.bar * 0.38;
    const double bar = std::max({std::abs(p.y - barLine(p.x)) - halfBar, -p.x, p.x - width});
    const double withBar = std::min(bowl(p, m, width, counterWiden), bar);
    // Upright pixels per row that make a 45 degree cut once the word leans.
    const double cutRun = 1.0 - slant;
    const double cutX = width * 0.5 - cutRun * p.y;
    const double innerWall = width - m.stem + counterWiden - 2.0;
    const double opening = std::max(barLine(p.x) + halfBar - p.y, std::min(innerWall, cutX) - p.x);
    return std::max(withBar, -opening);
}

// "Q": a round ring, wider in its bowl than the small letters, and a tail
// like a blade: it rises inside the counter, crosses the ring at its lower
// right with a gap either side, and sweeps out under the next letter to a
// point.
constexpr int tailSamples = 16;

using TailOutline = std::array<Point, 2 * tailSamples + 2>;

TailOutline traceCapitalTail(const LetterMetrics& m) {
    const Point start = {m.capWidth * 0.46, -m.capHeight * 0.32};
    const Point bend = {m.capWidth * 0.78, m.capHeight * 0.02};
    const Point tip = {m.capWidth + 17.0, 6.0};
    const double rootWidth = m.stem * 0.85;
    TailOutline outline{};
    for (int i = 0; i <= tailSamples; ++i) {
        const double t = double(i) / tailSamples;
        const double u = 1.0 - t;
        const Point centre = {u * u * start.x + 2.0 * u * t * bend.x + t * t * tip.x,
                              u * u * start.y + 2.0 * u * t * bend.y + t * t * tip.y};
        const double dx = 2.0 * u * (bend.x - start.x) + 2.0 * t * (tip.x - bend.x);
        const double dy = 2.0 * u * (bend.y - start.y) + 2.0 * t * (tip.y - bend.y);
        const double norm = length(dx, dy);
        // Pointed at both ends, widest where it crosses the ring, with a long
        // taper out to the tip; the upper edge stays straighter than the lower.
        const double half =
            0.5 * rootWidth * std::pow(std::sin(std::numbers::pi * std::pow(t, 0.55)), 0.7);
        const Point side = {-dy / norm * half, dx / norm * half};
        outline[static_cast<std::size_t>(i)] = {centre.x - side.x * 0.8, centre.y - side.y * 0.8};
        outline[static_cast<std::size_t>(2 * tailSamples + 1 - i)] = {centre.x + side.x * 1.2,
                                                                      centre.y + side.y * 1.2};
    }
    return outline;
}

// The tail is traced once for each size of lettering.
const TailOutline& capitalTail(const LetterMetrics& m) {
    static LetterMetrics traced{};
    static TailOutline outline{};
    if (m.capWidth != traced.capWidth || m.capHeight != traced.capHeight || m.stem != traced.stem) {
        traced = m;
        outline = traceCapitalTail(m);
    }
    return outline;
}

double capitalCounter(Point p, const LetterMetrics& m) {
    const double ringRadius = m.capWidth * 0.42;
    return boxDistance(p, m.stem, -m.capHeight + m.bar, m.capWidth - m.stem, -m.bar,
                       ringRadius - m.stem);
}

double letterQ(Point p, const LetterMetrics& m) {
    const double ringRadius = m.capWidth * 0.42;
    const double outer = boxDistance(p, 0.0, -m.capHeight, m.capWidth, 0.0, ringRadius);
    const double inner = capitalCounter(p, m);
    const double tail = polygonDistance(capitalTail(m), p);
    const double gap = 2.5;
    const double ring = std::max({outer, -inner, gap - tail});
    return std::min(ring, tail);
}

double polylineDistance(std::span<const Point> line, Point p) {
    double distance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < line.size(); ++i) {
        distance = std::min(distance, segmentDistance(p, line[i - 1], line[i]));
    }
    return distance;
}

}  // namespace

double capitalTailDistance(Point p, const LetterMetrics& metrics) {
    return polygonDistance(capitalTail(metrics), p);
}

double capitalTailAcross(Point p, const LetterMetrics& metrics) {
    const TailOutline& outline = capitalTail(metrics);
    const std::span<const Point> upper(outline.data(), tailSamples + 1);
    const std::span<const Point> lower(outline.data() + tailSamples + 1, tailSamples + 1);
    const double toUpper = polylineDistance(upper, p);
    const double toLower = polylineDistance(lower, p);
    return toUpper / std::max(toUpper + toLower, 1e-9);
}

bool isDrawableLetter(char letter) {
    return std::string_view("Qaenoruv").find(letter) != std::string_view::npos;
}

double letterWidth(char letter, const LetterMetrics& metrics) {
    switch (letter) {
        case 'Q':
            return metrics.capWidth;
        case 'r':
            return metrics.width * 0.9;
        case 'v':
            return metrics.width * 1.1;
        case 'e':
            return metrics.width * 1.12;
        default:
            return metrics.width;
    }
}

double letterDistance(char letter, Point p, const LetterMetrics& metrics, double slant) {
    switch (letter) {
        case 'Q':
            return letterQ(p, metrics);
        case 'u':
            return letterU(p, metrics);
        case 'o':
            return bowl(p, metrics);
        case 'r':
            return letterR(p, metrics);
        case 'v':
            return letterV(p, metrics, slant);
        case 'a':
            return letterA(p, metrics);
        case 'n':
            return letterN(p, metrics);
        case 'e':
            return letterE(p, metrics, slant);
        default:
            return std::numeric_limits<double>::infinity();
    }
}

double counterDistance(char letter, Point p, const LetterMetrics& metrics) {
    switch (letter) {
        case 'Q':
            return capitalCounter(p, metrics);
        case 'o':
            return bowlCounter(p, metrics, metrics.width);
        case 'a':
            return bowlCounter(p, metrics, metrics.width, counterWiden);
        case 'e':
            return bowlCounter(p, metrics, letterWidth('e', metrics), counterWiden);
        default:
            return std::numeric_limits<double>::infinity();
    }
}

double letterAdvance(std::string_view text, std::size_t i, const LetterMetrics& metrics) {
    // More room where shapes meet along their length: the Q's bowl leans
    // over the u, and upright stems and round sides face each other; the
    // v's diagonal leaves sky of its own, so the r's drooping arm comes
    // closer to it.
    struct OpenPair {
        std::string_view pair;
        double by;
    };
    constexpr std::array<OpenPair, 7> openPairs = {{
        {"Qu", 2.0},
        {"uo", 1.0},
        {"or", 1.0},
        {"rv", -1.0},
        {"va", 1.0},
        {"an", 2.0},
        {"ne", 2.0},
    }};
    double gap = metrics.spacing;
    if (i + 1 < text.size()) {
        for (const OpenPair& open : openPairs) {
            if (text.substr(i, 2) == open.pair) {
                gap += open.by;
            }
        }
    }
    return letterWidth(text[i], metrics) + gap;
}

double totalWidth(std::string_view text, const LetterMetrics& metrics) {
    double width = 0.0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        width += letterAdvance(text, i, metrics);
    }
    return text.empty() ? 0.0 : width + letterWidth(text.back(), metrics);
}

double letteringDistance(const Lettering& lettering, Point p) {
    // Undo the lean, then find the nearest letter.
    const Point upright = {p.x + lettering.slant * (p.y - lettering.origin.y), p.y};
    double distance = std::numeric_limits<double>::infinity();
    double left = lettering.origin.x;
    for (std::size_t i = 0; i < lettering.text.size(); ++i) {
        const Point local = {upright.x - left, upright.y - lettering.origin.y};
        distance = std::min(
            distance, letterDistance(lettering.text[i], local, lettering.metrics, lettering.slant));
        left += letterAdvance(lettering.text, i, lettering.metrics);
    }
    return distance;
}
