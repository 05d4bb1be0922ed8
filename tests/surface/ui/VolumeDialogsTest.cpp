/*
 * Works the dialogs for the volume to a plane, the storage capacity and the volume between two
 * surfaces against a real job on disk. The first two run modally and hand their input back in
 * fields, read after exec() returns. The third stays open beside the test, gets picked strings as
 * messages, does the calculation itself and tells the view when it closes. Its results are
 * therefore checked in the files it writes and in the recorded requests. Fixtures build on each
 * other, from the job to its surface list to a second job and a bounding string, and widgets are
 * found by their numeric names.
 */
#include "../VolumeJobFixture.h"
#include "jobdb/StringFolder.h"
#include "jobdb/ui/FolderCombo.h"
#include "jobdb/ui/StringIdCombo.h"
#include "surface/ContourFile.h"
#include "surface/JobSurfaces.h"
#include "surface/Surface.h"
#include "surface/SurfaceList.h"
#include "surface/ui/StorageCapacityDlg.h"
#include "surface/ui/SurfaceCombo.h"
#include "surface/ui/VolumeBetweenSurfacesDlg.h"
#include "surface/ui/VolumeToPlaneDlg.h"
#include "testing/FakeEntryEditHost.h"
#include "testing/ModalDialogs.h"
#include "testing/NamedChild.h"
#include "testing/RecordingCalcMsgReceiver.h"
#include "testing/Screenshots.h"
#include "testing/UnrtfText.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// Replaces the text at once without key events or a change of focus. A test that depends on an
// edit being finished types the keys and leaves the field instead.
void SetText(QWidget& dialog, const char* name, const char* text)
{
    FindChild<QLineEdit>(dialog, name)->setText(QString::fromLatin1(text));
}

// Focus goes to the button first, so a line edit that had it loses it and finishes its edit before
// the click is handled.
void Click(QWidget& dialog, const char* name)
{
    QPushButton* button = FindChild<QPushButton>(dialog, name);
    button->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The job's surface list with a second, design, surface.
class VolumeDialogsTest : public VolumeJobTest {
protected:
    // The list belongs to the document, so only a plain pointer is kept. The last check protects
    // the tests that call front(), which is undefined on an empty list.
    void SetUp() override
    {
        VolumeJobTest::SetUp();
        surfaces_ = SurfacesOf(*doc_);
        ASSERT_NE(surfaces_, nullptr);
        ASSERT_FALSE(surfaces_->GetSurfaces().empty());
    }
    CSurfaceList* surfaces_ = nullptr;
};

TEST_F(VolumeDialogsTest, VolumeToAPlaneGivesTheDatumTheSurfaceAndTheName)
{
    CVolumeToPlaneDlg dialog;
    const CSurface& first = *surfaces_->GetSurfaces().front();
    // The combo is left alone in this test, so the number and type checked at the end are those of
    // the surface preselected here.
    dialog.SetSurfaceList(*surfaces_, first.m_number);
    // exec() blocks, so the second function runs while the dialog is open. The returned flag shows
    // that it did run; without it the expectations inside could be skipped unnoticed.
    const bool shown = WithModalDialog<CVolumeToPlaneDlg>(
        [&dialog] { dialog.exec(); },
        [](CVolumeToPlaneDlg& open) {
            EXPECT_EQ(open.windowTitle(), "Volume to a Plane");
            EXPECT_EQ(FindChild<QLineEdit>(open, "1005")->text(), "volume.rtf");
            SetText(open, "1000", "12.5");
            SetText(open, "1005", "pad.rtf");
            SaveScreenshot(open, "VolumeToPlaneDlg");
            Click(open, "ok");
        });
    ASSERT_TRUE(shown);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_datum, 12.5);
    EXPECT_EQ(dialog.m_fileName, "pad.rtf");
    EXPECT_EQ(dialog.m_surfaceNumber, first.m_number);
    EXPECT_EQ(dialog.m_surfaceType, first.m_type);
}

TEST_F(VolumeDialogsTest, StorageCapacityRefusesAnIntervalBeyondItsRange)
{
    CStorageCapacityDlg dialog;
    dialog.SetSurfaceList(*surfaces_, surfaces_->GetSurfaces().front()->m_number);
    WithModalDialog<CStorageCapacityDlg>([&dialog] { dialog.exec(); },
                                         [this](CStorageCapacityDlg& open) {
                                             EXPECT_EQ(FindChild<QLineEdit>(open, "1026")->text(), "1");
                                             SetText(open, "1027", "104.5");
                                             // 20000 is outside the accepted range, so OK gives a
                                             // message and leaves the dialog open. Correcting the
                                             // field to 0.25 and pressing OK again must then
                                             // succeed in the same dialog.
                                             SetText(open, "1026", "20000");
                                             Click(open, "ok");
                                             EXPECT_TRUE(open.isVisible());
                                             EXPECT_FALSE(ui_.Messages().empty());
                                             SetText(open, "1026", "0.25");
                                             SaveScreenshot(open, "StorageCapacityDlg");
                                             Click(open, "ok");
                                         });
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_limit, 104.5);
    EXPECT_EQ(dialog.m_interval, 0.25);
    // Neither output choice is touched here, so these are the defaults: to the screen and not to a
    // file.
    EXPECT_EQ(dialog.m_screen, 1);
    EXPECT_EQ(dialog.m_file, 0);
}

