/*
 * Checks how survey points are labelled, marked and plotted, from the text of a single label up to
 * a whole drawing. The first half is table-driven: a case names a change to a filled-in point or
 * to the settings, and the test compares the function's result with the expected text, symbol or
 * verdict. The second half opens a job, sets the screen window or the plot origin, aims a context
 * at a recording device and runs DrawDatabase, DrawDatabaseByLayer or PlotPoints. The device keeps
 * what was drawn in order, together with the state it was drawn in, and the expectations read
 * those records.
 */
#include "draw/PointPainters.h"

#include "PlanPaintFixture.h"
#include "common/DeviceMapping.h"
#include "common/UnitTables.h"
#include "draw/PointLabels.h"
#include "draw/PointSelectionLists.h"
#include "draw/WorldDC.h"
#include "platform/RecordingDeviceContext.h"
#include "testing/CaseName.h"
#include "testing/PointStoreTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
// A missing height as the store reads it back: 1e15 stored as a float.
const double kStoredNull = static_cast<float>(1e15);

// --- The Modes label ----------------------------------------------------------------------------

struct ModesCase {
    const char* name;
    // Runs on the default settings and the filled-in point just before the label is made, so a
    // case states what differs from them and nothing else.
    std::function<void(ViewDisplaySettings&, PointLabelValues&)> set;
    int unit;
    std::string label;
};

class ModesLabelTest : public ::testing::TestWithParam<ModesCase> {};

// The point starts with a value for the kinds under test, so an empty label comes from the
// switches, from a range or from a value the case took away.
TEST_P(ModesLabelTest, GivesTheFirstKindThatIsOnAndHasAValue)
{
    ViewDisplaySettings display;
    PointLabelValues point;
    point.number = 150;
    point.height = 12.345;
    point.code = "AB";
    // 24 characters: the cut at twenty leaves "a fence post by the " with its trailing blank.
    point.description = "a fence post by the gate";
    point.layerName = "PITS";
    point.road = 12;
    point.chainage = 12.3456;
    point.offset = -2.5;
    point.designHeight = 13.8456;
    GetParam().set(display, point);
    EXPECT_EQ(ModesLabel(display, point, GetParam().unit), GetParam().label);
}

// The cases fix two different ways of giving no label. A value outside its range ends the search,
// while a missing value lets the next kind that is on have its turn. A new kind or a changed order
// in ModesLabel has to keep both.
const ModesCase kModesCases[] = {
    {"NothingOn", [](ViewDisplaySettings&, PointLabelValues&) {}, kMetres, ""},
    {"Number", [](ViewDisplaySettings& d, PointLabelValues&) { d.m_showNumbers = 1; }, kMetres, "150"},
    {"NumberInRange",
     [](ViewDisplaySettings& d, PointLabelValues&) {
         d.m_showNumbers = 1;
         d.m_numbersInRange = 1;
         d.m_numbersFrom = 100;
         // Both ends are given and 150 lies between them, so the label is the same as without a
         // range.
         d.m_numbersTo = 200;
     },
     kMetres, "150"},
    {"NumberBelowRange",
     [](ViewDisplaySettings& d, PointLabelValues& p) {
         d.m_showNumbers = 1;
         d.m_numbersInRange = 1;
         d.m_numbersFrom = 100;
         d.m_numbersTo = 200;
         // One below the lower end, which pins the comparison at 100.
         p.number = 99;
     },
     kMetres, ""},
    {"NumberOutOfRangeDoesNotPassOnToHeights",
     [](ViewDisplaySettings& d, PointLabelValues& p) {
         d.m_showNumbers = 1;
         d.m_numbersInRange = 1;
         d.m_numbersFrom = 100;
         d.m_numbersTo = 200;
         d.m_showHeights = 1;
         // The point has a height of 12.345 and heights are on, yet the label stays empty: a
         // number refused by its range does not hand over to the height.
         p.number = 201;
     },
     kMetres, ""},
    {"NumbersBeforeHeights",
     [](ViewDisplaySettings& d, PointLabelValues&) {
         d.m_showNumbers = 1;
         // With both kinds on the number wins; the two are not joined into one label.
         d.m_showHeights = 1;
     },
     kMetres, "150"},
    {"Height", [](ViewDisplaySettings& d, PointLabelValues&) { d.m_showHeights = 1; }, kMetres, "12.35"},
    {"HeightInFeet", [](ViewDisplaySettings& d, PointLabelValues&) { d.m_showHeights = 1; }, kDecimalFeet,
     "40.50"},
    {"HeightRangeInTheDisplayUnit",
     [](ViewDisplaySettings& d, PointLabelValues&) {
         d.m_showHeights = 1;
         d.m_heightsInRange = 1;
         // The range is compared in the unit shown: 12.345 m is 40.50 ft and lies within 40 to 41,
         // whereas the metre value would fall outside.
         d.m_heightsFrom = 40.0;
         d.m_heightsTo = 41.0;
     },
     kDecimalFeet, "40.50"},
    {"HeightAboveRange",
     [](ViewDisplaySettings& d, PointLabelValues&) {
         d.m_showHeights = 1;
         d.m_heightsInRange = 1;
         d.m_heightsFrom = 0.0;
         // In metres 12.345 is above 12.0, so the height is held back.
         d.m_heightsTo = 12.0;
     },
     kMetres, ""},
    {"MissingHeight",
     [](ViewDisplaySettings& d, PointLabelValues& p) {
         d.m_showHeights = 1;
         // As a double the stored null is 999999986991104 and not 1e15, so a plain comparison with
         // 1e15 would miss it and print a huge height.
         p.height = kStoredNull;
     },
     kMetres, ""},
    {"MissingHeightPassesOnToTheCode",
     [](ViewDisplaySettings& d, PointLabelValues& p) {
         d.m_showHeights = 1;
         d.m_showCodes = 1;
         // Here the search does go on: no height exists, so the code "AB" is shown. Compare the
         // number outside its range above.
         p.height = kStoredNull;
     },
     kMetres, "AB"},
    {"CodeCutToEight",
     [](ViewDisplaySettings& d, PointLabelValues& p) {
         d.m_showCodes = 1;
         // Ten characters, of which the label keeps the first eight.
         p.code = "ABCDEFGHIJ";
     },
     kMetres, "ABCDEFGH"},
    {"CodeInByteRange",
     [](ViewDisplaySettings& d, PointLabelValues& p) {
         d.m_showCodes = 1;
         d.m_codesInRange = 1;
         d.m_codesFrom = "B";
         d.m_codesTo = "D";
         // "C1" sorts after "B" and before "D", so a longer code can lie within a range of single
         // letters.
         p.code = "C1";
     },
     kMetres, "C1"},
    {"CodeRangeIsCaseSensitive",
     [](ViewDisplaySettings& d, PointLabelValues& p) {
         d.m_showCodes = 1;
         d.m_codesInRange = 1;
         d.m_codesFrom = "B";
         d.m_codesTo = "D";
         // By byte value "c" (0x63) comes after "D" (0x44), so it is outside. The plot's code
         // ranges, tested further down, ignore case instead.
         p.code = "c";
     },
     kMetres, ""},
    {"DescriptionCutToTwenty", [](ViewDisplaySettings& d, PointLabelValues&) { d.m_showDescriptions = 1; },
     kMetres, "a fence post by the "},
    {"LayerName", [](ViewDisplaySettings& d, PointLabelValues&) { d.m_showLayerNames = 1; }, kMetres, "PITS"},
    {"RoadNumber", [](ViewDisplaySettings& d, PointLabelValues&) { d.m_showRoadNumbers = 1; }, kMetres, "12"},
    {"RoadNumberOutOfRange",
     [](ViewDisplaySettings& d, PointLabelValues&) {
         d.m_showRoadNumbers = 1;
         d.m_roadNumbersInRange = 1;
         d.m_roadNumbersFrom = 1;
         // Road 12 is above 5.
         d.m_roadNumbersTo = 5;
     },
     kMetres, ""},
    {"Chainage", [](ViewDisplaySettings& d, PointLabelValues&) { d.m_showChainages = 1; }, kMetres, "12.346"},
    {"ChainageInFeet", [](ViewDisplaySettings& d, PointLabelValues&) { d.m_showChainages = 1; }, kDecimalFeet,
     "40.504"},
    {"ChainageRangeInMetres",
     [](ViewDisplaySettings& d, PointLabelValues&) {
         d.m_showChainages = 1;
         d.m_chainagesInRange = 1;
         // Unlike the heights, the chainage range is compared in metres whatever unit is shown:
         // 12.3456 lies within 12 to 13 although the label reads 40.504 ft.
         d.m_chainagesFrom = 12.0;
         d.m_chainagesTo = 13.0;
     },
     kDecimalFeet, "40.504"},
    {"ChainageOutOfRange",
     [](ViewDisplaySettings& d, PointLabelValues&) {
         d.m_showChainages = 1;
         d.m_chainagesInRange = 1;
         d.m_chainagesFrom = 40.0;
         // The counterpart: 40 to 41 would hold the 40.504 ft on the label, but the value compared
         // is 12.3456 m.
         d.m_chainagesTo = 41.0;
     },
     kDecimalFeet, ""},
    {"MissingChainage",
     [](ViewDisplaySettings& d, PointLabelValues& p) {
         d.m_showChainages = 1;
         p.chainage = kStoredNull;
     },
     kMetres, ""},
    {"Offset", [](ViewDisplaySettings& d, PointLabelValues&) { d.m_showOffsets = 1; }, kMetres, "-2.500"},
    {"MissingOffset",
     [](ViewDisplaySettings& d, PointLabelValues& p) {
         d.m_showOffsets = 1;
         p.offset = kStoredNull;
     },
     kMetres, ""},
    {"DesignHeight", [](ViewDisplaySettings& d, PointLabelValues&) { d.m_showDesignHeights = 1; }, kMetres,
     "13.846"},
    {"MissingDesignHeight",
     [](ViewDisplaySettings& d, PointLabelValues& p) {
         d.m_showDesignHeights = 1;
         p.designHeight = kStoredNull;
     },
     kMetres, ""},
    {"CutFill", [](ViewDisplaySettings& d, PointLabelValues&) { d.m_showCutFill = 1; }, kMetres, "1.501"},
    {"CutFillInFeet", [](ViewDisplaySettings& d, PointLabelValues&) { d.m_showCutFill = 1; }, kDecimalFeet,
     "4.923"},
    {"CutFillWithoutHeight",
     [](ViewDisplaySettings& d, PointLabelValues& p) {
         // Cut and fill is the design height less the height: 13.8456 - 12.345 = 1.5006, shown as
         // 1.501, or 4.923 in feet. With one of the two missing there is no difference to show.
         d.m_showCutFill = 1;
         p.height = kStoredNull;
     },
     kMetres, ""},
};

