/*
 * Inserts, previews, lists and stores structures from the view's commands, then draws a piling
 * grid, fills it from the snap table and writes the piling report. Structures are files in a
 * temporary folder that an environment variable names, and the dialogs are answered by functions
 * handed to the command. An insertion has two steps: the dialog sets the structure tool's mode to
 * 1, and a click in the plan places the structure and sets it back to 0. The piling tests build on
 * the same fixture and add surveyed points, the grid's axes and the number ranges that tell design
 * piles from surveyed ones.
 */
#include "Qm1ViewTesting.h"

#include "cogo/Structure.h"
#include "cogo/StructureInsertion.h"
#include "cogo/ui/PilingSnapGrid.h"
#include "cogo/ui/PilingSnapTableDlg.h"
#include "document/Commands.h"
#include "jobdb/StringFolder.h"
#include "plot/PlotControlParams.h"
#include "testing/FixtureBytes.h"
#include "testing/RecordingShellOpen.h"
#include "testing/ScopedEnvironment.h"
#include "testing/Screenshots.h"
#include "testing/StructureTesting.h"

#include <gmock/gmock.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

namespace qm::test {
namespace {

using namespace command;

// Gives the tests a private structure folder holding one stored structure, cap, so that names are
// looked up there and not in the user's own folder.
class StructureCommandsTest : public Qm1ViewTest {
protected:
    void SetUp() override
    {
        Qm1ViewTest::SetUp();
        WriteBytes(variable_.Path() / "cap.str", CapStructureFile());
    }

    // Static, so that the dialog callbacks can call it without capturing the test. A failed
    // assertion returns from this function alone, and the caller carries on.
    static void Press(QWidget& dialog, const char* button)
    {
        auto* found = dialog.findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(found, nullptr) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }

    // Types the name instead of picking it from the list, so a test can also give a name that has
    // no file.
    static void ChooseStructure(QWidget& dialog, const char* name)
    {
        auto* names = dialog.findChild<QComboBox*>(QStringLiteral("structureName"));
        ASSERT_NE(names, nullptr);
        names->setEditText(QString::fromLatin1(name));
        Press(dialog, "ok");
    }

    // A string of the points in a new folder of the job.
    CStringFolder& AddString(const std::string& name, const std::vector<int>& numbers)
    {
        auto folder = std::make_unique<CStringFolder>();
        folder->SetName(name);
        // The folder gets its point store before the vertices are added, since those refer to
        // points by number.
        folder->SetPointStore(&document_->m_pointStore);
        folder->AddString("1", 1, 1);
        for (int number : numbers)
            folder->AppendVertex(number, 0);
        // Taken before the move, because the local pointer is empty afterwards. The document owns
        // the folder from then on.
        CStringFolder& added = *folder;
        document_->FindOrCreateStringFolder(std::move(folder), 0, 0);
        return added;
    }

    // Looks the number up as a record and reads the position from that. The check is not a fatal
    // one, because those can only be used in functions that return nothing.
    WorldPoint Point(int number)
    {
        const std::uint16_t record = document_->m_pointStore.FindByNumber(number);
        EXPECT_NE(record, kNotFound) << "point " << number;
        return {document_->m_pointStore.GetEasting(record), document_->m_pointStore.GetNorthing(record)};
    }

