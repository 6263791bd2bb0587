// The display window's presenting, short of a display: where the picture goes
// in a window of any size.

#include "platform/graphics/sdl/letterbox.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct Placement {
    const char* name;
    int width;  // of the window, for a 320 x 200 picture
    int height;
    SDL_Rect expected;
};

void PrintTo(const Placement& c, std::ostream* out) {
    *out << c.name;
}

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

    SDL_Rect bars[4];
    int count = barsAround(picture, c.width, c.height, bars);
    std::vector<int> cover(static_cast<std::size_t>(c.width * c.height), 0);
    auto mark = [&](const SDL_Rect& r) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                ASSERT_TRUE(x >= 0 && y >= 0 && x < c.width && y < c.height);
                ++cover[static_cast<std::size_t>(y * c.width + x)];
            }
        }
    };
    mark(picture);
    for (int i = 0; i < count; ++i) {
        mark(bars[i]);
    }
    for (int times : cover) {
        ASSERT_EQ(times, 1);
    }
}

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

}  // namespace