// Two jobs: the open job's grid 0..40 every 10 at height 10 is its surface 1; job "other" in a
// folder of its own holds the grid at 12 + 0.5 e / 10 as its surface 1. The open job has a closed
// string "B" in folder "bounds" round 4..26 x 3..23.
class VolumeBetweenSurfacesDlgTest : public VolumeDialogsTest {
protected:
    void SetUp() override
    {
        VolumeDialogsTest::SetUp();
        AddGridPoints(10.0);
        SaveGrid(model_);
        // The function gets the column number, not the easting. Columns are 10 apart, so column 2
        // at easting 20 has the height 12 + 0.5 x 2 = 13.
        WriteOtherJob([](int column) { return static_cast<float>(12.0 + 0.5 * column); });
        bounds_ = &AddBoundsFolder({{4.0, 3.0}, {26.0, 3.0}, {26.0, 23.0}, {4.0, 23.0}}, true);

        // The dialog lives on the heap and is watched by a QPointer, which turns null if the
        // dialog is deleted elsewhere.
        dialog_ = new CVolumeBetweenSurfacesDlg(CalculationSetting{&view_, &host_, *doc_});
        dialog_->show();
        dialog_->activateWindow();
        // Focus changes take effect in an active window, and several tests rely on a field losing
        // focus to finish its edit.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_));
    }
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so this also holds when the dialog has already
        // gone. Pending deferred deletes are then carried out before the base class takes the job
        // apart.
        delete dialog_.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VolumeDialogsTest::TearDown();
    }
    void ChangeOverlayToOtherJob()
    {
        const std::string chosen = OtherJob();
        // The handler has to be in place before the click, because the file dialog is modal and
        // the click doesn't return until it closes. For the same reason the captured path is still
        // alive when the handler uses it.
        WhenModalOpens<QFileDialog>([&chosen](QFileDialog& files) {
            EXPECT_EQ(files.nameFilters(), QStringList{"Databases (db.*)"});
            ChooseFileIn(files, chosen);
        });
        Click(*dialog_, "1013");
    }
    // Stands in for a pick in the drawing by sending the message that a pick would cause. The
    // message points to a local object, which exists just for the length of the call.
    void PickBoundingString()
    {
        PickedString picked{"bounds", "B", bounds_, 0};
        dialog_->OnCoordMsg(coord_msg::kPickedString, &picked);
    }
    // The dialog announces its end to the view by a request, which the recording view keeps.
    // Looking through the requests therefore works even after the dialog itself has been deleted.
    bool Closed() const
    {
        for (const auto& request : view_.requests)
            if (request.opcode == calc_msg::kDialogClosing)
                return true;
        return false;
    }

    RecordingCalcMsgReceiver view_;
    FakeEntryEditHost host_;
    CStringFolder* bounds_ = nullptr;
    QPointer<CVolumeBetweenSurfacesDlg> dialog_;
};

// Both jobs start as the open one. Choosing another must change the overlay path in "1014" and
// fill its surfaces in "1015", while the base path in "1010" stays.
TEST_F(VolumeBetweenSurfacesDlgTest, ChangePicksTheOtherJobsPointFile)
{
    const std::string own = (jobFolder_ / "db.job").string();
    EXPECT_EQ(FindChild<QLineEdit>(*dialog_, "1010")->text().toStdString(), own);
    EXPECT_EQ(FindChild<QLineEdit>(*dialog_, "1014")->text().toStdString(), own);
    EXPECT_GT(FindChild<SurfaceCombo>(*dialog_, "1012")->count(), 0);
    ChangeOverlayToOtherJob();
    EXPECT_EQ(FindChild<QLineEdit>(*dialog_, "1014")->text().toStdString(), OtherJob());
    EXPECT_EQ(FindChild<QLineEdit>(*dialog_, "1010")->text().toStdString(), own);
    EXPECT_GT(FindChild<SurfaceCombo>(*dialog_, "1015")->count(), 0);
}

