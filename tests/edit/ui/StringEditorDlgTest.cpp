/*
 * Exercises the dialogs that add and change strings on a real document of nine points in a
 * temporary folder. JobPlanView plays the plan: it takes over new folders and records preview
 * requests, while picks in the plan are imitated by calling OnCoordMsg. Show puts a working string
 * at the end of the folder; Apply and Finish then write the folder's file, and Cancel takes the
 * working string out again. The string indexes in the checks rely on that order. The tests for
 * changing strings start from a folder that already holds three.
 */
#include "edit/ui/AddStringsDlg.h"
#include "edit/ui/ChangeStringsDlg.h"

#include "../StringJobTesting.h"

#include "PointDialogTesting.h"
#include "testing/StyleTesting.h"

#include "common/ui/PointListEdit.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "jobdb/ui/FolderCombo.h"
#include "jobdb/ui/StringIdCombo.h"
#include "testing/FixtureBytes.h"
#include "testing/Screenshots.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <QColorDialog>
#include <QPointer>
#include <QPushButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;

// Compared with the question word for word, including the line break.
constexpr char kDuplicateQuestion[] = "A String Already Exists with this ID\nDo you still want to use it";

// The plan view as the string dialogs reach it: it hands new folders to the job, and keeps which
// string each preview request names (the folder's current string at the time).
class JobPlanView final : public CalcMsgReceiver {
public:
    explicit JobPlanView(CQm1Doc& document) : document_(document) {}

    // Each opcode is recorded first, whether or not anything is done with it. What follows depends
    // on the type held by the payload, and the answer is 1 in every case.
    int OnCalcMsg(int opcode, const CalcMsgPayload& payload) override
    {
        opcodes.push_back(opcode);
        if (const auto* folder = std::get_if<CStringFolder*>(&payload);
            folder != nullptr && *folder != nullptr) {
            // The raw pointer carries ownership. The unique_ptr takes it over and passes it to the
            // document, so the sender must not delete the folder afterwards.
            if (opcode == calc_msg::kAddFolder)
                document_.FindOrCreateStringFolder(std::unique_ptr<CStringFolder>(*folder), 0, 0);
            if (opcode == calc_msg::kHighlightString)
                previews.push_back((*folder)->GetCurrentString());
        }
        // Kept for comparison only: the dialog it points to may already be deleted when a test
        // reads it.
        if (const auto* closing = std::get_if<const CoordMsgReceiver*>(&payload))
            closed = *closing;
        return 1;
    }

    int Count(int opcode) const
    {
        return static_cast<int>(std::count(opcodes.begin(), opcodes.end(), opcode));
    }
    // Whether a preview is on the plan: every request draws or removes one.
    bool PreviewShown() const { return previews.size() % 2 == 1; }

    std::vector<int> opcodes;
    // Requests to draw and to remove look alike, so only their number tells the state: after three
    // the preview is shown, after four it is gone.
    std::vector<int> previews;
    const CoordMsgReceiver* closed = nullptr;

private:
    CQm1Doc& document_;
};

// A job of points 1 to 9 in a temporary folder, and a string dialog on it, shown and active.
class StringEditorDlgTest : public ::testing::Test {
protected:
    void SetUp() override { OpenNinePointJob(doc_, folder_); }

    // Cancelling first lets the dialog take back its working string and preview while the document
    // is still open. The dialog is then deleted at once, without waiting for an event loop, and
    // the document is closed last. dialog_ is null when the dialog has already been deleted, and
    // deleting null does nothing.
    void TearDown() override
    {
        if (dialog_ != nullptr)
            dialog_->OnCancel();
        delete dialog_.data();
        EXPECT_TRUE(doc_.OnCloseDocument());
    }

