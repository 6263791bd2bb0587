// Sky, stars, moon and clouds of the temple picture.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "tools/font_picture/text_band.h"
#include "tools/scene_pictures/canvas.h"
#include "tools/scene_pictures/colour.h"
#include "tools/scene_pictures/noise.h"
#include "tools/scene_pictures/random.h"
#include "tools/scene_pictures/shapes.h"
#include "tools/scene_pictures/tempel_layers.h"

namespace tempel {

namespace {

// Top to water line, on the side of the sky away from the sun.
constexpr ColourStop coolSky[] = {
    {0.00, rgb(14, 11, 40)},   {0.30, rgb(30, 24, 76)},   {0.55, rgb(58, 40, 108)},
    {0.75, rgb(104, 62, 130)}, {0.90, rgb(150, 88, 140)}, {1.00, rgb(182, 112, 146)},
};
// The same under the set sun, where the afterglow burns.
constexpr ColourStop warmSky[] = {
    {0.00, rgb(14, 11, 40)},   {0.30, rgb(34, 24, 78)},   {0.55, rgb(84, 46, 112)},
    {0.75, rgb(176, 78, 112)}, {0.90, rgb(236, 128, 96)}, {1.00, rgb(255, 196, 122)},
};

constexpr Colour moonlight = rgb(200, 210, 255);

double distanceToMoon(double x, double y) {
    return length(x - moonCentre.x, y - moonCentre.y);
}

}  // namespace

double afterglowAt(double x) {
    const double offset = (x - sunCentre.x) / 150.0;
    return std::exp(-offset * offset);
}

void paintSky(Canvas& canvas) {
    for (int y = 0; y < waterLine; ++y) {
        const double height = (y + 0.5) / waterLine;
        for (int x = 0; x < canvas.width(); ++x) {
            const double glow = afterglowAt(x + 0.5);
            Colour sky = mix(gradient(coolSky, height), gradient(warmSky, height), glow);
            // The sun's halo just above the horizon.
            const double sunDistance = length((x + 0.5 - sunCentre.x) * 0.6, y + 0.5 - sunCentre.y);
            sky = sky + rgb(255, 150, 70) * (0.35 * std::exp(-sunDistance / 26.0));
            // Moonlight scattered around the moon.
            const double moonDistance = distanceToMoon(x + 0.5, y + 0.5) - moonRadius;
            if (moonDistance > 0.0) {
                sky = sky + moonlight * (0.16 * std::exp(-moonDistance / 9.0) +
                                         0.07 * std::exp(-moonDistance / 45.0));
            }
            canvas.set(x, y, sky);
        }
    }
}

void paintStars(Canvas& canvas) {
    Xorshift32 random(0x51a7u);
    for (int i = 0; i < 320; ++i) {
        const double x = random.between(0.0, canvas.width());
        const double y = 118.0 * std::pow(random.uniform(), 1.6);
        const double magnitude = std::pow(random.uniform(), 3.0);
        const double tint = random.uniform();
        // Stars fade as the sky brightens towards the horizon.
        const double visibility = 1.0 - smoothstep(55.0, 115.0, y);
        if (y < textBandHeight + 2 || distanceToMoon(x, y) < moonRadius + 10.0) {
            continue;
        }
        const Colour colour = mix(rgb(170, 190, 255), rgb(255, 230, 200), tint) *
                              ((0.25 + 0.75 * magnitude) * visibility);
        const int px = static_cast<int>(x);
        const int py = static_cast<int>(y);
        canvas.add(px, py, colour);
        if (magnitude > 0.55) {
            // Bright stars get a small cross of light.
            const Colour ray = colour * 0.35;
            canvas.add(px - 1, py, ray);
            canvas.add(px + 1, py, ray);
            canvas.add(px, py - 1, ray);
            canvas.add(px, py + 1, ray);
        }
    }
}

void paintMoon(Canvas& canvas) {
    const PixelBox box = {static_cast<int>(moonCentre.x - moonRadius) - 1,
                          static_cast<int>(moonCentre.y - moonRadius) - 1,
                          static_cast<int>(moonCentre.x + moonRadius) + 2,
                          static_cast<int>(moonCentre.y + moonRadius) + 2};
    paintShape(
        canvas, box, [](double x, double y) { return distanceToMoon(x, y) < moonRadius; },
        [](double x, double y) {
            const double dx = (x - moonCentre.x) / moonRadius;
            const double dy = (y - moonCentre.y) / moonRadius;
            // Dark seas on bright highlands in two flat tones, and a ring of
            // shade towards the limb, lit from the upper left.
            const bool sea = fractalNoise(x / 7.0, y / 7.0, 4, 0x300u) > 0.56;
            const double limb = length(dx + 0.15, dy + 0.15);
            const Colour surface = sea ? rgb(206, 200, 200) : rgb(255, 250, 232);
            return surface * (limb > 0.86 ? 0.86 : 1.0);
        });
}

namespace {

// Cloud cover at a point, before it is cut into levels: low banks over the
// horizon and one thin streak that drifts under the moon with a ragged top.
double cloudCover(double px, double py) {
    const double low = fractalNoise(px / 60.0, py / 4.5, 5, 0xc10dU) * smoothstep(78.0, 90.0, py) *
                       (1.0 - smoothstep(104.0, 118.0, py));
    const double lowCover = smoothstep(0.4, 0.6, low);
    // The streak's centre line wanders and its thickness breathes along it,
    // so neither edge runs straight.
    const double centre = 62.0 + 8.0 * (fractalNoise(px / 45.0, 3.5, 3, 0xc30dU) - 0.5);
    const double thickness = 3.0 + 6.0 * fractalNoise(px / 18.0, 5.5, 3, 0xc40dU);
    const double profile = 1.0 - std::abs(py - centre) / thickness;
    const double wisps = fractalNoise(px / 30.0 + 3.0, py / 3.0, 4, 0xc20dU);
    const double highCover =
        smoothstep(0.0, 0.5, profile + 0.6 * (wisps - 0.5)) * (1.0 - smoothstep(140.0, 215.0, px));
    return std::max(lowCover, highCover * 0.9);
}

// Cloud is laid in three flat levels, not a smooth ramp: thin veil, body and
// dense core read as placed clusters of pixels.
double cloudLevel(double cover) {
    if (cover < 0.2) {
        return 0.0;
    }
    if (cover < 0.5) {
        return 0.35;
    }
    return cover < 0.8 ? 0.65 : 0.85;
}

}  // namespace

void paintClouds(Canvas& canvas) {
    for (int y = textBandHeight; y < waterLine; ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            const double density = cloudLevel(cloudCover(px, py));
            if (density <= 0.0) {
                continue;
            }
            // Undersides catch the afterglow; near the moon edges turn silver,
            // and the top edge of a cloud facing the moon gets a bright rim.
            const double glow = afterglowAt(px) * smoothstep(60.0, 120.0, py);
            const double moonNear = std::exp(-(distanceToMoon(px, py) - moonRadius) / 24.0);
            Colour colour = mix(rgb(46, 30, 74), rgb(240, 120, 100), glow);
            colour = mix(colour, rgb(176, 176, 220), clamp01(moonNear) * 0.75);
            const bool topEdge = cloudLevel(cloudCover(px, py - 1.0)) < density;
            if (topEdge && moonNear > 0.45) {
                colour = mix(colour, rgb(224, 228, 255), 0.5);
            }
            canvas.blend(x, y, colour, density);
        }
    }
}

void paintTextBand(Canvas& canvas) {
    for (int y = 0; y < textBandHeight; ++y) {
        const text_band::Colour band = text_band::background[static_cast<std::size_t>(y)];
        for (int x = 0; x < canvas.width(); ++x) {
            canvas.set(x, y, rgb(band.red, band.green, band.blue));
        }
    }
    // The two sky rows under the edge line lie in its shade.
    for (int x = 0; x < canvas.width(); ++x) {
        canvas.set(x, textBandHeight, canvas.at(x, textBandHeight) * 0.55);
        canvas.set(x, textBandHeight + 1, canvas.at(x, textBandHeight + 1) * 0.8);
    }
}

}  // namespace tempel
