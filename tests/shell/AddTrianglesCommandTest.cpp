/*
 * Runs the command for adding triangles by hand inside the whole program. SetUp writes a six-point
 * job, opens its view, forms the model and only then opens the dialog, so each test starts with a
 * model whose triangle count it can take as a base. Point numbers arrive through clicks in the
 * plan or by typing, and the tests follow the count, the messages and the keyboard focus. The
 * first test also closes the job and reads the added triangle back from its file.
 */
#include "AppTesting.h"

#include "document/CalcMsg.h"
#include "document/Commands.h"
#include "document/Qm1Doc.h"
#include "shell/MainFrame.h"
#include "shell/Qm1View.h"
#include "surface/Triangulator.h"
#include "surface/ui/AddTriangleDlg.h"
#include "testing/PointStoreTesting.h"

#include <gmock/gmock.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <array>
#include <string>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A square of points 1 to 4, 100 m across from (1000, 2000), point 5 east of it and point 6 in the
// square's middle.
std::vector<CPointRecord> SquareJob()
{
    return {MakeRecord(1, 1000.0, 2000.0, 10.0f), MakeRecord(2, 1100.0, 2000.0, 11.0f),
            MakeRecord(3, 1100.0, 2100.0, 12.0f), MakeRecord(4, 1000.0, 2100.0, 13.0f),
            MakeRecord(5, 1200.0, 2050.0, 14.0f), MakeRecord(6, 1050.0, 2050.0, 15.0f)};
}

// Add Triangles in the program: the dialog beside the plan, points picked by clicks in the plan or
// typed, the triangle in the job's model and in its file once the job is closed.
class AddTrianglesCommandTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        pointFile_ = WriteJob(jobs_.Path(), "square", SquareJob());
        view_ = &OpenShownView(pointFile_);
        RunCommand(command::kFormModel);
        // Drops what opening the job and forming the model may have reported, so later message
        // checks concern the dialog alone.
        ui_.ClearRecords();
        RunCommand(command::kAddTriangles);
        // qobject_cast gives null both for no dialog and for one of another type, so the assertion
        // below covers the two cases.
        dialog_ = qobject_cast<CAddTriangleDlg*>(view_->CurrentDialog());
        ASSERT_NE(dialog_, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_));
    }

    // Dereferences without a check, so it relies on the model formed in SetUp.
    CTriangulator& Model() { return *TriangulatorOf(*view_->GetDocument()); }
    QLineEdit* Field(const char* name) { return dialog_->findChild<QLineEdit*>(QLatin1String(name)); }
    QPushButton* Button(const char* name) { return dialog_->findChild<QPushButton*>(QLatin1String(name)); }
    std::array<QString, 3> Fields()
    {
        // The object names are these numbers; in this order they are the first, second and third
        // corner.
        return {Field("642")->text(), Field("352")->text(), Field("663")->text()};
    }

    void PickPoint(double easting, double northing)
    {
        // The click goes through the view's current transforms, so it meets the point at whatever
        // scale the plan is shown.
        const QPoint at(view_->m_transforms.WorldToPixelX(easting),
                        view_->m_transforms.WorldToPixelY(northing));
        QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, at);
    }
    void Type(const char* name, const char* text)
    {
        QLineEdit* field = Field(name);
        QTest::mouseClick(field, Qt::LeftButton);
        // With the old text selected, the typed text replaces it instead of being added to it.
        field->selectAll();
        QTest::keyClicks(field, QLatin1String(text));
    }
    void TypeCorners(const char* first, const char* second, const char* third)
    {
        Type("642", first);
        Type("352", second);
        Type("663", third);
    }
    std::array<std::int32_t, 3> LastTriangle()
    {
        std::array<std::int32_t, 3> points{};
        // A new triangle goes to the end of the list, so its index is the count less one.
        EXPECT_TRUE(Model().GetTrianglePoints(Model().GetCount() - 1, points));
        return points;
    }

    std::string pointFile_;
    CQm1View* view_ = nullptr;
    // Becomes null when the dialog is deleted, which lets a test see that Cancel destroyed it; a
    // plain pointer would dangle.
    QPointer<CAddTriangleDlg> dialog_;
};