INSTANTIATE_TEST_SUITE_P(PointPainters, ModesLabelTest, ::testing::ValuesIn(kModesCases), CaseName());

// The field mask tells which values a label may need. It has to cover the kinds that are on and
// not just the first, because a missing value passes the label on to a later kind.
TEST(PointPaintersModesLabelFields, ReadsOnlyTheFieldsOfTheKindsThatAreOn)
{
    ViewDisplaySettings display;
    EXPECT_EQ(ModesLabelFields(display), kNoLabelFields);
    display.m_showNumbers = 1;
    // Showing numbers adds no bit to the mask.
    EXPECT_EQ(ModesLabelFields(display), kNoLabelFields);
    display.m_showHeights = 1;
    display.m_showLayerNames = 1;
    EXPECT_EQ(ModesLabelFields(display), kHeightField | kLayerNameField);

    ViewDisplaySettings cutFill;
    cutFill.m_showCutFill = 1;
    // A difference needs both of its heights, so one switch sets two bits.
    EXPECT_EQ(ModesLabelFields(cutFill), kHeightField | kDesignHeightField);

    ViewDisplaySettings all;
    all.m_showHeights = all.m_showCodes = all.m_showDescriptions = all.m_showLayerNames = 1;
    // Numbers and cut and fill stay off and the mask is still complete: the first adds no bit, and
    // the two heights of the second are on already.
    all.m_showRoadNumbers = all.m_showChainages = all.m_showOffsets = all.m_showDesignHeights = 1;
    EXPECT_EQ(ModesLabelFields(all), kAllLabelFields);
}

// --- The layer label ----------------------------------------------------------------------------

struct LayerLabelCase {
    const char* name;
    // The layer's label field, one of the kLayerLabel values or a number that stands for none of
    // them.
    int field;
    std::function<void(PointLabelValues&)> set;
    int unit;
    std::string label;
};

class LayerLabelTest : public ::testing::TestWithParam<LayerLabelCase> {};

// A layer names one field, so there is no order of kinds here: a missing value gives an empty
// label and nothing takes its place.
TEST_P(LayerLabelTest, GivesTheLayersLabelFieldWithThePlotDecimals)
{
    std::array<PointTextStyle, kPointTextKindCount> texts{};
    // The decimals differ from kind to kind, so taking them from the wrong style would show:
    // 12.345 gives 12.3, 105.256 gives 105.26, -3.5 gives -3.5000 and 13.6 gives 14.
    texts[kHeightText].decimals = 1;
    texts[kChainageText].decimals = 2;
    texts[kOffsetText].decimals = 4;
    texts[kDesignHeightText].decimals = 0;
    PointLabelValues point;
    point.number = 42;
    point.height = 12.345;
    point.code = "ABCDEFGH";
    point.description = "Fence";
    point.layerName = "PITS";
    point.road = 7;
    point.chainage = 105.256;
    point.offset = -3.5;
    point.designHeight = 13.6;
    GetParam().set(point);
    EXPECT_EQ(LayerLabel(GetParam().field, point, texts, GetParam().unit), GetParam().label);
}

// Two field values stand for the height and must give the same text. The missing offset is the
// negative null, so the check has to look at the size of the value and not just its sign. Field 0
// and the unknown field 64 give an empty label and no error.
const LayerLabelCase kLayerLabelCases[] = {
    {"LayerName", kLayerLabelName, [](PointLabelValues&) {}, kMetres, "PITS"},
    {"Number", kLayerLabelNumber, [](PointLabelValues&) {}, kMetres, "42"},
    {"Height", kLayerLabelHeight, [](PointLabelValues&) {}, kMetres, "12.3"},
    {"HeightAlso", kLayerLabelHeightAlso, [](PointLabelValues&) {}, kMetres, "12.3"},
    {"HeightInFeet", kLayerLabelHeight, [](PointLabelValues&) {}, kDecimalFeet, "40.5"},
    {"MissingHeight", kLayerLabelHeight, [](PointLabelValues& p) { p.height = kStoredNull; }, kMetres, ""},
    {"Code", kLayerLabelCode, [](PointLabelValues&) {}, kMetres, "ABCDEFGH"},
    {"Description", kLayerLabelDescription, [](PointLabelValues&) {}, kMetres, "Fence"},
    {"Road", kLayerLabelRoad, [](PointLabelValues&) {}, kMetres, "7"},
    {"Chainage", kLayerLabelChainage, [](PointLabelValues&) {}, kMetres, "105.26"},
    {"MissingChainage", kLayerLabelChainage, [](PointLabelValues& p) { p.chainage = kStoredNull; }, kMetres,
     ""},
    {"Offset", kLayerLabelOffset, [](PointLabelValues&) {}, kMetres, "-3.5000"},
    {"MissingOffset", kLayerLabelOffset, [](PointLabelValues& p) { p.offset = -kStoredNull; }, kMetres, ""},
    {"DesignHeight", kLayerLabelDesignHeight, [](PointLabelValues&) {}, kMetres, "14"},
    {"MissingDesignHeight", kLayerLabelDesignHeight,
     [](PointLabelValues& p) { p.designHeight = kStoredNull; }, kMetres, ""},
    {"NoneField", 0, [](PointLabelValues&) {}, kMetres, ""},
    {"UnknownField", 64, [](PointLabelValues&) {}, kMetres, ""},
};

