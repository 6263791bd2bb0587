// Printing with the bitmap font, judged by the pixels of the target: every
// cell of the test font picture has its own colour, and every column of a
// cell its own shade, so each pixel tells which glyph column put it there.

#include "gfx/bitmap_font.h"

#include "gfx/character_set.h"
#include "gfx/screen.h"
#include "platform/graphics/fault_injection.h"
#include "platform/graphics/pixel_format.h"
#include "platform/graphics/surface.h"
#include "tests/support/case_name.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/surface_pixels.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// With 8-pixel glyphs the target holds exactly 40 whole cells, so a cell with left edge 320 lies
// just past the last column.
constexpr int targetWidth = 320;
// Four rows taller than a glyph: printing at y 3 fills rows 3 to 12 and leaves rows above and
// below that must stay background.
constexpr int targetHeight = 14;
constexpr int cells = 41;
// Must differ from every glyph pixel. Its red byte is 0xAB, while glyphPixel puts only 1 to 41
// there.
constexpr std::uint32_t background = 0x00ABCDEF;

// One byte each for cell, column and row: cell 2, column 5, row 9 gives 0x00030509. Adding 1 to
// the cell keeps cell 0 apart from black.
std::uint32_t glyphPixel(int cell, int column, int row) {
    return static_cast<std::uint32_t>(((cell + 1) << 16) | (column << 8) | row);
}

// Sets the surface directly, so these tests need no picture file. Picture column 19 belongs to
// cell 2 (19 / 8) and is its column 3 (19 % 8).
void giveFontAPicture(BitmapFont& font) {
    font.glyphImage.surface = std::make_unique<Surface>(cells * 8, 10, screenFormat());
    paint(*font.glyphImage.surface, [](int x, int y) { return glyphPixel(x / 8, x % 8, y); });
}

struct Placed {
    int cell;
    // Target column of the cell's left edge; it may be negative or 320, where part or all of the
    // cell is clipped.
    int left;
};

struct PrintCase : NamedCase {
    const char* set;
    std::string text;
    int x;
    int y;
    std::vector<Placed> drawn;  // the cells handed to the copy, in order
};

// The target as it must look: the background, with each placed cell over it.
std::vector<std::uint32_t> expectedTarget(const PrintCase& c) {
    std::vector<std::uint32_t> pixels(targetWidth * targetHeight, background);
    for (const Placed& p : c.drawn) {
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 8; ++column) {
                int x = p.left + column;
                int y = c.y + row;
                // A cell at 320 adds no pixel here, yet it still belongs in the list because the
                // operation count includes it.
                if (x >= 0 && x < targetWidth && y >= 0 && y < targetHeight) {
                    pixels[static_cast<std::size_t>(y * targetWidth + x)] =
                        glyphPixel(p.cell, column, row);
                }
            }
        }
    }
    return pixels;
}

class PrintTest : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintTest, DrawsExactlyTheCellsThatShow) {
    const PrintCase& c = GetParam();
    BitmapFont font;
    font.characterSet = c.set;
    font.glyphWidth = 8;
    font.glyphHeight = 10;
    giveFontAPicture(font);
    Surface target(targetWidth, targetHeight, screenFormat());
    paint(target, [](int, int) { return background; });

    // Read after the font and target are painted, so only the work of print enters the difference.
    long before = graphicsOperationCount();
    // The text goes through "%s", so nothing in a case's text can act as a format directive.
    font.print(target, c.x, c.y, "%s", c.text.c_str());
    // Taken before the pixels are read back, so the reading cannot add to the count.
    long operations = graphicsOperationCount() - before;

    std::vector<std::uint32_t> actual = pixelsOf(target);
    std::vector<std::uint32_t> expected = expectedTarget(c);
    for (std::size_t i = 0; i < actual.size(); ++i) {
        ASSERT_EQ(actual[i], expected[i])
            << "at column " << i % targetWidth << ", row " << i / targetWidth;
    }
    // Two rectangles and one copy for each cell handed to the copy, nothing more.
    EXPECT_EQ(operations, 3 * static_cast<long>(c.drawn.size()));
}

// 'b' has index 8190 and 'c' index 8191. Printing starts at -65520, which brings 'b' to column 0;
// an uncut 'c' would show at column 8, and the case expects none.
const std::string longText = std::string(8190, 'a') + "bc";  // one more than fits

