#include "tools/scene_pictures/quorvane_picture.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "gfx/screen.h"
#include "tools/scene_pictures/colour.h"
#include "tools/scene_pictures/firelight.h"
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

// The brazier flames that stand on the top step at both ends; their light
// falls on the steps and warms the underside of the name.
constexpr Point brazierFlames[] = {{34.0, 160.0}, {286.0, 160.0}};

// The night sky of the temple scene, its stars and its moon, and a warm glow
// rising behind the name as if from the braziers below.
void paintBackground(Canvas& canvas) {
    constexpr ColourStop sky[] = {{0.0, rgb(10, 8, 30)},
                                  {0.35, rgb(24, 19, 62)},
                                  {0.7, rgb(44, 32, 92)},
                                  {0.9, rgb(76, 46, 108)},
                                  {1.0, rgb(104, 58, 110)}};
    constexpr Point moon = {280.0, 30.0};
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            Colour colour = gradient(sky, py / floorHorizonY);
            const double gx = (px - 160.0) / 150.0;
            const double gy = (py - 100.0) / 50.0;
            colour = colour + rgb(150, 64, 30) * (0.45 * std::exp(-(gx * gx + gy * gy) * 2.0));
            const double moonDistance = length(px - moon.x, py - moon.y) - 9.0;
            if (moonDistance > 0.0) {
                colour = colour + rgb(200, 210, 255) * (0.14 * std::exp(-moonDistance / 8.0));
            }
            canvas.set(x, y, colour);
        }
    }
    Xorshift32 random(0x5eedu);
    for (int i = 0; i < 300; ++i) {
        const int x = static_cast<int>(random.between(0.0, pictureWidth));
        const int y = static_cast<int>(random.between(0.0, floorHorizonY - 20.0));
        const double magnitude = std::pow(random.uniform(), 3.0);
        if (length(x - moon.x, y - moon.y) < 18.0) {
            continue;
        }
        const Colour colour =
            mix(rgb(170, 190, 255), rgb(255, 230, 200), random.uniform()) * (0.2 + 0.8 * magnitude);
        canvas.add(x, y, colour);
        if (magnitude > 0.6) {
            for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                canvas.add(x + dx, y + dy, colour * 0.3);
            }
        }
    }
    // The moon as in the temple scene: bright highlands, flat grey seas.
    paintShape(
        canvas,
        {static_cast<int>(moon.x) - 11, static_cast<int>(moon.y) - 11,
         static_cast<int>(moon.x) + 12, static_cast<int>(moon.y) + 12},
        [=](double x, double y) { return length(x - moon.x, y - moon.y) < 9.0; },
        [=](double x, double y) {
            const bool sea = fractalNoise(x / 5.0, y / 5.0, 3, 0x301u) > 0.56;
            const bool limb = length(x - moon.x + 1.5, y - moon.y + 1.5) > 8.0;
            return (sea ? rgb(206, 200, 200) : rgb(255, 250, 232)) * (limb ? 0.86 : 1.0);
        });
}

// Torchlight from the braziers, falling off in steps with a checker of
// pixels where one step gives way to the next.
double torchlightAt(int x, int y) {
    double light = 0.0;
    for (const Point flame : brazierFlames) {
        const double distance = length(x + 0.5 - flame.x, (y + 0.5 - flame.y) * 1.6);
        light += 1.0 / (1.0 + (distance / 30.0) * (distance / 30.0));
    }
    return lightInSteps(light, 5, x, y);
}

// Marble steps across the foot of the picture, like those of the temple: a
// lit tread, then a riser in shade, each course cut into blocks.
void paintSteps(Canvas& canvas) {
    constexpr int treadRows = 3;
    constexpr int riserRows = 9;
    constexpr int stepRows = treadRows + riserRows;
    const int top = static_cast<int>(floorHorizonY);
    for (int y = top; y < pictureHeight; ++y) {
        const int step = (y - top) / stepRows;
        const int row = (y - top) % stepRows;
        const int blockWidth = 40 + 8 * step;
        const int offset = (step % 2) * blockWidth / 2;
        for (int x = 0; x < pictureWidth; ++x) {
            const bool joint = row >= treadRows && (x + offset) % blockWidth == 0;
            double light = row < treadRows ? 0.95 - 0.1 * row : 0.55 - 0.02 * (row - treadRows);
            if (row == treadRows || joint) {
                light = 0.3;  // the shadow under the nosing, and the joints
            }
            // Lower steps lie further from the moon and the fire.
            light *= 1.0 - 0.12 * step;
            Colour colour = rgb(176, 168, 200) * light;
            colour = colour + rgb(255, 132, 52) * (1.3 * light * torchlightAt(x, y));
            canvas.set(x, y, colour);
        }
    }
}