INSTANTIATE_TEST_SUITE_P(PointPainters, LayerLabelTest, ::testing::ValuesIn(kLayerLabelCases), CaseName());

// Mirrors the table above: one label field needs at most one value. The number needs no bit, as
// with the Modes label, and an unknown field asks for nothing.
TEST(PointPaintersLayerLabelFields, ReadsTheFieldOfTheLabelOnly)
{
    const std::pair<int, unsigned> cases[] = {
        {kLayerLabelName, kLayerNameField},
        {kLayerLabelNumber, kNoLabelFields},
        {kLayerLabelHeight, kHeightField},
        {kLayerLabelHeightAlso, kHeightField},
        {kLayerLabelCode, kCodeField},
        {kLayerLabelDescription, kDescriptionField},
        {kLayerLabelRoad, kRoadField},
        {kLayerLabelChainage, kChainageField},
        {kLayerLabelOffset, kOffsetField},
        {kLayerLabelDesignHeight, kDesignHeightField},
        {64, kNoLabelFields},
    };
    // The field value is added to the failure message, since one loop runs through the whole
    // table.
    for (const auto& [field, fields] : cases)
        EXPECT_EQ(LayerLabelFields(field), fields) << field;
}

// --- The plotted texts --------------------------------------------------------------------------

struct PlotTextCase {
    const char* name;
    PointTextKind kind;
    std::function<void(PointLabelValues&)> set;
    int decimals;
    int unit;
    // No value means nothing is to be written, which is different from the text "NULL" that a
    // missing height gives.
    std::optional<std::string> text;
};

class PlotTextTest : public ::testing::TestWithParam<PlotTextCase> {};

// Plotted texts take their decimals and unit as arguments and do not look at the display settings.
TEST_P(PlotTextTest, FormatsTheKindOrGivesNoneWithoutAValue)
{
    PointLabelValues point;
    point.number = 5;
    point.easting = 1234.567;
    point.northing = 987.6543;
    point.height = 10.5;
    point.code = "KERB";
    point.description = "Fence";
    point.chainage = 12.5;
    point.offset = -1.26;
    point.designHeight = 12.0;
    GetParam().set(point);
    EXPECT_EQ(PlotPointText(GetParam().kind, point, GetParam().decimals, GetParam().unit), GetParam().text);
}

// Missing values fall into two groups. A height or design height is written as "NULL"; a chainage,
// an offset, an empty description and a cut and fill lacking either height give no text. Both 1e15
// itself and its float form count as missing. Chainages and offsets are padded on the left to
// eight characters, so 12.5 with three decimals is "  12.500" and 12.5 m in feet with one decimal
// is "    41.0".
const PlotTextCase kPlotTextCases[] = {
    {"Number", kPointNumberText, [](PointLabelValues&) {}, 0, kMetres, "5"},
    {"Height", kHeightText, [](PointLabelValues&) {}, 2, kMetres, "10.50"},
    {"HeightInFeet", kHeightText, [](PointLabelValues&) {}, 3, kDecimalFeet, "34.449"},
    {"StoredNullHeight", kHeightText, [](PointLabelValues& p) { p.height = kStoredNull; }, 2, kMetres,
     "NULL"},
    {"NullHeight", kHeightText, [](PointLabelValues& p) { p.height = 1e15; }, 2, kMetres, "NULL"},
    {"Code", kCodeText, [](PointLabelValues&) {}, 0, kMetres, "KERB"},
    {"Chainage", kChainageText, [](PointLabelValues&) {}, 3, kMetres, "  12.500"},
    {"ChainageInFeet", kChainageText, [](PointLabelValues&) {}, 1, kDecimalFeet, "    41.0"},
    {"MissingChainage", kChainageText, [](PointLabelValues& p) { p.chainage = kStoredNull; }, 3, kMetres,
     std::nullopt},
    {"Offset", kOffsetText, [](PointLabelValues&) {}, 1, kMetres, "    -1.3"},
    {"MissingOffset", kOffsetText, [](PointLabelValues& p) { p.offset = -1e15; }, 3, kMetres, std::nullopt},
    {"Description", kDescriptionText, [](PointLabelValues&) {}, 0, kMetres, "Fence"},
    {"EmptyDescription", kDescriptionText, [](PointLabelValues& p) { p.description.clear(); }, 0, kMetres,
     std::nullopt},
    {"DesignHeight", kDesignHeightText, [](PointLabelValues&) {}, 2, kMetres, "12.00"},
    {"NullDesignHeight", kDesignHeightText, [](PointLabelValues& p) { p.designHeight = kStoredNull; }, 2,
     kMetres, "NULL"},
    {"CutFill", kCutFillText, [](PointLabelValues&) {}, 2, kMetres, "1.50"},
    {"CutFillWithoutHeight", kCutFillText, [](PointLabelValues& p) { p.height = kStoredNull; }, 2, kMetres,
     std::nullopt},
    {"CutFillWithoutDesignHeight", kCutFillText, [](PointLabelValues& p) { p.designHeight = 1e15; }, 2,
     kMetres, std::nullopt},
    {"Easting", kEastingText, [](PointLabelValues&) {}, 1, kMetres, "1234.6"},
    {"Northing", kNorthingText, [](PointLabelValues&) {}, 2, kMetres, "987.65"},
    {"NorthingInFeet", kNorthingText, [](PointLabelValues&) {}, 0, kDecimalFeet, "3240"},
};

INSTANTIATE_TEST_SUITE_P(PointPainters, PlotTextTest, ::testing::ValuesIn(kPlotTextCases), CaseName());

TEST(PointPaintersDecimalAlignment, AlignsTheHeightAndCoordinateKindsWhenBothOffsetsAreZero)
{
    PointTextStyle atPoint;
    atPoint.xOffset = 0.0;
    // Still counts as zero: the offsets are compared with a small tolerance, not exactly.
    atPoint.yOffset = 0.0009;
    PointTextStyle offsetX;
    offsetX.xOffset = 2.0;
    // One offset being zero is not enough. This style and the next each have one zero and one real
    // offset, and neither is aligned.
    offsetX.yOffset = 0.0;
    PointTextStyle offsetY;
    offsetY.xOffset = 0.0;
    offsetY.yOffset = -0.5;
    for (PointTextKind kind : {kHeightText, kDesignHeightText, kCutFillText, kEastingText, kNorthingText}) {
        EXPECT_TRUE(IsDecimalAlignedText(kind, atPoint)) << kind;
        EXPECT_FALSE(IsDecimalAlignedText(kind, offsetX)) << kind;
        EXPECT_FALSE(IsDecimalAlignedText(kind, offsetY)) << kind;
    }
    // Chainage and offset are numbers too, but they belong to the kinds that stay unaligned even
    // with zero offsets.
    for (PointTextKind kind : {kPointNumberText, kCodeText, kChainageText, kOffsetText, kDescriptionText})
        EXPECT_FALSE(IsDecimalAlignedText(kind, atPoint)) << kind;
}

