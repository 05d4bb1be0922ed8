/*
 * Drives the Join and the Chainage and Offset dialogs as a user would: a command opens the dialog,
 * clicks in the plan fill its fields, and the tests read back field texts, messages and stored
 * points. The fixture opens the grid job, adds a string with an arc and a straight, and fixes the
 * plan window so that world positions can be turned into pixels to click. The expected numbers
 * rest on the grid: points 10 m apart along a row, and numbers that rise by 20 from one row to the
 * next, so 5 and 45 lie 20 m apart.
 */
#include "Qm1ViewTesting.h"

#include "cogo/ui/CalculationTableGrid.h"
#include "cogo/ui/ChainageOffsetDlg.h"
#include "cogo/ui/JoinDlg.h"
#include "document/Commands.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringStore.h"
#include "testing/Screenshots.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

namespace qm::test {
namespace {

using ::testing::ElementsAre;

// Join and Chainage and Offset from the plan view's commands, fed by real clicks in the plan of the
// grid job with the string "kerb": from point 1 (1000, 2000) clockwise about point 2 (1010, 2000) to
// point 22 (1010, 2010), then straight east to point 24 (1030, 2010).
class TablesEndToEndTest : public Qm1ViewTest {
protected:
    void SetUp() override
    {
        Qm1ViewTest::SetUp();
        Open(GridJob());
        auto folder = std::make_unique<CStringFolder>();
        ASSERT_TRUE(folder->SetName("road"));
        // The document takes the folder over, so `folder` is empty from here on and the string is
        // added through the pointer looked up by name.
        document_->FindOrCreateStringFolder(std::move(folder), 0, 1);
        CStringFolder& road = *document_->FindStringFolder("road");
        ASSERT_GE(road.AddString("kerb", 0, 1), 0);
        // The vertex flagged as an arc is the centre, not a position on the string: 1, 2, 22 make
        // one quarter circle of radius 10.
        road.AppendVertex(1, 0);
        road.AppendVertex(2, kVertexArcClockwise);
        road.AppendVertex(22, 0);
        road.AppendVertex(24, 0);
        ShowWindowFrom(990.0, 1990.0, 4.0);
    }
    // A missing child is reported by name but still returned as null, because ASSERT_NE cannot be
    // used in a function that returns a value. Callers use the result unchecked.
    template <typename Widget = QLineEdit>
    Widget* Child(QWidget& dialog, const char* name)
    {
        auto* child = dialog.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    std::string Text(QWidget& dialog, const char* name) { return Child(dialog, name)->text().toStdString(); }
};

TEST_F(TablesEndToEndTest, JoinTakesPointsPositionsAndSegmentsFromClicksInThePlan)
{
    RunCommand(command::kJoin);
    auto* join = qobject_cast<CJoinDlg*>(view_->m_joinDialog.data());
    ASSERT_NE(join, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(join));
    RunCommand(command::kJoin);
    EXPECT_EQ(view_->m_joinDialog.data(), join) << "one Join dialog at a time";

    // Point 5 is at (1040, 2000) and point 45 two rows north of it at (1040, 2020), hence the 20
    // m.
    Click(PixelOf(1040, 2000));
    EXPECT_EQ(Text(*join, "point1"), "5");
    Click(PixelOf(1040, 2020));
    EXPECT_EQ(Text(*join, "secondPoint"), "45");
    EXPECT_EQ(Text(*join, "dist"), "20.000 m");
    EXPECT_EQ(view_->Overlay().Figures().size(), 1u) << "the line joined";
    EXPECT_FALSE(SaveScreenshotImage(view_->grab().toImage(), "join-line").empty());

    // Clicking the second field makes it the one the next pick goes to. Easting 1105 is midway
    // between two grid columns, so the pick finds no point, and a centre must be one: the field
    // ends up empty.
    QTest::mouseClick(Child<QRadioButton>(*join, "arc"), Qt::LeftButton);
    QTest::mouseClick(Child(*join, "secondPoint"), Qt::LeftButton);
    Click(PixelOf(1105, 2105));
    EXPECT_THAT(ui_.Messages(), ElementsAre("You cannot select a point in space for a centre point"));
    EXPECT_EQ(Text(*join, "secondPoint"), "");

    // The click is 5 m from the grid points at 1020 and 1030, so it picks the string segment
    // instead. Its ends are the vertices 22 and 24, from 1010 to 1030, and both fields fill from
    // one click.
    QTest::mouseClick(Child<QRadioButton>(*join, "line"), Qt::LeftButton);
    Click(PixelOf(1025, 2010));
    EXPECT_EQ(Text(*join, "point1"), "22");
    EXPECT_EQ(Text(*join, "secondPoint"), "24");
    EXPECT_EQ(Text(*join, "dist"), "20.000 m");

    QTest::mouseClick(Child<QPushButton>(*join, "cancel"), Qt::LeftButton);
    // Deferred deletes wait for the event loop, which the test does not return to; sending them
    // now lets the view's pointer be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view_->m_joinDialog, nullptr);
    EXPECT_TRUE(view_->Overlay().Figures().empty());
}

// The string is 5π + 20, about 35.7 m long, so the rows cover the arc (5 and 10), the straight
// (25) and a chainage before the start (-5). Points are numbered from 500 by row, which would make
// the last one 503.
TEST_F(TablesEndToEndTest, ChainageAndOffsetSetsOutAlongThePickedCurvedString)
{
    RunCommand(command::kChainageOffset);
    auto* dialog = qobject_cast<CChainageOffsetDlg*>(view_->CurrentDialog());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    Click(PixelOf(1025, 2010));
    EXPECT_EQ(Child<QComboBox>(*dialog, "folder")->currentText(), "road");
    EXPECT_EQ(Child<QComboBox>(*dialog, "stringId")->currentText(), "kerb");
    auto* table = Child<CCalculationTableGrid>(*dialog, "table");
    const std::vector<std::pair<const char*, const char*>> rows{
        {"5", "0"}, {"10", "2"}, {"25", "-1"}, {"-5", "0"}};
    for (std::size_t row = 0; row < rows.size(); ++row) {
        table->SetCell(0, static_cast<int>(row), rows[row].first);
        table->SetCell(1, static_cast<int>(row), rows[row].second);
    }
    Child(*dialog, "newPoint")->setText(QStringLiteral("500"));
    Child<QPushButton>(*dialog, "apply")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Child<QPushButton>(*dialog, "apply"), Qt::Key_Return);