TEST_F(VolumeBetweenSurfacesDlgTest, AJobTypedByHandListsItsSurfaces)
{
    auto* path = FindChild<QLineEdit>(*dialog_, "1014");
    path->setFocus(Qt::MouseFocusReason);
    path->selectAll();
    // The added "x" makes a path that doesn't exist. Tab finishes the edit, and the list of
    // surfaces must then be empty instead of still showing those of the previous job.
    QTest::keyClicks(path, QString::fromStdString(OtherJob() + "x"));
    QTest::keyClick(path, Qt::Key_Tab);
    EXPECT_EQ(FindChild<SurfaceCombo>(*dialog_, "1015")->count(), 0);
    // Focus given with the mouse reason doesn't select the text, as Tab would. Backspace therefore
    // removes just the "x" and leaves the right path.
    path->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(path, Qt::Key_Backspace);
    QTest::keyClick(path, Qt::Key_Tab);
    EXPECT_GT(FindChild<SurfaceCombo>(*dialog_, "1015")->count(), 0);
}

TEST_F(VolumeBetweenSurfacesDlgTest, APickedStringFillsTheFolderAndId)
{
    PickBoundingString();
    EXPECT_EQ(FindChild<CFolderCombo>(*dialog_, "963")->currentText(), "bounds");
    // The id was picked as "B" but the combo shows "b", so ids are to be compared in lower case
    // here.
    EXPECT_EQ(FindChild<CStringIdCombo>(*dialog_, "964")->currentText(), "b");
    // A pick of no string leaves them.
    PickedString none{"other", "X", nullptr, -1};
    dialog_->OnCoordMsg(coord_msg::kPickedString, &none);
    EXPECT_EQ(FindChild<CFolderCombo>(*dialog_, "963")->currentText(), "bounds");
}

TEST_F(VolumeBetweenSurfacesDlgTest, OkWithABoundingStringReportsLeavesTheOverlayJobAndCloses)
{
    ChangeOverlayToOtherJob();
    PickBoundingString();
    // Taken after the other job was chosen, so the comparison at the end covers the calculation
    // itself: it must not add files to the overlay's folder or remove them.
    const auto before = FolderFiles(other_.Path());
    SaveScreenshot(*dialog_, "VolumeBetweenSurfacesDlg");
    Click(*dialog_, "ok");
    ASSERT_TRUE(Closed());
    ASSERT_EQ(shell_.OpenedPaths(), std::vector<std::string>{(jobFolder_ / "volume.rtf").string()});
    // The overlay lies 2 + 0.05 e above the base: over 4..26 x 3..23 that is 440 x 2.75.
    EXPECT_NE(UnrtfText(jobFolder_ / "volume.rtf")
                  .find(AsUnrtfWrites("Fill Area:  440.000 sq. metres  Fill Volume : 1210.000 cubic metres")),
              std::string::npos)
        << UnrtfText(jobFolder_ / "volume.rtf");
    EXPECT_EQ(FolderFiles(other_.Path()), before);
}

TEST_F(VolumeBetweenSurfacesDlgTest, IsopacsBecomeTheActiveSurfacesContourLines)
{
    ChangeOverlayToOtherJob();
    FindChild<QCheckBox>(*dialog_, "1022")->setChecked(true);
    // The report name gets ".rtf" added even though it already has an ending, so "x.sh" becomes
    // "x.sh.rtf" and no file of the plain name may appear.
    SetText(*dialog_, "1018", "x.sh");
    Click(*dialog_, "ok");
    ASSERT_TRUE(Closed());
    EXPECT_TRUE(fs::exists(jobFolder_ / "x.sh.rtf"));
    EXPECT_FALSE(fs::exists(jobFolder_ / "x.sh"));
    const fs::path contours = ContourFilePath(doc_->GetJobDrive(), doc_->GetJobFolder(), doc_->GetJobName(),
                                              doc_->GetActiveSurface());
    ASSERT_TRUE(fs::exists(contours));
    // A contour file without lines would still have its header, so the size must exceed that for
    // the isopacs to have been written.
    EXPECT_GT(fs::file_size(contours), kContourFileHeaderSize);
}

TEST_F(VolumeBetweenSurfacesDlgTest, AnOpenBoundingStringKeepsTheDialogOpen)
{
    // Taking away the last vertex opens the ring. It has to happen before the pick and OK, so that
    // the dialog meets the string in its open state.
    bounds_->RemoveVertex(0, bounds_->GetStore().GetVertexCount(0) - 1);
    PickBoundingString();
    Click(*dialog_, "ok");
    EXPECT_FALSE(Closed());
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(ui_.Messages().back(), "string needs to be closed");
    // The check comes before any output: no report is opened, and the user can pick another string
    // in the same dialog.
    EXPECT_TRUE(shell_.OpenedPaths().empty());
}

}  // namespace
}  // namespace qm::test
