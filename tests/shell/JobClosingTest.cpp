#include "Qm1ViewTesting.h"

#include "cogo/ui/BearingDistanceDlg.h"
#include "document/Commands.h"
#include "edit/ui/EditQueryDlg.h"
#include "platform/ui/QtUiServices.h"
#include "testing/FileSizeLimit.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <utility>

namespace qm::test {
namespace {

// Closing a job while its calculation dialogs are open, or while it saves, as the user does it in
// the program: the dialogs close first and may still use the job; a close asked for during a save
// does not free the job under it.
class JobClosingTest : public Qm1ViewTest {
protected:
    QMdiSubWindow* PlanWindow() { return Frame().MdiArea()->subWindowList().value(0); }

    void CloseThePlanWindow() { PlanWindow()->close(); }
    void UseFileClose() { RunCommand(command::kFileClose); }

    // The job's point 1 as the point file holds it after the close.
    double StoredEastingOfPointOne(const std::string& pointFile)
    {
        CQm1Doc reread;
        EXPECT_TRUE(reread.OnOpenDocument(pointFile));
        const double easting = reread.m_pointStore.GetEasting(reread.m_pointStore.FindByNumber(1));
        EXPECT_TRUE(reread.OnCloseDocument());
        return easting;
    }
};

struct CalculationDialogCase {
    const char* name;
    int command;
    bool closeWithFileClose;
};

TEST_F(JobClosingTest, ClosingTheJobClosesItsBearingAndDistanceOrRadiateDialogFirst)
{
    for (const CalculationDialogCase& dialogCase :
         {CalculationDialogCase{"window", command::kBearingDistance, false},
          CalculationDialogCase{"File Close", command::kRadiate, true}}) {
        SCOPED_TRACE(dialogCase.name);
        CQm1View& view = Open(GridJob());
        RunCommand(dialogCase.command);
        QPointer<CBearingDistanceDlg> dialog = qobject_cast<CBearingDistanceDlg*>(view.CurrentDialog());
        ASSERT_FALSE(dialog.isNull());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));

        if (dialogCase.closeWithFileClose)
            UseFileClose();
        else
            CloseThePlanWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(app_->Documents().empty());
        EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    }
}

TEST_F(JobClosingTest, EditQueryAsksToSaveItsChangeBeforeTheJobCloses)
{
    CQm1View& view = Open(GridJob());
    const std::string pointFile = document_->m_pointStore.GetDbPath();
    RunCommand(command::kQuery);
    QPointer<CEditQueryDlg> query = qobject_cast<CEditQueryDlg*>(view.CurrentDialog());
    ASSERT_FALSE(query.isNull());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(query));
    auto* easting = query->findChild<QLineEdit*>(QStringLiteral("firstCoordinate"));
    ASSERT_NE(easting, nullptr);
    QTest::mouseClick(easting, Qt::LeftButton);
    easting->selectAll();
    QTest::keyClicks(easting, QStringLiteral("1004.25"));

    // Cancel in the dialog's question keeps the dialog, and with it the job.
    ui_.QueueAnswer(Answer::Cancel);
    CloseThePlanWindow();
    ASSERT_EQ(ui_.Questions().size(), 1u);
    EXPECT_EQ(ui_.Questions()[0].text, "Save Changes to Point Number 1");
    EXPECT_EQ(app_->Documents().size(), 1u);
    EXPECT_TRUE(query->isVisible());

    // Yes saves the point into the job, which then closes and keeps it.
    ui_.QueueAnswer(Answer::Yes);
    UseFileClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(app_->Documents().empty());
    EXPECT_EQ(ui_.UnexpectedQuestions(), 0);
    EXPECT_NEAR(StoredEastingOfPointOne(pointFile), 1004.25, 0.0005);
}

