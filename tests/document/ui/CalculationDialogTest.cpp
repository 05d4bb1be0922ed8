/*
 * Drives CCalculationDialog, the base of the calculation dialogs, through two small dialogs. Picks
 * arrive through OnCoordMsg, fill a point field and move the focus on; Enter walks the same fields
 * up to Apply. StorePoint adds a point to the job under its input modes, and requests to the view
 * and prompts to the host are recorded by the fixture's doubles. A closed dialog deletes itself,
 * so a test runs DeleteClosedDialogs before it checks for that, and what it reads afterwards must
 * live outside the dialog.
 */
#include "document/ui/CalculationDialog.h"

#include "common/NullValue.h"
#include "jobdb/CurrentLayer.h"
#include "testing/CalculationJobTesting.h"
#include "testing/CaseName.h"
#include "testing/ScriptedAddPointPrompt.h"
#include "testing/ScriptedDuplicateNumberPrompt.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <gmock/gmock.h>

#include <functional>

namespace qm::test {
namespace {

using ::testing::ElementsAre;

// The smallest calculation dialog: one point field, its value field, Apply and Cancel. It counts
// its applies and the times it was asked to remove its figures.
class TestCalculationDialog final : public CCalculationDialog {
public:
    // Kept outside the dialog, so the numbers can still be read once the dialog has deleted
    // itself.
    struct Counts {
        int applies = 0;
        int figureRemovals = 0;
    };

    // The counts pointer is dereferenced here and kept as a reference, so it must not be null and
    // must outlive the dialog.
    TestCalculationDialog(const CalculationSetting& setting, Counts* counts, bool takesPicks = true)
        : CCalculationDialog(setting), counts_(*counts), takesPicks_(takesPicks)
    {
        // The dialog is the parent and so owns the controls. Qt takes the default tab order from
        // the order of creation, here point, value, Apply, Cancel.
        point = new QLineEdit(this);
        value = new QLineEdit(this);
        apply = new QPushButton(QStringLiteral("Apply"), this);
        cancel = new QPushButton(QStringLiteral("Cancel"), this);
        auto* layout = new QHBoxLayout(this);
        for (QWidget* control : std::initializer_list<QWidget*>{point, value, apply, cancel})
            layout->addWidget(control);
        // When the focus is elsewhere, ApplyButtonHasFocus moves it to the button and returns
        // false, so such a press is not counted. Only a press with the focus already on Apply is.
        connect(apply, &QPushButton::clicked, this, [this] {
            if (ApplyButtonHasFocus(apply))
                ++counts_.applies;
        });
        connect(cancel, &QPushButton::clicked, this, &TestCalculationDialog::OnCancel);
        SelectField(point);
    }

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override
    {
        // Both the kind of payload and the code must fit before a field changes. A number sent
        // with another code is ignored, and the result is 1 either way.
        if (const int* number = std::get_if<int>(&payload);
            number != nullptr && code == coord_msg::kPointNumber) {
            point->setText(QString::number(*number));
            SelectField(value);
        }
        return 1;
    }

    using CCalculationDialog::MarkStoredPoint;
    using CCalculationDialog::SendCalcMsg;
    using CCalculationDialog::ShowPrompt;
    using CCalculationDialog::StorePoint;

    QLineEdit* point;
    QLineEdit* value;
    QPushButton* apply;
    QPushButton* cancel;

protected:
    // Only counts the call, which lets the closing tests prove that it comes exactly once.
    void RemoveFigures() override { ++counts_.figureRemovals; }
    // Decides whether the dialog asks the view for the picks when it becomes active.
    bool TakesPicksWhenActive() const override { return takesPicks_; }

private:
    Counts& counts_;
    bool takesPicks_;
};

// A dialog of two point fields that leaves its picks to the frame.
class PointFieldsDialog final : public CCalculationDialog {
public:
    explicit PointFieldsDialog(const CalculationSetting& setting) : CCalculationDialog(setting)
    {
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        apply = new QPushButton(QStringLiteral("Apply"), this);
        auto* layout = new QHBoxLayout(this);
        for (QWidget* control : std::initializer_list<QWidget*>{first, second, apply})
            layout->addWidget(control);
        // The third argument is the control that gets the focus once a point has gone into the
        // field, so the chain is first, second, Apply. OnCoordMsg is not overridden here, which
        // leaves the picks to the base class.
        WatchPointField(first, 1, second, nullptr);
        WatchPointField(second, 2, apply, nullptr);
    }

