/*
 * Checks the cutting of bytes into CR LF lines and the writing and reading of number lines.
 */
#include "store/lines.h"

#include <gtest/gtest.h>

namespace {

using store::lines::split;

TEST(Lines, SplitsAtCrLfOnlyAndKeepsAnUnendedLastLine) {
    const std::vector<QByteArray> lines = split(QByteArray("a\r\n\r\nb\rc\nd\r\ne"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[1], "");
    // A CR or LF alone ends no line.
    EXPECT_EQ(lines[2], "b\rc\nd");
    EXPECT_EQ(lines[3], "e");
    EXPECT_TRUE(split({}).empty());
}

// A minus takes the place of the leading blank. Reading gets the line without its CR LF, hence
// chopped(2), and gives 0 for text that is no number.
TEST(Lines, NumbersAreBlankDigitsBlank) {
    struct Case {
        int value;
        QByteArray bytes;
    };
    for (const Case& c : {Case{12, " 12 \r\n"}, Case{0, " 0 \r\n"}, Case{-7, "-7 \r\n"},
                          Case{1234567, " 1234567 \r\n"}}) {
        QByteArray out;
        store::lines::appendNumber(out, c.value);
        EXPECT_EQ(out, c.bytes);
        EXPECT_EQ(store::lines::parseNumber(out.chopped(2)), c.value);
    }
    EXPECT_EQ(store::lines::parseNumber("  41"), 41);
    EXPECT_EQ(store::lines::parseNumber("abc"), 0);
    EXPECT_EQ(store::lines::parseNumber(""), 0);
}

} // namespace
