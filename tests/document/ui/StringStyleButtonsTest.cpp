/*
 * Checks the colour button and the line-style button through real mouse clicks, reading back the
 * stored value, the signals sent and the pixels of the swatch beside each button. Each test gets a
 * fresh window holding both buttons. Colour choices go through a real modal QColorDialog, while
 * line-style choices come from a fake that returns a scripted answer and records the style it was
 * opened with. Signal spies are attached before the first click, so their counts cover the whole
 * test.
 */
#include "document/ui/StringStyleButtons.h"

#include "testing/StyleTesting.h"

#include "testing/Screenshots.h"

#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

class StringStyleButtonsTest : public ::testing::Test {
protected:
    // The window must be on screen before the tests click and grab. A failed ASSERT here makes
    // GoogleTest skip the test body.
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window_);
        layout->addWidget(colour_);
        layout->addWidget(line_);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    // The colour at the middle of the swatch beside the button.
    static QColor SwatchMiddle(QWidget& owner, int dy = 0)
    {
        auto& swatch = Child<QWidget>(owner, "swatch");
        const QImage image = swatch.grab().toImage();
        // The middle is taken from the image's own size, which can exceed the widget's on a scaled
        // display. A negative dy samples above the middle.
        return image.pixelColor(image.width() / 2, image.height() / 2 + dy);
    }

    // Declared before the window so that it outlives the line button, which goes on using it after
    // construction.
    FakeLineStyles lineStyles_;
    QWidget window_;
    // Both buttons are children of window_, which deletes them, so window_ must be declared first
    // and nothing here may delete them.
    StringColourButton* colour_ = new StringColourButton("Colour", &window_);
    StringLineButton* line_ = new StringLineButton("Line", lineStyles_, &window_);
};