    // Folder "lots" holding the strings: ID and definition.
    CStringFolder* AddLots(const std::vector<std::pair<std::string, std::string>>& strings)
    {
        // The session gives a new folder to this callback, which puts it into the document
        // directly, so no plan view takes part.
        StringEditSession session(doc_, [this](std::unique_ptr<CStringFolder> folder) {
            doc_.FindOrCreateStringFolder(std::move(folder), 0, 0);
        });
        // Each string is built and stored before the next, so their indexes follow the order of
        // the list. A further call adds its strings behind those already in the folder.
        for (const auto& [id, definition] : strings) {
            StringAttributes attributes;
            attributes.id = id;
            EXPECT_EQ(session.BuildNew("lots", attributes, ParseStringDefinition(definition)), "");
            EXPECT_EQ(session.Store(), "");
        }
        // The document owns the folder; callers only borrow the pointer.
        return doc_.FindStringFolder("lots");
    }

    // The dialog is made with new because it deletes itself after closing. dialog_ is set before
    // the dialog is shown, since Button, IdField and the other helpers reach it through that
    // pointer.
    template <typename Dialog>
    Dialog& Open()
    {
        auto* dialog = new Dialog(CalculationSetting{&view_, nullptr, doc_}, lineStyles_);
        dialog_ = dialog;
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        return *dialog;
    }

    QPushButton& Button(const char* name) { return Child<QPushButton>(*dialog_, name); }
    void Click(const char* name) { QTest::mouseClick(&Button(name), Qt::LeftButton); }
    CFolderCombo& FolderField() { return Child<CFolderCombo>(*dialog_, "folder"); }
    CStringIdCombo& IdField() { return Child<CStringIdCombo>(*dialog_, "stringId"); }
    CPointListEdit& Definition() { return Child<CPointListEdit>(*dialog_, "definition"); }
    std::string DefinitionText() { return Definition().toPlainText().toStdString(); }

    // Types into the field after clicking into it.
    template <typename Field>
    void TypeInto(Field& field, const char* text)
    {
        QTest::mouseClick(&field, Qt::LeftButton);
        QTest::keyClicks(&field, QLatin1String(text));
    }
    // The folder field opens with a name already in it, so it is emptied first and the typed name
    // stands alone. The ID field is not emptied here and is expected to be blank.
    void TypeFolderAndId(const char* folder, const char* id)
    {
        FolderField().setFocus();
        FolderField().setEditText(QString());
        QTest::keyClicks(&FolderField(), QLatin1String(folder));
        IdField().setFocus();
        QTest::keyClicks(&IdField(), QLatin1String(id));
    }
    // The focus leaves the definition for a button, which no pick changes.
    void LeaveDefinition() { Button("finish").setFocus(); }

    ScriptedUiServices ui_;
    TempFolder folder_;
    CQm1Doc doc_;
    // Holds a reference to doc_ and is initialised from it, so it has to be declared after it.
    JobPlanView view_{doc_};
    FakeLineStyles lineStyles_;
    // Watches the dialog without owning it and becomes null when the dialog is deleted, which
    // TearDown relies on.
    QPointer<CStringEditorDlg> dialog_;
};

// The definition 1.5,+7,9 appears in two forms. The string in memory has the points
// 1,2,3,4,5,+7,9, where 1.5 is the run from 1 to 5, while the file keeps the short 1.5.
TEST_F(StringEditorDlgTest, AddStringsMakesTheFolderOnShowAndWritesItsFileOnApply)
{
    auto& dialog = Open<CAddStringsDlg>();
    EXPECT_EQ(FolderField().currentText(), "lots") << "the default folder of a job without one";
    EXPECT_FALSE(Button("apply").isEnabled());
    TypeFolderAndId("KERB", "a");
    EXPECT_EQ(FolderField().currentText(), "kerb") << "a typed folder name is kept in lower case";
    TypeInto(Definition(), "1.5,+7,9");
    Click("show");

    EXPECT_EQ(view_.Count(calc_msg::kAddFolder), 1);
    CStringFolder* kerb = doc_.FindStringFolder("kerb");
    ASSERT_NE(kerb, nullptr);
    EXPECT_THAT(Definitions(*kerb), ElementsAre("a:1,2,3,4,5,+7,9"));
    EXPECT_TRUE(view_.PreviewShown());
    // The folder is new, so its first string has index 0.
    EXPECT_EQ(view_.previews.back(), 0);
    EXPECT_TRUE(Button("apply").isEnabled());
    // Folder and ID are locked while a working string exists; Apply releases them again.
    EXPECT_FALSE(FolderField().isEnabled());
    EXPECT_FALSE(IdField().isEnabled());
    EXPECT_FALSE(std::filesystem::exists(folder_ / "kerb.job")) << "nothing is written before Apply";
    SaveScreenshot(dialog, "add_strings");

    Click("apply");
    EXPECT_EQ(FileBytes(folder_ / "kerb.job"), Bytes("LOT a,P1,L1,1.5,+7,9,E\r\n"));
    EXPECT_FALSE(view_.PreviewShown());
    EXPECT_FALSE(Button("apply").isEnabled());
    EXPECT_TRUE(FolderField().isEnabled());
    EXPECT_EQ(DefinitionText(), "");
    EXPECT_EQ(FolderField().currentText(), "kerb");
    EXPECT_TRUE(doc_.GetStringFolders().back()->IsCurrent()) << "the folder stored into becomes current";
    EXPECT_TRUE(dialog.isVisible());
}

