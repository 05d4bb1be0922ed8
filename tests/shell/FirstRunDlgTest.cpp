/*
 * Drives the dialog that asks for coordinate order and units on a first run, and the prompt
 * interface that puts it in front of the program. Small helpers find widgets by object name and
 * pick values by mouse and keyboard. RunDialog and AskThroughPrompt queue those actions before the
 * modal call blocks, so they run inside the dialog's own event loop. The tests cover the opening
 * state, the mapping from picked entries to unit codes, both ways of ending the dialog, and the
 * installing of a prompt.
 */
#include "shell/FirstRunDlg.h"

#include "testing/Screenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace qm {

// Lets EXPECT_EQ compare choices and print them.
bool operator==(const FirstRunChoice& a, const FirstRunChoice& b)
{
    // A field added to FirstRunChoice has to be added here too, or the tests will treat choices
    // that differ in it as equal. The operator stands in namespace qm so that argument-dependent
    // lookup finds it from inside GoogleTest.
    return a.coordinateOrder == b.coordinateOrder && a.distanceInputUnit == b.distanceInputUnit &&
           a.distanceOutputUnit == b.distanceOutputUnit && a.bearingInputUnit == b.bearingInputUnit &&
           a.bearingOutputUnit == b.bearingOutputUnit;
}

// GoogleTest finds this through the namespace of its argument and uses it in failure messages in
// place of a dump of bytes.
void PrintTo(const FirstRunChoice& choice, std::ostream* out)
{
    *out << "{order " << choice.coordinateOrder << ", distance " << choice.distanceInputUnit << "/"
         << choice.distanceOutputUnit << ", bearing " << choice.bearingInputUnit << "/"
         << choice.bearingOutputUnit << "}";
}

}  // namespace qm

namespace qm::test {

namespace {

// An entry's position is its unit code: code 4 is "US Survey Feet". PickUnit relies on this order.
const QStringList kDistanceUnitNames = {"Metres", "Feet (decimal)", "Feet & Inches",
                                        "Links",  "US Survey Feet", "Spanish Vara"};
// Here too the position is the code, so 3 stands for "Quadrants".
const QStringList kAngleUnitNames = {"Degrees", "Grads", "Mills", "Quadrants"};

// The lookup goes by type as well as object name, so a widget of the wrong class is reported like
// a missing one.
template <typename Widget>
Widget& Child(QWidget& dialog, const char* name)
{
    auto* child = dialog.findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return *child;
}

QStringList Items(const QComboBox& combo)
{
    QStringList items;
    for (int row = 0; row < combo.count(); ++row)
        items << combo.itemText(row);
    return items;
}

// Picks a unit as the user does from the keyboard: Down from the first entry to the code's entry.
void PickUnit(QComboBox& combo, int code)
{
    // The steps are counted from entry 0, so the combo box must not have been touched before. Code
    // 2 presses Down twice and lands on the third entry.
    ASSERT_EQ(combo.currentIndex(), 0);
    for (int step = 0; step < code; ++step)
        QTest::keyClick(&combo, Qt::Key_Down);
}

void PickOrder(QWidget& dialog, int order)
{
    // Order 1 means northing first; any other value picks easting first.
    QTest::mouseClick(&Child<QRadioButton>(dialog, order == 1 ? "northingFirst" : "eastingFirst"),
                      Qt::LeftButton);
}

void Press(QWidget& dialog, const char* button)
{
    QTest::mouseClick(&Child<QPushButton>(dialog, button), Qt::LeftButton);
}

// Works once per dialog, because PickUnit wants each combo box still on its first entry.
void Choose(QWidget& dialog, const FirstRunChoice& choice)
{
    PickOrder(dialog, choice.coordinateOrder);
    PickUnit(Child<QComboBox>(dialog, "distanceInput"), choice.distanceInputUnit);
    PickUnit(Child<QComboBox>(dialog, "distanceOutput"), choice.distanceOutputUnit);
    PickUnit(Child<QComboBox>(dialog, "bearingInput"), choice.bearingInputUnit);
    PickUnit(Child<QComboBox>(dialog, "bearingOutput"), choice.bearingOutputUnit);
}

// Runs the dialog modally, acting on it as the user once it shows.
int RunDialog(CFirstRunDlg& dialog, const std::function<void()>& act)
{
    // The call is queued now and runs once exec starts its event loop. The act has to close the
    // dialog, since exec does not return before that. Capturing by reference is fine because this
    // function stays blocked in exec meanwhile.
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        act();
    });
    return dialog.exec();
}