TEST_F(AddTrianglesCommandTest, ThreePicksFillTheFieldsInOrderAndOkAddsTheTriangleWhichTheClosedJobKeeps)
{
    const int formed = Model().GetCount();
    ASSERT_GT(formed, 0);
    // No field is clicked beforehand, so this pick depends on the dialog starting in the first
    // field. Each pick then moves the focus on: 642, 352, 663, OK.
    PickPoint(1100.0, 2000.0);
    EXPECT_EQ(dialog_->focusWidget(), Field("352"));
    PickPoint(1200.0, 2050.0);
    EXPECT_EQ(dialog_->focusWidget(), Field("663"));
    PickPoint(1050.0, 2050.0);
    EXPECT_EQ(Fields(), (std::array<QString, 3>{"2", "5", "6"}));
    EXPECT_EQ(dialog_->focusWidget(), Button("ok")) << "after the third pick the focus is on OK";

    QTest::mouseClick(Button("ok"), Qt::LeftButton);
    ASSERT_EQ(Model().GetCount(), formed + 1);
    EXPECT_EQ(LastTriangle(), (std::array<std::int32_t, 3>{2, 5, 6}));
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    EXPECT_EQ(dialog_->focusWidget(), Field("642")) << "the dialog stays open for the next triangle";
    EXPECT_EQ(view_->CurrentDialog(), dialog_.data());

    // A click into the second field and a pick fill the second number only.
    QTest::mouseClick(Field("352"), Qt::LeftButton);
    PickPoint(1000.0, 2100.0);
    EXPECT_EQ(Fields(), (std::array<QString, 3>{"2", "4", "6"}));

    QTest::mouseClick(Button("cancel"), Qt::LeftButton);
    // Runs the event loop, so that a dialog whose deletion was deferred is gone before the check.
    QTest::qWait(10);
    EXPECT_TRUE(dialog_.isNull());
    EXPECT_EQ(view_->CurrentDialog(), nullptr);
    // The fields still held 2, 4 and 6, so a Cancel that acted like OK would have made the count
    // formed + 2.
    ASSERT_EQ(Model().GetCount(), formed + 1) << "Cancel adds nothing";

    // Closing comes first, because the triangle is expected in the file only once the job is
    // closed. From here on the test looks at a second document read from that file.
    RunCommand(command::kFileClose);
    QTest::qWait(10);
    CQm1Doc reread;
    ASSERT_TRUE(reread.OnOpenDocument(pointFile_));
    CTriangulator* saved = TriangulatorOf(reread);
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->GetCount(), formed + 1);
    std::array<std::int32_t, 3> points{};
    // Indexes start at 0, so the triangle added after the formed ones has index formed.
    ASSERT_TRUE(saved->GetTrianglePoints(formed, points));
    EXPECT_EQ(points, (std::array<std::int32_t, 3>{2, 5, 6}));
    EXPECT_TRUE(reread.OnCloseDocument());
}

// One row of refused input: the three numbers typed, a text the message has to contain, and the
// field that must have the focus afterwards.
struct RefusedCorners {
    const char* name;
    const char* first;
    const char* second;
    const char* third;
    const char* message;
    const char* focusedField;
};

TEST_F(AddTrianglesCommandTest, AMissingOrRepeatedPointIsRefusedAndTheFieldsAreKept)
{
    const int formed = Model().GetCount();
    // The focus goes to the field at fault; for a number used twice that is the later one, so 2,
    // 5, 2 leads to 663. The deleting row stands last because point 3 stays deleted for the rest
    // of the test.
    for (const RefusedCorners& refused :
         {RefusedCorners{"missing", "2", "9999", "6", "9999 is not in the database", "352"},
          RefusedCorners{"repeated", "2", "5", "2", "Point 2 is used twice", "663"},
          RefusedCorners{"deleted point", "2", "5", "3", "3 is not in the database", "663"}}) {
        SCOPED_TRACE(refused.name);
        // Point 3 existed when the model was formed, so it is refused because the store has lost
        // it, not because the number was never known.
        if (std::string(refused.name) == "deleted point")
            view_->GetDocument()->m_pointStore.DeletePoint(3, 0);
        // Cleared for each row, since exactly one message is expected per refusal.
        ui_.ClearRecords();
        TypeCorners(refused.first, refused.second, refused.third);
        QTest::mouseClick(Button("ok"), Qt::LeftButton);
        EXPECT_EQ(Model().GetCount(), formed);
        ASSERT_EQ(ui_.Messages().size(), 1u);
        EXPECT_THAT(ui_.Messages()[0], HasSubstr(refused.message));
        EXPECT_EQ(Fields(), (std::array<QString, 3>{refused.first, refused.second, refused.third}));
        EXPECT_EQ(dialog_->focusWidget(), Field(refused.focusedField));
    }
}

}  // namespace
}  // namespace qm::test
