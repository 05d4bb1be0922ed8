/*
 * Drives the join, split, splice, re-string, unravel, arc-radius and alter dialogs through their
 * widgets, found by object name, and checks the strings that end up in the folder's store. Modal
 * dialogs block their caller, so a handler is registered with WhenModalOpens before the call that
 * opens the dialog, and that handler has to close it. The split, splice, re-string and unravel
 * dialogs are opened directly and get the user's picks through OnCoordMsg. The tests share one
 * fixture with a small job; they add strings to its folder and address them by store index, which
 * changes when strings are deleted.
 */
#include "document/ui/StringStyleButtons.h"
#include "edit/ui/AlterStringsDlg.h"
#include "edit/ui/ArcRadiusDlg.h"
#include "edit/ui/JoinStringsDlg.h"
#include "edit/ui/ReStringDlg.h"
#include "edit/ui/SpliceStringsDlg.h"
#include "edit/ui/SplitStringDlg.h"
#include "edit/ui/StringInfoDlg.h"

#include "jobdb/StringFolder.h"
#include "jobdb/ui/FolderCombo.h"
#include "testing/CalculationJobTesting.h"
#include "testing/ModalDialogs.h"
#include "testing/Screenshots.h"
#include "testing/StringFolderTesting.h"
#include "testing/StyleTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <tuple>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The calculation job with points 1 to 6 at (10 k, 0) and a folder "lots".
class StringOperationDialogsTest : public CalculationJobTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the points and the folder are added to the doc_
        // inherited from it.
        CalculationJobTest::SetUp();
        for (int number = 1; number <= 6; ++number) {
            PointValues values;
            values.easting = 10.0 * number;
            // AddPoint gets its own variable, so nothing it does to that argument can disturb the
            // loop counter.
            int stored = number;
            // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on an
            // incomplete set of points.
            ASSERT_NE(doc_.m_pointStore.AddPoint(values, stored, true, false), kNotFound);
        }
        lots_ = AddJobFolder(doc_, "lots");
        // The helpers below dereference lots_ without a check and rely on this.
        ASSERT_NE(lots_, nullptr);
    }

    // Returns the new string's index in the store. Most tests ignore it and count instead: the
    // first string added is 0, the second 1.
    int AddString(const char* id, const std::vector<int>& numbers)
    {
        return AddPlainString(*lots_, id, numbers);
    }

    // Gives the point numbers of string s in stored order and drops each vertex's direction. An
    // ElementsAre on the result therefore checks the order as well as the members.
    std::vector<int> Numbers(int s) const
    {
        std::vector<int> numbers;
        for (const auto& [number, direction] : VertexList(*lots_, s))
            numbers.push_back(number);
        return numbers;
    }

    // Looks through all descendants of the dialog for a control with this type and object name. A
    // miss is reported with the name but does not stop the test, and null comes back, so callers
    // must use names the dialog really has.
    template <typename Control>
    static Control* Find(QWidget& dialog, const char* name)
    {
        auto* control = dialog.findChild<Control*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    static void ClickButton(QWidget& dialog, const char* name)
    {
        QTest::mouseClick(Find<QPushButton>(dialog, name), Qt::LeftButton);
    }

    // The pen word holds red in its lowest byte, then green, then blue: 0x0000FF is red and
    // 0xFF0000 is blue.
    void SetStyle(int s, std::uint32_t penWord, int lineType, int lineGroup)
    {
        CStringStore& strings = lots_->GetStore();
        strings.SetPenWord(s, penWord);
        strings.SetLineType(s, lineType);
        strings.SetLineGroup(s, lineGroup);
    }

    // The string's colour, line type and line width.
    std::tuple<std::uint32_t, int, int> Style(int s) const
    {
        CStringStore& strings = lots_->GetStore();
        return {strings.GetPenWord(s), strings.GetLineType(s), strings.PeekLineGroup(s)};
    }

    // Searches by type alone and returns the first match, so it suits dialogs with a single colour
    // button.
    static StringColourButton& ColourOf(QWidget& dialog)
    {
        auto* colour = dialog.findChild<StringColourButton*>();
        EXPECT_NE(colour, nullptr);
        return *colour;
    }

    static StringLineButton& LineOf(QWidget& dialog)
    {
        auto* line = dialog.findChild<StringLineButton*>();
        EXPECT_NE(line, nullptr);
        return *line;
    }

    // Stands in for the line-type dialog. A test puts the type and width to return into answer
    // before the button is clicked; with no answer set it acts as cancelled. Each opening adds the
    // pair it started from to presets.
    FakeLineStyles lineStyles_;
    CStringFolder* lots_ = nullptr;
};