// --- Symbols ------------------------------------------------------------------------------------

struct SymbolCase {
    int setting;
    // Read when the setting is kSymbolByLayer; with another setting the case shows that it makes
    // no difference.
    const char* layerText;
    PlotSymbol symbol;
};

class PlotSymbolTest : public ::testing::TestWithParam<SymbolCase> {};

// A fixed setting wins over the layer's text: cross stays a cross beside "oo", and the unlisted
// setting 5 gives no symbol beside "+". By layer, the start of the text decides and case is
// ignored, so "OOPS" is a double circle and "O." a circle. The double "oo" must be tried before
// the single "o", and a leading blank is not skipped.
TEST_P(PlotSymbolTest, ComesFromTheSettingOrTheLayersSymbolText)
{
    EXPECT_EQ(PlotSymbolOf(GetParam().setting, GetParam().layerText), GetParam().symbol)
        << GetParam().setting << " '" << GetParam().layerText << "'";
}

// No name function is passed, as SymbolCase has no name; gtest numbers the cases, and the message
// in the test shows the setting and the text.
INSTANTIATE_TEST_SUITE_P(PointPainters, PlotSymbolTest,
                         ::testing::Values(SymbolCase{kSymbolCross, "oo", PlotSymbol::Cross},
                                           SymbolCase{kSymbolCircle, "", PlotSymbol::Circle},
                                           SymbolCase{kSymbolDot, "", PlotSymbol::Dot},
                                           SymbolCase{kSymbolDoubleCircle, "", PlotSymbol::DoubleCircle},
                                           SymbolCase{5, "+", PlotSymbol::None},
                                           SymbolCase{kSymbolByLayer, "None", PlotSymbol::None},
                                           SymbolCase{kSymbolByLayer, "NONE+", PlotSymbol::None},
                                           SymbolCase{kSymbolByLayer, "+", PlotSymbol::Cross},
                                           SymbolCase{kSymbolByLayer, "+oo", PlotSymbol::Cross},
                                           SymbolCase{kSymbolByLayer, "oo", PlotSymbol::DoubleCircle},
                                           SymbolCase{kSymbolByLayer, "OOPS", PlotSymbol::DoubleCircle},
                                           SymbolCase{kSymbolByLayer, "o", PlotSymbol::Circle},
                                           SymbolCase{kSymbolByLayer, "O.", PlotSymbol::Circle},
                                           SymbolCase{kSymbolByLayer, ".", PlotSymbol::Dot},
                                           SymbolCase{kSymbolByLayer, "x", PlotSymbol::None},
                                           SymbolCase{kSymbolByLayer, " o", PlotSymbol::None},
                                           SymbolCase{kSymbolByLayer, "", PlotSymbol::None}));

// --- The selection lists ------------------------------------------------------------------------

struct SelectionCase {
    const char* name;
    // First number, last number (both ends belong to the range), then 1 to include or 0 to
    // exclude.
    std::vector<PointRange> points;
    std::vector<CodeRange> codes;
    std::vector<LayerSelection> layers;
    int number;
    const char* code;
    const char* layer;
    bool passes;
};

class SelectionListsTest : public ::testing::TestWithParam<SelectionCase> {};

// A point has to pass the three lists together. Within a list an exclusion that matches rejects
// the point; if the list has inclusions, one of them must match; a list with exclusions alone lets
// the rest through; an empty list lets everything through.
TEST_P(SelectionListsTest, IncludeAndExcludeOverEachList)
{
    const SelectionCase& c = GetParam();
    EXPECT_EQ(PassesSelectionLists(c.points, c.codes, c.layers, c.number, c.code, c.layer), c.passes);
}

// With {1, 10, 1} and {5, 6, 0}, point 5 fails and point 7 passes. Codes are compared without
// regard to case, by their first eight characters and with digits read as numbers: P9 lies between
// P2 and P10, which plain byte order would not give. Layer names are compared byte by byte, so
// "pits" does not match "PITS".
const SelectionCase kSelectionCases[] = {
    {"EmptyListsPassAll", {}, {}, {}, 5, "X", "0", true},
    {"InIncludedRange", {{1, 10, 1}}, {}, {}, 10, "", "0", true},
    {"OutsideIncludedRange", {{1, 10, 1}}, {}, {}, 11, "", "0", false},
    {"InSecondIncludedRange", {{1, 2, 1}, {8, 9, 1}}, {}, {}, 8, "", "0", true},
    {"BetweenIncludedRanges", {{1, 2, 1}, {8, 9, 1}}, {}, {}, 5, "", "0", false},
    {"ExcludedWithinIncluded", {{1, 10, 1}, {5, 6, 0}}, {}, {}, 5, "", "0", false},
    {"IncludedBesideExcluded", {{1, 10, 1}, {5, 6, 0}}, {}, {}, 7, "", "0", true},
    {"OnlyExcludeLeavesTheRest", {{5, 6, 0}}, {}, {}, 4, "", "0", true},
    {"OnlyExcludeHolds", {{5, 6, 0}}, {}, {}, 6, "", "0", false},
    {"CodeCaseIgnored", {}, {{"A", "C", 1}}, {}, 1, "b", "0", true},
    {"CodeAfterRange", {}, {{"A", "C", 1}}, {}, 1, "D", "0", false},
    {"CodeNaturalOrder", {}, {{"P2", "P10", 1}}, {}, 1, "P9", "0", true},
    {"CodeNaturalOrderAbove", {}, {{"P2", "P10", 1}}, {}, 1, "P11", "0", false},
    {"CodesCutToEight", {}, {{"ABCDEFGH1", "ABCDEFGH2", 1}}, {}, 1, "ABCDEFGH9", "0", true},
    {"CodeExcluded", {}, {{"A", "Z", 1}, {"K", "K", 0}}, {}, 1, "k", "0", false},
    {"LayerIncluded", {}, {}, {{"PITS", 1}}, 1, "", "PITS", true},
    {"LayerComparedByteWise", {}, {}, {{"pits", 1}}, 1, "", "PITS", false},
    {"LayerExcluded", {}, {}, {{"PITS", 0}}, 1, "", "PITS", false},
    {"OtherLayerNotExcluded", {}, {}, {{"PITS", 0}}, 1, "", "PITS2", true},
    {"FailsOneListOfThree", {{1, 10, 1}}, {{"A", "C", 1}}, {{"PITS", 1}}, 5, "B", "0", false},
    {"PassesAllThree", {{1, 10, 1}}, {{"A", "C", 1}}, {{"PITS", 1}}, 5, "B", "PITS", true},
};

INSTANTIATE_TEST_SUITE_P(PointPainters, SelectionListsTest, ::testing::ValuesIn(kSelectionCases), CaseName());

// --- The painters -------------------------------------------------------------------------------

CPointRecord Point(int number, double easting, double northing, float height = 1e15f)
{
    // A height left out becomes 1e15f, the value the store reads back as missing.
    return MakeRecord(number, easting, northing, height);
}

// Takes and returns the record by value, so the helpers can be nested:
// OnLayer(WithCode(Point(...), "C"), 1).
CPointRecord WithCode(CPointRecord record, const std::string& code)
{
    StoreFixedText(record.code, sizeof record.code, code);
    return record;
}

