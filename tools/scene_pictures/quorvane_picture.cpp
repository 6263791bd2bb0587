#include "tools/scene_pictures/quorvane_picture.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "gfx/screen.h"
#include "tools/scene_pictures/colour.h"
#include "tools/scene_pictures/letter_shapes.h"
#include "tools/scene_pictures/noise.h"
#include "tools/scene_pictures/random.h"
#include "tools/scene_pictures/shapes.h"

namespace {

constexpr int pictureWidth = screenWidth;
constexpr int pictureHeight = screenHeight;

constexpr LetterMetrics logoMetrics = {
    .xHeight = 40.0,
    .width = 28.0,
    .stroke = 10.0,
    .radius = 13.0,
    .capHeight = 58.0,
    .capWidth = 54.0,
    .capStroke = 11.0,
    .spacing = 5.0,
};
constexpr double logoSlant = 0.16;
constexpr double logoBaseline = 112.0;

// Upright, with whole-pixel stems, so the small letters stay crisp.
constexpr LetterMetrics subtitleMetrics = {
    .xHeight = 10.0,
    .width = 9.0,
    .stroke = 2.0,
    .radius = 3.0,
    .capHeight = 0.0,
    .capWidth = 0.0,
    .capStroke = 0.0,
    .spacing = 5.0,
};
constexpr double subtitleBaseline = 148.0;
// The horizon of the floor grid, just under the subtitle.
constexpr double floorHorizonY = 158.0;

// Width of the sloping rim around each letter face.
constexpr double bevelWidth = 3.5;
constexpr double outlineWidth = logoOutlineWidth;
constexpr Point shadowOffset = {3.5, 4.5};

Lettering logoLettering() {
    const double width = totalWidth("Quorvane", logoMetrics);
    // Centre the word, allowing for the lean of its tallest letter.
    const double left = (pictureWidth - width - logoSlant * logoMetrics.capHeight) / 2.0;
    return {"Quorvane", logoMetrics, {left, logoBaseline}, logoSlant};
}

Lettering subtitleLettering() {
    const double width = totalWidth("mirravel", subtitleMetrics);
    const double left = std::round((pictureWidth - width) / 2.0);
    return {"mirravel", subtitleMetrics, {left, subtitleBaseline}, 0.0};
}

void paintBackground(Canvas& canvas) {
    constexpr ColourStop sky[] = {
        {0.0, rgb(3, 2, 12)}, {0.5, rgb(12, 8, 34)}, {1.0, rgb(26, 10, 44)}};
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            Colour colour = gradient(sky, py / pictureHeight);
            // Faint nebula clouds, violet and teal.
            const double violet =
                smoothstep(0.45, 0.8, fractalNoise(px / 70.0, py / 45.0, 5, 0x901u));
            const double teal =
                smoothstep(0.5, 0.85, fractalNoise(px / 55.0, py / 60.0, 5, 0x902u));
            colour = colour + rgb(90, 26, 120) * (0.35 * violet) + rgb(16, 70, 110) * (0.3 * teal);
            // A broad glow behind the word, and a flare along its middle.
            const double gx = (px - 160.0) / 150.0;
            const double gy = (py - 92.0) / 46.0;
            colour = colour + rgb(110, 40, 150) * (0.55 * std::exp(-(gx * gx + gy * gy) * 2.0));
            const double flare =
                std::exp(-std::abs(py - 92.0) / 1.3) * std::exp(-std::abs(gx) * 1.5);
            colour = colour + rgb(150, 200, 255) * (0.5 * flare);
            canvas.set(x, y, colour);
        }
    }
    Xorshift32 random(0x5eedu);
    for (int i = 0; i < 420; ++i) {
        const int x = static_cast<int>(random.between(0.0, pictureWidth));
        const int y = static_cast<int>(random.between(0.0, pictureHeight));
        const double magnitude = std::pow(random.uniform(), 3.0);
        const Colour colour =
            mix(rgb(160, 180, 255), rgb(255, 240, 220), random.uniform()) * (0.2 + 0.8 * magnitude);
        canvas.add(x, y, colour);
        if (magnitude > 0.6) {
            for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                canvas.add(x + dx, y + dy, colour * 0.3);
            }
        }
    }
}

