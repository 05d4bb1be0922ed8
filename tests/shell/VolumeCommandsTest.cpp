/*
 * Runs the volume commands on a small job and works their dialogs by the object names of the
 * widgets. Each test opens the job with its model first, since the commands work on that, and
 * sends its command through RunCommand. Results are read from the report in the job's folder, from
 * the recorded messages and file openings, or from the dialog itself.
 */
#include "AppTesting.h"

#include "document/Commands.h"
#include "document/Qm1Doc.h"
#include "shell/MainFrame.h"
#include "shell/Qm1View.h"
#include "surface/ui/VolumeBetweenSurfacesDlg.h"
#include "testing/PointStoreTesting.h"
#include "testing/RecordingShellOpen.h"
#include "testing/UnrtfText.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <filesystem>

namespace qm::test {
namespace {

// A job "hill" of a 100 m square on a plane rising 0.1 a metre east from 10, its model formed.
class VolumeCommandsTest : public AppTest {
protected:
    CQm1View& OpenHill()
    {
        return OpenJobWithModel("hill",
                                {MakeRecord(1, 1000.0, 2000.0, 10.0f), MakeRecord(2, 1100.0, 2000.0, 20.0f),
                                 MakeRecord(3, 1100.0, 2100.0, 20.0f), MakeRecord(4, 1000.0, 2100.0, 10.0f)});
    }
    // A fatal assertion leaves only this helper, so the calling test goes on after the failure is
    // recorded; the same holds for Type.
    static void Press(QWidget& dialog, const char* name)
    {
        auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->setFocus(Qt::MouseFocusReason);
        // A point 8 pixels from the left edge also falls on the indicator of a check box or radio
        // button, whose widget can be wider than the part that takes clicks.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    static void Type(QWidget& dialog, const char* name, const char* text)
    {
        auto* field = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        field->setText(QString::fromLatin1(text));
    }
};

TEST_F(VolumeCommandsTest, ToAPlaneReportsTheVolumeAboveTheDatumInTheJobFolder)
{
    OpenHill();
    RecordingShellOpen shell;
    RunCommand(command::kVolumeToPlane, [](QWidget& dialog) {
        // The field is named "1000" and receives the datum, 10. The plane runs from 10 to 20 and
        // averages 15, so it lies 5 above the datum on average: 100 x 100 x 5 = 50000.
        Type(dialog, "1000", "10");
        Press(dialog, "ok");
    });
    const std::filesystem::path report = jobs_.Path() / "volume.rtf";
    ASSERT_EQ(shell.OpenedPaths(), std::vector<std::string>{report.string()});
    const std::string text = UnrtfText(report);
    // 100 x 100 at a mean of 5 above.
    EXPECT_NE(text.find(AsUnrtfWrites("Total Volume above           10.000 is    50000.000")),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(AsUnrtfWrites("Total Area is    10000.000")), std::string::npos) << text;
}

TEST_F(VolumeCommandsTest, StorageCapacityWithoutContoursSaysSo)
{
    OpenHill();
    RecordingShellOpen shell;
    RunCommand(command::kStorageCapacity, [](QWidget& dialog) { Press(dialog, "ok"); });
    const auto& messages = ui_.Messages();
    // std::find compares whole messages, so the text must match to the character.
    EXPECT_NE(std::find(messages.begin(), messages.end(),
                        "Internal error finding maximum dam volumeMake sure limit value set"),
              messages.end());
    EXPECT_TRUE(shell.OpenedPaths().empty());
}

TEST_F(VolumeCommandsTest, SurfaceToSurfaceOpensItsDialogAsTheViewsCurrentOne)
{
    CQm1View& view = OpenHill();
    RunCommand(command::kSurfaceToSurface);
    auto* dialog = qobject_cast<CVolumeBetweenSurfacesDlg*>(view.CurrentDialog());
    ASSERT_NE(dialog, nullptr);
    const std::string pointFile = (jobs_.Path() / "db.hill").string();
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("1010"))->text().toStdString(), pointFile);
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("1014"))->text().toStdString(), pointFile);
    Press(*dialog, "cancel");
    // A deferred deletion otherwise waits for an event loop to run; it is flushed here so that a
    // dialog deleted that way is gone before the view is asked for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view.CurrentDialog(), nullptr);
}

}  // namespace
}  // namespace qm::test
