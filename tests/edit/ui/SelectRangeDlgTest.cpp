/*
 * Checks the dialog that describes a point selection by ranges, and the prompt that asks how a
 * selection is to be combined. The range tests build CSelectRangeDlg on the fixture's store of
 * five points, work its rows with keys and clicks, and read the result from the widgets or from
 * Criteria. Rows are addressed by name: a tick box, range field and All button share the row's
 * name behind a prefix of their own. The prompt test works differently, because Ask blocks until
 * its dialog closes and the clicks must be queued beforehand.
 */
#include "edit/ui/SelectRangeDlg.h"

#include "common/UnitTables.h"
#include "edit/ui/SelectedPointsDlg.h"
#include "edit/ui/SelectionPrompts.h"
#include "testing/PointStoreTesting.h"
#include "testing/Screenshots.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

// Used as endings of object names, as in tick_height and range_height, so these must change
// together with the names in the dialog.
const char* const kRowNames[] = {"layer",        "number", "firstCoordinate", "secondCoordinate",
                                 "height",       "road",   "chainage",        "offset",
                                 "designHeight", "code",   "description"};

// A job of points 1 to 5 at (100 + n, 200 + n), heights n except point 3's, on the dialog.
class SelectRangeDlgTest : public PointStoreTest {
protected:
    void SetUp() override
    {
        PointStoreTest::SetUp();
        // 1e15 makes the height of point 3 null, so the full height range has to report a null
        // beside the numbers.
        for (int number = 1; number <= 5; ++number)
            Append(number, 100.0 + number, 200.0 + number, number == 3 ? 1e15 : number);
    }

    // Uses EXPECT because ASSERT needs a function that returns void. A widget that is not there is
    // thus reported by name before the caller uses the pointer.
    template <typename T>
    static T* Find(QWidget& dialog, const QString& name)
    {
        T* widget = dialog.findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    static QCheckBox* Tick(QWidget& dialog, const char* row)
    {
        return Find<QCheckBox>(dialog, QStringLiteral("tick_") + QLatin1String(row));
    }
    static QLineEdit* Range(QWidget& dialog, const char* row)
    {
        return Find<QLineEdit>(dialog, QStringLiteral("range_") + QLatin1String(row));
    }
};

// Orders 1 and 2 both put the northing first. A label alone does not show where the text ends up,
// so each case also types into the first row and looks it up by field: 101 ~ 102 arrives under
// Easting for order 0 and under Northing for the others.
TEST_F(SelectRangeDlgTest, TheCoordinateLabelsFollowTheCoordinateOrder)
{
    const struct {
        int order;
        const char* first;
        const char* second;
        RangeField firstField;
    } cases[] = {{0, "Easting", "Northing", RangeField::Easting},
                 {1, "Northing", "Easting", RangeField::Northing},
                 {2, "Northing", "Easting", RangeField::Northing}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.order);
        CSelectRangeDlg dialog(store_, kMetres, test.order);
        EXPECT_EQ(Tick(dialog, "firstCoordinate")->text().toStdString(), test.first);
        EXPECT_EQ(Tick(dialog, "secondCoordinate")->text().toStdString(), test.second);
        // The range field is disabled until its row is ticked, and a disabled field takes no keys.
        Tick(dialog, "firstCoordinate")->setChecked(true);
        QTest::keyClicks(Range(dialog, "firstCoordinate"), QStringLiteral("101 ~ 102"));
        const PointRangeCriteria criteria = dialog.Criteria();
        EXPECT_EQ(criteria[test.firstField].text, "101 ~ 102");
        EXPECT_TRUE(criteria[test.firstField].ticked);
    }
}

TEST_F(SelectRangeDlgTest, OpensWithPointNumberTickedAndATickEnablesItsRange)
{
    CSelectRangeDlg dialog(store_, kMetres, 0);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (const char* row : kRowNames) {
        SCOPED_TRACE(row);
        const bool number = std::string(row) == "number";
        EXPECT_EQ(Tick(dialog, row)->isChecked(), number);
        EXPECT_EQ(Range(dialog, row)->isEnabled(), number);
    }
    QCheckBox* height = Tick(dialog, "height");
    // QTest clicks the middle of a widget by default, which in a wide tick box can lie beyond the
    // box and its text. Six pixels from the left edge hits the box.
    QTest::mouseClick(height, Qt::LeftButton, Qt::NoModifier, QPoint(6, height->height() / 2));
    EXPECT_TRUE(Range(dialog, "height")->isEnabled());
    QTest::mouseClick(height, Qt::LeftButton, Qt::NoModifier, QPoint(6, height->height() / 2));
    EXPECT_FALSE(Range(dialog, "height")->isEnabled());
}