// A glowing grid on a floor that runs to the horizon under the subtitle.
void paintFloorGrid(Canvas& canvas) {
    constexpr int samples = 4;
    for (int y = static_cast<int>(floorHorizonY); y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            double lines = 0.0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const double px = x + (sx + 0.5) / samples;
                    const double below = y + (sy + 0.5) / samples - floorHorizonY;
                    // Perspective: depth falls off with the distance below the
                    // horizon. Grid lines lie one unit apart on the floor; each
                    // distance is divided by the floor units per pixel there, so
                    // every line is about one pixel wide however far away it is.
                    const double depth = 60.0 / (below + 0.5);
                    const double across = (px - pictureWidth / 2.0) * depth / 24.0;
                    const double acrossLine =
                        std::abs(across - std::round(across)) / (depth / 24.0);
                    const double alongLine =
                        std::abs(depth - std::round(depth)) / (depth * depth / 60.0);
                    if (acrossLine < 0.55 || alongLine < 0.55) {
                        lines += 1.0;
                    }
                }
            }
            const double below = y + 0.5 - floorHorizonY;
            const double across = (x + 0.5 - pictureWidth / 2.0) / (pictureWidth / 2.0);
            // The floor hides the stars; its lines fade into haze at the horizon.
            const Colour floor = mix(rgb(22, 8, 44), rgb(6, 3, 16), smoothstep(0.0, 42.0, below));
            const double fade =
                std::sqrt(smoothstep(0.0, 40.0, below)) * (1.0 - 0.4 * across * across);
            const double coverage = lines / (samples * samples);
            Colour colour = mix(canvas.at(x, y), floor, 0.92);
            colour = colour + rgb(190, 80, 255) * (0.75 * coverage * fade);
            colour = colour + rgb(255, 100, 220) * (0.5 * std::exp(-below / 2.0));
            canvas.set(x, y, colour);
        }
    }
}

// The reflected world of the chrome: sky above a sharp horizon, warm ground below.
Colour chromeEnvironment(double e) {
    constexpr ColourStop above[] = {{-0.6, rgb(12, 18, 70)},
                                    {0.0, rgb(40, 76, 170)},
                                    {0.4, rgb(168, 208, 255)},
                                    {0.5, rgb(250, 252, 255)}};
    constexpr ColourStop below[] = {{0.5, rgb(44, 22, 44)},
                                    {0.64, rgb(126, 60, 70)},
                                    {0.86, rgb(232, 150, 96)},
                                    {1.1, rgb(255, 236, 200)}};
    return e < 0.5 ? gradient(above, e) : gradient(below, e);
}

struct Surface {
    double distance;
    double normalX;
    double normalY;
    double normalZ;
};

template <typename Shape>
Surface surfaceAt(const Shape& shape, Point p) {
    constexpr double step = 0.5;
    const double distance = shape(p);
    const double gx = (shape({p.x + step, p.y}) - shape({p.x - step, p.y})) / (2.0 * step);
    const double gy = (shape({p.x, p.y + step}) - shape({p.x, p.y - step})) / (2.0 * step);
    // The bevel falls away steepest at the very edge and flattens inwards.
    const double t = clamp01(-distance / bevelWidth);
    const double slope = 1.6 * (1.0 - t);
    const double nx = gx * slope;
    const double ny = gy * slope;
    const double norm = std::sqrt(nx * nx + ny * ny + 1.0);
    return {distance, nx / norm, ny / norm, 1.0 / norm};
}

Colour chromeAt(const Surface& surface, Point p) {
    const double top = logoBaseline - logoMetrics.xHeight;
    // Faces turned upwards mirror more of the sky.
    const double e =
        (p.y - top) / logoMetrics.xHeight + surface.normalY * 0.7 + surface.normalX * 0.1;
    Colour colour = chromeEnvironment(e);
    // Key light from the upper left.
    const double lx = -0.5;
    const double ly = -0.6;
    const double lz = 0.62;
    const double diffuse = surface.normalX * lx + surface.normalY * ly + surface.normalZ * lz;
    colour = colour * (0.55 + 0.6 * std::max(0.0, diffuse));
    const double hx = lx;
    const double hy = ly;
    const double hz = lz + 1.0;
    const double hn = std::sqrt(hx * hx + hy * hy + hz * hz);
    const double specular =
        std::max(0.0, (surface.normalX * hx + surface.normalY * hy + surface.normalZ * hz) / hn);
    return colour + rgb(255, 255, 255) * (0.9 * std::pow(specular, 24.0));
}

