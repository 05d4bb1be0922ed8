/*
 * Checks the dialog that shows a calculated profile, walks through its cross sections and stores
 * its points in the job. Add fills a profile point list, Open hands that list and the document's
 * point store to the dialog and shows it, and the tests then work the widgets by object name.
 * Results are read from the widgets or, after "okSave", from the store. The list has to be filled
 * before Open, and Find and Click need an open dialog.
 */
#include "surface/ui/CalcProfileDlg.h"

#include "../SurfaceJobFixture.h"
#include "document/Qm1Doc.h"
#include "jobdb/PointStore.h"
#include "testing/NamedChild.h"
#include "testing/Screenshots.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace qm::test {
namespace {

// The job of points 1 to 3 and a profile list of the test's own.
class CalcProfileDlgTest : public SurfaceJobTest {
protected:
    void SetUp() override
    {
        SurfaceJobTest::SetUp();
        ASSERT_TRUE(doc_.OnOpenDocument(PointFile()));
    }
    void TearDown() override
    {
        // The dialog was given pointers to the list and the store, so it goes before either of
        // them is freed or closed.
        dialog_.reset();
        FreeProfilePointList(list_);
        doc_.OnCloseDocument();
        SurfaceJobTest::TearDown();
    }
    // Points of (chainage, offset, height) in the list, at eastings along the chainage.
    void Add(const std::vector<std::array<double, 3>>& points)
    {
        for (const auto& [chainage, offset, height] : points) {
            auto point = std::make_unique<ProfilePoint>();
            // The base of 5000 and 7000 makes coordinates easy to tell from chainages: chainage
            // 12.5 with offset -4 lies at 5012.5, 6996.
            point->easting = 5000.0 + chainage;
            point->northing = 7000.0 + offset;
            point->height = height;
            point->chainage = chainage;
            point->offset = offset;
            // The list takes over the point and puts it in its place by chainage and then offset,
            // so the tests may add points in any order and in several calls.
            InsertProfilePoint(list_, std::move(point));
        }
    }
    void Open()
    {
        dialog_ = std::make_unique<CCalcProfileDlg>(doc_);
        dialog_->SetSections(&list_, &doc_.m_pointStore, PointFile());
        dialog_->resize(900, 600);
        dialog_->show();
        // Clicks and repaints need a window that is really on screen, so the fixture waits for it
        // here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
    }
    template <typename T>
    T* Find(const char* name)
    {
        return FindChild<T>(*dialog_, name);
    }
    // Asking for QAbstractButton lets the same helper press push buttons and check boxes alike.
    void Click(const char* name) { QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton); }
    CPointStore& Store() { return doc_.m_pointStore; }

    CQm1Doc doc_;
    ProfilePointList list_;
    std::unique_ptr<CCalcProfileDlg> dialog_;
};

TEST_F(CalcProfileDlgTest, OpensWithTheListLinesTheNextNumberAndTheFirstChainage)
{
    Add({{0.0, 0.0, 10.0}, {12.5, 0.0, 11.0}, {12.5, -4.0, 10.5}, {25.0, 0.0, 9.0}});
    Open();
    auto* points = Find<QListWidget>("points");
    ASSERT_EQ(points->count(), 4);
    // This point was added third but is listed second: at the equal chainage 12.5 its offset of -4
    // sorts before 0.
    EXPECT_EQ(points->item(1)->text(), "CH     12.500 Off   -4.000 E 5012.500 N 6996.000 Ht   10.500");
    // The job holds points 1 to 3, so 4 is the next free number.
    EXPECT_EQ(Find<QLineEdit>("pointNumber")->text(), "4");
    EXPECT_EQ(Find<QLineEdit>("chain")->text().trimmed(), "0.000");
    EXPECT_FALSE(Find<QCheckBox>("storeAsXsection")->isEnabled()) << "a point lies off the centre line";
    EXPECT_FALSE(Find<QPushButton>("deleteSection")->isEnabled());
    // The chainage can be typed only once "storeAsXsection" is checked, and that box is itself
    // disabled for this list.
    EXPECT_FALSE(Find<QLineEdit>("chain")->isEnabled());
}

