// The lake: a rippled mirror of the scene above the water line, with moon
// and afterglow glitter, and the dark shore in front.

#include <cmath>
#include <cstdint>

#include "tools/scene_pictures/canvas.h"
#include "tools/scene_pictures/colour.h"
#include "tools/scene_pictures/noise.h"
#include "tools/scene_pictures/random.h"
#include "tools/scene_pictures/shapes.h"
#include "tools/scene_pictures/tempel_layers.h"

namespace tempel {

namespace {

// Canvas colour at a fractional position, interpolated between the four
// nearest pixel centres.
Colour sample(const Canvas& canvas, double x, double y) {
    const double fx = std::floor(x - 0.5);
    const double fy = std::floor(y - 0.5);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double tx = x - 0.5 - fx;
    const double ty = y - 0.5 - fy;
    const Colour top = mix(canvas.at(ix, iy), canvas.at(ix + 1, iy), tx);
    const Colour bottom = mix(canvas.at(ix, iy + 1), canvas.at(ix + 1, iy + 1), tx);
    return mix(top, bottom, ty);
}

// Glitter: short bright strokes on the ripples, gathered in a column below
// a light source and widening towards the viewer.
void paintGlitter(Canvas& canvas, double centreX, double spread, Colour colour, double strength,
                  std::uint32_t seed) {
    Xorshift32 random(seed);
    for (int y = waterLine; y < canvas.height(); ++y) {
        const double depth = y + 0.5 - waterLine;
        const double halfWidth = spread * (0.3 + depth / 30.0);
        const int strokes = 2 + static_cast<int>(depth / 6.0);
        for (int i = 0; i < strokes; ++i) {
            // Denser in the middle of the column than at its sides.
            const double offset = (random.uniform() + random.uniform() - 1.0) * halfWidth;
            const double x = centreX + offset;
            const double strokeLength = 1.0 + depth / 10.0 * random.uniform();
            const double brightness =
                strength * random.uniform() * std::exp(-std::abs(offset) / halfWidth * 1.5);
            for (int px = static_cast<int>(x - strokeLength);
                 px <= static_cast<int>(x + strokeLength); ++px) {
                const double along = std::abs(px + 0.5 - x) / (strokeLength + 0.5);
                canvas.add(px, y, colour * (brightness * (1.0 - along)));
            }
        }
    }
}

}  // namespace

void paintLake(Canvas& canvas) {
    const Canvas above = canvas;
    for (int y = waterLine; y < canvas.height(); ++y) {
        const double depth = y + 0.5 - waterLine;
        // Ripples get longer and taller towards the viewer.
        const double waveScale = 1.0 + depth / 12.0;
        for (int x = 0; x < canvas.width(); ++x) {
            const double px = x + 0.5;
            const double wave =
                fractalNoise(px / (20.0 * waveScale), depth / (1.1 * waveScale), 4, 0xe1u);
            const double sway = (wave - 0.5) * (0.8 + depth * 0.12);
            const double sourceY = waterLine - depth - (wave - 0.5) * (0.6 + depth * 0.14);
            Colour mirrored = sample(above, px + sway * 3.0, sourceY);
            // The water reflects more at a grazing angle near the horizon.
            const double reflectance = 0.8 - 0.35 * smoothstep(0.0, 50.0, depth);
            Colour colour = mix(rgb(6, 6, 22), mirrored, reflectance);
            // Crests of the ripples catch the sky, troughs fall dark.
            const double crest = wave - 0.5;
            colour = colour * (1.0 + 0.9 * crest);
            canvas.set(x, y, colour);
        }
    }
    // The meeting of rock and water: a thin dark line, then a pale sheen.
    for (int x = 0; x < canvas.width(); ++x) {
        canvas.blend(x, waterLine, rgb(10, 8, 24), 0.4);
    }
    paintGlitter(canvas, moonCentre.x, 10.0, rgb(220, 226, 255), 0.55, 0x61u);
    paintGlitter(canvas, sunCentre.x, 18.0, rgb(255, 150, 90), 0.35, 0x62u);
}

}  // namespace tempel
