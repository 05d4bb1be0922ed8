/*
 * Checks the dialog that fills a table of flight path key frames, by rotation about the target or
 * along a string, and the small dialog for one eye and target position. A table row holds the eye
 * in columns 0 to 2 and the target in columns 3 to 5, each as east, north and height. The rotation
 * and string buttons write to the table alone; OK turns the rows into key frames behind the first
 * frame, and Cancel leaves the list as it was. The tests read the table through Cell and
 * FilledRows and the outcome from keyFrames_.
 */
#include "surface/ui/FlightPathDlg.h"

#include "../SurfaceJobFixture.h"
#include "common/ui/GridCtrl.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "surface/ui/EyePositionDlg.h"
#include "testing/Screenshots.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

// The job of points 1 to 3 and a string "cl" of folder "roads", 100 m due north from point 10
// (0, 0, 10) to point 11 (0, 100, 30); the key frames hold the view's first frame.
class FlightPathDlgTest : public SurfaceJobTest {
protected:
    void SetUp() override
    {
        SurfaceJobTest::SetUp();
        ASSERT_TRUE(doc_.OnOpenDocument(PointFile()));
        AddPoint(10, 0.0, 0.0, 10.0);
        AddPoint(11, 0.0, 100.0, 30.0);
        auto folder = std::make_unique<CStringFolder>();
        ASSERT_TRUE(folder->SetName("roads"));
        // The vertices are point numbers, so the folder needs the store into which points 10 and
        // 11 have just gone.
        folder->SetPointStore(&doc_.m_pointStore);
        folder->AddString("cl", 0, 1);
        folder->AppendVertex(10, 0);
        folder->AppendVertex(11, 0);
        // The document takes over the folder here, before the dialog is made, so the string can be
        // chosen in it.
        doc_.FindOrCreateStringFolder(std::move(folder), 0, 0);
        // This frame is the one the dialog starts from: the eye is 100 m south of the target and
        // 75 m above it.
        keyFrames_.Add({{500.0, 400.0, 80.0}, {500.0, 500.0, 5.0}});
        dialog_ = std::make_unique<CFlightPathDlg>(keyFrames_, doc_);
        dialog_->show();
    }
    void TearDown() override
    {
        // The dialog was built on the key frames and the document, so it is destroyed before the
        // document closes.
        dialog_.reset();
        doc_.OnCloseDocument();
        SurfaceJobTest::TearDown();
    }
    void AddPoint(int number, double e, double n, double h)
    {
        PointValues values;
        values.easting = e;
        values.northing = n;
        values.height = h;
        // AddPoint answers 0xFFFF when the point was not stored.
        ASSERT_NE(doc_.m_pointStore.AddPoint(values, number, true, false), 0xFFFF);
    }
    QString Cell(int column, int row) const { return dialog_->Grid()->GetCellText(column, row); }
    template <typename T>
    T* Child(const char* name) const
    {
        return dialog_->findChild<T*>(QString::fromUtf8(name));
    }
    // Picks the folder before the string, then starts the calculation with the given distance.
    void ByString(double distance)
    {
        Child<QComboBox>("folder")->setCurrentText(QStringLiteral("roads"));
        Child<QComboBox>("stringId")->setCurrentText(QStringLiteral("cl"));
        Child<QLineEdit>("distance")->setText(QString::number(distance));
        QTest::mouseClick(Child<QPushButton>("byString"), Qt::LeftButton);
    }
    // The number of rows from the top with an "East (from)".
    int FilledRows() const
    {
        int rows = 0;
        // The row limit comes first in the condition, so a full table ends the count without
        // reading a cell past the last row.
        while (rows < kFlightPathRows && !Cell(0, rows).isEmpty())
            ++rows;
        return rows;
    }

    CQm1Doc doc_;
    FlightPathLists keyFrames_;
    std::unique_ptr<CFlightPathDlg> dialog_;
};

TEST_F(FlightPathDlgTest, TheTableHasTwoHundredNumberedRowsAndSixHeadedColumns)
{
    CGridCtrl* grid = dialog_->Grid();
    ASSERT_EQ(grid->rowCount(), 200);
    ASSERT_EQ(grid->columnCount(), 6);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("East (from)"));
    EXPECT_EQ(grid->horizontalHeaderItem(5)->text(), QStringLiteral("Height (to)"));
    EXPECT_EQ(grid->GetRowHeading(0), QStringLiteral("1"));
    EXPECT_EQ(grid->GetRowHeading(199), QStringLiteral("200"));
    EXPECT_EQ(FilledRows(), 0);
}

TEST_F(FlightPathDlgTest, RotationWithTheEyeAboveTheTargetWritesSixteenRowsAtTheTarget)
{
    // The frame is replaced while the dialog is already open, so the test relies on the button
    // reading the list at the click.
    keyFrames_.RemoveAll();
    // The eye is straight above the target, so the radius of the circle is 0 and all sixteen
    // positions fall on 500, 500.
    keyFrames_.Add({{500.0, 500.0, 80.0}, {500.0, 500.0, 5.0}});
    QTest::mouseClick(Child<QPushButton>("rotation"), Qt::LeftButton);
    EXPECT_EQ(FilledRows(), 16);
    for (int row = 0; row < 16; ++row) {
        EXPECT_EQ(Cell(0, row), QStringLiteral(" 500.000"));
        EXPECT_EQ(Cell(1, row), QStringLiteral(" 500.000"));
        // The height in the eye's column is the target's 5, not the 80 of the eye in the frame.
        EXPECT_EQ(Cell(2, row), QStringLiteral("   5.000"));
        EXPECT_EQ(Cell(5, row), QStringLiteral("   5.000"));
    }
    EXPECT_FALSE(SaveScreenshot(*dialog_, "flight-path-rotation").empty());
}