TEST_F(JobClosingTest, ACloseAskedForDuringASaveDoesNotCloseTheJobUnderIt)
{
    Open(GridJob());
    const std::string pointFile = document_->m_pointStore.GetDbPath();
    document_->m_pointStore.SetEasting(document_->m_pointStore.FindByNumber(1), 1001.5, true);
    {
        // The program's own user interface, whose progress texts let pending events through.
        QtUiServices services;
        QMdiSubWindow* window = PlanWindow();
        QCoreApplication::postEvent(window, new QCloseEvent);
        QTimer::singleShot(0, window, [window] { window->close(); });
        RunCommand(command::kFileSave);
        EXPECT_EQ(app_->Documents().size(), 1u);
        EXPECT_TRUE(document_->IsJobOpen());
        EXPECT_EQ(document_->m_pointStore.GetEasting(document_->m_pointStore.FindByNumber(1)), 1001.5);
    }
    UiServices::Install(&ui_);
    QCoreApplication::processEvents();
    ASSERT_EQ(app_->Documents().size(), 1u) << "the closes asked for during the save were refused";
    UseFileClose();
    EXPECT_TRUE(app_->Documents().empty());
    EXPECT_EQ(StoredEastingOfPointOne(pointFile), 1001.5);
}

TEST_F(JobClosingTest, TheProgramQuitsWithAJobWhoseFilesCannotBeWrittenWhenTheUserClosesItWithoutSaving)
{
    Open(GridJob());
    const std::filesystem::path modes = jobs_ / "grid.mde";
    const std::vector<std::uint8_t> modesBefore = FileBytes(modes);
    document_->m_modes.heightConstant = 12.5;
    {
        FileSizeLimit full(16);
        ui_.QueueAnswer(Answer::Cancel);
        EXPECT_FALSE(Frame().close()) << "Cancel keeps the job, and the program, open";
        ASSERT_EQ(app_->Documents().size(), 1u);

        ui_.QueueAnswer(Answer::Discard);
        EXPECT_TRUE(Frame().close());
    }
    EXPECT_TRUE(app_->Documents().empty());
    ASSERT_EQ(ui_.Questions().size(), 2u);
    EXPECT_EQ(ui_.Questions()[1].buttons, AskButtons::RetryCancelDiscard);
    EXPECT_NE(ui_.Questions()[1].text.find("grid.mde"), std::string::npos);
    EXPECT_EQ(FileBytes(modes), modesBefore) << "the file that failed is as it was";
}

// The point file's bytes and inode: a file written through a temporary file gets a new inode.
std::pair<std::vector<std::uint8_t>, ino_t> PointFileState(const std::string& pointFile)
{
    struct stat status {};
    ::stat(pointFile.c_str(), &status);
    return {FileBytes(pointFile), status.st_ino};
}

TEST_F(JobClosingTest, ClosingAJobWritesThePointFileOnlyWhenAPointChanged)
{
    const auto openAndDraw = [&](const std::string& pointFile) {
        OpenFile(pointFile);
        QCoreApplication::processEvents();
    };
    // A point file whose sort orders are not in place (the opening sorts them in memory) and one
    // that the program saved.
    const std::string pointFile = WriteJob(jobs_.Path(), "grid", GridJob(), {"0"});
    for (const char* job : {"written elsewhere", "saved by the program"}) {
        SCOPED_TRACE(job);
        const auto unchanged = PointFileState(pointFile);
        openAndDraw(pointFile);
        UseFileClose();
        ASSERT_TRUE(app_->Documents().empty());
        EXPECT_EQ(PointFileState(pointFile), unchanged) << "an unchanged job leaves its point file alone";
        openAndDraw(pointFile);
        ASSERT_EQ(document_->m_pointStore.Save(), -1);
        UseFileClose();
    }

    openAndDraw(pointFile);
    document_->m_pointStore.SetEasting(document_->m_pointStore.FindByNumber(1), 1001.5, true);
    UseFileClose();
    ASSERT_TRUE(app_->Documents().empty());
    EXPECT_EQ(StoredEastingOfPointOne(pointFile), 1001.5) << "a changed point is written";
}

}  // namespace
}  // namespace qm::test
