#include "draw/HatchLibrary.h"

#include "draw/DrawingAbortCheck.h"
#include "platform/RecordingDeviceContext.h"
#include "testing/ProcessLocale.h"
#include "testing/ScopedEnvironment.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace qm {
namespace {

// ---- Helpers ----

// A drawn line from the recording, in logical units.
struct Piece {
    DcPoint from;
    DcPoint to;
    friend bool operator==(const Piece&, const Piece&) = default;
    friend void PrintTo(const Piece& piece, std::ostream* out)
    {
        *out << "(" << piece.from.x << ", " << piece.from.y << ")-(" << piece.to.x << ", " << piece.to.y
             << ")";
    }
};

std::vector<Piece> PiecesOf(const RecordingDeviceContext& dc)
{
    std::vector<Piece> pieces;
    for (const DrawRecord& record : dc.RecordsOfKind(DrawKind::Line))
        pieces.push_back({record.points[0], record.points[1]});
    return pieces;
}

// A device of twice half units square with the logical origin at its middle, so that the outlines
// of the tests, about the origin, lie inside it.
class CentredDevice : public RecordingDeviceContext {
public:
    explicit CentredDevice(int half = 2000)
        : RecordingDeviceContext(RecordingDeviceSetup{.horzRes = 2 * half,
                                                      .vertRes = 2 * half,
                                                      .physicalWidth = 2 * half,
                                                      .physicalHeight = 2 * half})
    {
        SetViewportOrigin({half, half});
    }
};

// A hatch file written from text and read into a library.
CHatchLibrary LibraryOf(const std::string& text)
{
    test::TempFolder folder;
    const std::string path = (folder / "hatch").string();
    std::ofstream(path, std::ios::binary) << text;
    CHatchLibrary library;
    library.Load(path);
    return library;
}

// A library of one pattern "P" with the given family lines.
CHatchLibrary PatternOf(const std::string& families)
{
    return LibraryOf("*P,test pattern\n" + families);
}

// The closed square of side 2 * half centred on the device origin.
std::vector<DcPoint> Square(int half)
{
    return {{-half, -half}, {half, -half}, {half, half}, {-half, half}, {-half, -half}};
}

std::vector<Piece> Filled(const CHatchLibrary& library, const std::vector<DcPoint>& outline,
                          double originX = 0, double originY = 0, MapMode mapMode = MapMode::Text)
{
    CentredDevice dc;
    dc.SetMapMode(mapMode);
    library.FillPolygon(dc, originX, originY, "P", outline);
    return PiecesOf(dc);
}

// ---- Reading ----

struct ExpectedPattern {
    std::string name;
    std::vector<std::vector<double>> families;  // angle, x, y, along, across, dashes...
};

void ExpectPatterns(const CHatchLibrary& library, const std::vector<ExpectedPattern>& expected)
{
    const std::vector<HatchPattern>& patterns = library.Patterns();
    ASSERT_EQ(patterns.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("pattern " + std::to_string(i));
        EXPECT_EQ(patterns[i].name, expected[i].name);
        ASSERT_EQ(patterns[i].families.size(), expected[i].families.size());
        for (std::size_t j = 0; j < expected[i].families.size(); ++j) {
            SCOPED_TRACE("family " + std::to_string(j));
            const HatchFamily& family = patterns[i].families[j];
            std::vector<double> numbers{family.angle, family.originX, family.originY, family.offsetAlong,
                                        family.offsetAcross};
            numbers.insert(numbers.end(), family.dashes.begin(), family.dashes.end());
            EXPECT_EQ(numbers, expected[i].families[j]);
        }
    }
}

struct ReadCase {
    const char* what;
    std::string text;
    std::vector<ExpectedPattern> expected;
};

class HatchLibraryRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(HatchLibraryRead, ReadsPatternsAsWritten)
{
    ExpectPatterns(LibraryOf(GetParam().text), GetParam().expected);
}

const std::string kLongName = "A_NAME_OF_THIRTY_FIVE_CHARACTERS_XX";

INSTANTIATE_TEST_SUITE_P(
    Cases, HatchLibraryRead,
    ::testing::Values(ReadCase{"families with and without dashes",
                               "*Brick,brick courses\n0,0,0,0,0.1\n90, 0, 0, 0.1, 0.1, 0.2,-0.1\n",
                               {{"Brick", {{0, 0, 0, 0, 0.1}, {90, 0, 0, 0.1, 0.1, 0.2, -0.1}}}}},
                      ReadCase{"lines before the first header are passed over",
                               "; patterns\n0,0,0,0,0.1\n*A\n45,1,2,3,4\n",
                               {{"A", {{45, 1, 2, 3, 4}}}}},
                      ReadCase{"the name runs to the first comma, blanks kept",
                               "*NAME WITH BLANK ,description, more\n0,0,0,0,1\n",
                               {{"NAME WITH BLANK ", {{0, 0, 0, 0, 1}}}}},
                      ReadCase{"a comma past the first 32 characters does not end the name",
                               "*" + kLongName + ",description\n0,0,0,0,1\n",
                               {{kLongName + ",description", {{0, 0, 0, 0, 1}}}}},
                      ReadCase{"a header alone, an empty line and a short line make no family",
                               "*A\n\n0,0,0,0\n*B\n0,0,0,0,0.1\n",
                               {{"A", {}}, {"B", {{0, 0, 0, 0, 0.1}}}}},
                      ReadCase{"blanks after a last comma are no dash",
                               "*A\n0,0,0,0,0.1,\n0,0,0,0,0.2, \n",
                               {{"A", {{0, 0, 0, 0, 0.1}, {0, 0, 0, 0, 0.2}}}}},
                      ReadCase{"numbers as atof reads them",
                               "*A\n 1.5e1 , -2x,.5,+3,abc,-0.25\n",
                               {{"A", {{15, -2, 0.5, 3, 0, -0.25}}}}},
                      ReadCase{"carriage returns and a last line without a line feed",
                               "*A,x\r\n0,0,0,0,0.1\r\n*B\r\n90,0,0,0,2",
                               {{"A", {{0, 0, 0, 0, 0.1}}}, {"B", {{90, 0, 0, 0, 2}}}}},
                      ReadCase{"names repeat in file order",
                               "*A\n0,0,0,0,1\n*A\n90,0,0,0,1\n",
                               {{"A", {{0, 0, 0, 0, 1}}}, {"A", {{90, 0, 0, 0, 1}}}}}),
    [](const ::testing::TestParamInfo<ReadCase>& instance) {
        return "Case" + std::to_string(instance.index);
    });

TEST(HatchLibraryLoad, LinesAreReadInPiecesOf79Characters)
{
    // 79 characters of one family line, then the rest of the line, which is read as a line of its own.
    std::string first = "0,0,0,0,0.1";
    for (int i = 0; i < 16; ++i)
        first += ",0.2";
    first += ",0.1";
    ASSERT_EQ(first.size(), 79u);
    // A header's description beyond 79 characters goes on as a text line, which holds no family.
    const std::string header = "*LONG," + std::string(90, 'd') + ",x";
    const CHatchLibrary library = LibraryOf(header + "\n" + first + "45,0,0,0,0.2\n");
    ASSERT_EQ(library.Patterns().size(), 1u);
    const HatchPattern& pattern = library.Patterns()[0];
    EXPECT_EQ(pattern.name, "LONG");
    ASSERT_EQ(pattern.families.size(), 2u);
    EXPECT_EQ(pattern.families[0].angle, 0.0);
    EXPECT_EQ(pattern.families[0].dashes.size(), 17u);
    EXPECT_EQ(pattern.families[0].dashes.back(), 0.1);
    EXPECT_EQ(pattern.families[1].angle, 45.0);
    EXPECT_EQ(pattern.families[1].offsetAcross, 0.2);
}

TEST(HatchLibraryLoad, HoldsAnyNumberOfFamilies)
{
    std::string text = "*MANY\n";
    for (int i = 0; i < 60; ++i)
        text += std::to_string(i) + ",0,0,0,0.5,0.25,-0.25\n";
    const CHatchLibrary library = LibraryOf(text);
    ASSERT_EQ(library.Patterns().size(), 1u);
    const std::vector<HatchFamily>& families = library.Patterns()[0].families;
    ASSERT_EQ(families.size(), 60u);
    for (std::size_t i = 0; i < 60; ++i)
        EXPECT_EQ(families[i].angle, static_cast<double>(i));
    EXPECT_EQ(families.back().dashes, (std::vector<double>{0.25, -0.25}));
}

TEST(HatchLibraryLoad, ReadsNumbersWhateverTheLocale)
{
    const test::ProcessLocale german("de_DE.UTF-8");
    if (!german.Active())
        GTEST_SKIP() << "no German locale installed";
    ExpectPatterns(LibraryOf("*A\n22.5,0.5,0,0,0.125,0.2,-0.1\n"),
                   {{"A", {{22.5, 0.5, 0, 0, 0.125, 0.2, -0.1}}}});
}

TEST(HatchLibraryLoad, LoadReplacesWhatWasReadAndAMissingFileLeavesNothing)
{
    const ScriptedUiServices ui;
    test::TempFolder folder;
    const std::string first = (folder / "first").string();
    const std::string second = (folder / "second").string();
    std::ofstream(first) << "*A\n0,0,0,0,1\n*B\n0,0,0,0,1\n";
    std::ofstream(second) << "*C\n0,0,0,0,1\n";
    CHatchLibrary library;
    library.Load(first);
    EXPECT_EQ(library.Patterns().size(), 2u);
    library.Load(second);
    ExpectPatterns(library, {{"C", {{0, 0, 0, 0, 1}}}});
    library.Load((folder / "missing").string());
    EXPECT_TRUE(library.Patterns().empty());
    library.Load(first);
    library.Load("");
    EXPECT_TRUE(library.Patterns().empty());
    EXPECT_TRUE(ui.Messages().empty());
}

TEST(HatchLibraryLoad, DefaultPathIsTheVariableFoldersHatchFileInAnyCase)
{
    test::TempFolder folder;
    const test::ScopedEnvironment variable("QM_VARIABLE_DIR", folder.Folder());
    EXPECT_EQ(CHatchLibrary::DefaultPath(), "");
    std::ofstream(folder / "Hatch") << "*A\n0,0,0,0,1\n";
    EXPECT_EQ(CHatchLibrary::DefaultPath(), (folder / "Hatch").string());
}

// ---- Filling ----

TEST(HatchLibraryFill, OneFamilyGivesParallelLinesThroughTheOrigin)
{
    // Angle 0, offsets (0, 0.1): lines 12.5 units apart, the first through the origin at the square's
    // centre, then those above it on the screen (y running down), then those below. Ends are
    // truncated toward zero; the lines along the top and bottom edges are drawn.
    const std::vector<Piece> pieces = Filled(PatternOf("0,0,0,0,0.1\n"), Square(50));
    const std::vector<Piece> expected{
        {{-50, 0}, {50, 0}},     {{-50, -12}, {50, -12}}, {{-50, -25}, {50, -25}},
        {{-50, -37}, {50, -37}}, {{-50, -50}, {50, -50}}, {{-50, 12}, {50, 12}},
        {{-50, 25}, {50, 25}},   {{-50, 37}, {50, 37}},   {{-50, 50}, {50, 50}},
    };
    EXPECT_EQ(pieces, expected);
}

struct MappingCase {
    const char* what;
    MapMode mapMode;
    std::vector<Piece> expected;
};

class HatchLibraryFortyFive : public ::testing::TestWithParam<MappingCase> {};

// A 10 m square of 1000 units with lines at 45 degrees 250 units apart (offset across 2): the lines
// run up to the right as the drawing is seen, whichever way the device's y runs. Line 0 is the
// diagonal through two corners, where the outline crosses the line: each corner is one crossing.
// Line k meets the edges where the sum (screen) or difference (paper) of x and y is 353.553 k.
TEST_P(HatchLibraryFortyFive, LinesRunUpToTheRightAsSeen)
{
    EXPECT_EQ(Filled(PatternOf("45,0,0,0,2\n"), Square(500), 0, 0, GetParam().mapMode), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Mappings, HatchLibraryFortyFive,
                         ::testing::Values(MappingCase{"screen, y down",
                                                       MapMode::Text,
                                                       {{{-500, 500}, {500, -500}},
                                                        {{-500, 146}, {146, -500}},
                                                        {{-500, -207}, {-207, -500}},
                                                        {{-146, 500}, {500, -146}},
                                                        {{207, 500}, {500, 207}}}},
                                           MappingCase{"paper, y up",
                                                       MapMode::LoMetric,
                                                       {{{-500, -500}, {500, 500}},
                                                        {{-500, -146}, {146, 500}},
                                                        {{-500, 207}, {-207, 500}},
                                                        {{-146, -500}, {500, 146}},
                                                        {{207, -500}, {500, -207}}}}),
                         [](const ::testing::TestParamInfo<MappingCase>& instance) {
                             return instance.param.mapMode == MapMode::Text ? "Screen" : "Paper";
                         });

TEST(HatchLibraryFill, DashesRepeatFromEachLinesStart)
{
    // Dashes of 25 and gaps of 12.5 (0.2, -0.1), lines 25 apart (0.2) and each line's start 12.5
    // further along than the one before (0.1). Line k starts at x = 12.5 k, so its dashes cover
    // [12.5 k + 37.5 j, 12.5 k + 37.5 j + 25], cut at the square's sides x = -50 and 50.
    const std::vector<Piece> pieces = Filled(PatternOf("0,0,0,0.1,0.2,0.2,-0.1\n"), Square(50));
    const std::vector<Piece> expected{
        // line 0, y = 0: the dash [-75, -50] ends at the side and draws nothing
        {{-37, 0}, {-12, 0}},
        {{0, 0}, {25, 0}},
        {{37, 0}, {50, 0}},
        // line 1, y = -25, from 12.5: the dash [-62.5, -37.5] is cut at the side
        {{-50, -25}, {-37, -25}},
        {{-25, -25}, {0, -25}},
        {{12, -25}, {37, -25}},
        // line 2, y = -50 (the top edge), from 25
        {{-50, -50}, {-25, -50}},
        {{-12, -50}, {12, -50}},
        {{25, -50}, {50, -50}},
        // line -1, y = 25, from -12.5
        {{-50, 25}, {-25, 25}},
        {{-12, 25}, {12, 25}},
        {{25, 25}, {50, 25}},
        // line -2, y = 50 (the bottom edge), from -25
        {{-50, 50}, {-37, 50}},
        {{-25, 50}, {0, 50}},
        {{12, 50}, {37, 50}},
    };
    EXPECT_EQ(pieces, expected);
}

struct ShortPieceCase {
    int left;
    int right;
    std::vector<Piece> expected;
};

class HatchLibraryShortPiece : public ::testing::TestWithParam<ShortPieceCase> {};

// A narrow box across the line y = 0, whose dashes from x = 0 are [37.5 j, 37.5 j + 25].
TEST_P(HatchLibraryShortPiece, DrawsWhatTheDashesCover)
{
    const int left = GetParam().left;
    const int right = GetParam().right;
    const std::vector<DcPoint> box{{left, -5}, {right, -5}, {right, 5}, {left, 5}, {left, -5}};
    EXPECT_EQ(Filled(PatternOf("0,0,0,0,1,0.2,-0.1\n"), box), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, HatchLibraryShortPiece,
                         ::testing::Values(
                             // a dash longer than the piece draws all of it
                             ShortPieceCase{2, 12, {{{2, 0}, {12, 0}}}},
                             ShortPieceCase{-30, -15, {{{-30, 0}, {-15, 0}}}},
                             // inside a gap: nothing
                             ShortPieceCase{27, 35, {}}, ShortPieceCase{-10, -5, {}},
                             // the end of a dash, then a gap
                             ShortPieceCase{20, 30, {{{20, 0}, {25, 0}}}},
                             // a gap, then the start of a dash
                             ShortPieceCase{30, 45, {{{37, 0}, {45, 0}}}}));

struct CornerCase {
    const char* what;
    std::vector<DcPoint> outline;
    double originY;
    std::string family;
    std::vector<Piece> expected;
};

class HatchLibraryCorner : public ::testing::TestWithParam<CornerCase> {};

TEST_P(HatchLibraryCorner, LinesThroughCornersKeepTheirPairs)
{
    EXPECT_EQ(Filled(PatternOf(GetParam().family), GetParam().outline, 0, GetParam().originY),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HatchLibraryCorner,
    ::testing::Values(
        // Lines 25 apart across a diamond: the line through the side corners, where the outline
        // crosses it, runs corner to corner; those through the top and bottom corners, which the
        // outline only touches, meet the corner twice and draw nothing.
        CornerCase{"diamond",
                   {{0, -50}, {50, 0}, {0, 50}, {-50, 0}, {0, -50}},
                   0,
                   "0,0,0,0,0.2\n",
                   {{{-50, 0}, {50, 0}}, {{-25, -25}, {25, -25}}, {{-25, 25}, {25, 25}}}},
        // A U whose right arm's inner side bends at (65, 50), on the line y = 50: the corner is one
        // crossing, and both arms are hatched.
        CornerCase{"bend on the line",
                   {{0, 100},
                    {0, 0},
                    {100, 0},
                    {100, 100},
                    {70, 100},
                    {65, 50},
                    {70, 30},
                    {30, 30},
                    {30, 100},
                    {0, 100}},
                   50,
                   "0,0,0,0,1\n",
                   {{{0, 50}, {30, 50}}, {{65, 50}, {100, 50}}}},
        // A notch whose tip (50, 50) touches the line y = 50 from below on the screen: the tip is two
        // crossings, and the line is drawn on both sides of it.
        CornerCase{"notch tip on the line",
                   {{0, 0}, {100, 0}, {100, 100}, {60, 100}, {50, 50}, {40, 100}, {0, 100}, {0, 0}},
                   50,
                   "0,0,0,0,1\n",
                   {{{0, 50}, {50, 50}}, {{50, 50}, {100, 50}}}}),
    [](const ::testing::TestParamInfo<CornerCase>& instance) {
        return "Case" + std::to_string(instance.index);
    });

TEST(HatchLibraryFill, AnOutlineIsClosedOnlyWhenItsLastPointRepeatsItsFirst)
{
    // Upright lines 50 apart: across the closed square they run from top to bottom; across the same
    // square without its top edge each line meets the outline once and draws nothing.
    const CHatchLibrary library = PatternOf("90,0,0,0,0.4\n");
    EXPECT_EQ(Filled(library, Square(40)), (std::vector<Piece>{{{0, 40}, {0, -40}}}));
    const std::vector<DcPoint> open{{-40, -40}, {-40, 40}, {40, 40}, {40, -40}};
    EXPECT_EQ(Filled(library, open), std::vector<Piece>{});
}

TEST(HatchLibraryFill, DotsAreBlackPixels)
{
    // Dots 12.5 apart along lines 50 apart, drawn in black whatever the pen.
    const CHatchLibrary library = PatternOf("0,0,0,0,0.4,0,-0.1\n");
    CentredDevice dc;
    dc.SelectPen({PenStyle::Solid, 0, {255, 0, 0}});
    library.FillPolygon(dc, 0, 0, "P", Square(50));
    EXPECT_EQ(PiecesOf(dc), std::vector<Piece>{});
    std::vector<DcPoint> pixels;
    for (const DrawRecord& record : dc.RecordsOfKind(DrawKind::Pixel)) {
        EXPECT_EQ(record.colour, (Rgb{0, 0, 0}));
        pixels.push_back(record.points[0]);
    }
    std::vector<DcPoint> expected;
    for (const int y : {0, -50, 50}) {
        for (const int x : {-37, -25, -12, 0, 12, 25, 37})
            expected.push_back({x, y});
    }
    EXPECT_EQ(pixels, expected);
}

TEST(HatchLibraryFill, NamesCompareExactly)
{
    const CHatchLibrary library = LibraryOf("*ANSI31\n0,0,0,0,0.4\n*ANSI31\n90,0,0,0,0.4\n");
    CentredDevice lower;
    library.FillPolygon(lower, 0, 0, "ansi31", Square(40));
    EXPECT_TRUE(lower.Records().empty());
    CentredDevice exact;
    library.FillPolygon(exact, 0, 0, "ANSI31", Square(40));
    // The first pattern of the name: across lines only.
    EXPECT_EQ(PiecesOf(exact), (std::vector<Piece>{{{-40, 0}, {40, 0}}}));
}

TEST(HatchLibraryFill, WithoutAHatchFileNothingIsDrawnAndNothingShown)
{
    const ScriptedUiServices ui;
    test::TempFolder folder;
    CHatchLibrary library;
    library.Load((folder / "hatch").string());
    CentredDevice dc;
    library.FillPolygon(dc, 0, 0, "LINE0", Square(50));
    EXPECT_TRUE(dc.Records().empty());
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_TRUE(ui.StatusTexts().empty());
}

TEST(HatchLibraryFill, APatternWithoutFamiliesDrawsNothing)
{
    CentredDevice dc;
    LibraryOf("*EMPTY,no families\n").FillPolygon(dc, 0, 0, "EMPTY", Square(50));
    EXPECT_TRUE(dc.Records().empty());
}

// Lines whose spacing across is (nearly) nothing would all lie on the first: that one line is drawn.
class HatchLibraryNoSpacing : public ::testing::TestWithParam<std::string> {};

TEST_P(HatchLibraryNoSpacing, DrawsTheLineThroughTheOriginOnly)
{
    EXPECT_EQ(Filled(PatternOf(GetParam()), Square(50), 0, 10), (std::vector<Piece>{{{-50, 10}, {50, 10}}}));
}

INSTANTIATE_TEST_SUITE_P(Families, HatchLibraryNoSpacing,
                         ::testing::Values("0,0,0,0,0\n", "0,0,0,0.3,0\n", "0,0,0,0,1e-12\n"));

// Counts the lines and dots drawn without keeping them.
class CountingDevice : public CentredDevice {
public:
    using CentredDevice::CentredDevice;
    void SetPixel(DcPoint, Rgb) override { ++dots; }
    long lines = 0;
    long dots = 0;

protected:
    void DrawLine(DcPoint, DcPoint) override { ++lines; }
};

TEST(HatchLibraryFill, AFamilyDrawsABoundedNumberOfLines)
{
    // Lines 0.0000125 units apart would put eight million across the square, which no device can
    // tell apart: every line laid lies a device unit from the next, 101 across the 100 units.
    const CHatchLibrary library = PatternOf("0,0,0,0,1e-7\n");
    CountingDevice dc;
    library.FillPolygon(dc, 0, 0, "P", Square(50));
    EXPECT_EQ(dc.lines, 101);
    // From an origin far off, the lines that would reach the square lie beyond the most a family
    // lays on either side of its first line.
    CountingDevice far;
    library.FillPolygon(far, 0, 1e9, "P", Square(50));
    EXPECT_EQ(far.lines, 0);
}

TEST(HatchLibraryFill, AnOriginOutsideTheOutlineStillHatchesIt)
{
    // The family's own origin puts its first line 125 units below the square's centre, 105 below its
    // bottom edge; lines 15 apart from there reach the square from the eighth on.
    EXPECT_EQ(Filled(PatternOf("0,0,-1,0,0.12\n"), Square(20)),
              (std::vector<Piece>{{{-20, 20}, {20, 20}}, {{-20, 5}, {20, 5}}, {{-20, -10}, {20, -10}}}));
}

TEST(HatchLibraryFill, LongOutlinesAndManyCrossingsHaveNoLimit)
{
    // A comb of 148 teeth in 300 points: (0, 100), then tips (10 i - 5, 0) and valleys (10 i, 100),
    // then down to y = 200 and back. The line y = 50 crosses each tooth between 10 i - 7.5 and
    // 10 i - 2.5, 296 crossings in all.
    std::vector<DcPoint> comb{{0, 100}};
    for (int i = 1; i <= 148; ++i) {
        comb.push_back({10 * i - 5, 0});
        comb.push_back({10 * i, 100});
    }
    comb.insert(comb.end(), {{1480, 200}, {0, 200}, {0, 100}});
    ASSERT_EQ(comb.size(), 300u);
    std::vector<Piece> expected;
    for (int i = 1; i <= 148; ++i)
        expected.push_back({{10 * i - 8, 50}, {10 * i - 3, 50}});
    EXPECT_EQ(Filled(PatternOf("0,0,0,0,2\n"), comb, 0, 50), expected);
}

TEST(HatchLibraryFill, PiecesFarOffTheDeviceToTheLeftAreNotDrawn)
{
    const CHatchLibrary library = PatternOf("0,0,0,0,1\n");
    // On a device wide enough to show them whole.
    const auto filled = [&](const std::vector<DcPoint>& outline) {
        CentredDevice dc(200000);
        library.FillPolygon(dc, 0, 0, "P", outline);
        return PiecesOf(dc);
    };
    const std::vector<DcPoint> reaching{{-90000, -5}, {50, -5}, {50, 5}, {-90000, 5}, {-90000, -5}};
    EXPECT_EQ(filled(reaching), (std::vector<Piece>{{{-90000, 0}, {50, 0}}}));
    const std::vector<DcPoint> far{{-150000, -5}, {50, -5}, {50, 5}, {-150000, 5}, {-150000, -5}};
    EXPECT_EQ(filled(far), std::vector<Piece>{});
}

TEST(HatchLibraryFill, FamiliesOfNumbersBeyondRangeDrawNothing)
{
    const CHatchLibrary library = PatternOf("0,1e308,0,0,1\n0,0,0,0,1,1e308,-1e308\n0,0,0,1e307,1\n");
    ASSERT_EQ(library.Patterns()[0].families.size(), 3u);
    EXPECT_EQ(Filled(library, Square(50)), std::vector<Piece>{});
}

// ---- What the device shows ----

// The patterns of the shipped hatch file.
CHatchLibrary ShippedLibrary()
{
    CHatchLibrary library;
    library.Load(CHatchLibrary::DefaultPath());
    return library;
}

class HatchLibraryZoomedIn : public ::testing::TestWithParam<std::string> {};

// A lot seen closely: its outline reaches 30000 units beyond a device of 800 by 800. The fill lays
// no more than a fill of an outline the size of the device does, whatever lies beyond it.
TEST_P(HatchLibraryZoomedIn, LaysOnlyWhatTheDeviceShows)
{
    const CHatchLibrary library = ShippedLibrary();
    CountingDevice deviceSized(400);
    library.FillPolygon(deviceSized, 17, -23, GetParam(), Square(400));
    const long shown = deviceSized.lines + deviceSized.dots;
    ASSERT_GT(shown, 100);
    CountingDevice zoomedIn(400);
    library.FillPolygon(zoomedIn, 17, -23, GetParam(), Square(30000));
    EXPECT_GE(zoomedIn.lines + zoomedIn.dots, shown);
    EXPECT_LE(zoomedIn.lines + zoomedIn.dots, shown + shown / 20 + 20);
}

INSTANTIATE_TEST_SUITE_P(Patterns, HatchLibraryZoomedIn,
                         ::testing::Values("SAND", "CROSS45", "DOTS", "BRICK"),
                         [](const ::testing::TestParamInfo<std::string>& instance) {
                             std::string name = instance.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Where the part of the line from `from` to `to` inside the box runs, when it does for a unit or more.
std::optional<Piece> PieceInside(DcPoint from, DcPoint to, const DcRect& box)
{
    double low = 0.0;
    double high = 1.0;
    const double start[2] = {static_cast<double>(from.x), static_cast<double>(from.y)};
    const double delta[2] = {static_cast<double>(to.x - from.x), static_cast<double>(to.y - from.y)};
    const double lowEdge[2] = {static_cast<double>(box.left), static_cast<double>(box.top)};
    const double highEdge[2] = {static_cast<double>(box.right), static_cast<double>(box.bottom)};
    for (int axis = 0; axis < 2; ++axis) {
        if (delta[axis] == 0.0) {
            if (start[axis] < lowEdge[axis] || start[axis] > highEdge[axis])
                return std::nullopt;
            continue;
        }
        const double t1 = (lowEdge[axis] - start[axis]) / delta[axis];
        const double t2 = (highEdge[axis] - start[axis]) / delta[axis];
        low = std::max(low, std::min(t1, t2));
        high = std::min(high, std::max(t1, t2));
    }
    if ((high - low) * std::hypot(delta[0], delta[1]) < 1.0)
        return std::nullopt;
    const auto at = [&](double t) {
        return DcPoint{static_cast<int>(std::lround(start[0] + t * delta[0])),
                       static_cast<int>(std::lround(start[1] + t * delta[1]))};
    };
    return Piece{at(low), at(high)};
}

// The lines of the recording cut to the box (logical units) and its dots inside it.
struct Picture {
    std::vector<Piece> pieces;
    std::vector<DcPoint> dots;
};

Picture PictureInside(const RecordingDeviceContext& dc, const DcRect& box)
{
    Picture picture;
    for (const DrawRecord& record : dc.RecordsOfKind(DrawKind::Line)) {
        if (const std::optional<Piece> piece = PieceInside(record.points[0], record.points[1], box))
            picture.pieces.push_back(*piece);
    }
    for (const DrawRecord& record : dc.RecordsOfKind(DrawKind::Pixel)) {
        const DcPoint dot = record.points[0];
        if (dot.x >= box.left && dot.x <= box.right && dot.y >= box.top && dot.y <= box.bottom)
            picture.dots.push_back(dot);
    }
    std::sort(picture.dots.begin(), picture.dots.end(),
              [](DcPoint a, DcPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return picture;
}

bool Near(const Piece& a, const Piece& b)
{
    const auto near = [](DcPoint p, DcPoint q) {
        return std::abs(p.x - q.x) <= 2 && std::abs(p.y - q.y) <= 2;
    };
    return near(a.from, b.from) && near(a.to, b.to);
}

class HatchLibraryClipped : public ::testing::TestWithParam<MapMode> {};

// A fill whose outline reaches beyond the clip area shows inside it what it shows without the clip
// area: the same dashes and dots in the same places, only the ends cut at the clip area's edges
// lying up to two units apart, as both are cut from lines whose ends are whole units.
TEST_P(HatchLibraryClipped, ShowsInsideTheClipAreaWhatItShowsWithoutIt)
{
    const CHatchLibrary library = PatternOf("0,0,0,0,0.1,0.2,-0.1\n"
                                            "90,0.05,0,0,0.15,0.3,-0.05,0,-0.05\n"
                                            "30,0,0,0.05,0.12,0.1,-0.06\n");
    const std::vector<DcPoint> outline{{-300, -250}, {280, -310}, {320, 40},
                                       {90, 290},    {-260, 200}, {-300, -250}};
    const DcRect box{-90, -130, 170, 60};
    CentredDevice whole;
    whole.SetMapMode(GetParam());
    library.FillPolygon(whole, 11, 7, "P", outline);
    CentredDevice clipped;
    clipped.SetMapMode(GetParam());
    clipped.IntersectClipRect(box);
    library.FillPolygon(clipped, 11, 7, "P", outline);
    EXPECT_LT(clipped.Records().size(), whole.Records().size() / 2);

    const Picture expected = PictureInside(whole, box);
    const Picture actual = PictureInside(clipped, box);
    ASSERT_GT(expected.pieces.size(), 50u);
    ASSERT_GT(expected.dots.size(), 20u);
    EXPECT_EQ(actual.dots, expected.dots);
    ASSERT_EQ(actual.pieces.size(), expected.pieces.size());
    std::vector<bool> matched(actual.pieces.size(), false);
    for (const Piece& piece : expected.pieces) {
        std::size_t i = 0;
        while (i < actual.pieces.size() && (matched[i] || !Near(actual.pieces[i], piece)))
            ++i;
        EXPECT_LT(i, actual.pieces.size()) << ::testing::PrintToString(piece);
        if (i < actual.pieces.size())
            matched[i] = true;
    }
}

INSTANTIATE_TEST_SUITE_P(Mappings, HatchLibraryClipped, ::testing::Values(MapMode::Text, MapMode::LoMetric),
                         [](const ::testing::TestParamInfo<MapMode>& instance) {
                             return instance.param == MapMode::Text ? "Screen" : "Paper";
                         });

// A device that sets the drawing's abort flag, as Escape does, when it has drawn so many lines.
class EscapingDevice : public CentredDevice {
public:
    EscapingDevice(int& abortFlag, long escapeAfter) : abortFlag_(abortFlag), escapeAfter_(escapeAfter) {}
    long lines = 0;

protected:
    void DrawLine(DcPoint, DcPoint) override
    {
        if (++lines == escapeAfter_)
            abortFlag_ = 1;
    }

private:
    int& abortFlag_;
    long escapeAfter_;
};

TEST(HatchLibraryFill, EscapeStopsAFillAtTheNextLine)
{
    // Two families of solid lines across the square, 81 lines each: Escape at the 20th line of the
    // first family stops the fill before the 21st.
    const CHatchLibrary library = PatternOf("0,0,0,0,0.1\n90,0,0,0,0.1\n");
    int abortFlag = 0;
    DrawingAbortCheck abort(abortFlag, false);
    EscapingDevice escaping(abortFlag, 20);
    EXPECT_FALSE(library.FillPolygon(escaping, 0, 0, "P", Square(500), &abort));
    EXPECT_EQ(escaping.lines, 20);
    EXPECT_EQ(abortFlag, 0);

    EscapingDevice untouched(abortFlag, 0);
    EXPECT_TRUE(library.FillPolygon(untouched, 0, 0, "P", Square(500), &abort));
    EXPECT_EQ(untouched.lines, 2 * 81);
}

// ---- The shipped hatch file ----

TEST(HatchLibraryShipped, EveryPatternFillsASquareWithinIt)
{
    CHatchLibrary library;
    library.Load(CHatchLibrary::DefaultPath());
    std::vector<std::string> names;
    for (const HatchPattern& pattern : library.Patterns())
        names.push_back(pattern.name);
    for (const char* name :
         {"LINE0", "LINE45", "LINE90", "LINE135", "LINE45-FINE", "LINE45-WIDE", "CROSS", "CROSS45", "DOTS",
          "BRICK", "GRAVEL", "GRASS", "WATER", "CONCRETE", "EARTH", "SAND"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;

    for (const HatchPattern& pattern : library.Patterns()) {
        SCOPED_TRACE(pattern.name);
        EXPECT_FALSE(pattern.families.empty());
        CentredDevice dc;
        library.FillPolygon(dc, 17, -23, pattern.name, Square(500));
        EXPECT_GT(dc.Records().size(), 20u);
        for (const DrawRecord& record : dc.Records()) {
            for (const DcPoint& point : record.points) {
                EXPECT_TRUE(point.x >= -500 && point.x <= 500 && point.y >= -500 && point.y <= 500)
                    << point.x << ", " << point.y;
            }
        }
    }
}

}  // namespace
}  // namespace qm
