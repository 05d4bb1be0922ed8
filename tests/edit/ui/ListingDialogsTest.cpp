/*
 * Exercises three small option dialogs of the listings by clicking and typing in their widgets,
 * then reading back the settings they return. Widgets are looked up by object name; in the point
 * listing dialog a name is a kind plus a row number, such as column9. That dialog checks its
 * columns on OK, so its tests press OK before reading the settings, while the other two dialogs
 * give their current choice while still open.
 */
#include "edit/ui/PointListingDlg.h"
#include "edit/ui/ShortLineParamsDlg.h"
#include "edit/ui/StringListFormatDlg.h"
#include "jobdb/ShortLineTable.h"
#include "testing/Screenshots.h"
#include "testing/ScriptedUiServices.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using Item = PointListItem;

// Uses EXPECT rather than ASSERT because ASSERT needs a function returning void. A missing widget
// is reported by name and null is returned.
template <typename T>
T* Find(QWidget& dialog, const QString& name)
{
    T* widget = dialog.findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
}

void Click(QWidget* widget)
{
    // Clicks near the left edge, where the box or circle is drawn. A wide check box or radio
    // button does not react over its whole area, so the default click at the centre could miss.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(6, widget->height() / 2));
}

// Types real keys, which pass through the edit's validator and signal an edit by the user; setText
// would skip both.
void Retype(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The dialog's rows from the top: point, layer, the two coordinates, height, road, chainage,
// offset, design height, code, description, attribute, height difference.
constexpr int kCodeRow = 9;
constexpr int kLayerRow = 1;
// Row 2 holds the first coordinate of the chosen order and row 3 the other: with order 1 these are
// northing and easting.
constexpr int kSecondCoordinateRow = 3;

class PointListingDlgTest : public ::testing::Test {
protected:
    QLineEdit* Edit(const char* kind, int row)
    {
        return Find<QLineEdit>(*dialog_, kind + QString::number(row));
    }
    QCheckBox* On(int row) { return Find<QCheckBox>(*dialog_, QStringLiteral("on") + QString::number(row)); }
    QString TotalWidth() { return Find<QLineEdit>(*dialog_, QStringLiteral("totalWidth"))->text(); }
    void Open(const PointListSettings& settings, int coordinateOrder)
    {
        dialog_ = std::make_unique<CPointListingDlg>(settings, coordinateOrder);
        dialog_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
    }
    // The key goes to the button itself, because Return in one of the edits just moves on to the
    // next field.
    void PressOk()
    {
        QPushButton* ok = Find<QPushButton>(*dialog_, QStringLiteral("ok"));
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
    }

    ScriptedUiServices ui_;
    std::unique_ptr<CPointListingDlg> dialog_;
};

TEST_F(PointListingDlgTest, TheDefaultsShowATotalWidthOf51AndCodeOffLowersItBy10)
{
    Open(PointListSettings::Defaults(0), 0);
    SaveScreenshot(*dialog_, "PointListingDlg");
    EXPECT_EQ(TotalWidth(), QStringLiteral("51"));
    EXPECT_EQ(On(2)->text(), QStringLiteral("Easting"));
    EXPECT_EQ(Edit("column", 2)->text(), QStringLiteral("3"));
    EXPECT_FALSE(Edit("width", kLayerRow)->isEnabled()) << "the layer is off";
    EXPECT_TRUE(Edit("width", kCodeRow)->isEnabled());

    // The code item is 10 wide, so turning it off takes the total from 51 to 41.
    Click(On(kCodeRow));
    EXPECT_EQ(TotalWidth(), QStringLiteral("41"));
    EXPECT_FALSE(Edit("column", kCodeRow)->isEnabled());
    PressOk();
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    // The whole settings are compared: turning an item off must change its on flag alone and keep
    // the width and column in its disabled fields.
    PointListSettings expected = PointListSettings::Defaults(0);
    expected[Item::Code].on = false;
    EXPECT_EQ(dialog_->Settings(), expected);
}

TEST_F(PointListingDlgTest, TheCoordinateRowsFollowTheOrderAndMapBackByCoordinate)
{
    Open(PointListSettings::Defaults(1), 1);
    EXPECT_EQ(On(2)->text(), QStringLiteral("Northing"));
    EXPECT_EQ(Edit("column", 2)->text(), QStringLiteral("3"));
    // Row 3 is easting here, so the typed accuracy must arrive under Item::Easting. Settings
    // mapped back by row number would put it under northing.
    Retype(Edit("accuracy", kSecondCoordinateRow), QStringLiteral("1"));
    PressOk();
    ASSERT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(dialog_->Settings()[Item::Easting].accuracy, 1);
    EXPECT_EQ(dialog_->Settings()[Item::Easting].column, 4);
}

TEST_F(PointListingDlgTest, TwoItemsOnInOneColumnAreRefusedAndOneOfThemOffPasses)
{
    Open(PointListSettings::Defaults(0), 0);
    // The layer is off by default. Turned on and moved to column 4, it clashes with an item
    // already on there.
    Click(On(kLayerRow));
    Retype(Edit("column", kLayerRow), QStringLiteral("4"));
    PressOk();
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"Warning:\nYou have two or more items (turned ON)\n"
                                                       "allocated to the same column.\nPlease rectify."});
    // The layer keeps column 4 but is off again, and an item that is off does not count as a
    // clash.
    Click(On(kLayerRow));
    PressOk();
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
}