// "edge" is stored as 5,4,3 and meets "kerb" at point 3 with its last point. Reversed it reads
// 3,4,5, so the join gives 1,2,3,4,5 with the shared point 3 kept once.
TEST_F(StringOperationDialogsTest, JoinReversesTheCurrentEntryShowsItsInfoAndJoins)
{
    AddString("kerb", {1, 2, 3});
    AddString("edge", {5, 4, 3});
    SetStyle(0, 0x0000FF, 4, 2);
    SetStyle(1, 0xFF0000, 6, 3);
    doc_.ToggleStringSelection(lots_, 0);
    doc_.ToggleStringSelection(lots_, 1);
    QtJoinStringsPrompt prompt(lineStyles_);
    // JoinStrings() takes no prompt argument, so the prompt is installed for it to find. Being
    // declared after prompt, install is destroyed first and never outlasts the object it refers
    // to.
    const ScopedInstall<JoinStringsPrompt> install(prompt);
    // Filled in while the info dialog is open and compared after JoinStrings() returns, when both
    // dialogs are gone.
    std::string infoDefinition;
    std::tuple<std::uint32_t, int, int> infoStyle;
    bool infoButtonsOpenNothing = false;
    WhenModalOpens<CJoinStringsDlg>([&](CJoinStringsDlg& dialog) {
        EXPECT_EQ(ColourOf(dialog).Colour(), 0x0000FFu) << "the first string's style to start with";
        EXPECT_EQ(LineOf(dialog).LineType(), 4);
        EXPECT_EQ(LineOf(dialog).LineWidth(), 2);
        auto* list = Find<QListWidget>(dialog, "list");
        auto* definition = Find<QPlainTextEdit>(dialog, "definition");
        // The definition box shows the entries in list order with "+++" between them.
        EXPECT_EQ(definition->toPlainText().toStdString(), "1,2,3+++5,4,3");
        list->setCurrentRow(1);
        ClickButton(dialog, "reverse");
        // The row must survive the reversal, since Info below acts on the current entry.
        EXPECT_EQ(list->currentRow(), 1);
        // The ID is padded with spaces, and the last column reads "Yes" for the reversed entry.
        EXPECT_EQ(list->item(1)->text().toStdString(), "lots\t\tedge           \tYes");
        EXPECT_EQ(definition->toPlainText().toStdString(), "1,2,3+++3,4,5");
        // Registered before Info is clicked, because that click returns only when the nested
        // dialog has closed.
        WhenModalOpens<CStringInfoDlg>([&](CStringInfoDlg& info) {
            infoDefinition = Find<QPlainTextEdit>(info, "definition")->toPlainText().toStdString();
            infoStyle = {ColourOf(info).Colour(), LineOf(info).LineType(), LineOf(info).LineWidth()};
            infoButtonsOpenNothing = !Find<QPushButton>(info, "colour")->isEnabled() &&
                                     !Find<QPushButton>(info, "line")->isEnabled();
            SaveScreenshot(info, "string-info");
            ClickButton(info, "ok");
        });
        ClickButton(dialog, "info");
        EXPECT_EQ(list->currentRow(), 1);
        Find<QLineEdit>(dialog, "id")->setText(QStringLiteral("joined"));
        Find<QLineEdit>(dialog, "class")->setText(QStringLiteral("kerb"));
        EXPECT_FALSE(SaveScreenshot(dialog, "join-strings").empty());
        ClickButton(dialog, "ok");
    });
    doc_.JoinStrings();
    // Reversing changes only the join dialog's list. The store still holds 5,4,3 at this point,
    // and that is what Info reads.
    EXPECT_EQ(infoDefinition, "5,4,3") << "in stored order";
    EXPECT_EQ(infoStyle, std::make_tuple(0xFF0000u, 6, 3)) << "the current entry's style";
    EXPECT_TRUE(infoButtonsOpenNothing);
    ASSERT_EQ(lots_->GetStore().GetStringCount(), 1) << "the originals deleted";
    EXPECT_EQ(lots_->GetStringId(0), "joined");
    EXPECT_EQ(lots_->GetStringClass(0), "kerb");
    EXPECT_EQ(Style(0), std::make_tuple(0x0000FFu, 4, 2)) << "the style untouched is the first string's";
    EXPECT_THAT(Numbers(0), ElementsAre(1, 2, 3, 4, 5));
}