// A bronze brazier on the top step at each end, with its flame and the glow
// around it.
void paintBraziers(Canvas& canvas) {
    for (const Point flame : brazierFlames) {
        for (int y = static_cast<int>(flame.y) - 30; y < static_cast<int>(flame.y) + 4; ++y) {
            for (int x = static_cast<int>(flame.x) - 30; x < static_cast<int>(flame.x) + 30; ++x) {
                const double distance = length(x + 0.5 - flame.x, (y + 0.5 - flame.y + 8.0) * 1.2);
                canvas.add(x, y, rgb(255, 120, 40) * (0.3 * std::exp(-distance / 6.0)));
            }
        }
        paintShape(
            canvas,
            {static_cast<int>(flame.x) - 7, static_cast<int>(flame.y) - 4,
             static_cast<int>(flame.x) + 8, static_cast<int>(flame.y) + 1},
            [=](double x, double y) {
                return y >= flame.y - 3.0 && std::abs(x - flame.x) < 6.0 - (y - flame.y + 3.0);
            },
            [=](double, double y) {
                return y < flame.y - 2.0 ? rgb(210, 140, 64) : rgb(90, 50, 30);
            });
        paintFlame(canvas, {flame.x, flame.y - 3.0}, 11.0, 4.0);
    }
}

// The polished gold of the letters mirrors night sky above its horizon and
// the torchlit ground below it.
Colour goldEnvironment(double e) {
    constexpr ColourStop above[] = {{-0.6, rgb(36, 22, 30)},
                                    {0.0, rgb(120, 74, 36)},
                                    {0.4, rgb(236, 188, 100)},
                                    {0.5, rgb(255, 246, 204)}};
    constexpr ColourStop below[] = {{0.5, rgb(92, 44, 18)},
                                    {0.64, rgb(160, 86, 30)},
                                    {0.86, rgb(240, 150, 52)},
                                    {1.1, rgb(255, 222, 150)}};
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

Colour goldAt(const Surface& surface, Point p) {
    const double top = logoBaseline - logoMetrics.xHeight;
    // Faces turned upwards mirror more of the sky.
    const double e =
        (p.y - top) / logoMetrics.xHeight + surface.normalY * 0.7 + surface.normalX * 0.1;
    Colour colour = goldEnvironment(e);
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
    return colour + rgb(255, 248, 224) * (0.9 * std::pow(specular, 24.0));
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
                        // Dark outline with a thin moonlit edge on its rim.
                        const double rim = smoothstep(outlineWidth - 1.2, outlineWidth, distance);
                        const Colour outline = mix(logoOutlineColour, rgb(90, 90, 150), rim * 0.6);
                        colour = mix(colour, outline, clamp01(outlineWidth + 0.5 - distance));
                    }
                    if (distance < 0.5) {
                        const Surface surface = surfaceAt(shape, p);
                        colour = mix(colour, goldAt(surface, p), clamp01(0.5 - distance));
                    }
                    sum = sum + colour;
                }
            }
            canvas.set(x, y, sum * (1.0 / (samples * samples)));
        }
    }
}

// A four-rayed sparkle where the gold catches the light.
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
            canvas.add(x, y, rgb(255, 240, 210) * (0.9 * rays + 0.4 * diagonal + 0.8 * core));
        }
    }
}

void paintSubtitle(Canvas& canvas) {
    const Lettering subtitle = subtitleLettering();
    const double width = totalWidth(subtitle.text, subtitleMetrics);
    const double left = subtitle.origin.x;
    const double right = left + width;
    const double rowY = subtitleBaseline - subtitleMetrics.xHeight / 2.0;
    // Double gold rules that fade out to both sides of the name.
    for (int x = 0; x < pictureWidth; ++x) {
        const double px = x + 0.5;
        const double gap = px < left ? left - 10.0 - px : px - right - 10.0;
        if (gap > 0.0) {
            const double fade = std::exp(-gap / 60.0) * smoothstep(0.0, 6.0, gap);
            canvas.blend(x, static_cast<int>(rowY) - 1, rgb(236, 184, 96), 0.8 * fade);
            canvas.blend(x, static_cast<int>(rowY) + 1, rgb(150, 96, 44), 0.8 * fade);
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
            // Marble, moonlit on top and warmed by the fire below.
            return mix(rgb(214, 170, 150), rgb(250, 248, 240), clamp01(t));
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
    paintSteps(canvas);
    paintBraziers(canvas);
    paintLogo(canvas);
    paintGlint(canvas, {32.5, 60.5}, 4.0);
    paintGlint(canvas, {295.5, 75.5}, 3.0);
    paintSubtitle(canvas);
    return canvas;
}
