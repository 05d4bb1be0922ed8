/*
 * Drives the two string dialogs through the plan view with real key presses and clicks, then
 * checks the job's string folders, the grid files on disk and the figures in the view's overlay. A
 * test opens a dialog by its command, and the field that has the focus decides what a click in the
 * plan fills in. Show and the picks work on a preview, apply writes the folder's file, and cancel
 * takes the preview back. The fixture keeps the open dialog in one guarded pointer that the field
 * helpers read, so a dialog must be opened before they are used.
 */
#include "Qm1ViewTesting.h"

#include "common/ui/PointListEdit.h"
#include "document/Commands.h"
#include "draw/ui/LineTypeDlg.h"
#include "edit/ui/AddStringsDlg.h"
#include "edit/ui/ChangeStringsDlg.h"
#include "jobdb/StringFolder.h"
#include "jobdb/ui/FolderCombo.h"
#include "jobdb/ui/StringIdCombo.h"
#include "testing/FixtureBytes.h"
#include "testing/Screenshots.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

namespace qm::test {
namespace {

// Turns literal text into bytes so that a whole file can be compared exactly, its \r\n line ends
// included.
std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Add Strings and Change Strings from the plan view's commands, with picks by clicks in the plan and
// the preview in the view's overlay. The window shows 8 pixels a metre from (960, 1960): point 1
// (1000, 2000) is 320 pixels in, its neighbours 80 pixels apart.
class StringEditorEndToEndTest : public Qm1ViewTest {
protected:
    void SetUp() override
    {
        Qm1ViewTest::SetUp();
        Open(GridJob());
        ShowWindowFrom(960, 1960, 8.0);
    }

    // The command leaves the dialog open beside the view, so it is fetched from the view
    // afterwards and cast to the expected type. Waiting until it is exposed matters because the
    // tests send it real mouse and key events.
    template <typename Dialog>
    Dialog& OpenFromCommand(int command)
    {
        RunCommand(command);
        auto* dialog = qobject_cast<Dialog*>(view_->StringDialog());
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        dialog_ = dialog;
        return *dialog;
    }

    // Finds a widget by both its type and its object name in the dialog opened last, so renaming
    // an object in a dialog breaks these tests at run time and not when they are compiled.
    template <typename Widget>
    Widget& Field(const char* name)
    {
        auto* field = dialog_->findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(field, nullptr) << name;
        return *field;
    }
    void Press(const char* button) { QTest::mouseClick(&Field<QPushButton>(button), Qt::LeftButton); }
    std::string Definition() { return Field<CPointListEdit>("definition").toPlainText().toStdString(); }

    // Folder "lots" of the job: a through points 1-2-3, b through 21-22-23, c through 41-42-43.
    CStringFolder* AddLots()
    {
        // Ownership of the folder moves into the document, so the pointer used from here on is
        // looked up again by name.
        auto folder = std::make_unique<CStringFolder>(JobFile("lots.grid"));
        document_->FindOrCreateStringFolder(std::move(folder), 0, 1);
        CStringFolder* lots = document_->FindStringFolder("lots");
        // The vertices run on from the first number: b starts at 21 and takes 21, 22 and 23. The
        // strings get the indices 0, 1 and 2 in this order, which later tests rely on.
        for (const auto& [id, first] : {std::pair{"a", 1}, {"b", 21}, {"c", 41}}) {
            lots->AddString(id, 0, 1);
            for (int k = 0; k < 3; ++k)
                lots->AppendVertex(first + k, 0);
        }
        return lots;
    }

    // The name is appended without a separator, so the job folder has to end in one already.
    std::string JobFile(const std::string& name) const { return document_->GetJobFolder() + name; }
    std::size_t Figures() const { return view_->Overlay().Figures().size(); }

