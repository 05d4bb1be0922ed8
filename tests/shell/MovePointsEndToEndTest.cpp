/*
 * Works two point-editing dialogs from the plan view's commands, with picks made by clicking in
 * the plan. Each test opens the grid job, opens a dialog by command, gives one of its fields the
 * focus, clicks the plan so that the pick lands in that field, and then presses the dialog's
 * buttons. The rotation is checked in the point store and in rendered pixels, the traverse in the
 * dialog's own labels.
 */
#include "Qm1ViewTesting.h"

#include "document/Commands.h"
#include "edit/ui/RotatePointsDlg.h"
#include "edit/ui/TraverseAdjustDlg.h"
#include "jobdb/StringFolder.h"
#include "testing/Screenshots.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>

namespace qm::test {
namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255);

// Moving points from the plan view's commands: the pivot picked by a click in the plan, the view
// drawn again with the points where they went.
class MovePointsEndToEndTest : public Qm1ViewTest {
protected:
    // The dialog is still open when the command returns, so it is fetched from the view. A dialog
    // of another type gives null along with a recorded failure, which is why callers assert before
    // using it.
    template <typename Dialog>
    Dialog* OpenFromCommand(int command)
    {
        RunCommand(command);
        auto* dialog = qobject_cast<Dialog*>(view_->CurrentDialog());
        EXPECT_NE(dialog, nullptr);
        if (dialog != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        }
        return dialog;
    }
    template <typename Widget>
    static Widget* Child(QWidget& dialog, const char* name)
    {
        auto* child = dialog.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Whether anything is drawn within a pixel of the position.
    static bool DrawnNear(const QImage& image, QPoint at)
    {
        // A 3 by 3 block absorbs rounding in the pixel position. The position must lie at least
        // one pixel inside the image.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (image.pixel(at + QPoint(dx, dy)) != kWhite)
                    return true;
        return false;
    }
};

TEST_F(MovePointsEndToEndTest, RotateTheBottomRowAboutItsFirstPoint)
{
    CQm1View& view = Open(GridJob());
    // The window has to show both (1190, 2000), where point 20 starts, and (1000, 1810), where it
    // ends up, because both places are checked in the images.
    ShowWindowFrom(780.0, 1780.0, 1.5);
    for (int number = 1; number <= 20; ++number)
        document_->SelectPoint(number);
    view.Redraw();
    view.repaint();
    Frame().UpdateCommandStates();
    ASSERT_TRUE(Action(command::kRotatePoints)->isEnabled());
    const QImage before = view.grab().toImage();
    EXPECT_FALSE(SaveScreenshotImage(before, "rotate-points-before").empty());

    auto* dialog = OpenFromCommand<CRotatePointsDlg>(command::kRotatePoints);
    ASSERT_NE(dialog, nullptr);
    // The click gives the pivot field the focus, so that the next click in the plan fills it. The
    // pick then moves the focus on to the angle.
    QTest::mouseClick(Child<QLineEdit>(*dialog, "pivot"), Qt::LeftButton);
    Click(PixelOf(1000, 2000));
    EXPECT_EQ(Child<QLineEdit>(*dialog, "pivot")->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog->focusWidget(), Child<QLineEdit>(*dialog, "angle"));
    QTest::keyClicks(Child<QLineEdit>(*dialog, "angle"), QStringLiteral("90"));
    QTest::mouseClick(Child<QPushButton>(*dialog, "ok"), Qt::LeftButton);
    // Runs the deferred deletion of the closed dialog now, so dialog must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view.CurrentDialog(), nullptr) << "the dialog closed";

    // The row now runs south from point 1: point 20 at (1000, 1810).
    CPointStore& store = document_->m_pointStore;
    // Point 20 starts 190 m east of point 1. Turned 90 degrees clockwise it lies 190 m south, at
    // 2000 - 190 = 1810.
    const std::uint16_t last = store.FindByNumber(20);
    EXPECT_NEAR(store.GetEasting(last), 1000, 1e-6);
    EXPECT_NEAR(store.GetNorthing(last), 1810, 1e-6);
    view.repaint();
    const QImage after = view.grab().toImage();
    EXPECT_FALSE(SaveScreenshotImage(after, "rotate-points-after").empty());
    // The place must be blank beforehand, or what is drawn there afterwards could not be put down
    // to the move.
    EXPECT_FALSE(DrawnNear(before, PixelOf(1000, 1810)));
    EXPECT_TRUE(DrawnNear(after, PixelOf(1000, 1810))) << "point 20 drawn where it went";
    EXPECT_TRUE(DrawnNear(before, PixelOf(1190, 2000)));
    Frame().UpdateCommandStates();
    EXPECT_TRUE(Action(command::kRotatePoints)->isEnabled()) << "the selection stays";
}

TEST_F(MovePointsEndToEndTest, TraverseAdjustmentTakesTheStringClickedInThePlan)
{
    Open(GridJob());
    auto folder = std::make_unique<CStringFolder>();
    ASSERT_TRUE(folder->SetName("trav"));
    document_->FindOrCreateStringFolder(std::move(folder), 0, 1);
    CStringFolder* trav = document_->FindStringFolder("trav");
    ASSERT_NE(trav, nullptr);
    // 1 (1000, 2000), 2 (1010, 2000), 22 (1010, 2010), 21 (1000, 2010): 10 m short of closing.
    trav->AddString("t", 1, 1);
    for (const int number : {1, 2, 22, 21})
        trav->AppendVertex(number, 0);
    ShowWindowFrom(940.0, 1940.0, 4.0);
    auto* dialog = OpenFromCommand<CTraverseAdjustDlg>(command::kTraverseAdjustment);
    ASSERT_NE(dialog, nullptr);
    Child<QComboBox>(*dialog, "string")->setFocus();
    // This is midway along the side from point 2 to point 22, 5 m from either, so the click falls
    // on the line and not on a point.
    Click(PixelOf(1010, 2005));
    EXPECT_EQ(Child<QComboBox>(*dialog, "string")->currentText(), QStringLiteral("t"));
    EXPECT_EQ(Child<QComboBox>(*dialog, "folder")->currentText(), QStringLiteral("trav"));
    QTest::mouseClick(Child<QPushButton>(*dialog, "misclose"), Qt::LeftButton);
    EXPECT_EQ(Child<QLabel>(*dialog, "distance")->text().trimmed(), QStringLiteral("10.000"));
    // The three sides add up to 30 m and the gap from point 21 back to point 1 is 10 m, so the
    // ratio is 10:30, or 1:3.
    EXPECT_EQ(Child<QLabel>(*dialog, "accuracy")->text(), QStringLiteral("1:3"));
    QTest::mouseClick(Child<QPushButton>(*dialog, "cancel"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view_->CurrentDialog(), nullptr);
}

}  // namespace
}  // namespace qm::test