TEST_F(StringOperationDialogsTest, JoinGivesTheNewStringTheColourAndLineStyleChosen)
{
    AddString("kerb", {1, 2, 3});
    AddString("edge", {3, 4});
    SetStyle(0, 0x0000FF, 4, 2);
    // Selection order matters: "kerb" is selected first, so its style is the one the dialog
    // proposes.
    doc_.ToggleStringSelection(lots_, 0);
    doc_.ToggleStringSelection(lots_, 1);
    QtJoinStringsPrompt prompt(lineStyles_);
    const ScopedInstall<JoinStringsPrompt> install(prompt);
    WhenModalOpens<CJoinStringsDlg>([&](CJoinStringsDlg& dialog) {
        // The walk goes from the ID through the two buttons to DP #.
        std::vector<std::string> walked;
        Find<QLineEdit>(dialog, "id")->setFocus();
        // The dialog's own focus widget: the application's is none while the window is not yet
        // active, which a loaded machine can leave it for a while.
        for (int step = 0; step < 3; ++step) {
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            walked.push_back(dialog.focusWidget()->objectName().toStdString());
        }
        EXPECT_THAT(walked, ElementsAre("colour", "line", "dpNumber"));
        EXPECT_TRUE(ChooseColour(*Find<QPushButton>(dialog, "colour"), QColor(0x12, 0x34, 0x56)));
        // Has to be set before the click, as the fake is asked for its answer during it.
        lineStyles_.answer = {{7, 5}};
        ClickButton(dialog, "line");
        // 4 and 2 are the type and width given to "kerb" above.
        EXPECT_EQ(lineStyles_.presets.back(), std::make_pair(4, 2))
            << "the line-type dialog opens on the style";
        SaveScreenshot(dialog, "join-strings-styled");
        ClickButton(dialog, "ok");
    });
    doc_.JoinStrings();
    ASSERT_EQ(lots_->GetStore().GetStringCount(), 1);
    // QColor(0x12, 0x34, 0x56) has red 0x12, green 0x34 and blue 0x56. With red in the lowest byte
    // that becomes 0x563412.
    EXPECT_EQ(Style(0), std::make_tuple(0x563412u, 7, 5));
}

// The entry is reversed before Cancel, so a reversal written straight to the store would show up
// as 3,2,1.
TEST_F(StringOperationDialogsTest, JoinCancelledChangesNothing)
{
    AddString("kerb", {1, 2, 3});
    AddString("edge", {3, 4});
    doc_.ToggleStringSelection(lots_, 0);
    doc_.ToggleStringSelection(lots_, 1);
    QtJoinStringsPrompt prompt(lineStyles_);
    const ScopedInstall<JoinStringsPrompt> install(prompt);
    WhenModalOpens<CJoinStringsDlg>([&](CJoinStringsDlg& dialog) {
        Find<QListWidget>(dialog, "list")->setCurrentRow(0);
        ClickButton(dialog, "reverse");
        ClickButton(dialog, "cancel");
    });
    doc_.JoinStrings();
    EXPECT_EQ(lots_->GetStore().GetStringCount(), 2);
    EXPECT_THAT(Numbers(0), ElementsAre(1, 2, 3));
}