// A pick goes in where the cursor stood when the definition lost the focus. The slot then moves
// behind the new number, so 8 lands after 7 and not before it.
TEST_F(StringEditorDlgTest, PicksGoInAtTheSlotTheCursorLeftAndFollowEachOther)
{
    Open<CAddStringsDlg>();
    TypeFolderAndId("lots", "p");
    QTest::mouseClick(&Definition(), Qt::LeftButton);
    Definition().setPlainText("1,2,3");
    QTextCursor cursor = Definition().textCursor();
    cursor.setPosition(4);  // "1,2,|3"
    Definition().setTextCursor(cursor);
    LeaveDefinition();

    dialog_->OnCoordMsg(coord_msg::kPointNumber, 7);
    EXPECT_EQ(DefinitionText(), "1,2,7,3");
    dialog_->OnCoordMsg(coord_msg::kPointNumber, 8);
    EXPECT_EQ(DefinitionText(), "1,2,7,8,3");
    // The second number of the pair decides the sign: 2 gives +9 here, and 1 gives -6 in the next
    // test.
    dialog_->OnCoordMsg(coord_msg::kArcPointPair, ArcPointPair{9, 2});
    EXPECT_EQ(DefinitionText(), "1,2,7,8,+9,3");
    // Each pick shows the string it makes.
    EXPECT_THAT(Definitions(*doc_.FindStringFolder("lots")), ElementsAre("p:1,2,7,8,+9,3"));

    // A pick while another field had the focus last is not the definition's.
    Child<QLineEdit>(*dialog_, "class").setFocus();
    dialog_->OnCoordMsg(coord_msg::kPointNumber, 5);
    EXPECT_EQ(DefinitionText(), "1,2,7,8,+9,3");
}

// With nothing behind the cursor, each pick ends in a comma and the next one continues from there.
// The first three picks arrive while the definition has the focus, and the fourth after a button
// has taken it; both must append.
TEST_F(StringEditorDlgTest, PicksIntoAFreshDefinitionAreAppendedInTheOrderPicked)
{
    Open<CAddStringsDlg>();
    TypeFolderAndId("lots", "p");
    QTest::mouseClick(&Definition(), Qt::LeftButton);
    dialog_->OnCoordMsg(coord_msg::kPointNumber, 4);
    dialog_->OnCoordMsg(coord_msg::kPointNumber, 5);
    dialog_->OnCoordMsg(coord_msg::kArcPointPair, ArcPointPair{6, 1});
    EXPECT_EQ(DefinitionText(), "4,5,-6,");
    // A click in the plan takes the focus from the dialog, with the cursor behind the last pick.
    LeaveDefinition();
    dialog_->OnCoordMsg(coord_msg::kPointNumber, 7);
    EXPECT_EQ(DefinitionText(), "4,5,-6,7,");
}