    QLineEdit* first;
    QLineEdit* second;
    QPushButton* apply;
};

class CalculationDialogTest : public CalculationJobTest {
protected:
    TestCalculationDialog* OpenDialog(bool takesPicks = true)
    {
        return Open<TestCalculationDialog>(&counts_, takesPicks);
    }

    int CountOf(int opcode) const
    {
        // Works on a copy of the opcodes recorded since view_.requests was last cleared, opening
        // included.
        const std::vector<int> opcodes = view_.Opcodes();
        return static_cast<int>(std::count(opcodes.begin(), opcodes.end(), opcode));
    }

    TestCalculationDialog::Counts counts_;
};

TEST_F(CalculationDialogTest, EnterWalksTheFieldsAndAppliesOnlyOnTheFocusedApplyButton)
{
    TestCalculationDialog* dialog = OpenDialog();
    ASSERT_EQ(dialog->focusWidget(), dialog->point);

    // Return is the main key and Enter the one on the keypad; both must move the focus in the same
    // way.
    Press(dialog, Qt::Key_Return);
    EXPECT_EQ(dialog->focusWidget(), dialog->value);
    Press(dialog, Qt::Key_Enter);
    EXPECT_EQ(dialog->focusWidget(), dialog->apply);
    EXPECT_EQ(counts_.applies, 0) << "Enter in a field never applies";

    Press(dialog, Qt::Key_Return);
    EXPECT_EQ(counts_.applies, 1);
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open for the next calculation";
}

TEST_F(CalculationDialogTest, ClickingApplyApplies)
{
    TestCalculationDialog* dialog = OpenDialog();
    // The mouse press has to give the button the focus before the click arrives, since the slot
    // counts nothing otherwise.
    QTest::mouseClick(dialog->apply, Qt::LeftButton);
    EXPECT_EQ(counts_.applies, 1);
}

TEST_F(CalculationDialogTest, ApplyWithoutTheFocusOnlyMovesTheFocusOn)
{
    TestCalculationDialog* dialog = OpenDialog();
    dialog->value->setFocus();
    // click() emits the signal without moving the focus, unlike a mouse click.
    dialog->apply->click();  // pressed by its shortcut, the focus still in the field
    EXPECT_EQ(counts_.applies, 0);
    EXPECT_EQ(dialog->focusWidget(), dialog->apply);
}

TEST_F(CalculationDialogTest, APickGoesToThePointFieldAndTheValueFieldIsNextWithItsTextSelected)
{
    TestCalculationDialog* dialog = OpenDialog();
    dialog->value->setText(QStringLiteral("12.5"));
    EXPECT_EQ(dialog->OnCoordMsg(coord_msg::kPointNumber, 42), 1);
    EXPECT_EQ(dialog->point->text(), QStringLiteral("42"));
    EXPECT_EQ(dialog->focusWidget(), dialog->value);
    // The old text is selected so that typing replaces it.
    EXPECT_EQ(dialog->value->selectedText(), QStringLiteral("12.5"));
}

// The frame's own handling: a picked point goes into the point field that has the focus, and a
// clicked position or a number of another message leaves the fields alone.
TEST_F(CalculationDialogTest, ThePickedPointGoesIntoTheFocusedPointFieldAndOtherMessagesAreIgnored)
{
    auto* dialog = Open<PointFieldsDialog>();
    // The second field is chosen so that a pick put into the first one by default would show.
    dialog->second->setFocus(Qt::MouseFocusReason);
    const PickedPosition position{10.0, 20.0, 0.0};
    EXPECT_EQ(dialog->OnCoordMsg(coord_msg::kPosition, &position), 1);
    // The payload is a number but the code is not kPointNumber, so the 7 must not be taken for a
    // point.
    EXPECT_EQ(dialog->OnCoordMsg(coord_msg::kPosition, 7), 1);
    EXPECT_TRUE(dialog->second->text().isEmpty());
    EXPECT_EQ(dialog->OnCoordMsg(coord_msg::kPointNumber, 42), 1);
    EXPECT_EQ(dialog->second->text(), QStringLiteral("42"));
    EXPECT_TRUE(dialog->first->text().isEmpty());
    EXPECT_EQ(dialog->focusWidget(), dialog->apply);
}

// One way of closing the dialog; the name labels the test case.
struct CloseCase {
    const char* name;
    std::function<void(TestCalculationDialog&)> close;
};

class CalculationDialogClosing : public CalculationDialogTest,
                                 public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CalculationDialogClosing, TellsTheViewOnceAndDeletesItself)
{
    TestCalculationDialog* dialog = OpenDialog();
    // A QPointer becomes null when its object is deleted, so it can be asked safely after the
    // close.
    const QPointer<TestCalculationDialog> alive(dialog);
    // Converted while the dialog is alive. After the close only the address is compared and
    // nothing is read through it.
    const CoordMsgReceiver* const receiver = dialog;
    // Puts up a prompt, so that the empty prompt line at the end proves it was hidden.
    dialog->ShowPrompt("Snap existing point or enter point number");
    // Opening has already sent a request for the picks; clearing it leaves only what closing
    // sends.
    view_.requests.clear();

    GetParam().close(*dialog);
    // The deletion is deferred until here. The case that cancels twice depends on this, as its
    // second call still needs a living dialog.
    DeleteClosedDialogs();

    EXPECT_TRUE(alive.isNull()) << "the closed dialog deletes itself";
    ASSERT_THAT(view_.Opcodes(), ElementsAre(calc_msg::kDialogClosing));
    EXPECT_EQ(view_.requests[0].closing, receiver);
    EXPECT_EQ(counts_.figureRemovals, 1);
    EXPECT_EQ(host_.PromptLine(), "") << "the prompt is hidden";
}

// Key, button, window and direct calls enter by different routes and must end in one closing
// message. Cancelling twice must not send a second one or remove the figures again.
INSTANTIATE_TEST_SUITE_P(
    Ways, CalculationDialogClosing,
    ::testing::Values(
        CloseCase{"Escape", [](TestCalculationDialog& d) { QTest::keyClick(d.point, Qt::Key_Escape); }},
        CloseCase{"CancelButton",
                  [](TestCalculationDialog& d) { QTest::mouseClick(d.cancel, Qt::LeftButton); }},
        CloseCase{"WindowClose", [](TestCalculationDialog& d) { d.close(); }},
        CloseCase{"CancelTwice",
                  [](TestCalculationDialog& d) {
                      d.OnCancel();
                      d.OnCancel();
                  }},
        CloseCase{"Reject", [](TestCalculationDialog& d) { static_cast<QDialog&>(d).reject(); }}),
    CaseName());

TEST_F(CalculationDialogTest, BecomingActiveRoutesThePicksToTheDialog)
{
    TestCalculationDialog* dialog = OpenDialog();
    // Opening the dialog makes it active, which accounts for the first request.
    EXPECT_EQ(CountOf(calc_msg::kCalculationDialogPicks), 1);

    QWidget other;
    other.show();
    other.activateWindow();
    // The window system delivers activation later, so the count is only meaningful after waiting
    // for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(CountOf(calc_msg::kCalculationDialogPicks), 1) << "losing the activation sends nothing";

    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_EQ(CountOf(calc_msg::kCalculationDialogPicks), 2);
}

TEST_F(CalculationDialogTest, ADialogThatTakesNoPicksStaysQuietWhenActivated)
{
    OpenDialog(false);
    EXPECT_EQ(CountOf(calc_msg::kCalculationDialogPicks), 0);
}

TEST_F(CalculationDialogTest, StorePointUsesTheCalculationDefaults)
{
    TestCalculationDialog* dialog = OpenDialog();
    // A variable rather than a literal, because StorePoint may write back another number.
    int number = 101;
    // The null value passed as the design height must come back as null, not as an ordinary
    // height. 7.5 is exact as a float, so the height can be compared without a tolerance.
    const std::uint16_t record = dialog->StorePoint(number, 5.0, 6.0, 7.5f, static_cast<float>(kNullValue));
    ASSERT_NE(record, kNotFound);

    CPointStore& store = doc_.m_pointStore;
    EXPECT_EQ(number, 101);
    EXPECT_EQ(store.GetNumber(record), 101);
    EXPECT_EQ(store.GetEasting(record), 5.0);
    EXPECT_EQ(store.GetNorthing(record), 6.0);
    EXPECT_EQ(store.GetHeight(record), 7.5);
    EXPECT_TRUE(IsNullValue(store.GetDesignHeight(record)));
    EXPECT_TRUE(IsNullValue(store.GetChainage(record)));
    EXPECT_TRUE(IsNullValue(store.GetOffset(record)));
    EXPECT_EQ(store.GetCode(record), "");
    EXPECT_EQ(store.GetRoadNumber(record), 0);
    EXPECT_EQ(store.GetAttribute(record), 0);
    // The job has no current layer yet: the point goes on layer "0", and the header's marker for
    // "none" never becomes a layer (it used to be stored as the point's layer).
    EXPECT_EQ(store.GetCurrentLayerName(), kNoCurrentLayer);
    EXPECT_EQ(store.GetLayerName(record), "0");
    ASSERT_EQ(store.GetLayerCount(), 1);
    // Storing 101 moves the job's next free number to 102.
    EXPECT_EQ(doc_.GetNextPointNumber(), 102);
}

TEST_F(CalculationDialogTest, StorePointAppliesTheJobsModes)
{
    TestCalculationDialog* dialog = OpenDialog();
    // StorePoint takes no code, so "KB" can only come from the job's constant code mode.
    doc_.m_modes.codeMode = kInputModeConstant;
    doc_.m_modes.codeConstant = "KB";
    ScriptedDuplicateNumberPrompt duplicates;
    // Scripts the answer to the prompt about a number in use: choose another one, 300.
    duplicates.QueueChoice(kDuplicateEndOk, DuplicateChoice::ReSelect, 300);

    int number = 10;  // taken by the station
    const std::uint16_t record = dialog->StorePoint(number, 1.0, 2.0, 3.0f, 4.0f);

    ASSERT_NE(record, kNotFound);
    EXPECT_EQ(number, 300) << "the number the job used comes back";
    EXPECT_EQ(doc_.m_pointStore.GetCode(record), "KB");
}

TEST_F(CalculationDialogTest, StorePointReportsACancelledAdd)
{
    TestCalculationDialog* dialog = OpenDialog();
    ScriptedAddPointPrompt prompt;
    prompt.QueueCancel();
    // With the height in prompt mode, adding a point asks the user first, and the queued cancel is
    // the answer.
    doc_.m_modes.heightMode = kInputModePrompt;

    int number = 101;
    EXPECT_EQ(dialog->StorePoint(number, 1.0, 2.0, 3.0f, 4.0f), kNotFound);
    // The cancel must also leave no point behind in the store.
    EXPECT_EQ(doc_.m_pointStore.FindByNumber(101), kNotFound);
}

TEST_F(CalculationDialogTest, AStoredPointIsMarkedAsAOneNumberList)
{
    TestCalculationDialog* dialog = OpenDialog();
    view_.requests.clear();
    dialog->MarkStoredPoint(101);
    // The list sent to the view ends with kPointListEnd, so a single number makes two entries.
    EXPECT_THAT(view_.StoredPointLists(), ElementsAre(ElementsAre(101, kPointListEnd)));
}

TEST_F(CalculationDialogTest, WithoutAViewOrHostNothingIsSentOrShown)
{
    // Built directly with two null pointers where a view and a host would be. It is on the heap
    // because cancelling makes it delete itself.
    auto* dialog = new TestCalculationDialog({nullptr, nullptr, doc_}, &counts_);
    const QPointer<TestCalculationDialog> alive(dialog);
    // With no view to answer, the message gives 0.
    EXPECT_EQ(dialog->SendCalcMsg(calc_msg::kRefresh, std::monostate()), 0);
    dialog->ShowPrompt("Snap existing point or enter point number");
    dialog->OnCancel();
    DeleteClosedDialogs();
    EXPECT_TRUE(alive.isNull());
    // Closing still removes the figures, even with no view to tell.
    EXPECT_EQ(counts_.figureRemovals, 1);
    // The fixture's host and view were not given to this dialog, so their records must stay empty.
    EXPECT_TRUE(host_.prompts.empty());
    EXPECT_EQ(host_.promptsHidden, 0);
    EXPECT_TRUE(view_.requests.empty());
}

TEST_F(CalculationDialogTest, PromptsGoToTheStatusBarOfTheView)
{
    TestCalculationDialog* dialog = OpenDialog();
    dialog->ShowPrompt("Enter point number of the point to be calculated");
    EXPECT_EQ(host_.PromptLine(), "Enter point number of the point to be calculated");
}

}  // namespace
}  // namespace qm::test
