// The display window's presenting, short of a display: where the picture goes
// in a window of any size, the scaling onto the window surface, and how the
// presenter is chosen and set.

#include "platform/graphics/dynamic_error.h"
#include "platform/graphics/internal/scaling.h"
#include "platform/graphics/sdl/internal/presenter.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct Placement : NamedCase {
    int width;  // of the window, for a 320 x 200 picture
    int height;
    // Where the picture must lie, in window pixels; what is left of the window belongs to the
    // bars.
    SDL_Rect expected;
};

class LetterboxTest : public ::testing::TestWithParam<Placement> {};

// The picture lands where the case says, and the bars around it cover the
// rest of the window exactly once.
TEST_P(LetterboxTest, PlacesThePictureAndBarsFillTheRest) {
    const Placement& c = GetParam();
    SDL_Rect picture = letterbox(320, 200, c.width, c.height);
    EXPECT_EQ(picture.x, c.expected.x);
    EXPECT_EQ(picture.y, c.expected.y);
    EXPECT_EQ(picture.w, c.expected.w);
    EXPECT_EQ(picture.h, c.expected.h);

    // Room for one bar on each side; barsAround returns how many it filled in, and only those are
    // read.
    SDL_Rect bars[4];
    int count = barsAround(picture, c.width, c.height, bars);
    // One counter for each window pixel. A window without area gives an empty list, and the last
    // loop then has nothing to check.
    std::vector<int> cover(static_cast<std::size_t>(c.width * c.height), 0);
    auto mark = [&](const SDL_Rect& r) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                // Checked before the counter is touched, so a rectangle outside the window is
                // reported instead of writing past the list. The assertion leaves only the lambda,
                // not the test.
                ASSERT_TRUE(x >= 0 && y >= 0 && x < c.width && y < c.height);
                ++cover[static_cast<std::size_t>(y * c.width + x)];
            }
        }
    };
    mark(picture);
    for (int i = 0; i < count; ++i) {
        mark(bars[i]);
    }
    // A 0 would be a gap between picture and bars, a 2 an overlap.
    for (int times : cover) {
        ASSERT_EQ(times, 1);
    }
}

// From 1x up the scale is a whole number: 639 x 399 is just short of 2x and stays at 1x, at (639 -
// 320) / 2 = 159 and (399 - 200) / 2 = 99, with the odd pixel left over on the right and below.
// Smaller windows shrink the picture in proportion: width 150 gives height 150 * 200 / 320 = 93,
// rounded down, yet a 1 x 1 window keeps one pixel.
INSTANTIATE_TEST_SUITE_P(
    Cases, LetterboxTest,
    ::testing::Values(Placement{"exact_1x", 320, 200, {0, 0, 320, 200}},
                      Placement{"exact_3x", 960, 600, {0, 0, 960, 600}},
                      Placement{"short_of_2x_stays_1x", 639, 399, {159, 99, 320, 200}},
                      Placement{"free_resize_700x300", 700, 300, {190, 50, 320, 200}},
                      Placement{"wide_3x_bars_all_round", 1000, 700, {20, 50, 960, 600}},
                      Placement{"screen_1280x1024_4x", 1280, 1024, {0, 112, 1280, 800}},
                      Placement{"below_1x_too_narrow", 150, 100, {0, 3, 150, 93}},
                      Placement{"below_1x_too_low", 200, 100, {20, 0, 160, 100}},
                      Placement{"one_pixel", 1, 1, {0, 0, 1, 1}},
                      Placement{"no_area", 0, 0, {0, 0, 0, 0}}),
    CaseName());

// Surfaces in the screen format (and one other) with distinct pixels.
SDL_Surface* makeSurface(int width, int height, Uint32 format) {
    // The caller frees the surface. A failure is recorded here but does not stop the test.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    EXPECT_NE(surface, nullptr) << SDL_GetError();
    return surface;
}

void fill(SDL_Surface* surface, std::uint32_t seed) {
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            // Steps of 131 across and 977 down give every pixel of these small surfaces its own
            // value, so a copy that is off by one column or row shows. The mask keeps the unused
            // top byte at zero.
            row[x] = (seed + static_cast<std::uint32_t>(y * 977 + x * 131)) & 0x00FFFFFF;
        }
    }
}