// IDs are compared without regard to case, so A clashes with the existing a. After No the folder
// must still hold its two strings and nothing else.
TEST_F(StringEditorDlgTest, NoToTheDuplicateIdQuestionLeavesTheDialogIdleOnStringId)
{
    CStringFolder* lots = AddLots({{"a", "1,2"}, {"b", ""}});
    Open<CAddStringsDlg>();
    TypeFolderAndId("lots", "A");
    Definition().setPlainText("3,4");
    // The question is asked and answered within the click on Show, so the answer has to be queued
    // before it.
    ui_.QueueAnswer(Answer::No);
    Click("show");
    ASSERT_EQ(ui_.Questions().size(), 1u);
    EXPECT_EQ(ui_.Questions()[0].text, kDuplicateQuestion);
    EXPECT_EQ(ui_.Questions()[0].buttons, AskButtons::YesNo);
    EXPECT_FALSE(Button("apply").isEnabled());
    EXPECT_TRUE(IdField().hasFocus());
    EXPECT_EQ(lots->GetStore().GetStringCount(), 2);

    // An ID whose string has no vertex is no duplicate.
    IdField().setEditText(QStringLiteral("b"));
    Click("show");
    EXPECT_EQ(ui_.Questions().size(), 1u);
    // The string b without points stays where it is, and the new b is added behind it.
    EXPECT_THAT(Definitions(*lots), ElementsAre("a:1,2", "b:", "b:3,4"));
}

// The job holds points 1 to 9, so 99 cannot be found. Show refuses with one message; Apply tries
// the same definition again, adds a second message and writes no file.
TEST_F(StringEditorDlgTest, AnUnknownPointIsRefusedAndNothingIsStored)
{
    Open<CAddStringsDlg>();
    TypeFolderAndId("kerb", "a");
    Definition().setPlainText("1,99");
    Click("show");
    EXPECT_THAT(ui_.Messages(), ElementsAre("Point  99 not found in database"));
    Click("apply");
    EXPECT_EQ(ui_.Messages().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "kerb.job"));
    EXPECT_TRUE(Button("apply").isEnabled()) << "the dialog stays as it was";
}

// Show has already put the working string into the folder, which is why the count is 2 before
// Cancel brings it back to the one string a.
TEST_F(StringEditorDlgTest, CancelDropsTheWorkingStringAndTellsTheViewItCloses)
{
    CStringFolder* lots = AddLots({{"a", "1,2"}});
    auto& dialog = Open<CAddStringsDlg>();
    TypeFolderAndId("lots", "new");
    Definition().setPlainText("4,5,6");
    Click("show");
    EXPECT_EQ(lots->GetStore().GetStringCount(), 2);
    Click("cancel");
    EXPECT_THAT(Definitions(*lots), ElementsAre("a:1,2"));
    EXPECT_FALSE(view_.PreviewShown());
    // The dialog is compared as its CoordMsgReceiver base, the type the view was given, because a
    // base can lie at a different address from the whole object. This has to happen before the
    // deletion below, after which the reference dialog is no longer valid.
    EXPECT_EQ(view_.closed, static_cast<const CoordMsgReceiver*>(&dialog));
    // A deferred deletion is only a posted event, and no event loop is running here, so it is
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog_.isNull());
}

TEST_F(StringEditorDlgTest, FinishMovesOnFromAFieldAndStoresFromItsButton)
{
    Open<CAddStringsDlg>();
    TypeFolderAndId("kerb", "k");
    auto& stringClass = Child<QLineEdit>(*dialog_, "class");
    stringClass.setFocus();
    QTest::keyClick(&stringClass, Qt::Key_Return);
    EXPECT_TRUE(Child<QLineEdit>(*dialog_, "dpNumber").hasFocus()) << "Enter moves to the next field";
    EXPECT_TRUE(dialog_->isVisible());
    TypeInto(Definition(), "2,3");
    // Finish stores as Apply does and then closes; Apply is not clicked in this test, yet the file
    // must be there.
    Click("finish");
    EXPECT_EQ(FileBytes(folder_ / "kerb.job"), Bytes("LOT k,P1,L1,2,3,E\r\n"));
    EXPECT_FALSE(dialog_->isVisible());
}

