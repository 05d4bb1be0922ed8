#include "Qm1ViewTesting.h"

#include "cogo/ui/BearingDistanceDlg.h"
#include "common/AngleConversions.h"
#include "common/PolarGeometry.h"
#include "document/Commands.h"
#include "edit/ui/EditQueryDlg.h"
#include "testing/Screenshots.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <cmath>

namespace qm::test {
namespace {

// The user's request from start to end: open a job, open Bearing & Distance from the plan view,
// pick the from-point in the plan, type a bearing and a distance, Apply. The new point is stored at
// its coordinates, marked at once, written to the job's point file when the job closes, and drawn
// by the full drawing after the job is opened again.
class BearingDistanceEndToEndTest : public Qm1ViewTest {
protected:
    QLineEdit* Field(QWidget& dialog, const char* name)
    {
        auto* field = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(field, nullptr) << name;
        return field;
    }

    static void Type(QLineEdit* field, const QString& text)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    static bool IsBackground(QRgb pixel) { return pixel == qRgb(255, 255, 255); }

    // Whether any pixel within two pixels of the place differs from the white background.
    static bool DrawnNear(const QImage& image, QPoint at)
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (!IsBackground(image.pixel(at.x() + dx, at.y() + dy)))
                    return true;
        return false;
    }
};

TEST_F(BearingDistanceEndToEndTest, PickTypeApplyStoresDrawsSavesAndRedrawsThePoint)
{
    CQm1View& view = Open(GridJob());
    const std::string pointFile = document_->m_pointStore.GetDbPath();
    ShowWindowFrom(985.0, 1985.0, 8.0);

    RunCommand(command::kBearingDistance);
    auto* dialog = qobject_cast<CBearingDistanceDlg*>(view.CurrentDialog());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    Frame().UpdateCommandStates();
    EXPECT_FALSE(Action(command::kBearingDistance)->isEnabled());
    EXPECT_FALSE(Action(command::kRadiate)->isEnabled());

    // Point 22 lies at (1010, 2010); the click lands on it in the plan.
    Click(PixelOf(1010.0, 2010.0));
    EXPECT_EQ(Field(*dialog, "fromPoint")->text().trimmed(), "22");
    EXPECT_EQ(dialog->focusWidget(), Field(*dialog, "bearing"));

    // 45°30'15" and 12.5 m in the job's units (degrees and metres).
    Type(Field(*dialog, "bearing"), "45.3015");
    Type(Field(*dialog, "distance"), "12.5");
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("apply")), Qt::LeftButton);

    const double bearing = DmsToDegrees(45.3015) * kPi / 180.0;
    const double expectedE = 1010.0 + 12.5 * std::sin(bearing);
    const double expectedN = 2010.0 + 12.5 * std::cos(bearing);
    CPointStore& store = document_->m_pointStore;
    const std::uint16_t stored = store.FindByNumber(403);
    ASSERT_NE(stored, 0xFFFF) << "the new point takes the highest number + 1";
    EXPECT_NEAR(store.GetEasting(stored), expectedE, 0.0005);
    EXPECT_NEAR(store.GetNorthing(stored), expectedN, 0.0005);
    EXPECT_EQ(Field(*dialog, "fromPoint")->text().trimmed(), "403");
    EXPECT_EQ(Field(*dialog, "newPoint")->text().trimmed(), "404");

    // Marked at once: the red pixel of a stored point in the view's overlay.
    const QImage marked = view.grab().toImage();
    EXPECT_FALSE(SaveScreenshotImage(marked, "bearing-distance-stored").empty());
    EXPECT_EQ(marked.pixel(PixelOf(expectedE, expectedN)), qRgb(255, 0, 0));

    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view.CurrentDialog(), nullptr);
    Frame().UpdateCommandStates();
    EXPECT_TRUE(Action(command::kBearingDistance)->isEnabled());

    // The job's point file holds the point once the job is closed.
    ASSERT_TRUE(app_->CloseDocument(*document_));
    {
        CQm1Doc reread;
        ASSERT_TRUE(reread.OnOpenDocument(pointFile));
        const std::uint16_t record = reread.m_pointStore.FindByNumber(403);
        ASSERT_NE(record, 0xFFFF);
        EXPECT_NEAR(reread.m_pointStore.GetEasting(record), expectedE, 0.0005);
        EXPECT_NEAR(reread.m_pointStore.GetNorthing(record), expectedN, 0.0005);
        EXPECT_TRUE(reread.OnCloseDocument());
    }

    // Opened again, the full drawing paints it through the point painters.
    view_ = &OpenShownView(pointFile);
    document_ = view_->GetDocument();
    ShowWindowFrom(985.0, 1985.0, 8.0);
    const QImage redrawn = view_->grab().toImage();
    EXPECT_FALSE(SaveScreenshotImage(redrawn, "bearing-distance-reopened").empty());
    EXPECT_TRUE(DrawnNear(redrawn, PixelOf(expectedE, expectedN)));
    EXPECT_FALSE(DrawnNear(redrawn, PixelOf(expectedE + 4.0, expectedN + 4.0)))
        << "an empty place stays empty";
}