CPointRecord OnLayer(CPointRecord record, std::uint16_t layer)
{
    // The index is not checked against the job's layers; one test uses that to store an index
    // beyond the table.
    record.layer = layer;
    return record;
}

// Keeps the order of drawing, so an ElementsAre on the result checks the order as well as the
// words.
std::vector<std::string> TextsOf(const std::vector<DrawRecord>& records)
{
    std::vector<std::string> texts;
    for (const DrawRecord& record : records)
        texts.push_back(record.text);
    return texts;
}

class PointPaintersTest : public PlanPaintFixture {
protected:
    // The screen: 10 pixels a metre from (0, 0) at the lower left of an 800 by 600 client.
    void ShowScreen() { ShowWindow(0, 0, 10); }
    // Holds for the window of ShowScreen alone: the factor 10 is its pixels a metre.
    static int ScreenX(double e) { return static_cast<int>(e * 10); }
    // Device y runs downwards from the top of the 600-pixel client, so north 10 is row 500.
    static int ScreenY(double n) { return static_cast<int>(600 - n * 10); }

    // The plot at 1:1000 from the origin, the sheet's x along east: a metre is a millimetre.
    void PlotAtOrigin()
    {
        // plot_ is made by OpenJob, which therefore has to come first.
        plot_->m_originEast = 0.0;
        plot_->m_originNorth = 0.0;
        plot_->m_scale = 1000;
        plot_->m_shiftX = 0.0;
        plot_->m_shiftY = 0.0;
        transforms_.m_plotRotation = 90.0;
    }
    // Where the plot puts a world point on the sheet, in 0.1 mm.
    void SheetTenths(double e, double n, double& x, double& y)
    {
        // The ASSERT macros need a function that returns void, hence the results through x and y.
        // A metre becomes a millimetre, or ten units, so the world point (10, 20) comes to 100 and
        // 200 apart from floating-point rounding.
        ASSERT_TRUE(transforms_.WorldToSheet(e, n, SheetPlacement{0.0, 0.0, 1000, 0.0, 0.0}));
        x = e * 10;
        y = n * 10;
    }
    // Cuts the position to whole device units instead of rounding it, because the expected
    // rectangles and lines are compared exactly with what the painter drew.
    DcPoint SheetPoint(double e, double n)
    {
        // The zeros stand if the conversion in SheetTenths fails and returns early.
        double x = 0.0;
        double y = 0.0;
        SheetTenths(e, n, x, y);
        return {TruncateToDevice(x), TruncateToDevice(y)};
    }
    // The same sheet as the fixture's PrintedPage, but as a setup without a mapping mode or a
    // moved origin, so a test can make several fresh devices from it.
    static RecordingDeviceSetup Printer()
    {
        RecordingDeviceSetup page;
        page.printing = true;
        page.horzRes = page.physicalWidth = 4960;
        page.vertRes = page.physicalHeight = 7016;
        page.logPixelsX = page.logPixelsY = 600;
        return page;
    }
    void OnlyText(PointTextKind kind)
    {
        // Switches the styles off first, so that the text records of a test belong to the one kind
        // it looks at.
        for (PointTextStyle& style : plot_->m_pointTexts)
            style.on = 0;
        plot_->m_pointTexts[kind].on = 1;
    }
};

TEST_F(PointPaintersTest, ByModesNumbersInARangeLabelOnlyThatRangeButMarkEveryPoint)
{
    // 100 sits on the lower end of the range, 99 and 201 just outside it.
    OpenJob({Point(99, 10, 10), Point(100, 20, 10), Point(150, 30, 20), Point(201, 40, 20)});
    ShowScreen();
    display_.m_showPoints = 1;
    display_.m_showNumbers = 1;
    display_.m_numbersInRange = 1;
    display_.m_numbersFrom = 100;
    display_.m_numbersTo = 200;
    options_.screenTextFont = "courier";
    options_.screenTextHeight = 14;
    options_.screenTextColour = 0x00FF00;
    RecordingDeviceContext dc;
    // Kept to check that the painter selects its old font again and leaves the device as it found
    // it.
    const Font before = dc.State().font;
    PlanPaintContext context = Context(&dc);

    DrawDatabase(context);

    const std::vector<DrawRecord> pixels = dc.RecordsOfKind(DrawKind::Pixel);
    // Four marks and two labels: the number range applies to the labels and leaves the marks
    // alone.
    ASSERT_EQ(pixels.size(), 4u);
    EXPECT_EQ(pixels[0].points[0], (DcPoint{ScreenX(10), ScreenY(10)}));
    EXPECT_EQ(pixels[3].points[0], (DcPoint{ScreenX(40), ScreenY(20)}));
    for (const DrawRecord& pixel : pixels)
        EXPECT_EQ(pixel.colour, kRed);
    const std::vector<DrawRecord> labels = dc.RecordsOfKind(DrawKind::Text);
    EXPECT_THAT(TextsOf(labels), ElementsAre("100", "150"));
    // The label starts five pixels right of the mark and three above it: the mark at (200, 500)
    // has its text at (205, 497).
    EXPECT_EQ(labels[0].points[0], (DcPoint{ScreenX(20) + 5, ScreenY(10) - 3}));
    EXPECT_EQ(labels[1].state.font.faceName, "courier");
    EXPECT_EQ(labels[1].state.font.height, 14);
    EXPECT_EQ(labels[1].state.font.weight, kFontWeightNormal);
    EXPECT_EQ(labels[1].state.textColour, (Rgb{0, 255, 0}));
    EXPECT_EQ(labels[1].state.backgroundMode, BackgroundMode::Transparent);
    EXPECT_EQ(dc.State().font, before) << "the font is put back";
}

TEST_F(PointPaintersTest, ByModesAMissingHeightHasNoLabelUnlessCodesAreOnToo)
{
    // Point 2 gets no height, so its only label can be the code.
    OpenJob({WithCode(Point(1, 10, 10, 12.5f), "KERB"), WithCode(Point(2, 20, 10), "TREE")});
    ShowScreen();
    display_.m_showHeights = 1;
    RecordingDeviceContext heightsOnly;
    PlanPaintContext context = Context(&heightsOnly);
    DrawDatabase(context);
    EXPECT_THAT(TextsOf(heightsOnly.RecordsOfKind(DrawKind::Text)), ElementsAre("12.50"));

    display_.m_showCodes = 1;
    // A second device, so the records of the first drawing do not mix with these.
    RecordingDeviceContext withCodes;
    PlanPaintContext codesContext = Context(&withCodes);
    DrawDatabase(codesContext);
    // One label a point: point 1 keeps its height although it has a code too.
    EXPECT_THAT(TextsOf(withCodes.RecordsOfKind(DrawKind::Text)), ElementsAre("12.50", "TREE"));
}

TEST_F(PointPaintersTest, ByModesLabelsAreInTheJobsDistanceUnit)
{
    OpenJob({Point(1, 10, 10, 10.0f)});
    ShowScreen();
    display_.m_showHeights = 1;
    // The unit comes from the document's modes, not from the display settings: 10 m / 0.3048 =
    // 32.81 ft.
    document_.m_modes.distanceOutputUnit = kDecimalFeet;
    RecordingDeviceContext dc;
    PlanPaintContext context = Context(&dc);

    DrawDatabase(context);

    EXPECT_THAT(TextsOf(dc.RecordsOfKind(DrawKind::Text)), ElementsAre("32.81"));
}