// Both surfaces must have the same size and four bytes a pixel. Rows are compared one by one, each
// surface with its own pitch, so padding at the row ends does not count.
bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch,
                        static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch,
                        static_cast<std::size_t>(a->w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

struct Scaling : NamedCase {
    SDL_Rect to;  // on a 100 x 70 window surface, of a 30 x 20 picture
    Uint32 windowFormat;
};

class ScaledBlitTest : public ::testing::TestWithParam<Scaling> {};

// The layer's own scaling gives what SDL_BlitScaled gives, pixel for pixel,
// and leaves the rest of the window surface as it was.
TEST_P(ScaledBlitTest, GivesWhatSdlGives) {
    const Scaling& c = GetParam();
    SDL_Surface* picture = makeSurface(30, 20, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* ours = makeSurface(100, 70, c.windowFormat);
    SDL_Surface* sdls = makeSurface(100, 70, c.windowFormat);
    fill(picture, 0x123456);
    // Both window surfaces start out alike, so a pixel written outside the target rectangle shows
    // as a difference too.
    fill(ours, 0xABCDEF);
    fill(sdls, 0xABCDEF);
    // SDL_BlitScaled writes the clipped rectangle back through its pointer, so it gets a copy and
    // the case stays unchanged.
    SDL_Rect to = c.to;

    EXPECT_EQ(scaledBlit(picture, ours, c.to), 0);
    ASSERT_EQ(SDL_BlitScaled(picture, nullptr, sdls, &to), 0);
    EXPECT_TRUE(samePixels(ours, sdls));

    SDL_FreeSurface(sdls);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(picture);
}

// The 3x case ends exactly at column 100 and row 70, the edges of the window surface. The last one
// reaches 110 and 80, so 10 columns and 10 rows must be clipped as SDL clips them. BGR888 swaps
// red and blue, which a plain copy of the pixels would get wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaledBlitTest,
    ::testing::Values(Scaling{"whole_1x", {5, 7, 30, 20}, SDL_PIXELFORMAT_RGB888},
                      Scaling{"whole_2x", {3, 1, 60, 40}, SDL_PIXELFORMAT_RGB888},
                      Scaling{"whole_3x_at_the_corner", {10, 10, 90, 60}, SDL_PIXELFORMAT_RGB888},
                      Scaling{"not_whole", {0, 0, 45, 30}, SDL_PIXELFORMAT_RGB888},
                      Scaling{"down", {50, 50, 15, 10}, SDL_PIXELFORMAT_RGB888},
                      Scaling{"another_format", {3, 1, 60, 40}, SDL_PIXELFORMAT_BGR888},
                      Scaling{"over_the_edge", {50, 40, 60, 40}, SDL_PIXELFORMAT_RGB888}),
    CaseName());

// The AMD card's name contains "LLVM" as well, so that word alone must not decide. An empty name
// counts as no software rasterizer.
TEST(SoftwareRasterizer, IsKnownByItsName) {
    for (const char* software :
         {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Google SwiftShader",
          "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)",
          "Software Rasterizer", "GDI Generic"}) {
        EXPECT_TRUE(namesSoftwareRasterizer(software)) << software;
    }
    for (const char* card :
         {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce RTX 3070/PCIe/SSE2",
          "AMD Radeon RX 6800 (navi21, LLVM 15.0.6, DRM 3.49, 6.1.0)", "virgl", ""}) {
        EXPECT_FALSE(namesSoftwareRasterizer(card)) << card;
    }
}

// An unset variable and an empty one both leave the choice open. Other values must match exactly:
// a capital letter or a trailing space is refused.
TEST(PresenterSetting, ForcesEitherPresenterOrLeavesTheChoice) {
    EXPECT_EQ(presenterSetting(nullptr), PresenterSetting::choose);
    EXPECT_EQ(presenterSetting(""), PresenterSetting::choose);
    EXPECT_EQ(presenterSetting("renderer"), PresenterSetting::renderer);
    EXPECT_EQ(presenterSetting("surface"), PresenterSetting::surface);
    for (const char* bad : {"gpu", "Surface", "surface ", "renderer,surface"}) {
        try {
            static_cast<void>(presenterSetting(bad));
            // Reached only if nothing was thrown; it records the failure and lets the remaining
            // values be tried.
            ADD_FAILURE() << bad << " was taken";
        } catch (const DynamicError& error) {
            // Searching backwards from position 0 finds a match only at the very start, so the
            // message must open with the variable and the refused value in quotes.
            EXPECT_EQ(
                error.message().rfind("MIRRAVEL_PRESENTER is \"" + std::string(bad) + "\"", 0), 0U)
                << error.message();
        }
    }
}

}  // namespace
