/*
 * Starts the whole program for a test and drives it through its own windows. SetUp redirects the
 * profile and the runtime folder before StartApp builds the application, and TearDown undoes this
 * once QuitApp has destroyed it. The job helpers write a point file, open it and hand back the
 * plan view. Commands go through the frame's actions, and RunCommand also lets a test act on the
 * modal dialog a command opens.
 */
#include "AppTesting.h"

#include "document/Commands.h"
#include "platform/Profile.h"
#include "shell/MainFrame.h"
#include "shell/Qm1View.h"
#include "testing/PointStoreTesting.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace qm::test {

void AppTest::SetUp()
{
    // The profile location is set before the first write, so the coordinate order lands in the
    // test's own file, and both come before StartApp because the program may read them as it
    // starts.
    Profile::SetLocationForTests((profileFolder_ / "profile.ini").string());
    Profile::Instance().WriteProfileInt("Options", "Coordinate Order", 0);
    runtimeDir_ = std::make_unique<ScopedEnvironment>("XDG_RUNTIME_DIR", runtimeFolder_.Path().string());
    StartApp();
}

void AppTest::TearDown()
{
    QuitApp();
    runtimeDir_.reset();
    Profile::SetLocationForTests("");
}

void AppTest::StartApp()
{
    app_ = std::make_unique<CQm1App>();
    ASSERT_TRUE(app_->InitInstance({QStringLiteral("quillmark"), QStringLiteral("-nosplash")}));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app_->MainFrame()));
}

void AppTest::QuitApp()
{
    // A test may have quit the program itself; the call from TearDown then has nothing to close.
    if (app_ == nullptr)
        return;
    app_->MainFrame()->close();
    app_.reset();
}

std::string AppTest::MakeJob(const std::string& name, int pointCount)
{
    std::vector<CPointRecord> records;
    // Point 1 gets 1010, 2005 and point 3 gets 1030, 2015; a count below 1 gives a job without
    // points.
    for (int number = 1; number <= pointCount; ++number)
        records.push_back(MakeRecord(number, 1000.0 + 10.0 * number, 2000.0 + 5.0 * number, 50.0f));
    return WriteJob(jobs_.Path(), name, records, {"0", "KERB"});
}

QAction* AppTest::Action(int id)
{
    return app_->MainFrame()->CommandAction(id);
}

CQm1View& AppTest::OpenJobWithModel(const std::string& name, const std::vector<CPointRecord>& records)
{
    const std::string pointFile = WriteJob(jobs_.Path(), name, records);
    EXPECT_NE(app_->OpenDocumentFile(pointFile), nullptr);
    auto* view = qobject_cast<CQm1View*>(app_->MainFrame()->ActiveView());
    if (view == nullptr)
        throw std::runtime_error("no plan view of " + name);
    RunCommand(command::kFormModel);
    return *view;
}

CQm1View& AppTest::OpenShownView(const std::string& pointFile)
{
    EXPECT_NE(app_->OpenDocumentFile(pointFile), nullptr);
    auto* view = qobject_cast<CQm1View*>(app_->MainFrame()->ActiveView());
    if (view == nullptr)
        throw std::runtime_error("no plan view of " + pointFile);
    app_->MainFrame()->MdiArea()->currentSubWindow()->showMaximized();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
    return *view;
}

void AppTest::RunCommand(int id, const std::function<void(QWidget& dialog)>& actOnDialog)
{
    bool acted = !actOnDialog;
    if (actOnDialog) {
        // The timer is set before the trigger because a modal dialog runs its own event loop
        // inside trigger(), which does not return until the dialog ends; the zero timeout fires in
        // that loop.
        QTimer::singleShot(0, app_->MainFrame(), [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
            actOnDialog(*dialog);
            acted = true;
            // A dialog that the actions did not close would hold the test for ever.
            QTimer::singleShot(5000, dialog, [dialog] {
                if (auto* modal = qobject_cast<QDialog*>(dialog); modal != nullptr && modal->isVisible()) {
                    ADD_FAILURE() << "the dialog stayed open";
                    modal->reject();
                }
            });
        });
    }
    // The action's enabled state is brought up to date first, since trigger() does nothing on a
    // disabled action.
    app_->MainFrame()->UpdateCommandStates();
    ASSERT_TRUE(Action(id)->isEnabled()) << id;
    Action(id)->trigger();
    EXPECT_TRUE(acted);
}

void AppTest::ChooseInJobFileDialog(int command, const std::string& fileName)
{
    RunCommand(command, [&](QWidget& dialog) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QString::fromStdString(fileName));
        auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        // 57600 is New, whose dialog confirms with Save; other commands are taken to confirm with
        // Open.
        QPushButton* ok = buttons->button(command == 57600 ? QDialogButtonBox::Save : QDialogButtonBox::Open);
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
}

}  // namespace qm::test