TEST_F(PointPaintersTest, ByModesThePointsRangeChoosesTheMarksAndDeletedPointsAreSkipped)
{
    // A negative number marks a deleted point. Number 3 would lie within the range 2 to 4, so its
    // absence below is due to the sign.
    OpenJob({Point(1, 10, 10), Point(2, 20, 10), Point(-3, 30, 10), Point(4, 40, 10)});
    ShowScreen();
    display_.m_showPoints = 1;
    display_.m_pointsInRange = 1;
    display_.m_pointsFrom = 2;
    display_.m_pointsTo = 4;
    display_.m_showNumbers = 1;
    RecordingDeviceContext dc;
    PlanPaintContext context = Context(&dc);

    DrawDatabase(context);

    const std::vector<DrawRecord> pixels = dc.RecordsOfKind(DrawKind::Pixel);
    ASSERT_EQ(pixels.size(), 2u);
    EXPECT_EQ(pixels[0].points[0].x, ScreenX(20));
    EXPECT_EQ(pixels[1].points[0].x, ScreenX(40));
    // Point 1 has a label but no mark, because the points range does not limit the numbers.
    EXPECT_THAT(TextsOf(dc.RecordsOfKind(DrawKind::Text)), ElementsAre("1", "2", "4"));
}

TEST_F(PointPaintersTest, ByModesFarAndNullPositionsAreMarkedAtTheDeviceLimitWithoutALabel)
{
    // 3200 m is 32000 pixels: not strictly within the label limit.
    OpenJob({Point(1, 3200, 10), Point(2, 1e15, 1e15), Point(3, 3199, 10)});
    ShowScreen();
    display_.m_showPoints = 1;
    display_.m_showNumbers = 1;
    RecordingDeviceContext dc;
    PlanPaintContext context = Context(&dc);

    DrawDatabase(context);

    const std::vector<DrawRecord> pixels = dc.RecordsOfKind(DrawKind::Pixel);
    ASSERT_EQ(pixels.size(), 3u);
    // The null position is cut to the device limit on both axes. y is negative because a far north
    // lies above the top of the screen.
    EXPECT_EQ(pixels[1].points[0],
              (DcPoint{static_cast<int>(kDeviceLimit), -static_cast<int>(kDeviceLimit)}));
    // Point 3 is at 31990 pixels, just inside the limit for labels, while the other two are marked
    // without one.
    EXPECT_THAT(TextsOf(dc.RecordsOfKind(DrawKind::Text)), ElementsAre("3"));
}

TEST_F(PointPaintersTest, ByModesEscapeStopsTheDrawingAndIsCleared)
{
    OpenJob({Point(1, 10, 10), Point(2, 20, 10)});
    ShowScreen();
    display_.m_showPoints = 1;
    // Stands for an Escape pressed before the first point. The painter must also reset it, or the
    // next drawing would stop at once too.
    state_.m_abort = 1;
    RecordingDeviceContext dc;
    PlanPaintContext context = Context(&dc);

    DrawDatabase(context);

    EXPECT_THAT(dc.RecordsOfKind(DrawKind::Pixel), IsEmpty());
    EXPECT_EQ(state_.m_abort, 0);
}

TEST_F(PointPaintersTest, ByLayerALayerWithDisplayOffDrawsNothing)
{
    // (Layers 0, 1 in record order would read as the running count of the old point file layout.)
    OpenJob({OnLayer(Point(1, 10, 10), 1), Point(2, 20, 10)}, {"0", "HIDDEN"});
    ShowScreen();
    Layer(1).display = 0;
    // Opening the job may have left status texts; the last expectation is about those of the
    // drawing.
    ui_.ClearRecords();
    RecordingDeviceContext dc;
    PlanPaintContext context = Context(&dc);

    DrawDatabaseByLayer(context);

    // The layer was given no label field here, and the default shows the point number.
    EXPECT_THAT(TextsOf(dc.RecordsOfKind(DrawKind::Text)), ElementsAre("2"));
    const std::vector<DrawRecord> pixels = dc.RecordsOfKind(DrawKind::Pixel);
    ASSERT_EQ(pixels.size(), 1u);
    EXPECT_EQ(pixels[0].points[0], (DcPoint{ScreenX(20), ScreenY(10)}));
    // The empty text at the end takes the message off the status line again.
    EXPECT_THAT(ui_.StatusTexts(), ElementsAre("Drawing database by layer - escape to halt", ""));
}

TEST_F(PointPaintersTest, ByLayerABlackLayerOnABlackBackgroundHasWhiteLabelsAndBlackPixels)
{
    OpenJob({OnLayer(Point(1, 10, 10), 1), Point(2, 20, 10), OnLayer(Point(3, 30, 10), 2)},
            {"0", "RED", "ODD"});
    ShowScreen();
    Layer(0).colour = 1;
    Layer(1).colour = 5;
    // Not a known colour number. It is read as black and so gets the same treatment as layer 0.
    Layer(2).colour = 9;
    options_.backgroundColour = 0;
    RecordingDeviceContext dc;
    const Rgb textBefore = dc.State().textColour;
    PlanPaintContext context = Context(&dc);

    DrawDatabaseByLayer(context);

    const std::vector<DrawRecord> labels = dc.RecordsOfKind(DrawKind::Text);
    const std::vector<DrawRecord> pixels = dc.RecordsOfKind(DrawKind::Pixel);
    ASSERT_EQ(labels.size(), 3u);
    ASSERT_EQ(pixels.size(), 3u);
    // Records follow the order of the points, not of the layers: point 1 is on layer 1, so red
    // comes first.
    EXPECT_EQ(labels[0].state.textColour, kRed);
    EXPECT_EQ(pixels[0].colour, kRed);
    // Only the label changes to white to stay readable; the pixel keeps the layer's black, as the
    // next line shows.
    EXPECT_EQ(labels[1].state.textColour, kWhite);
    EXPECT_EQ(pixels[1].colour, kBlack);
    EXPECT_EQ(labels[2].state.textColour, kWhite) << "an unknown colour number is black";
    EXPECT_EQ(pixels[2].colour, kBlack);
    EXPECT_EQ(dc.State().textColour, textBefore) << "the text colour is put back";
}

TEST_F(PointPaintersTest, ByLayerABlackLayerOnALightBackgroundHasBlackLabels)
{
    OpenJob({Point(1, 10, 10)});
    ShowScreen();
    Layer(0).colour = 1;
    // The same black layer as above on a white background, where the label needs no change.
    options_.backgroundColour = 0xFFFFFF;
    RecordingDeviceContext dc;
    PlanPaintContext context = Context(&dc);

    DrawDatabaseByLayer(context);

    const std::vector<DrawRecord> labels = dc.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].state.textColour, kBlack);
}

TEST_F(PointPaintersTest, ByLayerTheLabelFieldUsesThePlotDecimalsAndComesBeforeThePixel)
{
    OpenJob({Point(1, 10, 10, 12.345f), OnLayer(Point(2, 20, 10), 1), OnLayer(Point(3, 30, 10), 7)},
            {"0", "PITS"});
    ShowScreen();
    Layer(0).labelField = kLayerLabelHeight;
    Layer(1).labelField = kLayerLabelName;
    // The screen drawing by layer takes its decimals from the plot parameters, so 12.345 is
    // labelled 12.3.
    plot_->m_pointTexts[kHeightText].decimals = 1;
    RecordingDeviceContext dc;
    PlanPaintContext context = Context(&dc);

    DrawDatabaseByLayer(context);

    // Point 3's layer index is beyond the table: it reads layer 0, and has no height.
    ASSERT_EQ(dc.Records().size(), 5u);
    EXPECT_EQ(dc.Records()[0].kind, DrawKind::Text);
    EXPECT_EQ(dc.Records()[0].text, "12.3");
    EXPECT_EQ(dc.Records()[1].kind, DrawKind::Pixel);
    EXPECT_EQ(dc.Records()[2].text, "PITS");
    EXPECT_EQ(dc.Records()[4].kind, DrawKind::Pixel);
    EXPECT_EQ(dc.Records()[4].points[0].x, ScreenX(30));
}