TEST_F(StringOperationDialogsTest, SplitPicksAlternateIntoTheLineFieldsWithTheEndProposed)
{
    AddString("kerb", {1, 2, 3, 4, 5, 6});
    doc_.ToggleStringSelection(lots_, 0);
    auto* dialog = Open<CSplitStringDlg>();
    EXPECT_EQ(Find<QLabel>(*dialog, "folder")->text().toStdString(), "lots");
    EXPECT_EQ(Find<QPlainTextEdit>(*dialog, "definition")->toPlainText().toStdString(), "1,2,3,4,5,6");
    EXPECT_EQ(Find<QLineEdit>(*dialog, "newId1")->text().toStdString(), "kerb");
    auto* lineStart = Find<QLineEdit>(*dialog, "lineStart");
    auto* lineEnd = Find<QLineEdit>(*dialog, "lineEnd");
    // The dialog opens in the mode that splits at a point, where the line fields are disabled.
    EXPECT_FALSE(lineStart->isEnabled());

    QTest::mouseClick(Find<QRadioButton>(*dialog, "splitAtString"), Qt::LeftButton);
    EXPECT_TRUE(lineStart->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>(*dialog, "splitPoint")->isEnabled());
    // A return of 1 means the dialog took the pick. Point 2 goes to the start, and 3, the next
    // point in the string, is proposed as the end.
    EXPECT_EQ(dialog->OnCoordMsg(coord_msg::kPointNumber, 2), 1);
    EXPECT_EQ(lineStart->text().toStdString(), "2");
    EXPECT_EQ(lineEnd->text().toStdString(), "3") << "the end proposed on entering its field";
    // This pick belongs to the end field and replaces the proposed 3.
    EXPECT_EQ(dialog->OnCoordMsg(coord_msg::kPointNumber, 4), 1);
    EXPECT_EQ(lineEnd->text().toStdString(), "4");
    EXPECT_EQ(dialog->OnCoordMsg(coord_msg::kPointNumber, 3), 1);
    EXPECT_EQ(lineStart->text().toStdString(), "3") << "the next pick starts the line again";
    // The line now runs from 2 to 4. The split keeps 1,2 and 4,5,6, and point 3, which lies
    // between the two ends, belongs to neither part.
    lineStart->setText(QStringLiteral("2"));
    SaveScreenshot(*dialog, "split-string");

    // A QPointer turns null when its object is destroyed, so it can still be tested once the raw
    // pointer is unusable.
    QPointer<CSplitStringDlg> guarded(dialog);
    ClickButton(*dialog, "ok");
    ASSERT_EQ(lots_->GetStore().GetStringCount(), 2);
    EXPECT_THAT(Numbers(0), ElementsAre(1, 2));
    EXPECT_THAT(Numbers(1), ElementsAre(4, 5, 6));
    DeleteClosedDialogs();
    EXPECT_TRUE(guarded.isNull()) << "a split closes the dialog";
}