TEST_F(CalcProfileDlgTest, NextAndPreviousWalkTheCrossSectionsAndPaintBoth)
{
    Add({{0.0, 0.0, 10.0}, {10.0, 0.0, 12.0}, {20.0, 0.0, 11.0}, {30.0, 0.0, 13.0}});
    // Chainages 10 and 30 get points off the centre line and so form the two cross sections.
    // Chainages 0 and 20 have a centre point alone and are passed over.
    Add({{10.0, -6.0, 11.0}, {10.0, -2.0, 11.8}, {10.0, 3.0, 11.5}, {10.0, 6.0, 10.5}});
    Add({{30.0, -5.0, 12.0}, {30.0, 5.0, 12.5}});
    Open();
    QApplication::processEvents();
    dialog_->repaint();
    EXPECT_EQ(Find<QLabel>("crossChainage")->text(), "  10.000");
    EXPECT_FALSE(SaveScreenshot(*dialog_, "calculated_profile_dialog").empty());
    Click("next");
    // The chainage label is read after a repaint of the graph, so the test doesn't depend on when
    // the window system delivers the paint event.
    Find<QWidget>("crossSectionGraph")->repaint();
    EXPECT_EQ(Find<QLabel>("crossChainage")->text(), "  30.000");
    EXPECT_EQ(dialog_->CrossSectionIndex(), 1);
    // The first click goes from index 1 to 0, and the second stays at 0 instead of going round to
    // the last section.
    Click("previous");
    Click("previous");
    EXPECT_EQ(dialog_->CrossSectionIndex(), 0);
    // Past the last section the index goes back to the first.
    Click("next");
    Click("next");
    Find<QWidget>("crossSectionGraph")->repaint();
    EXPECT_EQ(dialog_->CrossSectionIndex(), 0);
}

TEST_F(CalcProfileDlgTest, EqualChainagesOrHeightsPaintWithoutFault)
{
    // All points share one chainage and one height, so the extent of the drawing is zero in both
    // directions, and a scale found by dividing by it has to be avoided.
    Add({{10.0, 0.0, 5.0}, {10.0, -3.0, 5.0}, {10.0, 3.0, 5.0}});
    Open();
    // Grabbing the dialog renders it with its child widgets, the graphs included.
    const QImage image = dialog_->grab().toImage();
    EXPECT_FALSE(image.isNull());
}

TEST_F(CalcProfileDlgTest, OkSaveStoresThePointsNumberedUpAndReindexesTheStore)
{
    Add({{0.0, 0.0, 10.0}, {10.0, 0.0, 12.0}, {20.0, 0.0, 11.0}});
    Open();
    Find<QLineEdit>("pointNumber")->setText("500");
    Find<QLineEdit>("pointCode")->setText("$profile");
    Click("okSave");
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    for (int k = 0; k < 3; ++k) {
        // The typed number is given to the first point and counts up along the list, so chainages
        // 0, 10 and 20 become points 500, 501 and 502.
        const auto record = Store().FindByNumber(500 + k);
        ASSERT_NE(record, kNotFound) << k;
        EXPECT_DOUBLE_EQ(Store().GetChainage(record), 10.0 * k);
        EXPECT_EQ(Store().GetCode(record), "$profile");
    }
    // The number order lists the new points after the job's three.
    EXPECT_EQ(Store().GetNumber(Store().GetNumberOrder(3)), 500);
    EXPECT_EQ(Store().GetNumber(Store().GetNumberOrder(5)), 502);
    // The progress bar is back at its start once the save is done.
    EXPECT_EQ(Find<QProgressBar>("progress")->value(), Find<QProgressBar>("progress")->minimum());
}

TEST_F(CalcProfileDlgTest, StoreAsXsectionGivesEveryPointTheChainAndItsOffsetFromTheFirst)
{
    // All offsets are 0, which is what enables "storeAsXsection".
    Add({{20.0, 0.0, 10.0}, {25.0, 0.0, 12.0}, {40.0, 0.0, 11.0}});
    Open();
    ASSERT_TRUE(Find<QCheckBox>("storeAsXsection")->isEnabled());
    Find<QCheckBox>("storeAsXsection")->setChecked(true);
    EXPECT_TRUE(Find<QLineEdit>("chain")->isEnabled());
    Find<QLineEdit>("pointNumber")->setText("600");
    Find<QLineEdit>("chain")->setText("100");
    Find<QLineEdit>("startOffset")->setText("2");
    Click("okSave");
    // Each offset is the distance from the first chainage less the start offset of 2: 20 - 20 - 2
    // = -2, 25 - 20 - 2 = 3 and 40 - 20 - 2 = 18.
    const double offsets[] = {-2.0, 3.0, 18.0};
    for (int k = 0; k < 3; ++k) {
        const auto record = Store().FindByNumber(600 + k);
        ASSERT_NE(record, kNotFound) << k;
        // The typed chainage replaces the points' own, as they now belong to one cross section at
        // 100.
        EXPECT_DOUBLE_EQ(Store().GetChainage(record), 100.0) << k;
        EXPECT_DOUBLE_EQ(Store().GetOffset(record), offsets[k]) << k;
    }
}

TEST_F(CalcProfileDlgTest, CancelStoresNothing)
{
    Add({{0.0, 0.0, 10.0}});
    Open();
    Click("cancel");
    // The three points are those the job was opened with.
    EXPECT_EQ(Store().GetCount(), 3);
}

}  // namespace
}  // namespace qm::test