// Runs the installed prompt's dialog, acting on it as the user once it shows.
bool AskThroughPrompt(FirstRunPrompt& prompt, FirstRunChoice& choice,
                      const std::function<void(CFirstRunDlg&)>& act)
{
    // Stays false when the prompt answers without opening the expected dialog. The assertion in
    // the lambda leaves just the lambda, so this flag also carries that failure out.
    bool shown = false;
    QTimer::singleShot(0, [&] {
        // The prompt creates its dialog itself, so the test can reach it only as the active modal
        // widget.
        auto* dialog = qobject_cast<CFirstRunDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        shown = true;
        act(*dialog);
    });
    const bool answered = prompt.Ask(choice);
    EXPECT_TRUE(shown);
    return answered;
}

TEST(FirstRunDlg, OpensWithTheIntroductionEastingFirstMetresAndDegrees)
{
    CFirstRunDlg dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("First Time Initialization"));
    // Child widgets are found in the order they were added to their parent, so the introduction's
    // labels have to be created before the others.
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    const QStringList introduction = {
        "Please check the default units shown below and",
        "make any appropriate adjustments. ",
        "USA users should note that there are decimal feet ",
        "as well as US Survey feet.",
    };
    ASSERT_GE(texts.size(), introduction.size());
    EXPECT_EQ(texts.mid(0, introduction.size()), introduction) << "the four lines, in order, first";

    EXPECT_EQ(Child<QRadioButton>(dialog, "eastingFirst").text(), QStringLiteral("E,N"));
    EXPECT_EQ(Child<QRadioButton>(dialog, "northingFirst").text(), QStringLiteral("N,E"));
    EXPECT_TRUE(Child<QRadioButton>(dialog, "eastingFirst").isChecked());
    EXPECT_FALSE(Child<QRadioButton>(dialog, "northingFirst").isChecked());
    for (const char* name : {"distanceInput", "distanceOutput"}) {
        EXPECT_EQ(Items(Child<QComboBox>(dialog, name)), kDistanceUnitNames) << name;
        EXPECT_EQ(Child<QComboBox>(dialog, name).currentText(), QStringLiteral("Metres")) << name;
    }
    for (const char* name : {"bearingInput", "bearingOutput"}) {
        EXPECT_EQ(Items(Child<QComboBox>(dialog, name)), kAngleUnitNames) << name;
        EXPECT_EQ(Child<QComboBox>(dialog, name).currentText(), QStringLiteral("Degrees")) << name;
    }
    // An untouched dialog and a default-constructed choice must agree, so a changed default has to
    // be changed in both places.
    EXPECT_EQ(dialog.Choice(), FirstRunChoice());
    EXPECT_TRUE(Child<QPushButton>(dialog, "ok").isDefault());
    EXPECT_EQ(Child<QPushButton>(dialog, "ok").text(), QStringLiteral("OK"));
    EXPECT_EQ(Child<QPushButton>(dialog, "cancel").text(), QStringLiteral("Cancel"));
    EXPECT_FALSE(SaveScreenshot(dialog, "first-run-dialog-at-start").empty());
}

// A choice and the names the combo boxes then show.
struct PickCase {
    // The names are spelled out next to the codes, so a shifted list in the dialog shows up even
    // if the codes come back unchanged.
    FirstRunChoice choice;
    const char* distanceInput;
    const char* distanceOutput;
    const char* bearingInput;
    const char* bearingOutput;
};

void PrintTo(const PickCase& pick, std::ostream* out)
{
    *out << pick.distanceInput << ", " << pick.distanceOutput << ", " << pick.bearingInput << ", "
         << pick.bearingOutput;
}

class FirstRunDlgPicks : public ::testing::TestWithParam<PickCase> {};