// Point 1 is an end of the string, so splitting there would leave nothing on one side. The dialog
// reports it, stays open and puts the focus back on the field to correct.
TEST_F(StringOperationDialogsTest, SplitRefusedKeepsTheDialogOpenOnTheField)
{
    AddString("kerb", {1, 2, 3});
    doc_.ToggleStringSelection(lots_, 0);
    auto* dialog = Open<CSplitStringDlg>();
    auto* splitPoint = Find<QLineEdit>(*dialog, "splitPoint");
    dialog->OnCoordMsg(coord_msg::kPointNumber, 1);
    EXPECT_EQ(splitPoint->text().toStdString(), "1");
    ClickButton(*dialog, "ok");
    EXPECT_THAT(ui_.Messages(), ElementsAre("Cannot use first or last point in string"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->focusWidget(), splitPoint);
    EXPECT_THAT(Numbers(0), ElementsAre(1, 2, 3));
}

// The points of "b" are stored as 3,5,4, yet the spliced string runs 1,2,3,4,5, so the result is
// more than one list appended to the other.
TEST_F(StringOperationDialogsTest, SplicePicksGoToTheFirstThenTheSecondString)
{
    AddString("a", {1, 2, 3});
    AddString("b", {3, 5, 4});
    AddString("c", {6});
    auto* dialog = Open<CSpliceStringsDlg>();
    // A picked string carries the folder name, the ID, the folder and the store index. These
    // indices hold only until the splice deletes a string.
    const PickedString a{"lots", "a", lots_, 0};
    const PickedString b{"lots", "b", lots_, 1};
    const PickedString c{"lots", "c", lots_, 2};
    dialog->OnCoordMsg(coord_msg::kPickedString, &a);
    dialog->OnCoordMsg(coord_msg::kPickedString, &b);
    EXPECT_EQ(Find<QComboBox>(*dialog, "string1")->currentText().toStdString(), "a");
    EXPECT_EQ(Find<QComboBox>(*dialog, "string2")->currentText().toStdString(), "b");
    // Entering the second string's fields sends the next pick there.
    Find<QComboBox>(*dialog, "folder2")->setFocus(Qt::MouseFocusReason);
    dialog->OnCoordMsg(coord_msg::kPickedString, &c);
    EXPECT_EQ(Find<QComboBox>(*dialog, "string2")->currentText().toStdString(), "c");
    EXPECT_EQ(Find<QComboBox>(*dialog, "string1")->currentText().toStdString(), "a");
    // Picks alternate between the two strings. This one replaces "a" in the first, the next
    // replaces "c" in the second, and "b" is then named twice.
    dialog->OnCoordMsg(coord_msg::kPickedString, &b);
    EXPECT_EQ(Find<QComboBox>(*dialog, "string1")->currentText().toStdString(), "b");
    dialog->OnCoordMsg(coord_msg::kPickedString, &b);
    SaveScreenshot(*dialog, "splice-strings");

    // The same string twice is refused; it stays.
    ClickButton(*dialog, "ok");
    EXPECT_THAT(ui_.Messages(), ElementsAre(kSameStringMessage));
    EXPECT_EQ(lots_->GetStore().GetStringCount(), 3);

    // The refusal put the focus on the second string: entering the first sends the picks there again.
    Find<QComboBox>(*dialog, "folder1")->setFocus(Qt::MouseFocusReason);
    dialog->OnCoordMsg(coord_msg::kPickedString, &a);
    dialog->OnCoordMsg(coord_msg::kPickedString, &b);
    ClickButton(*dialog, "ok");
    // "b" has been merged into "a" and deleted, which moves "c" from index 2 to index 1.
    ASSERT_EQ(lots_->GetStore().GetStringCount(), 2);
    EXPECT_THAT(Numbers(0), ElementsAre(1, 2, 3, 4, 5));
    // A further OK names the string "b" that is gone: told, nothing else changes.
    ClickButton(*dialog, "ok");
    // Messages accumulate over the test, so only the last one is compared; the earlier refusal is
    // still in the list.
    EXPECT_EQ(ui_.Messages().back(), kStringNotInFolderMessage);
    EXPECT_THAT(Numbers(0), ElementsAre(1, 2, 3, 4, 5));
    EXPECT_THAT(Numbers(1), ElementsAre(6));
    EXPECT_TRUE(dialog->isVisible());
}

// String "a" visits eastings 10, 40, 20, 30. With 4 as the last point it is reordered to 1,2,3,4.
TEST_F(StringOperationDialogsTest, ReStringTakesAPickedStringAndLastPointAndStaysOpen)
{
    AddString("a", {1, 4, 2, 3});
    AddString("b", {2, 1});
    auto* dialog = Open<CReStringDlg>();
    const PickedString a{"lots", "a", lots_, 0};
    dialog->OnCoordMsg(coord_msg::kPickedString, &a);
    dialog->OnCoordMsg(coord_msg::kPointNumber, 4);
    EXPECT_EQ(Find<QLineEdit>(*dialog, "lastPoint")->text().toStdString(), "4");
    ClickButton(*dialog, "ok");
    EXPECT_THAT(Numbers(0), ElementsAre(1, 2, 3, 4));
    EXPECT_TRUE(dialog->isVisible());

    // Typed names: the String list offers the IDs of the folder typed.
    auto* folder = Find<QComboBox>(*dialog, "folder");
    auto* string = Find<QComboBox>(*dialog, "string");
    folder->setEditText(QStringLiteral("lots"));
    // The popup is opened and closed the way a user would, so that the list is offered for the
    // typed folder before its entries are counted.
    string->showPopup();
    string->hidePopup();
    ASSERT_EQ(string->count(), 2);
    EXPECT_EQ(string->itemText(1).toStdString(), "b");
    string->setEditText(QStringLiteral("b"));
    Find<QLineEdit>(*dialog, "lastPoint")->setText(QStringLiteral("1"));
    ClickButton(*dialog, "ok");
    // "b" already ends at the requested point 1, so its order stays 2,1.
    EXPECT_THAT(Numbers(1), ElementsAre(2, 1));
    folder->setEditText(QStringLiteral("roads"));
    ClickButton(*dialog, "ok");
    // ElementsAre compares the whole list, so this also shows that the two earlier OKs raised no
    // message.
    EXPECT_THAT(ui_.Messages(), ElementsAre(kFolderNotInJobMessage));
}

// Unlike re-stringing, this takes no last point. From point 1 at easting 10 the string is put in
// order of position: 20, 30, 40.
TEST_F(StringOperationDialogsTest, UnravelChainsThePickedString)
{
    AddString("a", {1, 4, 2, 3});
    auto* dialog = Open<CUnravelStringDlg>();
    const PickedString a{"lots", "a", lots_, 0};
    dialog->OnCoordMsg(coord_msg::kPickedString, &a);
    ClickButton(*dialog, "ok");
    EXPECT_THAT(Numbers(0), ElementsAre(1, 2, 3, 4));
    SaveScreenshot(*dialog, "unravel-string");
}

TEST_F(StringOperationDialogsTest, ArcRadiusShowsTheMaximumAndRefusesNoRadius)
{
    QtArcRadiusPrompt prompt;
    WhenModalOpens<CArcRadiusDlg>([&](CArcRadiusDlg& dialog) {
        EXPECT_EQ(Find<QLineEdit>(dialog, "radius")->text().trimmed().toStdString(), "5.000");
        EXPECT_EQ(Find<QLabel>(dialog, "maximum")->text().toStdString(), "Maximum radius = 10.000");
        SaveScreenshot(dialog, "arc-radius");
        Find<QLineEdit>(dialog, "radius")->setText(QStringLiteral("NULL"));
        // This OK is refused and leaves the dialog open, which lets the same handler enter a valid
        // radius and press OK again.
        ClickButton(dialog, "ok");
        EXPECT_TRUE(dialog.isVisible());
        Find<QLineEdit>(dialog, "radius")->setText(QStringLiteral("4.5"));
        ClickButton(dialog, "ok");
    });
    // The first argument is the radius proposed, the second the maximum shown. Ask() returns once
    // the dialog closes, and its result is empty after Cancel.
    const std::optional<double> radius = prompt.Ask(5.0, 10.0);
    ASSERT_TRUE(radius);
    EXPECT_DOUBLE_EQ(*radius, 4.5);
    EXPECT_THAT(ui_.Messages(), ElementsAre("Please enter a radius greater than zero."));

    WhenModalOpens<CArcRadiusDlg>([&](CArcRadiusDlg& dialog) { ClickButton(dialog, "cancel"); });
    EXPECT_FALSE(prompt.Ask(5.0, 10.0));
}

// How the user works the Alter dialog, and the colour, line type, width and class the two selected
// strings (green, type 4, width 3, "kerb") have after OK.
struct AlterCase {
    const char* what;
    // Runs inside the open dialog, just before OK is clicked.
    std::function<void(QWidget& dialog, FakeLineStyles& lineStyles)> act;
    std::uint32_t penWord;
    int lineType;
    int lineGroup;
    const char* stringClass;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AlterCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const AlterCase& alter, std::ostream* out)
{
    *out << alter.what;
}

class AlterStringsDialogTest : public StringOperationDialogsTest,
                               public ::testing::WithParamInterface<AlterCase> {};

// The dialog starts from black and line style 1, 1, not from the strings' own green, 4 and 3. What
// is written must therefore depend on whether the user made a choice, not on whether a value
// differs from the one first shown.
TEST_P(AlterStringsDialogTest, WritesOnlyWhatTheUserChose)
{
    for (const char* id : {"a", "b"}) {
        const int s = AddString(id, {1, 2});
        lots_->GetStore().SetStringClass(s, "kerb");
        SetStyle(s, 0x00FF00, 4, 3);
        doc_.ToggleStringSelection(lots_, s);
    }
    WhenModalOpens<CAlterStringsDlg>([&](CAlterStringsDlg& dialog) {
        GetParam().act(dialog, lineStyles_);
        SaveScreenshot(dialog, "alter-strings");
        ClickButton(dialog, "ok");
    });
    AlterStrings(doc_, lineStyles_);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(Style(s), std::make_tuple(GetParam().penWord, GetParam().lineType, GetParam().lineGroup))
            << GetParam().what;
        EXPECT_EQ(lots_->GetStringClass(s), GetParam().stringClass) << GetParam().what;
    }
}

