#include "data/text_number.h"

#include <gtest/gtest.h>

namespace ralvo {
namespace {

TEST(TextNumber, ReadsTheNumberATextStartsWith) {
    const struct {
        const char* text;
        double number;
        int32_t rounded;
    } cases[] = {
        {"3", 3, 3},
        {"  -7 ", -7, -7},
        {"5,2", 5, 5},           // a second number after a comma is not read
        {"1 2", 12, 12},         // blanks are skipped wherever they stand
        {"", 0, 0},
        {"abc", 0, 0},
        {"-", 0, 0},
        {"2.5", 2.5, 2},         // ties go to the even neighbour
        {"3.5x", 3.5, 4},
        {"+4", 4, 4},
        {"1e3", 1000, 1000},
        {"1e", 1, 1},
        {".5", 0.5, 0},
        {"1e400", 1.7976931348623157e308, INT32_MAX},
        {"-1e400", -1.7976931348623157e308, INT32_MIN},
        {"1e-400", 0, 0},
        {"9999999999", 9999999999, INT32_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.number) << '"' << c.text << '"';
        EXPECT_EQ(LeadingInt32(c.text), c.rounded) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace ralvo