// A traverse with Bearing & Distance can stop to look at a point: Query opens over it (it used to be
// disabled while a calculation dialog was open), takes the picks, and when it closes the traverse
// takes them again.
TEST_F(BearingDistanceEndToEndTest, QueryOpensOverACalculationThatGoesOnWhenItCloses)
{
    CQm1View& view = Open(GridJob());
    ShowWindowFrom(985.0, 1985.0, 8.0);

    RunCommand(command::kRadiate);
    QPointer<CBearingDistanceDlg> radiate = qobject_cast<CBearingDistanceDlg*>(view.CurrentDialog());
    ASSERT_NE(radiate, nullptr);
    EXPECT_EQ(radiate->windowTitle(), "Radiate");
    Frame().UpdateCommandStates();
    EXPECT_FALSE(Action(command::kBearingDistance)->isEnabled()) << "one calculation at a time";
    EXPECT_TRUE(Action(command::kQuery)->isEnabled());
    EXPECT_TRUE(Action(command::kEditPoint)->isEnabled());

    // Edit / Query opens on the first point; a click in the plan shows the point clicked.
    RunCommand(command::kQuery);
    auto* query = qobject_cast<CEditQueryDlg*>(view.CurrentDialog());
    ASSERT_NE(query, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(query));
    EXPECT_TRUE(radiate->isVisible()) << "the calculation stays open";
    EXPECT_EQ(view.DialogBeneath(), radiate.data());
    EXPECT_EQ(Field(*query, "number")->text().trimmed(), "1");
    Click(PixelOf(1010.0, 2010.0));
    EXPECT_EQ(Field(*query, "number")->text().trimmed(), "22");
    EXPECT_EQ(Field(*query, "firstCoordinate")->text().trimmed(), "1010.000");
    EXPECT_TRUE(Field(*radiate, "fromPoint")->text().trimmed().isEmpty() ||
                Field(*radiate, "fromPoint")->text().trimmed() == "0")
        << "the pick went to the query only";
    EXPECT_FALSE(SaveScreenshot(*query, "edit-query-from-plan").empty());

    // A second Query brings the open one forward.
    RunCommand(command::kQuery);
    EXPECT_EQ(view.CurrentDialog(), query);

    QTest::mouseClick(query->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view.CurrentDialog(), radiate.data()) << "the calculation takes the picks again";
    EXPECT_EQ(view.DialogBeneath(), nullptr);
    Click(PixelOf(1020.0, 2010.0));
    EXPECT_EQ(Field(*radiate, "fromPoint")->text().trimmed(), "23");

    QTest::mouseClick(radiate->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view.CurrentDialog(), nullptr);
}

}  // namespace
}  // namespace qm::test