// The position cases fix both limits: a cell is handed over when its left edge is above -8 and at
// most 320. Characters outside the set draw nothing but still take 8 columns, so "awb" puts 'b' at
// 16, and the two bytes of a UTF-8 letter move it to 24.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintTest,
    ::testing::Values(
        PrintCase{"at_0", "abc", "abc", 0, 0, {{0, 0}, {1, 8}, {2, 16}}},
        PrintCase{"first_cell_at_320_changes_nothing", "abc", "ab", 320, 0, {{0, 320}}},
        PrintCase{"beyond_320_draws_nothing", "abc", "ab", 321, 0, {}},
        PrintCase{"at_minus_8_skips_the_first", "abc", "ab", -8, 0, {{1, 0}}},
        PrintCase{"at_minus_7_shows_the_last_column", "abc", "ab", -7, 0, {{0, -7}, {1, 1}}},
        PrintCase{"cell_at_313_shows_7_columns", "abc", "a", 313, 0, {{0, 313}}},
        PrintCase{"stops_after_the_cell_at_320", "abc", std::string(60, 'c'), 0, 0,
                  [] {
                      std::vector<Placed> v;
                      // The last cell handed over is k = 40 at column 320; the other 19 characters
                      // of the 60 must cost no operations.
                      for (int k = 0; k <= 40; ++k)
                          v.push_back({2, 8 * k});
                      return v;
                  }()},
        PrintCase{"rows_follow_y", "abc", "ab", 4, 3, {{0, 4}, {1, 12}}},
        PrintCase{"w_is_not_in_the_set", characterSet, "awb", 0, 0, {{0, 0}, {1, 16}}},
        PrintCase{"capital_is_not_in_the_set", characterSet, "aBb", 0, 0, {{0, 0}, {1, 16}}},
        PrintCase{"exclamation_is_not_in_the_set", characterSet, "a!b", 0, 0, {{0, 0}, {1, 16}}},
        PrintCase{"utf8_bytes_are_not_in_the_set",
                  characterSet,
                  "a\xC3\xA5"
                  "b",
                  0,
                  0,
                  {{0, 0}, {1, 24}}},
        PrintCase{"swedish_letters_digits_and_space",
                  characterSet,
                  "\xE5\xE4\xF6"
                  "10 ,.",
                  0,
                  0,
                  {{25, 0}, {26, 8}, {27, 16}, {28, 24}, {37, 32}, {38, 40}, {39, 48}, {40, 56}}},
        PrintCase{"duplicate_uses_the_lower_cell", "abab", "b", 0, 0, {{1, 0}}},
        PrintCase{"empty_text", "abc", "", 0, 0, {}},
        PrintCase{"empty_character_set", "", "abc", 0, 0, {}},
        PrintCase{"text_longer_than_the_buffer_is_cut", "abc", longText, -8 * 8190, 0, {{1, 0}}}),
    CaseName());

// Everything but the picture is set up, so the missing surface alone has to stop the drawing.
TEST(Print, FontWithoutPictureDrawsAndCallsNothing) {
    BitmapFont font;
    font.characterSet = "abc";
    font.glyphWidth = 8;
    font.glyphHeight = 10;
    Surface target(targetWidth, targetHeight, screenFormat());
    paint(target, [](int, int) { return background; });
    long before = graphicsOperationCount();

    font.print(target, 0, 0, "abc");

    EXPECT_EQ(graphicsOperationCount(), before);
    EXPECT_EQ(pixelsOf(target), std::vector<std::uint32_t>(targetWidth * targetHeight, background));
}

// Both surfaces are drawn by print, so the comparison concerns the formatting: "%s %d." with "ab"
// and 42 must match the literal "ab 42.".
TEST(Print, FormatsItsArgumentsLikePrintf) {
    BitmapFont font;
    font.characterSet = characterSet;
    font.glyphWidth = 8;
    font.glyphHeight = 10;
    giveFontAPicture(font);
    Surface printed(targetWidth, targetHeight, screenFormat());
    Surface plain(targetWidth, targetHeight, screenFormat());

    font.print(printed, 0, 0, "%s %d.", "ab", 42);
    font.print(plain, 0, 0, "ab 42.");

    EXPECT_EQ(pixelsOf(printed), pixelsOf(plain));
}

}  // namespace
