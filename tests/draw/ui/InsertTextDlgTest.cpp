/*
 * Drives the insert text dialog over a calculation job and checks what reaches the job's list of
 * texts. The fixture opens the dialog once the job is set up, and the tests find its widgets by
 * object name. Input arrives as typed keys, button clicks or a coordinate message, and the results
 * are read from the fields or from the list itself.
 */
#include "draw/ui/InsertTextDlg.h"

#include "document/CalcMsg.h"
#include "draw/DrawingParts.h"
#include "draw/JobTexts.h"
#include "testing/CalculationJobTesting.h"
#include "testing/ModalDialogs.h"
#include "testing/Screenshots.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QPushButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

// The job's texts are read with the job, as the program registers them.
class InsertTextDlgTest : public CalculationJobTest {
protected:
    // The parts must be registered before the base class sets up the job, and the dialog is opened
    // last, on the finished job.
    void SetUp() override
    {
        RegisterDrawingParts();
        CalculationJobTest::SetUp();
        dialog_ = Open<CInsertTextDlg>();
    }

    template <typename Widget>
    Widget* Field(const char* name)
    {
        // A wrong name or widget type gives null, which is reported as a failure with the name and
        // still returned.
        auto* field = dialog_->findChild<Widget*>(QString::fromUtf8(name));
        EXPECT_NE(field, nullptr) << name;
        return field;
    }

    // Returns a reference to the job's own list, so each call sees its present content.
    std::vector<CTextItem>& Texts() { return TextsOf(doc_)->m_textItems; }

    CInsertTextDlg* dialog_ = nullptr;
};

TEST_F(InsertTextDlgTest, OpensWithTheTextFocusedAndTheLayersOfThePoints)
{
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Insert Text"));
    EXPECT_EQ(dialog_->focusWidget(), Field<QLineEdit>("text"));
    auto* layer = Field<QComboBox>("layer");
    ASSERT_EQ(layer->count(), 1);
    EXPECT_EQ(layer->itemText(0), QStringLiteral("0"));
    EXPECT_FALSE(SaveScreenshot(*dialog_, "insert-text-dialog").empty());
}

TEST_F(InsertTextDlgTest, AClickInThePlanFillsThePosition)
{
    Type(Field<QLineEdit>("text"), "Gate");
    const PickedPosition clicked{1234.5, 987.25, 0.0};
    // The message is handed straight to the dialog, so no plan window or mouse click is involved.
    dialog_->OnCoordMsg(coord_msg::kPosition, &clicked);
    EXPECT_EQ(Field<QLineEdit>("east")->text().trimmed(), QStringLiteral("1234.500"));
    EXPECT_EQ(Field<QLineEdit>("north")->text().trimmed(), QStringLiteral("987.250"));
    EXPECT_EQ(Field<QLineEdit>("text")->text(), QStringLiteral("Gate"));
}

// Enter in a field moves on and adds nothing; the OK button adds the text, its d.mmss bearing turned
// into decimal degrees and its size read from the size shown, and closes the dialog.
TEST_F(InsertTextDlgTest, OnlyTheOkButtonAddsTheText)
{
    Type(Field<QLineEdit>("text"), "Boundary fence");
    Press(dialog_, Qt::Key_Return);
    EXPECT_THAT(Texts(), IsEmpty());
    EXPECT_EQ(dialog_->focusWidget(), Field<QLineEdit>("east"));
    Type(Field<QLineEdit>("east"), "1010");
    Type(Field<QLineEdit>("north"), "2020.5");
    // Read as 45 degrees, 30 minutes, 00 seconds, which is 45 + 30/60 = 45.5 decimal degrees.
    Type(Field<QLineEdit>("bearing"), "45.3000");
    Press(dialog_, Qt::Key_Return);
    EXPECT_THAT(Texts(), IsEmpty());

    QFont twelve = QApplication::font();
    twelve.setPointSize(12);
    // Both handlers must be in place before the click on the font button, because a modal dialog
    // holds up the click that opens it until it is closed.
    WhenModalOpens<QFontDialog>([&](QFontDialog& fonts) {
        fonts.setCurrentFont(twelve);
        fonts.accept();
    });
    WhenModalOpens<QColorDialog>([](QColorDialog& colours) {
        colours.setCurrentColor(QColor(255, 0, 0));
        colours.accept();
    });
    QTest::mouseClick(Field<QPushButton>("font"), Qt::LeftButton);
    EXPECT_EQ(Field<QLabel>("size")->text(), QStringLiteral(" 12"));

    QTest::mouseClick(Field<QPushButton>("ok"), Qt::LeftButton);
    ASSERT_EQ(Texts().size(), 1u);
    const CTextItem& item = Texts()[0];
    EXPECT_EQ(item.text, "Boundary fence");
    EXPECT_DOUBLE_EQ(item.east, 1010.0);
    EXPECT_DOUBLE_EQ(item.north, 2020.5);
    EXPECT_EQ(item.point, -1);
    // 45°30' as decimal degrees, as the texts are drawn and listed.
    EXPECT_NEAR(item.bearing, 45.5, 1e-7);
    EXPECT_EQ(item.layer, "0");
    EXPECT_EQ(item.size, 12);
    EXPECT_EQ(item.style, "Regular");
    // Red sits in the lowest byte here, so QColor(255, 0, 0) becomes 0x0000FF and not 0xFF0000.
    EXPECT_EQ(item.colour, 0x0000FFu);
    EXPECT_EQ(item.underline, 0);
    EXPECT_EQ(item.strikeout, 0);
    EXPECT_THAT(view_.Opcodes(), Contains(calc_msg::kDialogClosing));
    DeleteClosedDialogs();
}

}  // namespace
}  // namespace qm::test
