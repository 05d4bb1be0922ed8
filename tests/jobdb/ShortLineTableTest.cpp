/*
 * Checks the tables of short lines and arcs, which take texts by position and give them back laid
 * out for print, for the list window and for the exported drawing. Entries go in at an index
 * counted from 0 and come out under a tag one higher; one left without a text gets no row. The
 * expected strings spell out the padding, so a changed column width shows up here. The last tests
 * draw on a recording device context and read back where and how the texts were put.
 */
#include "jobdb/ShortLineTable.h"

#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

using Rows = std::vector<std::string>;

// The sign is a string of its own because a hex escape takes in the hex digits that follow:
// written in one literal, \xB0 and the 30 of the minutes would run together.
const std::string kDeg = "\xB0";

// Tags 1 and 3 with texts, tag 2 left empty.
CShortLineTable LinesOneAndThree()
{
    CShortLineTable table;
    // The distance is passed before the bearing, while the tables show the bearing first. Filling
    // index 2 without index 1 is what leaves tag 2 empty.
    table.AddLine(0, "4.12", "12" + kDeg + "30'");
    table.AddLine(2, "0.75", "123" + kDeg + "30'00\"");
    return table;
}

TEST(ShortLineTable, ANewTableShowsAllAndRecalculatesAtTheNextDrawing)
{
    const CShortLineTable table;
    EXPECT_EQ(table.m_mode, CShortLineTable::kShowAll);
    EXPECT_EQ(table.m_recalc, 1);
    EXPECT_EQ(table.LineCount(), 0);
}

TEST(ShortLineTable, OnlyEntriesWithATextAreListedUnderTheirTags)
{
    const CShortLineTable table = LinesOneAndThree();
    // The count runs up to the highest entry filled, so the empty tag 2 is included although it
    // gets no row.
    EXPECT_EQ(table.LineCount(), 3);
    const ShortTableTexts printed = table.PrintedLineTable();
    EXPECT_EQ(printed.title, "      Short Line Table");
    EXPECT_EQ(printed.header, "Tag    Bearing    Distance");
    EXPECT_EQ(printed.rows,
              (Rows{"#1        12" + kDeg + "30'     4.12", "#3    123" + kDeg + "30'00\"     0.75"}));
    EXPECT_EQ(table.LineWindowText(), "Short Line Table\r\nTag    Bearing    Distance\r\n#1     12" + kDeg +
                                          "30'     4.12\r\n#3  123" + kDeg + "30'00\"     0.75");
}

TEST(ShortLineTable, TheExportedLineTableWritesTheFirstDegreeSignForTheDrawingFile)
{
    CShortLineTable table = LinesOneAndThree();
    table.AddLine(3, "2.00", "100.0000g");
    // The padding counts the replaced text, in which the single degree byte has become the three
    // characters %%d: 12%%d30' takes 8 characters after 6 spaces and 100.0000g takes 9 after 5,
    // both ending 14 past the tag.
    EXPECT_EQ(
        table.ExportedLineTable().rows,
        (Rows{"#1      12%%d30'      4.12", "#3  123%%d30'00\"      0.75", "#4     100.0000g      2.00"}));
}

TEST(ShortLineTable, ClearEmptiesBothLists)
{
    CShortLineTable table = LinesOneAndThree();
    table.AddArc(1, "R=5.000", "A=3.000");
    table.Clear();
    EXPECT_EQ(table.LineCount(), 0);
    EXPECT_EQ(table.ArcCount(), 0);
}

TEST(ShortLineTable, TheArcTableFormFollowsItsFirstEntryWithAFirstText)
{
    const struct {
        const char* name;
        const char* first;
        const char* second;
        ArcTableForm form;
        const char* header;
        const char* printedRow;
        const char* exportedRow;
    } cases[] = {
        {"R and A", "R12.000", "A 4.000", ArcTableForm::ChordAndAngle,
         "       Chord Bear & Distance      Angle & Distance",
         "#2    A 4.000             R12.000             ",
         "#2                    A 4.000                  R12.000"},
        {"A only", "12.000", "A4.0", ArcTableForm::AngleOnly, "       Chord Bear  Angle",
         "#2    A4.0      12.000    ", "#2        A4.0    12.000"},
        {"R only", "R12.0", "4.0", ArcTableForm::RadiusOnly, "       Chord Dist Distance",
         "#2    4.0     R12.0   ", "#2         4.0     R12.0"},
        {"neither", "12.0", "4.0", ArcTableForm::Neither, "      Short Arc Table", "", ""},
    };
    for (const auto& c : cases) {
        CShortLineTable table;
        // In the last two cases the second text has no A, so counting this entry would bring one
        // in and change the form.
        table.AddArc(0, "", "A?");  // no first text: passed over for the form
        table.AddArc(1, c.first, c.second);
        EXPECT_EQ(table.GetArcTableForm(), c.form) << c.name;
        const ShortTableTexts printed = table.PrintedArcTable();
        EXPECT_EQ(printed.title, "      Short Arc Table") << c.name;
        EXPECT_EQ(printed.header, c.header) << c.name;
        // The entry passed over for the form still has a row, so index 1 is tag 2. In the last
        // case that row exists but is blank.
        ASSERT_EQ(printed.rows.size(), 2u) << c.name;
        EXPECT_EQ(printed.rows[1], c.printedRow) << c.name;
        const ShortTableTexts exported = table.ExportedArcTable();
        EXPECT_EQ(exported.header, c.header) << c.name;
        EXPECT_EQ(exported.rows[1], c.exportedRow) << c.name;
    }
}

TEST(ShortLineTable, TheArcWindowListsTheSecondTextThenTheFirstWhateverTheForm)
{
    CShortLineTable table;
    table.AddArc(0, "R12.0", "A4.0");
    EXPECT_EQ(table.ArcWindowText(),
              "Short Arc Table\r\nTag    Bearing    Distance\r\n#1  A4.0           R12.0          ");
}

TEST(ShortLineTable, PrintingPutsTheTitleHeaderAndRowsDownFromThePosition)
{
    const CShortLineTable table = LinesOneAndThree();
    RecordingDeviceContext dc({.printing = true});
    table.ShowLineTable(dc, 1400, 1500);
    const std::vector<DrawRecord> texts = dc.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 4u);
    // y falls down the page: 30 from title to header, 55 to the first row and 35 to the next, with
    // no gap for the empty tag 2.
    const struct {
        int y;
        std::string text;
    } expected[] = {{1500, "      Short Line Table"},
                    {1470, "Tag    Bearing    Distance"},
                    {1415, "#1        12" + kDeg + "30'     4.12"},
                    {1380, "#3    123" + kDeg + "30'00\"     0.75"}};
    for (std::size_t k = 0; k < texts.size(); ++k) {
        EXPECT_EQ(texts[k].points.front(), (DcPoint{1400, expected[k].y})) << k;
        EXPECT_EQ(texts[k].text, expected[k].text) << k;
        // The columns are padded with spaces, which line up only in a fixed-pitch font.
        EXPECT_EQ(texts[k].state.font.faceName, "Courier New");
    }
}

TEST(ShortLineTable, ATableWithoutEntriesPrintsNothing)
{
    const CShortLineTable table;
    RecordingDeviceContext dc({.printing = true});
    table.ShowLineTable(dc, 0, 0);
    table.ShowArcTable(dc, 0, 0);
    // Not even the title and header are drawn.
    EXPECT_TRUE(dc.Records().empty());
}

}  // namespace
}  // namespace qm