TEST_F(PointListingDlgTest, AColumnBeyond13IsRefusedAndEnterWalksTheFields)
{
    Open(PointListSettings::Defaults(0), 0);
    Edit("column", 0)->setFocus();
    Retype(Edit("column", 0), QStringLiteral("14"));
    // Return does not check the value: focus moves on to the width with 14 still in place, and the
    // range is refused when OK is pressed. The upper limit 13 equals the number of rows.
    QTest::keyClick(Edit("column", 0), Qt::Key_Return);
    EXPECT_TRUE(dialog_->isVisible()) << "Enter in an edit moves on";
    EXPECT_EQ(dialog_->focusWidget(), Edit("width", 0));
    PressOk();
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"Please enter an integer between 0 and 13."});
}

TEST_F(PointListingDlgTest, TheSortChoiceComesBack)
{
    Open(PointListSettings::Defaults(0), 0);
    Click(Find<QRadioButton>(*dialog_, QStringLiteral("byChainage")));
    PressOk();
    EXPECT_EQ(dialog_->Settings().order, PointListOrder::ByChainage);
}

TEST(StringListFormatDlgTest, TheSurfaceFieldFollowsTheThreeDBoxAndTheChoicesComeBack)
{
    CStringListFormatDlg dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    SaveScreenshot(dialog, "StringListFormatDlg");
    QLineEdit* surface = Find<QLineEdit>(dialog, QStringLiteral("surface"));
    EXPECT_EQ(surface->text(), QStringLiteral("1"));
    // The field shows its preset 1 even while disabled; it can be edited once the surface area box
    // is on.
    EXPECT_FALSE(surface->isEnabled());
    EXPECT_EQ(dialog.Options().form, StringListForm::Full);

    Click(Find<QCheckBox>(dialog, QStringLiteral("surfaceArea")));
    EXPECT_TRUE(surface->isEnabled());
    Click(Find<QRadioButton>(dialog, QStringLiteral("pointsOnly")));
    Click(Find<QCheckBox>(dialog, QStringLiteral("misclose")));
    const StringListOptions options = dialog.Options();
    EXPECT_EQ(options.form, StringListForm::PointsOnly);
    EXPECT_TRUE(options.surfaceArea);
    EXPECT_TRUE(options.misclose);
    // The surface comes back as text, not as a number.
    EXPECT_EQ(options.surface, "1");
}

TEST(ShortLineParamsDlgTest, ShowsTheModeAndGivesTheChoice)
{
    // These dialogs are never shown: the mode given to the constructor must come back unchanged
    // for each of the three values.
    for (const int mode : {CShortLineTable::kHide, CShortLineTable::kShowAll, CShortLineTable::kTag}) {
        CShortLineParamsDlg dialog(mode);
        EXPECT_EQ(dialog.Mode(), mode);
    }
    // Starts from a mode other than tag, so the final check proves that the click changed it.
    CShortLineParamsDlg dialog(CShortLineTable::kShowAll);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    SaveScreenshot(dialog, "ShortLineParamsDlg");
    Click(Find<QRadioButton>(dialog, QStringLiteral("tag")));
    EXPECT_EQ(dialog.Mode(), CShortLineTable::kTag);
}

}  // namespace
}  // namespace qm::test
