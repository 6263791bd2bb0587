#include "tools/scene_pictures/letter_shapes.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace {

double boxDistance(Point p, double left, double top, double right, double bottom) {
    return roundBoxDistance(p, {(left + right) / 2.0, (top + bottom) / 2.0}, (right - left) / 2.0,
                            (bottom - top) / 2.0, 0.0);
}

// A rounded rectangular ring: the bowl of o, a, e, u, n and Q.
double ringDistance(Point p, double left, double top, double right, double bottom, double radius,
                    double stroke) {
    const Point centre = {(left + right) / 2.0, (top + bottom) / 2.0};
    const double halfWidth = (right - left) / 2.0;
    const double halfHeight = (bottom - top) / 2.0;
    const double outer = roundBoxDistance(p, centre, halfWidth, halfHeight, radius);
    const double inner = roundBoxDistance(p, centre, halfWidth - stroke, halfHeight - stroke,
                                          std::max(radius - stroke, 1.0));
    return std::max(outer, -inner);
}

// A straight bar of half thickness `halfThickness` from a to b with square ends.
double barDistance(Point p, Point a, Point b, double halfThickness) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double barLength = length(dx, dy);
    const double ux = dx / barLength;
    const double uy = dy / barLength;
    const Point local = {(p.x - a.x) * ux + (p.y - a.y) * uy, -(p.x - a.x) * uy + (p.y - a.y) * ux};
    return boxDistance(local, 0.0, -halfThickness, barLength, halfThickness);
}

double bowl(Point p, const LetterMetrics& m) {
    return ringDistance(p, 0.0, -m.xHeight, m.width, 0.0, m.radius, m.stroke);
}

double letterU(Point p, const LetterMetrics& m) {
    const double middle = -m.xHeight / 2.0;
    const double open = boxDistance(p, m.stroke, -m.xHeight - 1.0, m.width - m.stroke, middle);
    const double stems = std::min(boxDistance(p, 0.0, -m.xHeight, m.stroke, middle),
                                  boxDistance(p, m.width - m.stroke, -m.xHeight, m.width, 0.0));
    return std::min(std::max(bowl(p, m), -open), stems);
}

// "n" is "u" turned half round.
double letterN(Point p, const LetterMetrics& m) {
    return letterU({m.width - p.x, -m.xHeight - p.y}, m);
}

double letterR(Point p, const LetterMetrics& m) {
    const double armEnd = letterWidth('r', m);
    const double arm =
        std::max(bowl(p, m), boxDistance(p, -1.0, -m.xHeight - 1.0, armEnd, -m.xHeight / 2.0));
    return std::min(boxDistance(p, 0.0, -m.xHeight, m.stroke, 0.0), arm);
}

double letterV(Point p, const LetterMetrics& m) {
    const double foot = m.stroke * 0.5;
    const Point left = {0.0, -m.xHeight};
    const Point right = {m.width, -m.xHeight};
    const Point bottomRight = {m.width / 2.0 + foot, 0.0};
    const Point bottomLeft = {m.width / 2.0 - foot, 0.0};
    // The outer wedge, less the notch cut down from the top.
    const double wedge = std::max(
        {halfPlaneDistance(p, left, right), halfPlaneDistance(p, right, bottomRight),
         halfPlaneDistance(p, bottomRight, bottomLeft), halfPlaneDistance(p, bottomLeft, left)});
    const double inset = m.stroke * 1.12;
    const Point notchLeft = {inset, -m.xHeight - 1.0};
    const Point notchRight = {m.width - inset, -m.xHeight - 1.0};
    const Point notchTip = {m.width / 2.0, -m.stroke * 1.45};
    const double notch = std::max({halfPlaneDistance(p, notchLeft, notchRight),
                                   halfPlaneDistance(p, notchRight, notchTip),
                                   halfPlaneDistance(p, notchTip, notchLeft)});
    return std::max(wedge, -notch);
}

double letterA(Point p, const LetterMetrics& m) {
    return std::min(bowl(p, m), boxDistance(p, m.width - m.stroke, -m.xHeight, m.width, 0.0));
}

double letterE(Point p, const LetterMetrics& m) {
    const double middle = -m.xHeight / 2.0;
    const double halfBar = m.stroke * 0.42;
    const double withBar =
        std::min(bowl(p, m), boxDistance(p, 0.0, middle - halfBar, m.width, middle + halfBar));
    const double open =
        boxDistance(p, m.width - m.stroke - 0.5, middle + halfBar, m.width + 1.0, -m.stroke * 1.05);
    return std::max(withBar, -open);
}

double letterM(Point p, const LetterMetrics& m) {
    const double second = m.width - m.stroke;
    return std::min(letterN(p, m), letterN({p.x - second, p.y}, m));
}

double letterI(Point p, const LetterMetrics& m) {
    const double dotBottom = -m.xHeight - m.stroke * 0.5;
    return std::min(boxDistance(p, 0.0, -m.xHeight, m.stroke, 0.0),
                    boxDistance(p, 0.0, dotBottom - m.stroke, m.stroke, dotBottom));
}

double letterL(Point p, const LetterMetrics& m) {
    return boxDistance(p, 0.0, -m.xHeight * 1.55, m.stroke, 0.0);
}

// The capital: a tall rounded ring with a tail cutting out of its lower right.
double letterQ(Point p, const LetterMetrics& m) {
    const double ring =
        ringDistance(p, 0.0, -m.capHeight, m.capWidth, 0.0, m.capWidth * 0.36, m.capStroke);
    const double tail =
        barDistance(p, {m.capWidth * 0.52, -m.capHeight * 0.34},
                    {m.capWidth + m.capStroke * 0.3, m.capStroke * 0.55}, m.capStroke * 0.46);
    return std::min(ring, tail);
}

}  // namespace

bool isDrawableLetter(char letter) {
    return std::string_view("Qaeilmnoruv").find(letter) != std::string_view::npos;
}

double letterWidth(char letter, const LetterMetrics& metrics) {
    switch (letter) {
        case 'Q':
            return metrics.capWidth;
        case 'r':
            return metrics.width * 0.74;
        case 'm':
            return metrics.width * 2.0 - metrics.stroke;
        case 'i':
        case 'l':
            return metrics.stroke;
        default:
            return metrics.width;
    }
}

double letterDistance(char letter, Point p, const LetterMetrics& metrics) {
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
            return letterV(p, metrics);
        case 'a':
            return letterA(p, metrics);
        case 'n':
            return letterN(p, metrics);
        case 'e':
            return letterE(p, metrics);
        case 'm':
            return letterM(p, metrics);
        case 'i':
            return letterI(p, metrics);
        case 'l':
            return letterL(p, metrics);
        default:
            return std::numeric_limits<double>::infinity();
    }
}

double totalWidth(std::string_view text, const LetterMetrics& metrics) {
    double width = 0.0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        width += letterWidth(text[i], metrics) + (i + 1 < text.size() ? metrics.spacing : 0.0);
    }
    return width;
}

double letteringDistance(const Lettering& lettering, Point p) {
    // Undo the lean, then find the nearest letter.
    const Point upright = {p.x + lettering.slant * (p.y - lettering.origin.y), p.y};
    double distance = std::numeric_limits<double>::infinity();
    double left = lettering.origin.x;
    for (const char letter : lettering.text) {
        const Point local = {upright.x - left, upright.y - lettering.origin.y};
        distance = std::min(distance, letterDistance(letter, local, lettering.metrics));
        left += letterWidth(letter, lettering.metrics) + lettering.metrics.spacing;
    }
    return distance;
}