TEST_F(SelectRangeDlgTest, EnterWalksTheFieldsAndAcceptsOnOk)
{
    CSelectRangeDlg dialog(store_, kMetres, 0);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit* number = Range(dialog, "number");
    EXPECT_EQ(dialog.focusWidget(), number);
    QTest::keyClicks(number, QStringLiteral("2~4"));
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), Tick(dialog, "firstCoordinate"));
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // The range field of this row is disabled while the row is unticked, so Enter passes over it
    // to the All button.
    EXPECT_EQ(dialog.focusWidget(), Find<QPushButton>(dialog, QStringLiteral("all_firstCoordinate")));
    auto* ok = Find<QPushButton>(dialog, QStringLiteral("ok"));
    ok->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(dialog.focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Criteria()[RangeField::PointNumber].text, "2~4");
}

// In decimal feet the lowest height, 1 m, reads 1 / 0.3048 = 3.281 and the highest, 5 m, reads
// 16.404. The null height of point 3 follows as a separate Null.
TEST_F(SelectRangeDlgTest, AllAndResetAllShowTheFullRanges)
{
    CSelectRangeDlg dialog(store_, kDecimalFeet, 0);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(Find<QPushButton>(dialog, QStringLiteral("all_height")), Qt::LeftButton);
    EXPECT_EQ(Range(dialog, "height")->text(), QStringLiteral("3.281 ~ 16.404, Null"));
    // All fills its own row only; even the ticked number row stays empty.
    EXPECT_TRUE(Range(dialog, "number")->text().isEmpty());
    QTest::mouseClick(Find<QPushButton>(dialog, QStringLiteral("resetAll")), Qt::LeftButton);
    EXPECT_EQ(Range(dialog, "number")->text(), QStringLiteral("1 ~ 5"));
    EXPECT_EQ(Range(dialog, "layer")->text(), QStringLiteral("0"));
    // None of the points has a code, so the full range consists of Null alone.
    EXPECT_EQ(Range(dialog, "code")->text(), QStringLiteral("Null"));
    EXPECT_FALSE(Tick(dialog, "code")->isChecked()) << "Reset All leaves the ticks";
    EXPECT_FALSE(SaveScreenshot(dialog, "select_range_reset_all").empty());
}

// The last case chooses And but cancels, so the choice must be dropped. Each Ask must also open on
// Replace again, whatever the round before chose.
TEST_F(SelectRangeDlgTest, TheSelectedPointsPromptOpensOnReplaceAndCancelAnswersNothing)
{
    QtSelectedPointsPrompt prompt;
    const struct {
        const char* radio;
        bool ok;
        std::optional<SelectionCombine> answer;
    } cases[] = {{"replace", true, SelectionCombine::Replace},
                 {"or", true, SelectionCombine::Or},
                 {"and", true, SelectionCombine::And},
                 {"and", false, std::nullopt}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.radio);
        // Ask does not return while its dialog is open, so the clicks are queued first and run
        // inside its modal loop. The captured references stay valid because Ask returns within the
        // same round.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CSelectedPointsDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(Find<QRadioButton>(*dialog, QStringLiteral("replace"))->isChecked());
            QTest::mouseClick(Find<QRadioButton>(*dialog, QLatin1String(test.radio)), Qt::LeftButton);
            // The cancelled round also clicks And but expects no answer, so the picture is saved
            // in the accepted round only.
            if (test.answer == SelectionCombine::And)
                SaveScreenshot(*dialog, "selected_points_prompt");
            QTest::mouseClick(Find<QPushButton>(*dialog, QLatin1String(test.ok ? "ok" : "cancel")),
                              Qt::LeftButton);
        });
        EXPECT_EQ(prompt.Ask(), test.answer);
    }
}

}  // namespace
}  // namespace qm::test