// The case lambdas sit outside the fixture and cannot reach its protected ClickButton, hence this
// free function.
void ClickIn(QWidget& dialog, const char* name)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlterStringsDialogTest,
    ::testing::Values(
        AlterCase{"nothing touched", [](QWidget&, FakeLineStyles&) {}, 0x00FF00, 4, 3, "kerb"},
        AlterCase{"class typed",
                  [](QWidget& dialog, FakeLineStyles&) {
                      // Typed as key events, which QLineEdit reports as a user's edit
                      // (textEdited); setText would not emit that signal.
                      QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("class")),
                                       QStringLiteral("fence"));
                  },
                  0x00FF00, 4, 3, "fence"},
        AlterCase{"colour chosen",
                  [](QWidget& dialog, FakeLineStyles&) {
                      EXPECT_TRUE(ChooseColour(*dialog.findChild<QPushButton*>(QStringLiteral("colour")),
                                               QColor(0x12, 0x34, 0x56)));
                  },
                  0x563412, 4, 3, "kerb"},
        AlterCase{"black chosen, the colour shown at the start",
                  [](QWidget& dialog, FakeLineStyles&) {
                      // The choice equals the colour already shown, so comparing old and new
                      // values would miss it; the strings must still turn from green to black.
                      EXPECT_TRUE(ChooseColour(*dialog.findChild<QPushButton*>(QStringLiteral("colour")),
                                               QColor(0, 0, 0)));
                  },
                  0x000000, 4, 3, "kerb"},
        AlterCase{"colour dialog cancelled",
                  [](QWidget& dialog, FakeLineStyles&) {
                      // The first lambda opens the colour dialog, the second works it. Red is made
                      // current before the rejection, to show that a colour merely looked at is
                      // not a choice.
                      WithModalDialog<QColorDialog>([&] { ClickIn(dialog, "colour"); },
                                                    [](QColorDialog& colours) {
                                                        colours.setCurrentColor(Qt::red);
                                                        colours.reject();
                                                    });
                  },
                  0x00FF00, 4, 3, "kerb"},
        AlterCase{"line style chosen",
                  [](QWidget& dialog, FakeLineStyles& lineStyles) {
                      lineStyles.answer = {{7, 5}};
                      ClickIn(dialog, "line");
                      EXPECT_EQ(lineStyles.presets.back(), std::make_pair(1, 1))
                          << "the dialog starts from 1, 1";
                  },
                  0x00FF00, 7, 5, "kerb"},
        AlterCase{"the line style shown at the start chosen",
                  [](QWidget& dialog, FakeLineStyles& lineStyles) {
                      // The answer matches the starting pair, yet it counts as a choice: both
                      // strings go from 4, 3 to 1, 1.
                      lineStyles.answer = {{1, 1}};
                      ClickIn(dialog, "line");
                  },
                  0x00FF00, 1, 1, "kerb"},
        AlterCase{"line-type dialog cancelled",
                  [](QWidget& dialog, FakeLineStyles&) { ClickIn(dialog, "line"); }, 0x00FF00, 4, 3,
                  "kerb"}));

}  // namespace
}  // namespace qm::test