    // Declared before the environment setting, which reads its path: members are built in this
    // order and destroyed in reverse, so the folder outlives the setting.
    TempFolder variable_;
    ScopedEnvironment variableDir_{"QM_VARIABLE_DIR", variable_.Folder()};
};

// The outline follows the mouse and the click inserts the structure on the point it snaps to: point
// 22 at (1010, 2010), 1.4 m from the click, within 20 pixels at 4 pixels a metre.
TEST_F(StructureCommandsTest, InsertAStructurePlacesItByAClickThatSnapsToAPoint)
{
    CQm1View& view = Open(GridJob());
    ShowWindowFrom(1000.0, 2000.0, 4.0);
    QString title;
    RunCommand(kInsertStructure, [&title](QWidget& dialog) {
        title = dialog.windowTitle();
        ChooseStructure(dialog, "cap");
    });
    EXPECT_EQ(title, QStringLiteral("Insert Structure"));
    // Mode 1 means that a structure is waiting for its place in the plan.
    ASSERT_EQ(view.m_structureTool.m_structureMode, 1);

    QTest::mouseMove(&view, PixelOf(1050.0, 2050.0));
    EXPECT_EQ(view.Overlay().Figures().size(), 2u);
    QTest::mouseMove(&view, PixelOf(1011.0, 2011.0));
    // Still two figures after a second move: the outline at the old position is replaced, not
    // added to.
    EXPECT_EQ(view.Overlay().Figures().size(), 2u);
    Click(PixelOf(1011.0, 2011.0));

    EXPECT_EQ(view.m_structureTool.m_structureMode, 0);
    EXPECT_TRUE(view.Overlay().Figures().empty());
    // Numbered after the highest number, 402: the line's two ends, the arc's centre and end.
    EXPECT_NEAR(Point(403).easting, 1009.0, 1e-6);
    // Point 403 lies 1 m west and 2 m north of the insertion point (1010, 2010), and 406 lies 5 m
    // east of it, so the offsets count from point 22 and not from the click.
    EXPECT_NEAR(Point(403).northing, 2012.0, 1e-6);
    EXPECT_NEAR(Point(406).easting, 1015.0, 1e-6);
    const std::uint16_t first = document_->m_pointStore.FindByNumber(403);
    EXPECT_NEAR(document_->m_pointStore.GetHeight(first), 50.5, 1e-4);  // on point 22's height of 50
    EXPECT_EQ(document_->m_pointStore.GetCode(first), "$struct");
    CStringFolder* folder = document_->FindStringFolder("cap");
    ASSERT_NE(folder, nullptr);
    // One vertex for each of the new points 403 to 406.
    EXPECT_EQ(folder->GetStore().GetVertexCount(0), 4);
    EXPECT_EQ(view.m_structureTool.m_lastStructureName, "cap");
}

TEST_F(StructureCommandsTest, ThePreviewSentTwiceLeavesTheOverlayEmpty)
{
    CQm1View& view = Open(GridJob());
    ShowWindowFrom(1000.0, 2000.0, 4.0);
    CStructure cap(document_, "cap");
    ASSERT_TRUE(cap.LoadByName("cap"));
    PreviewStructure(view, cap, {1050.0, 2050.0}, 2.0, 120.0);
    EXPECT_EQ(view.Overlay().Figures().size(), 2u);
    // The preview works as a toggle: the same call with the same place and values takes away the
    // two figures that the first call drew.
    PreviewStructure(view, cap, {1050.0, 2050.0}, 2.0, 120.0);
    EXPECT_TRUE(view.Overlay().Figures().empty());
}

TEST_F(StructureCommandsTest, AStructureWithoutAFileIsNotPending)
{
    CQm1View& view = Open(GridJob());
    RunCommand(kInsertStructure, [](QWidget& dialog) { ChooseStructure(dialog, "missing"); });
    // The tool must not stay armed, or the next click in the plan would try to place a structure
    // that could not be loaded.
    EXPECT_EQ(view.m_structureTool.m_structureMode, 0);
    EXPECT_THAT(ui_.Messages(), ::testing::Contains("structure does not yet exist"));
}

TEST_F(StructureCommandsTest, TheNameListShowsTheStoredStructures)
{
    Open(GridJob());
    FixtureBytes other;
    other.I32(1).Str("Manhole").I32(0);
    // The file is called mh but the name inside it is Manhole, so the list has to show the stored
    // name and not the file's.
    WriteBytes(variable_.Path() / "mh.str", other.Bytes());
    QStringList shown;
    RunCommand(kDefinePileLocation, [&shown](QWidget& dialog) {
        auto* names = dialog.findChild<QComboBox*>(QStringLiteral("structureName"));
        ASSERT_NE(names, nullptr);
        // The list is opened twice to show that filling it again does not repeat the names.
        for (int pass = 0; pass < 2; ++pass) {
            names->showPopup();
            names->hidePopup();
        }
        for (int k = 0; k < names->count(); ++k)
            shown.push_back(names->itemText(k));
        Press(dialog, "cancel");
    });
    EXPECT_EQ(shown, (QStringList{"cap", "Manhole"}));  // in the order of their files' names
}

TEST_F(StructureCommandsTest, StoringAStructureNeedsOneInsertionPoint)
{
    Open(GridJob());
    document_->ToggleStringSelection(&AddString("kerb", {1, 2, 22}), 0);
    // Drops what opening the job and adding the string may have reported, since the messages are
    // compared below as a complete list.
    ui_.ClearRecords();
    // A string is selected but no point, which gives the first message. With points 1 and 2
    // selected the second run gives the other one.
    RunCommand(kStoreStructure);
    document_->SelectPoint(1);
    document_->SelectPoint(2);
    RunCommand(kStoreStructure);
    EXPECT_THAT(ui_.Messages(),
                ::testing::ElementsAre("You need to select an insertion point inpoint selection",
                                       "You only want one point selected for aninsertion point"));
}

TEST_F(StructureCommandsTest, StoringAStructureWritesTheNamedFile)
{
    Open(GridJob());
    document_->ToggleStringSelection(&AddString("kerb", {1, 2, 22}), 0);
    // The one selected point becomes the insertion point of the stored structure.
    document_->SelectPoint(1);
    QString title;
    RunCommand(kDefinePileStructure, [&title](QWidget& dialog) {
        title = dialog.windowTitle();
        dialog.findChild<QLineEdit*>(QStringLiteral("structureName"))->setText(QStringLiteral("pad"));
        Press(dialog, "ok");
    });
    EXPECT_EQ(title, QStringLiteral("Store a Pile Structure"));
    // Read back through a fresh object, so the check covers the written file and not something
    // left in memory. The three points of the string make two segments.
    CStructure pad(document_, "pad");
    ASSERT_TRUE(pad.LoadByName("pad"));
    EXPECT_EQ(pad.Content()->segments.size(), 2u);
}

// A grid of 4 by 3 bays from (1000, 2000) with piles on its nodes B2, C2 and C3, their surveyed points
// 301 to 303 a few centimetres off, drawn with their displacement arrows for a reviewer to look at.
class PilingViewTest : public StructureCommandsTest {
protected:
    // The surveyed points join the records before the job is opened. The tests change the plot
    // settings afterwards, so they draw or run commands only after this call.
    void OpenPiles()
    {
        std::vector<CPointRecord> records = GridJob();
        records.push_back(MakeRecord(301, 1010.03, 2010.02, 50.0f));
        records.push_back(MakeRecord(302, 1019.96, 2010.04, 50.0f));
        records.push_back(MakeRecord(303, 1020.05, 2019.99, 50.0f));
        Open(records);
        CPlotControlParams& plot = *view_->PlotParams();
        PilingGridTable& grid = plot.m_pilingGrids[0];
        // The first axis steps east in four bays of 10 m lettered from A, the second north in
        // three bays numbered from 1. Node C3 is therefore at (1020, 2020), where grid point 43
        // lies.
        grid.axes[0] = {1000.0, 2000.0, 90.0, "4*10", "A", 0};
        grid.axes[1] = {1000.0, 2000.0, 0.0, "3*10", "1", 0};
        plot.m_pileSymbols = 1;
        plot.m_pileStyle = 0;
        plot.m_scale = 200;
        // The number alone decides whether a point is a design or a surveyed pile, so the ranges
        // meet at 300 and 301 without overlapping.
        plot.m_designPilesFrom = 1;
        plot.m_designPilesTo = 300;
        plot.m_surveyedPilesFrom = 301;
        plot.m_surveyedPilesTo = 400;
        // The design points at B2, C2 and C3.
        AddString("piles", {22, 23, 43});
    }
};

TEST_F(PilingViewTest, TheViewDrawsTheGridAndTheDisplacementArrows)
{
    OpenPiles();
    ShowWindowFrom(992.0, 1992.0, 16.0);
    view_->repaint();
    const QImage image = view_->grab().toImage();
    SaveScreenshotImage(image, "piling_grid_with_displacements");
    // Row 1 of the grid runs dashed in black between the points' columns: along it some pixels are
    // dark and some are not.
    const QPoint onRow = PixelOf(1035.0, 2000.0);
    int mostDark = 0;
    // The line may land a pixel above or below the computed row, so three rows are tried and the
    // darkest counts.
    for (int dy = -1; dy <= 1; ++dy) {
        int dark = 0;
        for (int dx = -20; dx <= 20; ++dx)
            if (qGray(image.pixel(onRow.x() + dx, onRow.y() + dy)) < 128)
                ++dark;
        mostDark = std::max(mostDark, dark);
    }
    EXPECT_GT(mostDark, 10);
    // 41 pixels are sampled in a row. A solid line would make them all dark, so fewer than 41
    // together with more than 10 shows dashes.
    EXPECT_LT(mostDark, 41);
}

TEST_F(PilingViewTest, SnapPilingsInsertsTheTablesPilesAndThePilingReportIsWritten)
{
    OpenPiles();
    view_->PlotParams()->m_snapPointsFrom = 500;
    RunCommand(kPilingSnapTable, [](QWidget& dialog) {
        auto* table = qobject_cast<CPilingSnapTableDlg*>(&dialog);
        ASSERT_NE(table, nullptr);
        table->Grid().SetCell(0, 0, "cap");
        table->Grid().SetCell(3, 0, "11");
        // Names the nodes from A1 to B1, so one line of the table gives two piles.
        table->Grid().SetCell(4, 0, "A1~B1");
        Press(dialog, "snapPilings");
    });
    // Two piles of four points each, numbered from 500.
    EXPECT_NEAR(Point(500).easting, 999.0, 1e-6);
    // The second pile starts four numbers later and 10 m further east, one bay on from A1 to B1.
    // That 508 is not found shows that no third pile was added.
    EXPECT_NEAR(Point(504).easting, 1009.0, 1e-6);
    EXPECT_EQ(document_->m_pointStore.FindByNumber(508), kNotFound);

    // Stands in for the program that would open the report and records the path. It has to exist
    // while the command runs.
    RecordingShellOpen shell;
    RunCommand(kPilingReport, [](QWidget& dialog) {
        auto* tolerance = dialog.findChild<QLineEdit*>(QStringLiteral("tolerance"));
        ASSERT_NE(tolerance, nullptr);
        EXPECT_EQ(tolerance->text().toDouble(), 50.0);
        tolerance->setText(QStringLiteral("30"));
        Press(dialog, "ok");
    });
    const std::filesystem::path report = jobs_.Path() / "lotlist.rtf";
    ASSERT_TRUE(std::filesystem::exists(report));
    ASSERT_EQ(shell.OpenedPaths().size(), 1u);
    const std::vector<std::uint8_t> bytes = FileBytes(report);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("Tolerance =    30"), std::string::npos);
    // At C3 the surveyed point 303 is 0.05 m east and 0.01 m south of design point 43, reported in
    // millimetres as 50 and -10.
    EXPECT_NE(text.find("C3          43        50          -10         20"), std::string::npos);
}

}  // namespace
}  // namespace qm::test
