/*
 * Checks when menu commands are enabled, against a job with points, strings and triangles. One
 * test walks a table: each case puts the document, view or clipboard into a state, reads the
 * enable rule of one command row through RuleSays, and is then undone as far as selection and
 * dialogs go. The other compares that bare rule with StateOf, which gives the command's final
 * state. The cases share one fixture, so their order matters where a change is not undone.
 */
#include "Qm1ViewTesting.h"

#include "document/Commands.h"
#include "jobdb/StringFolder.h"
#include "shell/ClipboardFormat.h"
#include "shell/commands/CommandRouting.h"
#include "testing/ScriptedDocumentPrompts.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qm::test {
namespace {

class EnableRulesTest : public Qm1ViewTest {
protected:
    void SetUp() override
    {
        Qm1ViewTest::SetUp();
        std::vector<CPointRecord> records = GridJob();
        // Point 500 is spared by DeleteEveryPointWithAHeight, so the last case of the table meets
        // a job that still holds a point and not an empty one.
        records.push_back(MakeRecord(500, 1100.0, 2100.0));  // no height
        Open(records);
        auto folder = std::make_unique<CStringFolder>();
        ASSERT_TRUE(folder->SetName("lots"));
        document_->FindOrCreateStringFolder(std::move(folder), 0, 1);
        lots_ = document_->FindStringFolder("lots");
        for (int s = 0; s < 3; ++s) {
            ASSERT_GE(lots_->AddStringRecord("lot" + std::to_string(s), "LOT", 0, 1, 2, 1), 0);
            // String s joins points s + 1 and s + 2, giving 1-2, 2-3 and 3-4, so neighbouring
            // strings share an end point.
            lots_->AppendVertex(1 + s, 0);
            lots_->AppendVertex(2 + s, 0);
        }
        ASSERT_NE(model_, nullptr);
        // The triangles are 1-2-21, 2-3-22 and 3-4-23, each next to the one before it.
        for (int t = 0; t < 3; ++t)
            model_->Add({1 + t, 2 + t, 21 + t});
    }
    void TearDown() override
    {
        // The clipboard belongs to the whole application, so what a Paste case left there would
        // otherwise reach later tests.
        QGuiApplication::clipboard()->clear();
        Qm1ViewTest::TearDown();
    }

    void SelectStrings(int count)
    {
        // This toggles, so it selects the first strings only when none of them is selected
        // beforehand.
        for (int s = 0; s < count; ++s)
            document_->ToggleStringSelection(lots_, s);
    }
    void SelectTriangles(int count)
    {
        for (int t = 0; t < count; ++t)
            document_->AddTriangleToSelection(t);
    }
    void PutOnClipboard(QMimeData* data)
    {
        // The clipboard takes ownership of the data, which is why callers create it with new and
        // do not delete it. The events are then processed so that pending clipboard notifications
        // arrive before a rule is read.
        QGuiApplication::clipboard()->setMimeData(data);
        QApplication::processEvents();
    }
    // A job whose every height is null: the one point without a height is all that is left.
    void DeleteEveryPointWithAHeight()
    {
        // The walk goes from the last record down, so the records still to be visited lie below
        // the one just deleted. Records with a negative number are passed over.
        CPointStore& store = document_->m_pointStore;
        for (int record = store.GetCount() - 1; record >= 0; --record)
            if (const int number = store.GetNumber(record); number != 500 && number >= 0)
                store.DeletePoint(number, false);
    }

    // The enable rule of the command's row for the target, in the active view's scope.
    bool RuleSays(int id, Target target)
    {
        // The scope is taken anew on each call, after the case has set its state. A row without a
        // rule counts as enabled, and a command with no row for the target is reported as a
        // failure, so a wrong target in the table can't pass as a disabled command.
        const CommandScope scope = Frame().ScopeOf(Frame().ActiveView());
        for (const CommandRow* row : RowsOf(id))
            if (row->handler.target == target)
                return row->enabled == nullptr || row->enabled(scope);
        ADD_FAILURE() << "no row of " << id << " for the target";
        return false;
    }