void paintLogo(Canvas& canvas) {
    const Lettering logo = logoLettering();
    const auto shape = [&](Point p) { return letteringDistance(logo, p); };
    constexpr int samples = 3;
    for (int y = 30; y < 140; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            const Colour background = canvas.at(x, y);
            Colour sum;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const Point p = {x + (sx + 0.5) / samples, y + (sy + 0.5) / samples};
                    const double shadow =
                        shape({p.x - shadowOffset.x, p.y - shadowOffset.y}) - outlineWidth;
                    Colour colour =
                        mix(background, rgb(0, 0, 4), 0.8 * smoothstep(2.0, -2.0, shadow));
                    const double distance = shape(p);
                    if (distance < outlineWidth + 0.5) {
                        // Dark outline with a thin cool edge light on its rim.
                        const double rim = smoothstep(outlineWidth - 1.2, outlineWidth, distance);
                        const Colour outline = mix(logoOutlineColour, rgb(70, 60, 140), rim * 0.6);
                        colour = mix(colour, outline, clamp01(outlineWidth + 0.5 - distance));
                    }
                    if (distance < 0.5) {
                        const Surface surface = surfaceAt(shape, p);
                        colour = mix(colour, chromeAt(surface, p), clamp01(0.5 - distance));
                    }
                    sum = sum + colour;
                }
            }
            canvas.set(x, y, sum * (1.0 / (samples * samples)));
        }
    }
}

// A four-rayed sparkle where the chrome catches the light.
void paintGlint(Canvas& canvas, Point centre, double size) {
    const int reach = static_cast<int>(size * 2.0);
    for (int y = static_cast<int>(centre.y) - reach; y <= static_cast<int>(centre.y) + reach; ++y) {
        for (int x = static_cast<int>(centre.x) - reach; x <= static_cast<int>(centre.x) + reach;
             ++x) {
            const double dx = std::abs(x + 0.5 - centre.x);
            const double dy = std::abs(y + 0.5 - centre.y);
            const double rays = std::exp(-dx / size - dy * 1.6) + std::exp(-dy / size - dx * 1.6);
            const double diagonal = std::exp(-(dx + dy) / (size * 0.35) - std::abs(dx - dy) * 1.2);
            const double core = std::exp(-(dx * dx + dy * dy) / 2.0);
            canvas.add(x, y, rgb(220, 236, 255) * (0.9 * rays + 0.4 * diagonal + 0.8 * core));
        }
    }
}

void paintSubtitle(Canvas& canvas) {
    const Lettering subtitle = subtitleLettering();
    const double width = totalWidth(subtitle.text, subtitleMetrics);
    const double left = subtitle.origin.x;
    const double right = left + width;
    const double rowY = subtitleBaseline - subtitleMetrics.xHeight / 2.0;
    // Thin rules that fade out to both sides of the name.
    for (int x = 0; x < pictureWidth; ++x) {
        const double px = x + 0.5;
        const double gap = px < left ? left - 10.0 - px : px - right - 10.0;
        if (gap > 0.0) {
            const double fade = std::exp(-gap / 60.0) * smoothstep(0.0, 6.0, gap);
            canvas.blend(x, static_cast<int>(rowY), rgb(140, 160, 255), 0.7 * fade);
        }
    }
    paintShape(
        canvas, {0, 125, pictureWidth, 156},
        [&](double x, double y) {
            return letteringDistance(subtitle, {x - 1.0, y - 1.0}) < 0.0;
        },
        [](double, double) { return rgb(0, 0, 6); }, 0.8);
    paintShape(
        canvas, {0, 125, pictureWidth, 156},
        [&](double x, double y) {
            return letteringDistance(subtitle, {x, y}) < 0.0;
        },
        [](double, double y) {
            const double t = (subtitleBaseline - y) / (subtitleMetrics.xHeight * 1.55);
            return mix(rgb(170, 130, 255), rgb(220, 246, 255), clamp01(t));
        });
}

}  // namespace

double logoCapitalDistance(Point p) {
    Lettering capital = logoLettering();
    capital.text = capital.text.substr(0, 1);
    return letteringDistance(capital, p);
}

Canvas drawQuorvanePicture() {
    Canvas canvas(pictureWidth, pictureHeight);
    paintBackground(canvas);
    paintFloorGrid(canvas);
    paintLogo(canvas);
    paintGlint(canvas, {32.5, 60.5}, 4.0);
    paintGlint(canvas, {295.5, 75.5}, 3.0);
    paintSubtitle(canvas);
    return canvas;
}