// Each change alone must create the working string and enable Apply. That string stands at index
// 1, behind a, and its attributes are read from there.
TEST_F(StringEditorDlgTest, AChangedColourLineOrClassBeginsEditing)
{
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* header;  // colour, line type, line width and class of the working string
    };
    // Without a change the four values are 0, 1, 1 and 0, and each case alters only its own part.
    // Red gives 255, so the red share sits in the lowest byte of the colour number. The functions
    // go through dialog_ when they are called, so they act on the dialog opened in that round.
    const Case cases[] = {
        {"colour", [this] { EXPECT_TRUE(ChooseColour(Button("colour"), Qt::red)); }, "255 1 1 0"},
        {"line",
         [this] {
             // The answer must be set before the click, which asks for a line style and at once
             // receives type 4 and width 2.
             lineStyles_.answer = {{4, 2}};
             Click("line");
         },
         "0 4 2 0"},
        {"class",
         [this] {
             auto& stringClass = Child<QLineEdit>(*dialog_, "class");
             stringClass.setFocus();
             Retype(stringClass, "kerb");
             // The new class is taken over when the focus leaves its field, so the focus moves on
             // before the checks.
             Child<QLineEdit>(*dialog_, "dpNumber").setFocus();
         },
         "0 1 1 kerb"},
    };
    CStringFolder* lots = AddLots({{"a", "1,2"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open<CAddStringsDlg>();
        TypeFolderAndId("lots", "w");
        // Filling in folder and ID and then leaving them must not begin editing; the next check
        // shows that Apply is still off.
        Child<QLineEdit>(*dialog_, "class").setFocus();
        EXPECT_FALSE(Button("apply").isEnabled());
        c.change();
        EXPECT_TRUE(Button("apply").isEnabled());
        // Ends the test here if there is no working string, before index 1 is read.
        ASSERT_EQ(lots->GetStore().GetStringCount(), 2);
        CStringStore& strings = lots->GetStore();
        EXPECT_EQ(std::to_string(strings.GetPenWord(1)) + " " + std::to_string(strings.GetLineType(1)) + " " +
                      std::to_string(strings.GetLineGroup(1)) + " " + lots->GetStringClass(1),
                  c.header);
        Click("cancel");
        EXPECT_EQ(lots->GetStore().GetStringCount(), 1);
        // The next round opens a dialog of its own, so this one is deleted now and not left to its
        // deferred deletion.
        delete dialog_.data();
    }

    // The colour it has already, or the line-type dialog cancelled, begins nothing.
    Open<CAddStringsDlg>();
    TypeFolderAndId("lots", "w");
    EXPECT_TRUE(ChooseColour(Button("colour"), Qt::black));
    // The answer 4 and 2 from the line case is still set. An empty answer plays the cancelled
    // dialog.
    lineStyles_.answer.reset();
    Click("line");
    EXPECT_FALSE(Button("apply").isEnabled());
    EXPECT_EQ(lots->GetStore().GetStringCount(), 1);
}

// Folder "lots": a (1,2), b (3,4), c (5,6); c is selected.
class ChangeStringsDlgTest : public StringEditorDlgTest {
protected:
    void SetUp() override
    {
        // Opens the document, which AddLots and the selection below need.
        StringEditorDlgTest::SetUp();
        lots_ = AddLots({{"a", "1,2"}, {"b", "3,4"}, {"c", "5,6"}});
        doc_.ToggleStringSelection(lots_, 2);
        Open<CChangeStringsDlg>();
    }

    // Sends what the plan sends when string s is picked. The PickedString lives only for the
    // length of this call, so the dialog must not keep its address. s is an index into the folder
    // as it stands at that moment, and Apply changes indexes by moving a string to the end.
    void Pick(int s)
    {
        const PickedString picked{lots_->GetName(), lots_->GetStringId(s), lots_, s};
        dialog_->OnCoordMsg(coord_msg::kPickedString, &picked);
    }

    CStringFolder* lots_ = nullptr;
};

// Editing works on a copy: the original b stays at index 1 while the copy b:3,4,7 stands at index
// 3. Apply removes the original, so the copy moves up to index 2.
TEST_F(ChangeStringsDlgTest, APickedStringIsLoadedAndApplyMovesItToTheEndOfItsFolder)
{
    EXPECT_EQ(Child<QLineEdit>(*dialog_, "class").text(), "") << "empty until a string is loaded";
    IdField().setFocus();
    Pick(1);
    EXPECT_EQ(FolderField().currentText(), "lots");
    EXPECT_EQ(IdField().currentText(), "b");
    EXPECT_EQ(DefinitionText(), "3,4");
    EXPECT_EQ(Child<QLineEdit>(*dialog_, "dpNumber").text(), "0");
    EXPECT_TRUE(view_.PreviewShown());
    EXPECT_EQ(view_.previews.back(), 1);
    EXPECT_FALSE(Button("apply").isEnabled()) << "loading copies nothing";
    EXPECT_EQ(lots_->GetStore().GetStringCount(), 3);
    SaveScreenshot(*dialog_, "change_strings");

    QTest::mouseClick(&Definition(), Qt::LeftButton);
    // Ctrl+End puts the cursor behind the 4, wherever the mouse click left it.
    QTest::keyClick(&Definition(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&Definition(), QStringLiteral(",7,"));
    EXPECT_TRUE(Button("apply").isEnabled()) << "a number finished by a comma shows the string";
    EXPECT_THAT(Definitions(*lots_), ElementsAre("a:1,2", "b:3,4", "c:5,6", "b:3,4,7"));
    EXPECT_EQ(view_.previews.back(), 3);

    Click("apply");
    EXPECT_THAT(Definitions(*lots_), ElementsAre("a:1,2", "c:5,6", "b:3,4,7"));
    // c was selected at index 2. With b removed from in front of it, c is now at index 1, and the
    // selection must have followed.
    EXPECT_EQ(doc_.GetSelectedStrings(), (std::vector<SelectedString>{{lots_, 1}}))
        << "the selection still names string c";
    EXPECT_EQ(FileBytes(folder_ / "lots.job"),
              Bytes("LOT a,P1,L1,1,2,E\r\nLOT c,P1,L1,5,6,E\r\nLOT b,P1,L1,3,4,7,E\r\n"));
    EXPECT_FALSE(view_.PreviewShown());
    EXPECT_EQ(DefinitionText(), "");
    EXPECT_EQ(Child<QLineEdit>(*dialog_, "class").text(), "");

    // The same string picked again loads again after Apply.
    IdField().setFocus();
    // Index 2 now belongs to b at its new place.
    Pick(2);
    EXPECT_EQ(DefinitionText(), "3,4,7");
}

TEST_F(ChangeStringsDlgTest, StringPicksAreTakenOnlyWhileFolderOrStringIdHadTheFocus)
{
    QTest::mouseClick(&Definition(), Qt::LeftButton);
    Pick(0);
    EXPECT_EQ(DefinitionText(), "");
    FolderField().setFocus();
    Pick(0);
    EXPECT_EQ(DefinitionText(), "1,2");
    // Picking the loaded string again keeps it shown.
    const std::size_t previews = view_.previews.size();
    // Requests draw and remove the preview in turn, so one more would take it off the plan. The
    // second pick must therefore send none.
    Pick(0);
    EXPECT_EQ(view_.previews.size(), previews);
    EXPECT_TRUE(view_.PreviewShown());
}

TEST_F(ChangeStringsDlgTest, AStringChosenFromTheDroppedListIsLoaded)
{
    IdField().setFocus();
    IdField().showPopup();
    ASSERT_EQ(IdField().count(), 3);
    // An entry of the dropped list carries the string's index as well as its ID, and
    // StringIndexOfEntry reads the index back: 2 for c.
    EXPECT_EQ(CStringIdCombo::StringIndexOfEntry(IdField().itemText(2)), 2);
    IdField().hidePopup();
    IdField().setCurrentIndex(2);
    // Qt emits activated only when the user makes the choice, and setCurrentIndex does not, so the
    // test emits it itself.
    emit IdField().activated(2);
    EXPECT_EQ(DefinitionText(), "5,6");
    EXPECT_EQ(IdField().currentText(), "c") << "the ID is shown without its index";
}

// The asterisk marks 12 as a point that this job of nine points does not have. A number typed by
// the user would be refused, but a missing point that was loaded with the string passes Show and
// Apply without a message.
TEST_F(ChangeStringsDlgTest, AppliedUnchangedAMissingPointStaysInTheString)
{
    AddLots({{"m", "1,*12,3"}});
    IdField().setFocus();
    // AddLots put m behind a, b and c, so its index is 3.
    Pick(3);
    EXPECT_EQ(DefinitionText(), "1,*12,3");
    Click("show");
    Click("apply");
    EXPECT_THAT(Definitions(*lots_), ElementsAre("a:1,2", "b:3,4", "c:5,6", "m:1,*12,3"));
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(ChangeStringsDlgTest, AnEmptyDefinitionOrNoLoadedStringDoesNothing)
{
    // No string is loaded yet, so Show finds nothing to work on and Apply stays off.
    Click("show");
    EXPECT_FALSE(Button("apply").isEnabled());
    IdField().setFocus();
    Pick(0);
    Definition().setPlainText("  ");
    Click("show");
    Click("apply");
    // Changing the definition has begun editing, so a copy of a stands at the end, but it still
    // has the points 1,2. Neither Show nor Apply takes over a blank definition, and the original
    // stays as well until Cancel drops the copy.
    EXPECT_THAT(Definitions(*lots_), ElementsAre("a:1,2", "b:3,4", "c:5,6", "a:1,2"));
    EXPECT_TRUE(ui_.Messages().empty());
    Click("cancel");
    EXPECT_THAT(Definitions(*lots_), ElementsAre("a:1,2", "b:3,4", "c:5,6"));
}

TEST_F(ChangeStringsDlgTest, ANewIdRenamesTheStringAfterTheDuplicateQuestion)
{
    IdField().setFocus();
    Pick(0);
    auto& newId = Child<QLineEdit>(*dialog_, "newId");
    newId.setFocus();
    QTest::keyClicks(&newId, QStringLiteral("B"));
    // The question comes when the focus leaves the new ID, so the answer is queued before the
    // focus moves. B clashes with the existing b because case is ignored.
    ui_.QueueAnswer(Answer::No);
    Child<QLineEdit>(*dialog_, "class").setFocus();
    ASSERT_EQ(ui_.Questions().size(), 1u);
    EXPECT_EQ(ui_.Questions()[0].text, kDuplicateQuestion);
    EXPECT_EQ(newId.text(), "");
    EXPECT_TRUE(newId.hasFocus());
    EXPECT_FALSE(Button("apply").isEnabled());

    // After No the field is blank and has the focus again, so road is typed without clearing
    // anything.
    QTest::keyClicks(&newId, QStringLiteral("road"));
    Child<QLineEdit>(*dialog_, "class").setFocus();
    EXPECT_TRUE(Button("apply").isEnabled());
    Click("apply");
    // The renamed string is a copy at the end that replaces the original, so a new ID also changes
    // the string's place in the folder.
    EXPECT_THAT(Definitions(*lots_), ElementsAre("b:3,4", "c:5,6", "road:1,2"));
    EXPECT_EQ(IdField().currentText(), "road");
    EXPECT_EQ(newId.text(), "");
}

TEST_F(ChangeStringsDlgTest, DpNumberIsNotKeptWithTheString)
{
    IdField().setFocus();
    Pick(0);
    auto& dp = Child<QLineEdit>(*dialog_, "dpNumber");
    dp.setFocus();
    Retype(dp, "42");
    Definition().setFocus();
    Click("apply");
    IdField().setFocus();
    Pick(2);
    // The 42 typed before Apply must not come back when a string is loaded; the field shows 0
    // again.
    EXPECT_EQ(dp.text(), "0");
}

}  // namespace
}  // namespace qm::test