    CStringFolder* lots_ = nullptr;
    // Join is enabled only while its dialog is there.
    std::optional<ScriptedJoinStringsPrompt> joinDialog_{std::in_place};
};

// The rules of the commands in the states their documented cases name.
TEST_F(EnableRulesTest, TheRulesOverTheJobAndTheView)
{
    using namespace command;
    // The state function runs just before the rule is read, and the name labels a failure. The
    // target is needed because a command may have several rows, and RuleSays takes the first one
    // for that target.
    struct Case {
        const char* name;
        std::function<void()> state;
        int id;
        Target target;
        bool enabled;
    } const cases[] = {
        {"Paste with only text on the clipboard",
         [this] {
             auto* text = new QMimeData;
             text->setText(QStringLiteral("1,1000.000,2000.000"));
             PutOnClipboard(text);
         },
         kPaste, Target::Document, false},
        {"Paste with the program's block on the clipboard",
         [this] {
             // The case needs just the format to be on offer; the sixteen bytes behind it are
             // filler.
             auto* block = new QMimeData;
             block->setData(QString::fromLatin1(kJobBlockMimeType), QByteArray(16, '\0'));
             PutOnClipboard(block);
         },
         kPaste, Target::Document, true},
        {"Join with one string", [this] { SelectStrings(1); }, kJoinStrings, Target::Document, false},
        {"Join with two strings", [this] { SelectStrings(2); }, kJoinStrings, Target::Document, true},
        {"Join with two strings and no Join Strings dialog",
         [this] {
             // The dialog stays away for the rest of the table, so a case that expects Join to be
             // enabled has to stand above this one.
             joinDialog_.reset();
             SelectStrings(2);
         },
         kJoinStrings, Target::Document, false},
        {"Split with no string", [] {}, kSplitString, Target::PlanView, false},
        {"Split with one string", [this] { SelectStrings(1); }, kSplitString, Target::PlanView, true},
        {"Split with two strings", [this] { SelectStrings(2); }, kSplitString, Target::PlanView, false},
        {"Splice with nothing open", [] {}, kSpliceStrings, Target::PlanView, true},
        {"Splice while a calculation dialog is open", [this] { KeepDialog(); }, kSpliceStrings,
         Target::PlanView, false},
        {"Swap Triangle Sides with two triangles", [this] { SelectTriangles(2); }, kSwapTriangleSides,
         Target::Document, true},
        {"Swap Triangle Sides with three triangles", [this] { SelectTriangles(3); }, kSwapTriangleSides,
         Target::Document, false},
        {"Clear Selection of no triangle", [] {}, kClearTriangleSelection, Target::Document, false},
        {"3 Point Arc with nothing open", [] {}, kThreePointArc, Target::PlanView, true},
        {"3 Point Arc while a string dialog is open", [this] { view_->KeepStringDialog(new QWidget(view_)); },
         kThreePointArc, Target::PlanView, false},
        {"Bearing & Distance while a string dialog is open",
         [this] { view_->KeepStringDialog(new QWidget(view_)); }, kBearingDistance, Target::PlanView, true},
        {"Bearing & Distance while a calculation dialog is open", [this] { KeepDialog(); }, kBearingDistance,
         Target::PlanView, false},
        {"Add Strings while a calculation dialog is open", [this] { KeepDialog(); }, kAddStrings,
         Target::PlanView, false},
        {"heights on a job with heights", [] {}, kConvertSoundings, Target::Document, true},
        {"Cut with only a string selected", [this] { SelectStrings(1); }, kCut, Target::Document, true},
        {"Cut with nothing selected", [] {}, kCut, Target::Document, false},
        {"Select by selected String without strings", [] {}, kSelectPointsOnStrings, Target::Document, false},
        {"House Lot Design with a string", [this] { SelectStrings(1); }, kHouseLotDesign, Target::PlanView,
         true},
        {"Rotate with a point selected", [this] { document_->SelectPoint(1); }, kRotatePoints,
         Target::PlanView, true},
        {"Rotate with no point selected", [] {}, kRotatePoints, Target::PlanView, false},
        // Last: the points with heights go.
        {"heights on a job whose heights are all null", [this] { DeleteEveryPointWithAHeight(); },
         kConvertSoundings, Target::Document, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The selection must be empty here because SelectStrings toggles: with string 0 left over
        // from an earlier case, SelectStrings(2) would switch it off and leave one string selected
        // instead of two.
        c.state();
        EXPECT_EQ(RuleSays(c.id, c.target), c.enabled);
        // Each case starts from nothing selected and no dialog open.
        QTest::keyClick(view_, Qt::Key_Escape);
        // Both pointers are fetched before either widget is deleted. Deleting a null pointer does
        // nothing, so cases that opened no dialog need no check.
        for (QWidget* kept : {view_->CurrentDialog(), view_->StringDialog()})
            delete kept;
    }
}

// Commands kept disabled stay so whatever is selected; commands whose rows await their code are
// disabled however their rules read; a command without a rule is enabled.
TEST_F(EnableRulesTest, DisabledAwaitingAndRulelessCommands)
{
    // Points, strings and triangles are selected together, so a command found disabled below is
    // not so for want of a selection. The scope is taken after this.
    document_->SelectPoint(1);
    SelectStrings(2);
    SelectTriangles(2);
    const CommandScope scope = Frame().ScopeOf(Frame().ActiveView());
    for (const int id : {command::kTwoWayJunction, command::kThreeWayJunction, command::kTwoCurveJunction,
                         command::kFourWayJunction, command::kToeToToe, 32790}) {
        SCOPED_TRACE(id);
        // Without a serving row the command could be disabled merely because nothing handles it,
        // which would make the next check meaningless.
        ASSERT_NE(ServingRow(id, scope), nullptr);
        EXPECT_FALSE(StateOf(id, scope).enabled);
    }
    // The rule says yes while the final state says no, which shows that the rule alone does not
    // decide.
    EXPECT_TRUE(RuleSays(command::kHouseLotDesign, Target::PlanView));
    EXPECT_FALSE(StateOf(command::kHouseLotDesign, scope).enabled) << "House Lot Design awaits its code";
    // The same scope gives an enabled command here, with two triangles selected as its rule wants,
    // so the disabled results above do not come from the scope itself.
    EXPECT_TRUE(StateOf(command::kSwapTriangleSides, scope).enabled);
    for (const int id : {32839, 32973, command::kSelectAllPoints})
        EXPECT_TRUE(StateOf(id, scope).enabled) << id;
}

}  // namespace
}  // namespace qm::test