    CPointStore& store = document_->m_pointStore;
    // 5 m round the arc of radius 10 from point 1: the bearing from the centre turns 0.5 radians.
    const std::uint16_t onArc = store.FindByNumber(500);
    ASSERT_NE(onArc, kNotFound);
    EXPECT_NEAR(store.GetEasting(onArc), 1010 - 10 * std::cos(0.5), 1e-3);
    EXPECT_NEAR(store.GetNorthing(onArc), 2000 + 10 * std::sin(0.5), 1e-3);
    // Chainage 25 is 25 - 5π, about 9.29 m, along the eastward straight. The offset of -1 falls to
    // the left, which is north: 2011.
    const std::uint16_t onStraight = store.FindByNumber(502);
    ASSERT_NE(onStraight, kNotFound);
    EXPECT_NEAR(store.GetEasting(onStraight), 1010 + 25 - 5 * std::numbers::pi, 1e-3);
    EXPECT_NEAR(store.GetNorthing(onStraight), 2011, 1e-3);
    EXPECT_EQ(store.FindByNumber(503), kNotFound) << "no position before the arc that starts the string";
    EXPECT_THAT(
        ui_.Messages(),
        ElementsAre("Row 4 lies beyond the string or on a missing point; nothing was stored for it."));
    view_->repaint();
    EXPECT_FALSE(SaveScreenshotImage(view_->grab().toImage(), "chainage-offset-curved-string").empty());
}

}  // namespace
}  // namespace qm::test