TEST_F(StringStyleButtonsTest, AColourChosenThatDiffersIsTakenPaintedAndTold)
{
    QSignalSpy changed(colour_, &StringColourButton::ColourChanged);
    // The spy is already listening, so the count of 1 below also shows that setting a colour from
    // code sends no signal.
    colour_->SetColour(0x00FF0000);  // blue
    EXPECT_EQ(SwatchMiddle(*colour_), QColor(0, 0, 255));
    EXPECT_TRUE(ChooseColour(Child<QPushButton>(*colour_, "colour"), QColor(255, 128, 0)));
    // Red sits in the lowest byte: 255, 128, 0 becomes FF, 80, 00 read from the low end, hence
    // 0x000080FF.
    EXPECT_EQ(colour_->Colour(), 0x000080FFu) << "kept as a COLORREF";
    EXPECT_EQ(SwatchMiddle(*colour_), QColor(255, 128, 0));
    EXPECT_EQ(changed.count(), 1);

    EXPECT_TRUE(ChooseColour(Child<QPushButton>(*colour_, "colour"), QColor(255, 128, 0)));
    EXPECT_EQ(changed.count(), 1) << "the same colour again changes nothing";
    EXPECT_TRUE(WithModalDialog<QColorDialog>(
        [&] { QTest::mouseClick(&Child<QPushButton>(*colour_, "colour"), Qt::LeftButton); },
        [](QColorDialog& dialog) {
            // Picking green before rejecting shows that a colour merely highlighted in the dialog
            // is dropped.
            dialog.setCurrentColor(Qt::green);
            dialog.reject();
        }));
    EXPECT_EQ(colour_->Colour(), 0x000080FFu) << "Cancel keeps the colour";
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(StringStyleButtonsTest, ALineStyleChosenThatDiffersIsTakenPaintedAndTold)
{
    QSignalSpy changed(line_, &StringLineButton::LineStyleChanged);
    line_->SetLineStyle(3, 2);
    auto& button = Child<QPushButton>(*line_, "line");
    lineStyles_.answer = {{7, 2}};
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(lineStyles_.presets.back(), std::make_pair(3, 2)) << "the dialog opens on the line style";
    EXPECT_EQ(line_->LineType(), 7);
    EXPECT_EQ(line_->LineWidth(), 2);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(SwatchMiddle(*line_), QColor(7, 0, 0)) << "the swatch draws the line type chosen";
    // Five pixels above the middle lies outside the line of width 2, so the window background
    // shows there.
    EXPECT_EQ(SwatchMiddle(*line_, -5), window_.palette().color(QPalette::Window));

    lineStyles_.answer = {{7, 5}};
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(line_->LineWidth(), 5);
    EXPECT_EQ(changed.count(), 2) << "a width alone is a change";
    // The answer is still {7, 5}, the style already held, so this OK changes nothing.
    QTest::mouseClick(&button, Qt::LeftButton);
    // An empty answer plays the part of Cancel.
    lineStyles_.answer.reset();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(changed.count(), 2) << "the same style, or Cancel, changes nothing";
    EXPECT_EQ(line_->LineType(), 7);
    SaveScreenshot(window_, "string_style_buttons");
}

// An OK in the dialog is told as a choice even when it keeps the value shown, so a dialog that
// writes only what was chosen can take the value it started from; Cancel is no choice.
TEST_F(StringStyleButtonsTest, EveryOkIsToldAsAChoiceTheSameValueOrNot)
{
    QSignalSpy colourChosen(colour_, &StringColourButton::ColourChosen);
    QSignalSpy colourChanged(colour_, &StringColourButton::ColourChanged);
    // No colour was set, so black counts as unchanged only because the button starts at 0.
    EXPECT_TRUE(ChooseColour(Child<QPushButton>(*colour_, "colour"), QColor(0, 0, 0)));
    EXPECT_EQ(colourChosen.count(), 1);
    EXPECT_EQ(colourChanged.count(), 0);
    EXPECT_TRUE(WithModalDialog<QColorDialog>(
        [&] { QTest::mouseClick(&Child<QPushButton>(*colour_, "colour"), Qt::LeftButton); },
        [](QColorDialog& dialog) { dialog.reject(); }));
    EXPECT_EQ(colourChosen.count(), 1);

    QSignalSpy lineChosen(line_, &StringLineButton::LineStyleChosen);
    QSignalSpy lineChanged(line_, &StringLineButton::LineStyleChanged);
    auto& button = Child<QPushButton>(*line_, "line");
    // Likewise {1, 1} is the style a new line button starts with.
    lineStyles_.answer = {{1, 1}};
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(lineChosen.count(), 1);
    EXPECT_EQ(lineChanged.count(), 0);
    lineStyles_.answer.reset();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(lineChosen.count(), 1);
}

TEST_F(StringStyleButtonsTest, ShownOnlyTheButtonsOpenNothing)
{
    colour_->SetColour(0x0000FF00);
    colour_->ShowOnly();
    line_->SetLineStyle(4, 2);
    line_->ShowOnly();
    // An answer is ready, so a dialog opened by mistake would leave an entry in presets.
    lineStyles_.answer = {{7, 3}};
    QTest::mouseClick(&Child<QPushButton>(*line_, "line"), Qt::LeftButton);
    EXPECT_TRUE(lineStyles_.presets.empty()) << "the line-type dialog never opened";
    // False means no dialog appeared; the accept is there to close one that did.
    EXPECT_FALSE(WithModalDialog<QColorDialog>(
        [&] { QTest::mouseClick(&Child<QPushButton>(*colour_, "colour"), Qt::LeftButton); },
        [](QColorDialog& dialog) { dialog.accept(); }))
        << "no colour dialog opens";
    EXPECT_EQ(SwatchMiddle(*colour_), QColor(0, 255, 0)) << "the swatches still show the values";
    EXPECT_EQ(SwatchMiddle(*line_), QColor(4, 0, 0));
}

}  // namespace
}  // namespace qm::test
