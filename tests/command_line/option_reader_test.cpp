/*
 * Feeds texts to the command-line readers and checks what comes back. Two tables drive the number
 * readers: a case pairs a text with the number it must give, or with none where it must be
 * refused, and one test body per reader checks its table. The bounds sit in the test bodies, so
 * cases near a limit, such as 240 and 241, must change with them. The last test calls optionValue
 * directly, because it also moves an index and fills in an error.
 */
#include "platform/command_line/option_reader.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct NumberCase : NamedCase {
    const char* text;
    // A double serves both readers: the whole numbers expected here are small enough for it to
    // hold exactly.
    std::optional<double> value;  // none: refused
};

class WholeNumber : public ::testing::TestWithParam<NumberCase> {};
class DecimalNumber : public ::testing::TestWithParam<NumberCase> {};

// A number is read whole and within its range, or refused: never a prefix of
// the text, a wrapped value or a sign the user did not mean.
TEST_P(WholeNumber, ReadsDigitsWithinTheRangeOrRefuses) {
    const NumberCase& c = GetParam();
    std::optional<long> read = wholeNumber(c.text, 1, 240);
    // A mismatch must stop the test here: the comparison below reads c.value, which is empty for a
    // refused text.
    ASSERT_EQ(read.has_value(), c.value.has_value()) << c.text;
    if (read) {
        EXPECT_EQ(*read, static_cast<long>(*c.value));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeNumber,
    ::testing::Values(NumberCase{"lowest", "1", 1}, NumberCase{"highest", "240", 240},
                      NumberCase{"leading_zeros", "007", 7}, NumberCase{"below", "0", std::nullopt},
                      NumberCase{"above", "241", std::nullopt},
                      NumberCase{"empty", "", std::nullopt},
                      NumberCase{"plus_sign", "+5", std::nullopt},
                      NumberCase{"minus_sign", "-5", std::nullopt},
                      NumberCase{"leading_space", " 5", std::nullopt},
                      NumberCase{"trailing_letters", "12abc", std::nullopt},
                      NumberCase{"decimal", "2.5", std::nullopt},
                      NumberCase{"past_long", "99999999999999999999999", std::nullopt}),
    CaseName());

TEST_P(DecimalNumber, ReadsTheWholeTextWithinTheRangeOrRefuses) {
    const NumberCase& c = GetParam();
    std::optional<double> read = decimalNumber(c.text, 0.001, 86400.0);
    ASSERT_EQ(read.has_value(), c.value.has_value()) << c.text;
    if (read) {
        // Exact comparison holds because 0.5, 100 and 86400 have exact binary forms; a case such
        // as 0.1 would depend on rounding.
        EXPECT_EQ(*read, *c.value);
    }
}

// Nan compares false with both bounds, so a check for "below or above" alone would let it through.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalNumber,
                         ::testing::Values(NumberCase{"fraction", "0.5", 0.5},
                                           NumberCase{"exponent", "1e2", 100.0},
                                           NumberCase{"highest", "86400", 86400.0},
                                           NumberCase{"above", "86400.5", std::nullopt},
                                           NumberCase{"below", "0.0001", std::nullopt},
                                           NumberCase{"not_a_number", "nan", std::nullopt},
                                           NumberCase{"infinite", "inf", std::nullopt},
                                           NumberCase{"overflow", "1e999", std::nullopt},
                                           NumberCase{"trailing_letters", "2s", std::nullopt},
                                           NumberCase{"empty", "", std::nullopt}),
                         CaseName());

TEST(OptionValue, GivesTheNextArgumentOrNamesTheOptionLackingOne) {
    char program[] = "program";
    char option[] = "--fps";
    char value[] = "30";
    char* argv[] = {program, option, value};
    std::string error;
    int i = 1;
    EXPECT_STREQ(optionValue(3, argv, i, error), "30");
    EXPECT_EQ(i, 2);
    i = 1;
    // The array still holds "30", but a count of 2 makes --fps the last argument: the count bounds
    // the reading.
    EXPECT_EQ(optionValue(2, argv, i, error), nullptr);
    EXPECT_EQ(error, "missing value after --fps");
}

}  // namespace
