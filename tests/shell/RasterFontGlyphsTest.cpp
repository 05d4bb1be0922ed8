#include "shell/RasterFontGlyphs.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

TEST(RasterFontGlyphsTest, GlyphsStandOnTheBaselineWithTheirLeftPixelInTheHighBit)
{
    // "L": the left column from the baseline (row 2) to the cap height (row 8), the foot five wide.
    const RasterGlyph l = RasterGlyphOf('L');
    EXPECT_EQ(l[2], 0x7C);
    for (int row = 3; row <= 8; ++row)
        EXPECT_EQ(l[static_cast<std::size_t>(row)], 0x40) << row;
    for (int row : {0, 1, 9, 10, 11, 12})
        EXPECT_EQ(l[static_cast<std::size_t>(row)], 0) << row;
    // "g" reaches below the baseline.
    const RasterGlyph g = RasterGlyphOf('g');
    EXPECT_NE(g[0], 0);
    EXPECT_NE(g[1], 0);
}

TEST(RasterFontGlyphsTest, EveryPrintableCharacterButTheBlankHasPixelsAndOthersNone)
{
    for (int code = 33; code <= 126; ++code) {
        const RasterGlyph glyph = RasterGlyphOf(code);
        int bits = 0;
        for (std::uint8_t row : glyph)
            bits |= row;
        EXPECT_NE(bits, 0) << code;
        EXPECT_EQ(bits & 0x83, 0) << code << ": within pixels 1 to 5";
    }
    for (int code : {32, 31, 127, 200, -1})
        EXPECT_EQ(RasterGlyphOf(code), RasterGlyph{}) << code;
}

}  // namespace
}  // namespace qm::test
