#pragma once

// Colours as linear mixes of display values: 0.0 is black, 1.0 full intensity.
// Values may leave that range while a picture is composed; the canvas clamps
// them only when it quantises to bytes.

#include <algorithm>
#include <cstddef>

struct Colour {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

// A colour from 8-bit components, the way palettes are usually written down.
constexpr Colour rgb(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0};
}

constexpr Colour operator+(Colour a, Colour b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}

constexpr Colour operator-(Colour a, Colour b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b};
}

constexpr Colour operator*(Colour a, double s) {
    return {a.r * s, a.g * s, a.b * s};
}

constexpr Colour operator*(Colour a, Colour b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}

constexpr Colour mix(Colour a, Colour b, double t) {
    return a + (b - a) * t;
}

constexpr double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// Hermite step between edge0 and edge1, for soft edges and fades.
constexpr double smoothstep(double edge0, double edge1, double v) {
    const double t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

// Colour at `t` along a list of (position, colour) stops sorted by position.
struct ColourStop {
    double position;
    Colour colour;
};

template <std::size_t N>
constexpr Colour gradient(const ColourStop (&stops)[N], double t) {
    if (t <= stops[0].position) {
        return stops[0].colour;
    }
    for (std::size_t i = 1; i < N; ++i) {
        if (t <= stops[i].position) {
            const double span = stops[i].position - stops[i - 1].position;
            return mix(stops[i - 1].colour, stops[i].colour, (t - stops[i - 1].position) / span);
        }
    }
    return stops[N - 1].colour;
}