TEST_F(FlightPathDlgTest, ByStringOnAHundredMetreStringWithDistanceATenthWritesRowsZeroTo198)
{
    ByString(0.1);
    EXPECT_EQ(FilledRows(), 199);
    // Row 198 at 99 m means 0.5 m a row, not the 0.1 asked for. That is 100 m over the table's 200
    // rows, so a smaller distance is raised until the string fits.
    EXPECT_EQ(Cell(1, 198), QStringLiteral("  99.000"));
    // The target runs 10 m ahead of the eye, here past the string's end at 100 m.
    EXPECT_EQ(Cell(4, 198), QStringLiteral(" 109.000"));
}

TEST_F(FlightPathDlgTest, ByStringWithADistanceAboveAFifthOfTheStringWritesFourRows)
{
    // 30 is more than a fifth of the string, 100 / 5 = 20, so 20 m a row is used and row 3 comes
    // to 60 m.
    ByString(30.0);
    EXPECT_EQ(FilledRows(), 4);
    EXPECT_EQ(Cell(1, 3), QStringLiteral("  60.000"));
}

TEST_F(FlightPathDlgTest, ByStringOfAFolderThatIsNotThereWritesNothing)
{
    Child<QComboBox>("folder")->setCurrentText(QStringLiteral("nowhere"));
    Child<QLineEdit>("distance")->setText(QStringLiteral("5"));
    QTest::mouseClick(Child<QPushButton>("byString"), Qt::LeftButton);
    EXPECT_EQ(FilledRows(), 0);
}

TEST_F(FlightPathDlgTest, OkReadsTheRowsDownToTheFirstGap)
{
    // Row 3 is left empty as the gap. Each other cell gets row * 10 + column, so a value tells
    // where it came from: 23 is row 2, column 3.
    for (int row : {0, 1, 2, 4})
        for (int column = 0; column < 6; ++column)
            dialog_->Grid()->SetCellText(column, row, QString::number(row * 10 + column));
    // Text behind the number is ignored, so this cell counts as 12.5.
    dialog_->Grid()->SetCellText(0, 1, QStringLiteral("12.5m"));
    QTest::mouseClick(dialog_->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    // The first frame stays and rows 0, 1 and 2 follow it, which makes four. Row 4 lies behind the
    // gap and is dropped.
    ASSERT_EQ(keyFrames_.Count(), 4);
    EXPECT_EQ(keyFrames_.At(0).eye, (Position3D{500.0, 400.0, 80.0}));
    // Row r becomes frame r + 1, so frame 2 is row 1 with its changed first cell.
    EXPECT_EQ(keyFrames_.At(2).eye, (Position3D{12.5, 11.0, 12.0}));
    EXPECT_EQ(keyFrames_.At(3).target, (Position3D{23.0, 24.0, 25.0}));
}

TEST_F(FlightPathDlgTest, CancelLeavesOnlyTheFirstFrame)
{
    // The rotation fills the table first, so there is something for Cancel to throw away.
    QTest::mouseClick(Child<QPushButton>("rotation"), Qt::LeftButton);
    QTest::mouseClick(dialog_->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
    EXPECT_EQ(dialog_->result(), QDialog::Rejected);
    EXPECT_EQ(keyFrames_.Count(), 1);
}

TEST(EyePositionDlgTest, TheSixValuesAreShownAndTakenBackOnOk)
{
    CEyePositionDlg dialog;
    dialog.m_eyeE = 1.5;
    dialog.m_targetH = -2.0;
    // exec blocks, so the steps inside the dialog are queued beforehand and run once its event
    // loop starts. The values must be set before exec as well, since the fields are filled from
    // them.
    QTimer::singleShot(0, &dialog, [&dialog] {
        auto* eyeE = dialog.findChild<QLineEdit*>(QStringLiteral("eyeE"));
        auto* targetH = dialog.findChild<QLineEdit*>(QStringLiteral("targetH"));
        EXPECT_EQ(eyeE->text().toDouble(), 1.5);
        EXPECT_EQ(targetH->text().toDouble(), -2.0);
        eyeE->setText(QStringLiteral("100"));
        dialog.findChild<QLineEdit*>(QStringLiteral("targetN"))->setText(QStringLiteral("250.25"));
        EXPECT_FALSE(SaveScreenshot(dialog, "eye-position").empty());
        dialog.accept();
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_eyeE, 100.0);
    EXPECT_EQ(dialog.m_targetN, 250.25);
    // This field was not touched, so its value must come through the round trip unchanged.
    EXPECT_EQ(dialog.m_targetH, -2.0);
}

}  // namespace
}  // namespace qm::test