TEST_F(PointPaintersTest, ByLayerAFarOrNullPointGetsNeitherLabelNorPixel)
{
    // -3300 m is -33000 pixels, beyond the limit on the negative side. Where the drawing by modes
    // marks such points at the edge, the drawing by layer leaves them out.
    OpenJob({Point(1, 1e15, 1e15), Point(2, -3300, 10), Point(3, 10, 10)});
    ShowScreen();
    RecordingDeviceContext dc;
    PlanPaintContext context = Context(&dc);

    DrawDatabaseByLayer(context);

    EXPECT_THAT(TextsOf(dc.RecordsOfKind(DrawKind::Text)), ElementsAre("3"));
    EXPECT_EQ(dc.RecordsOfKind(DrawKind::Pixel).size(), 1u);
}

TEST_F(PointPaintersTest, PlotWithACodeRangeChoosesTheCodesFromAToCAndWithTheSwitchOffTheLayers)
{
    // The codes mix upper and lower case, and point 5 sits on the layer whose plot switch is
    // turned off below, so the two ways of choosing give different points.
    OpenJob({WithCode(Point(1, 10, 10), "a"), WithCode(Point(2, 20, 10), "B2"),
             WithCode(Point(3, 30, 10), "c"), WithCode(Point(4, 40, 10), "D"),
             OnLayer(WithCode(Point(5, 50, 10), "C"), 1)},
            {"0", "NOPLOT"});
    PlotAtOrigin();
    // The other two lists are emptied so that the code range alone decides.
    plot_->m_pointRanges.clear();
    plot_->m_layerSelections.clear();
    plot_->m_codeRanges = {{"A", "C", 1}};
    plot_->m_selectionMode = 1;
    Layer(1).plot = 0;
    RecordingDeviceContext page(Printer());
    PlanPaintContext context = Context(&page);

    PlotPoints(context);

    // Point 5 is plotted although its layer is off: with the selection lists in use, the layer's
    // plot switch is not asked.
    EXPECT_THAT(TextsOf(page.RecordsOfKind(DrawKind::Text)), ElementsAre("1", "2", "3", "5"));

    plot_->m_selectionMode = 0;
    RecordingDeviceContext byLayers(Printer());
    PlanPaintContext layersContext = Context(&byLayers);
    PlotPoints(layersContext);
    // Now the code range has no effect, so "D" comes in, and the layer switch removes point 5.
    EXPECT_THAT(TextsOf(byLayers.RecordsOfKind(DrawKind::Text)), ElementsAre("1", "2", "3", "4"));
}

TEST_F(PointPaintersTest, PlotWithTheLayersDoubleCircleSymbolDrawsTwoHollowCircles)
{
    OpenJob({Point(1, 10, 20)});
    PlotAtOrigin();
    plot_->m_pointSymbol = kSymbolByLayer;
    plot_->m_pointSymbolSize = 2.5;
    // Matched by the layer's symbol text, since the plot setting above is by layer.
    StoreFixedText(Layer(0).symbol, sizeof Layer(0).symbol, "oo");
    RecordingDeviceContext page(Printer());
    const Brush brushBefore = page.State().brush;
    PlanPaintContext context = Context(&page);

    PlotPoints(context);

    // 5 * 2.5 = 12.5 and 2.88 * 2.5 = 7.2, each truncated.
    const DcPoint at = SheetPoint(10, 20);
    const std::vector<DrawRecord> circles = page.RecordsOfKind(DrawKind::Ellipse);
    ASSERT_EQ(circles.size(), 2u);
    // The truncated radii 12 and 7 give squares 24 and 14 units wide around the same centre.
    EXPECT_EQ(circles[0].rect, (DcRect{at.x - 12, at.y - 12, at.x + 12, at.y + 12}));
    EXPECT_EQ(circles[1].rect, (DcRect{at.x - 7, at.y - 7, at.x + 7, at.y + 7}));
    // With a filled brush the larger circle would be painted over, or the smaller would cover what
    // lies below; the null brush leaves both hollow.
    for (const DrawRecord& circle : circles)
        EXPECT_EQ(circle.state.brush.style, BrushStyle::Null);
    EXPECT_EQ(page.State().brush, brushBefore);
}

TEST_F(PointPaintersTest, PlotSymbolsCrossAndDotAreLinesWithTheContextsPen)
{
    OpenJob({Point(1, 10, 20)});
    PlotAtOrigin();
    plot_->m_pointSymbolSize = 1.0;
    const Pen pen{PenStyle::Solid, 3, Rgb{0, 0, 255}};

    plot_->m_pointSymbol = kSymbolCross;
    RecordingDeviceContext cross(Printer());
    // Selected before plotting to show that the symbol takes over the pen it finds and does not
    // choose one of its own.
    cross.SelectPen(pen);
    PlanPaintContext context = Context(&cross);
    PlotPoints(context);
    const DcPoint at = SheetPoint(10, 20);
    const std::vector<DrawRecord> lines = cross.RecordsOfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 2u);
    // At size 1.0 an arm is 5 units long; the vertical stroke comes first, then the horizontal
    // one.
    EXPECT_THAT(lines[0].points, ElementsAre(DcPoint{at.x, at.y + 5}, DcPoint{at.x, at.y - 5}));
    EXPECT_THAT(lines[1].points, ElementsAre(DcPoint{at.x + 5, at.y}, DcPoint{at.x - 5, at.y}));
    EXPECT_EQ(lines[0].state.pen, pen);

    plot_->m_pointSymbol = kSymbolDot;
    RecordingDeviceContext dot(Printer());
    PlanPaintContext dotContext = Context(&dot);
    PlotPoints(dotContext);
    const std::vector<DrawRecord> dots = dot.RecordsOfKind(DrawKind::Line);
    ASSERT_EQ(dots.size(), 1u);
    // A dot is a line from the point to itself, so a search for pixels would find nothing on a
    // plot.
    EXPECT_THAT(dots[0].points, ElementsAre(at, at));

    plot_->m_pointSymbol = kSymbolCircle;
    RecordingDeviceContext circle(Printer());
    PlanPaintContext circleContext = Context(&circle);
    PlotPoints(circleContext);
    const std::vector<DrawRecord> circles = circle.RecordsOfKind(DrawKind::Ellipse);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].rect, (DcRect{at.x - 5, at.y - 5, at.x + 5, at.y + 5}));
}