    // Becomes null by itself when the dialog is destroyed, which is how the tests see that a
    // closed dialog was really deleted.
    QPointer<QWidget> dialog_;
};

TEST_F(StringEditorEndToEndTest, AddStringsTakesClickedPointsAndWritesTheNewFolder)
{
    OpenFromCommand<CAddStringsDlg>(command::kAddStrings);
    // The states are refreshed by hand, so the checks below do not depend on when the frame would
    // next update its actions.
    Frame().UpdateCommandStates();
    EXPECT_FALSE(Action(command::kAddStrings)->isEnabled()) << "one string dialog at a time";
    EXPECT_FALSE(Action(command::kChangeStrings)->isEnabled());

    auto& folder = Field<CFolderCombo>("folder");
    folder.setFocus();
    folder.setEditText(QStringLiteral("kerb"));
    auto& id = Field<CStringIdCombo>("stringId");
    id.setFocus();
    QTest::keyClicks(&id, QStringLiteral("a"));
    // The click puts the focus in the definition, so the picks that follow are added there as
    // points.
    QTest::mouseClick(&Field<CPointListEdit>("definition"), Qt::LeftButton);
    // Counted after the dialog is open and before the first pick, so that the difference is the
    // preview alone.
    const std::size_t before = Figures();
    for (const auto& [e, n] : {std::pair{1000.0, 2000.0}, {1010.0, 2000.0}, {1010.0, 2010.0}})
        Click(PixelOf(e, n));
    // The third click, at (1010, 2010), is one row up and one column in: 20 + 2 = 22. A comma
    // follows each picked number, ready for the next.
    EXPECT_EQ(Definition(), "1,2,22,");
    EXPECT_EQ(Figures(), before + 1) << "the string is previewed in the overlay";
    SaveScreenshot(*view_, "add_strings_preview");

    // The line type from the program's line-type dialog.
    QTimer::singleShot(0, [] {
        auto* lineTypes = qobject_cast<CLineTypeDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(lineTypes, nullptr);
        lineTypes->findChild<QTableWidget*>(QStringLiteral("grid"))->setCurrentCell(3, 0);
        auto* width = lineTypes->findChild<QLineEdit*>(QStringLiteral("width"));
        // With the old width selected, the typed digit replaces it instead of being added to it.
        width->selectAll();
        QTest::keyClicks(width, QStringLiteral("2"));
        QTest::mouseClick(lineTypes->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
    });
    Press("line");
    SaveScreenshot(*dialog_, "add_strings_dialog");

    Press("apply");
    // Line type 3 of width 2 is written 65536 (2 - 1) + 3.
    EXPECT_EQ(FileBytes(JobFile("kerb.grid")), Bytes("LOT a,P1,L65539,1,2,22,E\r\n"));
    CStringFolder* kerb = document_->FindStringFolder("kerb");
    ASSERT_NE(kerb, nullptr);
    EXPECT_EQ(kerb->GetStore().GetLineGroup(0), 2);
    view_->repaint();
    EXPECT_EQ(Figures(), 0u) << "the preview went with the redrawing";

    dialog_->findChild<QPushButton*>(QStringLiteral("finish"))->setFocus();
    Press("finish");
    // A deferred deletion waits for the event loop, which the test body does not return to, so it
    // is carried out here before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view_->StringDialog(), nullptr);
    EXPECT_TRUE(dialog_.isNull());
}

TEST_F(StringEditorEndToEndTest, ChangeStringsLoadsAStringPickedInThePlanAndKeepsTheSelection)
{
    CStringFolder* lots = AddLots();
    // Index 2 is string c. Applying a change to b moves b to the end and c down to index 1, so the
    // selection has to follow the string and not its index.
    document_->ToggleStringSelection(lots, 2);
    view_->Redraw();
    view_->repaint();
    const std::size_t before = Figures();
    OpenFromCommand<CChangeStringsDlg>(command::kChangeStrings);
    Field<CStringIdCombo>("stringId").setFocus();
    // Halfway between points 21 and 22: on string b, no point within reach.
    Click(PixelOf(1005, 2010));
    // With the focus in the string id, the click picks a string and not a point. At 8 pixels a
    // metre it lies 40 pixels from both neighbours.
    EXPECT_EQ(Field<CStringIdCombo>("stringId").currentText(), "b");
    EXPECT_EQ(Definition(), "21,22,23");
    EXPECT_EQ(Figures(), before + 1);

    auto& definition = Field<CPointListEdit>("definition");
    QTest::mouseClick(&definition, Qt::LeftButton);
    // Moves the caret behind the last number, so that the typed text extends 21,22,23 instead of
    // splitting it.
    QTest::keyClick(&definition, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&definition, QStringLiteral(",24,"));
    // Column 4 of the second row is point 21 + 4 = 25, added after the typed 24.
    Click(PixelOf(1040, 2010));
    EXPECT_EQ(Definition(), "21,22,23,24,25,");
    SaveScreenshot(*view_, "change_strings_preview");

    Press("apply");
    ASSERT_EQ(lots->GetStore().GetStringCount(), 3);
    EXPECT_EQ(lots->GetStringId(2), "b");
    EXPECT_EQ(lots->GetStore().GetVertexCount(2), 5);
    EXPECT_EQ(document_->GetSelectedStrings(), (std::vector<SelectedString>{{lots, 1}}));
    EXPECT_EQ(lots->GetStringId(1), "c");
    // Consecutive numbers are written as a range, 21 to 25 as 21.25, and the changed string comes
    // last in the file as it does in the folder.
    EXPECT_EQ(FileBytes(JobFile("lots.grid")),
              Bytes("LOT a,P1,L1,1.3,E\r\nLOT c,P1,L1,41.43,E\r\nLOT b,P1,L1,21.25,E\r\n"));
    Press("cancel");
}

TEST_F(StringEditorEndToEndTest, CancelLeavesTheFolderAsItWasAndTheOverlayEmpty)
{
    CStringFolder* lots = AddLots();
    const std::size_t before = Figures();
    OpenFromCommand<CChangeStringsDlg>(command::kChangeStrings);
    Field<CFolderCombo>("folder").setFocus();
    // Halfway between points 2 and 3, so string a is picked.
    Click(PixelOf(1015, 2000));
    EXPECT_EQ(Definition(), "1,2,3");
    Press("show");
    // Show puts the edited copy into the folder beside the three strings, which makes four until
    // cancel removes it.
    EXPECT_EQ(lots->GetStore().GetStringCount(), 4) << "editing works on a copy";
    Press("cancel");
    EXPECT_EQ(lots->GetStore().GetStringCount(), 3);
    EXPECT_EQ(lots->GetStore().GetVertexCount(0), 3);
    EXPECT_EQ(Figures(), before);
    // The strings were made in memory and nothing was applied, so there must be no file.
    EXPECT_FALSE(std::filesystem::exists(JobFile("lots.grid")));
    EXPECT_EQ(view_->StringDialog(), nullptr);
}

TEST_F(StringEditorEndToEndTest, FoldersReadAgainCancelTheStringDialogFirst)
{
    CStringFolder* lots = AddLots();
    OpenFromCommand<CChangeStringsDlg>(command::kChangeStrings);
    Field<CFolderCombo>("folder").setFocus();
    Click(PixelOf(1015, 2000));
    Press("show");
    EXPECT_EQ(lots->GetStore().GetStringCount(), 4);
    // The shown copy is still in the folder at this point, so the dialog must be closed before the
    // folders are replaced. The test does not use its own folder pointer after this call.
    document_->ReadStringFolders();
    EXPECT_EQ(view_->StringDialog(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog_.isNull());
    EXPECT_EQ(Figures(), 0u);
}

}  // namespace
}  // namespace qm::test