TEST_P(FirstRunDlgPicks, OkGivesTheOrderAndUnitsPicked)
{
    // The texts are checked while the dialog is open, and the choice is read after exec has
    // returned, which works because the dialog object lives on this function's stack.
    const PickCase& pick = GetParam();
    CFirstRunDlg dialog;
    const int result = RunDialog(dialog, [&] {
        Choose(dialog, pick.choice);
        EXPECT_EQ(Child<QComboBox>(dialog, "distanceInput").currentText(), QLatin1String(pick.distanceInput));
        EXPECT_EQ(Child<QComboBox>(dialog, "distanceOutput").currentText(),
                  QLatin1String(pick.distanceOutput));
        EXPECT_EQ(Child<QComboBox>(dialog, "bearingInput").currentText(), QLatin1String(pick.bearingInput));
        EXPECT_EQ(Child<QComboBox>(dialog, "bearingOutput").currentText(), QLatin1String(pick.bearingOutput));
        Press(dialog, "ok");
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.Choice(), pick.choice);
}

// The numbers are order, distance input and output, then bearing input and output. {1, 4, 1, 3, 2}
// is northing first, US Survey Feet in, decimal feet out, Quadrants in and Mills out. Together the
// cases use all six distance codes and all four angle codes.
INSTANTIATE_TEST_SUITE_P(
    FirstRun, FirstRunDlgPicks,
    ::testing::Values(PickCase{{0, 0, 0, 0, 0}, "Metres", "Metres", "Degrees", "Degrees"},
                      PickCase{{1, 4, 1, 3, 2}, "US Survey Feet", "Feet (decimal)", "Quadrants", "Mills"},
                      PickCase{{1, 5, 2, 1, 3}, "Spanish Vara", "Feet & Inches", "Grads", "Quadrants"},
                      PickCase{{0, 3, 5, 2, 1}, "Links", "Spanish Vara", "Mills", "Grads"}));

TEST(FirstRunDlg, NorthingFirstReplacesEastingFirst)
{
    CFirstRunDlg dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Picks go both ways, because easting first is the opening state and choosing it at once would
    // prove nothing.
    PickOrder(dialog, 1);
    EXPECT_FALSE(Child<QRadioButton>(dialog, "eastingFirst").isChecked());
    EXPECT_EQ(dialog.Choice().coordinateOrder, 1);
    PickOrder(dialog, 0);
    EXPECT_FALSE(Child<QRadioButton>(dialog, "northingFirst").isChecked());
    EXPECT_EQ(dialog.Choice().coordinateOrder, 0);
}

TEST(FirstRunDlg, CancelEndsTheDialogRejected)
{
    CFirstRunDlg dialog;
    const int result = RunDialog(dialog, [&] {
        Choose(dialog, {1, 2, 2, 1, 1});
        Press(dialog, "cancel");
    });
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST(FirstRunPrompt, AnswersCancelUntilAPromptIsInstalled)
{
    // The changed unit shows that the caller's own choice object reaches the installed prompt.
    class Answering final : public FirstRunPrompt {
    public:
        bool Ask(FirstRunChoice& choice) override
        {
            choice.distanceInputUnit = 4;
            return true;
        }
    } answering;

    FirstRunChoice choice;
    // With nothing installed, Current still returns a usable prompt, which declines and leaves the
    // choice as it was.
    EXPECT_FALSE(FirstRunPrompt::Current().Ask(choice));
    EXPECT_EQ(choice, FirstRunChoice());

    FirstRunPrompt::Install(&answering);
    EXPECT_EQ(&FirstRunPrompt::Current(), &answering);
    EXPECT_TRUE(FirstRunPrompt::Current().Ask(choice));
    EXPECT_EQ(choice.distanceInputUnit, 4);

    // Installing null brings the declining prompt back. It must happen before the test ends,
    // because answering is a local object and Install keeps its address.
    FirstRunPrompt::Install(nullptr);
    EXPECT_NE(&FirstRunPrompt::Current(), &answering);
    EXPECT_FALSE(FirstRunPrompt::Current().Ask(choice));
}

// Gives the prompt an active window to open over. Waiting for activation matters because the
// dialog's parent is expected to be that window.
class FirstRunQtPrompt : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_.resize(400, 300);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    QWidget window_;
    QtFirstRunPrompt prompt_;
};

TEST_F(FirstRunQtPrompt, OkFillsTheChoiceFromTheDialogOverTheActiveWindow)
{
    FirstRunChoice choice;
    // Every value differs from what the dialog opens with, so a field that was not copied back
    // would be noticed.
    const FirstRunChoice picked{1, 1, 4, 2, 3};
    const bool answered = AskThroughPrompt(prompt_, choice, [&](CFirstRunDlg& dialog) {
        EXPECT_EQ(dialog.parentWidget(), &window_);
        EXPECT_TRUE(dialog.isModal());
        Choose(dialog, picked);
        EXPECT_FALSE(SaveScreenshot(dialog, "first-run-dialog-northing-first-feet").empty());
        Press(dialog, "ok");
    });
    EXPECT_TRUE(answered);
    EXPECT_EQ(choice, picked);
}

TEST_F(FirstRunQtPrompt, CancelAndEscapeLeaveTheChoiceAlone)
{
    // None of these values is a default, so a prompt that reset the choice on cancel would fail as
    // well as one that copied the picks.
    const FirstRunChoice before{1, 2, 3, 1, 2};
    const std::function<void(CFirstRunDlg&)> endings[] = {
        [](CFirstRunDlg& dialog) { Press(dialog, "cancel"); },
        [](CFirstRunDlg& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
    };
    for (const auto& end : endings) {
        FirstRunChoice choice = before;
        const bool answered = AskThroughPrompt(prompt_, choice, [&](CFirstRunDlg& dialog) {
            // Each value differs from the one in before. The combo boxes start on entry 0 here, as
            // PickUnit asserts, so the dialog does not take over the units passed to Ask.
            Choose(dialog, {0, 5, 5, 3, 3});
            end(dialog);
        });
        EXPECT_FALSE(answered);
        EXPECT_EQ(choice, before);
    }
}

}  // namespace

}  // namespace qm::test