TEST_F(PointPaintersTest, PlotHeightWithBothOffsetsZeroIsOnItsDecimalPointAndWithAnXOffsetStartsThere)
{
    OpenJob({Point(1, 10, 20, 123.456f)});
    PlotAtOrigin();
    OnlyText(kHeightText);
    PointTextStyle& height = plot_->m_pointTexts[kHeightText];
    // Both offsets have to be zero, or the text is placed by its corner and not by its decimal
    // point.
    height.xOffset = 0.0;
    height.yOffset = 0.0;
    height.decimals = 2;
    RecordingDeviceContext aligned(Printer());
    PlanPaintContext context = Context(&aligned);

    PlotPoints(context);

    // The same text written on its decimal point by the world device context itself.
    double x = 0.0;
    double y = 0.0;
    SheetTenths(10, 20, x, y);
    RecordingDeviceContext expected(Printer());
    CWorldDC world;
    world.InitForView(client_, 0.0, 0.0, 1000, &expected);
    // The expected place comes from CWorldDC itself, so the test does not depend on how wide the
    // recording device takes the digits to be.
    world.TextOutDecimal(height.pen, height.font, "", 12, x, y, 0.0, "123.46");
    const std::vector<DrawRecord> texts = aligned.RecordsOfKind(DrawKind::Text);
    const std::vector<DrawRecord> wanted = expected.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    ASSERT_EQ(wanted.size(), 1u);
    EXPECT_EQ(texts[0].text, "123.46");
    EXPECT_EQ(texts[0].points, wanted[0].points);
    EXPECT_LT(texts[0].points[0].x, TruncateToDevice(x))
        << "the digits before the point lie left of the position";

    // 2 mm to the right, or 20 units. One offset is enough to end the decimal alignment, and the
    // text then starts at the shifted position from its lower left corner.
    height.xOffset = 2.0;
    RecordingDeviceContext offset(Printer());
    PlanPaintContext offsetContext = Context(&offset);
    PlotPoints(offsetContext);
    const std::vector<DrawRecord> started = offset.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].points[0], (DcPoint{TruncateToDevice(x + 20), TruncateToDevice(y)}));
    EXPECT_EQ(started[0].state.textAlign, (TextAlign{HorizontalAlign::Left, VerticalAlign::Bottom}));
}

TEST_F(PointPaintersTest, PlotAPointBeyond3200MillimetresIsNotPrinted)
{
    // At 1:1000 metres read as millimetres on the sheet: 3199.9 is just inside the limit and
    // 3200.5 just outside. Point 3 tests the negative side and the other axis.
    OpenJob({Point(1, 3199.9, 10), Point(2, 3200.5, 10), Point(3, 10, -3201), Point(4, 1e15, 1e15)});
    PlotAtOrigin();
    RecordingDeviceContext page(Printer());
    PlanPaintContext context = Context(&page);

    PlotPoints(context);

    EXPECT_THAT(TextsOf(page.RecordsOfKind(DrawKind::Text)), ElementsAre("1"));
    // A far point loses its symbol as well as its text.
    EXPECT_EQ(page.RecordsOfKind(DrawKind::Line).size(), 2u) << "one cross";
}

TEST_F(PointPaintersTest, PlotWritesTheTenTextsInOrderWithTheirOffsetsAnglesFontsAndColours)
{
    CPointRecord record = WithCode(Point(7, 10, 20, 10.5f), "KERB");
    StoreFixedText(record.description, sizeof record.description, "Fence");
    // These values are exact in a float, so the expected texts carry no rounding from the store.
    record.chainage = 12.5f;
    record.offset = -1.25f;
    record.designHeight = 12.0f;
    OpenJob({record});
    PlotAtOrigin();
    plot_->m_pointSymbol = 5;  // no symbol
    // Off, so that a text takes the colour of its own style; the next test covers the switch
    // turned on.
    plot_->m_usePointLayer = 0;
    for (PointTextStyle& style : plot_->m_pointTexts) {
        style.on = 1;
        // Offsets are in millimetres on the sheet: 1.0 and -2.0 move the text by +10 and -20
        // units.
        style.xOffset = 1.0;
        style.yOffset = -2.0;
    }
    PointTextStyle& number = plot_->m_pointTexts[kPointNumberText];
    number.angle = 30.0;
    // The red byte is the lowest in this layout, so 0x00FF0000 is blue.
    number.pen = 0x00FF0000;
    number.font = "times";
    // The fraction is cut off, not rounded, and 10.9 is written as 10 points.
    number.height = 10.9;
    RecordingDeviceContext page(Printer());
    PlanPaintContext context = Context(&page);

    PlotPoints(context);

    const std::vector<DrawRecord> texts = page.RecordsOfKind(DrawKind::Text);
    // The order is that of the text kinds, and the cut and fill is 12.00 - 10.50 = 1.50. The last
    // two are the easting and the northing.
    EXPECT_THAT(TextsOf(texts), ElementsAre("7", "10.50", "KERB", "  12.500", "  -1.250", "Fence", "12.00",
                                            "1.50", "10.00", "20.00"));
    ASSERT_EQ(texts.size(), 10u);
    double x = 0.0;
    double y = 0.0;
    SheetTenths(10, 20, x, y);
    EXPECT_EQ(texts[0].points[0], (DcPoint{TruncateToDevice(x + 10), TruncateToDevice(y - 20)}));
    // The escapement counts tenths of a degree with the sign turned round: 30 degrees become -300.
    EXPECT_EQ(texts[0].state.font.escapement, -300);
    EXPECT_EQ(texts[0].state.font.faceName, "times");
    EXPECT_EQ(texts[0].state.font.height, static_cast<int>(10 * kTenthsMmPerPoint)) << "10 points on paper";
    EXPECT_EQ(texts[0].state.textColour, (Rgb{0, 0, 255}));
    EXPECT_EQ(texts[0].state.backgroundMode, BackgroundMode::Transparent);
    // The styles that were not changed keep their default font and height.
    EXPECT_EQ(texts[1].state.font.faceName, "arial");
    EXPECT_EQ(texts[1].state.font.height, 42);
}

TEST_F(PointPaintersTest, PlotTextsTakeThePointsLayerColourWithTheUsePointLayerSwitch)
{
    OpenJob({Point(1, 10, 20)}, {"RED"});
    PlotAtOrigin();
    Layer(0).colour = 5;
    plot_->m_usePointLayer = 1;
    // Green, and passed over: the layer's red has to win while the switch is on.
    plot_->m_pointTexts[kPointNumberText].pen = 0x00FF00;
    RecordingDeviceContext page(Printer());
    PlanPaintContext context = Context(&page);

    PlotPoints(context);

    const std::vector<DrawRecord> texts = page.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].state.textColour, kRed);
}

TEST_F(PointPaintersTest, PlotAMissingHeightIsWrittenAsNull)
{
    OpenJob({Point(1, 10, 20)});
    PlotAtOrigin();
    OnlyText(kHeightText);
    RecordingDeviceContext page(Printer());
    PlanPaintContext context = Context(&page);

    PlotPoints(context);

    // On the screen a missing height leaves the label out; on paper it is written, so the reader
    // sees that the point has none.
    EXPECT_THAT(TextsOf(page.RecordsOfKind(DrawKind::Text)), ElementsAre("NULL"));
}

TEST_F(PointPaintersTest, PlotDrawsNothingWithThePointsSwitchOffOrWithoutAContext)
{
    OpenJob({Point(1, 10, 20)});
    PlotAtOrigin();
    plot_->m_points = 0;
    RecordingDeviceContext page(Printer());
    PlanPaintContext context = Context(&page);
    PlotPoints(context);
    EXPECT_THAT(page.Records(), IsEmpty());

    // Switched on again, so that the missing device is the one thing left to stop the plotting.
    plot_->m_points = 1;
    // No device is the case of a drawing export. PlotPoints has to return without touching it and
    // without a message to the user.
    PlanPaintContext exporting = Context(nullptr);
    PlotPoints(exporting);
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

TEST_F(PointPaintersTest, PlotWithoutAPlotScalePrintsNothing)
{
    OpenJob({Point(1, 10, 20)});
    PlotAtOrigin();
    // Set after PlotAtOrigin, which puts in 1000. Zero means that there is no scale to place the
    // points by, and neither symbols nor texts are drawn.
    plot_->m_scale = 0;
    RecordingDeviceContext page(Printer());
    PlanPaintContext context = Context(&page);

    PlotPoints(context);

    EXPECT_THAT(page.Records(), IsEmpty());
}

}  // namespace
}  // namespace qm::test
