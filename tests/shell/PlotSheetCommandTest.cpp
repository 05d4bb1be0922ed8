/*
 * Opens the plot sheet through the view's commands and checks its pages, its focus, the printer it
 * shows and what OK and Cancel leave behind. RunCommand hands the open dialog to a callback, which
 * works the widgets and ends by pressing a button; the lasting effects are read from the view, the
 * document or the folders afterwards. The string selection tests share a fixture whose two folders
 * start with opposite visibility flags, so that a write to the wrong string or folder shows.
 */
#include "Qm1ViewTesting.h"

#include "PrinterTesting.h"
#include "document/Commands.h"
#include "draw/ui/PCPilingParams.h"
#include "draw/ui/PlotSheetParameters.h"
#include "edit/ui/StringTreeCtrl.h"
#include "jobdb/StringFolder.h"
#include "platform/Profile.h"
#include "plot/PlotControlParams.h"
#include "shell/RememberedPrinter.h"
#include "testing/Screenshots.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace qm::test {
namespace {

using PlotSheetCommandTest = Qm1ViewTest;

// Clicks a standard button of the dialog. A failed assertion returns from this function only, so
// the calling callback carries on after it.
void Press(QWidget& dialog, QDialogButtonBox::StandardButton button)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(button), Qt::LeftButton);
}

// Plot Parameters opens the sheet on the view's parameters; OK keeps what was typed and writes the
// job's parameter file, Cancel keeps nothing.
TEST_F(PlotSheetCommandTest, PlotParametersEditsTheViewsParametersOnlyOnOk)
{
    CQm1View& view = Open(GridJob());
    const int scale = view.PlotParams()->m_scale;
    // Cancel has to come first: after OK the scale would be 750 and the changed flag set, and the
    // checks that Cancel keeps nothing could no longer tell.
    for (const auto button : {QDialogButtonBox::Cancel, QDialogButtonBox::Ok}) {
        RunCommand(command::kPlotParameters, [button](QWidget& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("View-Print-Export Control"));
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("scale"));
            ASSERT_NE(edit, nullptr);
            edit->setText(QStringLiteral("750"));
            Press(dialog, button);
        });
        if (button == QDialogButtonBox::Cancel) {
            EXPECT_EQ(view.PlotParams()->m_scale, scale);
            EXPECT_FALSE(document_->m_plotParamsChanged);
        }
    }
    EXPECT_EQ(view.PlotParams()->m_scale, 750);
    EXPECT_TRUE(document_->m_plotParamsChanged);
    EXPECT_TRUE(std::filesystem::exists(jobs_.Path() / "grid.pcp"));
}

// Every command of the sheet opens it at its own page; the piling commands put the focus where
// their mode says.
TEST_F(PlotSheetCommandTest, EachCommandOpensTheSheetAtItsPage)
{
    Open(GridJob());
    // The three piling commands share one page and are told apart by the focused widget. A null
    // focus means that the focus is not checked for that command.
    const struct {
        int command;
        int page;
        const char* focus;
    } cases[] = {{command::kPlotParameters, kSheetDetailsPage, nullptr},
                 {command::kStringAttributes, kStringParamPage, nullptr},
                 {command::kStringsToDisplay, kStringSelectionPage, nullptr},
                 {command::kGridCalculation, kPilingPage, "gridNumber"},
                 {command::kDisplacementSymbol, kPilingPage, "pileSymbols"},
                 {command::kCalculateDisplacements, kPilingPage, "pileOffset"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Frame().UpdateCommandStates();
        EXPECT_TRUE(Action(c.command)->isEnabled());
        // Set inside the callback; without it a command that opened no dialog would pass, as none
        // of the checks in the callback would run.
        bool opened = false;
        RunCommand(c.command, [&](QWidget& dialog) {
            opened = true;
            EXPECT_EQ(dialog.findChild<QTabWidget*>()->currentIndex(), c.page);
            if (c.focus != nullptr) {
                // The dialog's own focusWidget is asked, which also answers when the window is not
                // the active one.
                EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QWidget*>(QLatin1String(c.focus)));
            }
            Press(dialog, QDialogButtonBox::Cancel);
        });
        EXPECT_TRUE(opened);
    }
}

// The Sheet Details page shows the printer Print Setup kept, with its paper, and the system's
// default printer while none is kept.
TEST_F(PlotSheetCommandTest, TheSheetShowsTheRememberedPrinterAndItsPaper)
{
    FixedPrinterList printers;
    Open(GridJob());
    // Opens the sheet afresh on each call and cancels it, returning printer name, page width and
    // page height in that order. The second call therefore shows what the profile holds by then.
    auto shown = [this] {
        QStringList texts;
        RunCommand(command::kPlotParameters, [&](QWidget& dialog) {
            for (const char* label : {"printerName", "printerPageX", "printerPageY"})
                texts << dialog.findChild<QLabel*>(QLatin1String(label))->text();
            Press(dialog, QDialogButtonBox::Cancel);
        });
        return texts;
    };
    Profile& profile = Profile::Instance();
    // Only paper and orientation are written here, no printer name, so the default printer's name
    // appears together with the kept paper.
    profile.WriteProfileInt("PrinterDefaults", "Printerpaper", 9);
    profile.WriteProfileInt("PrinterDefaults", "Printerorientation", 0);
    EXPECT_EQ(shown(), (QStringList{"Office", "210", "297"}));

    profile.WriteProfileString("PrinterDefaults", "Printername", "Plotter");
    profile.WriteProfileInt("PrinterDefaults", "Printerpaper", 8);
    profile.WriteProfileInt("PrinterDefaults", "Printerorientation", 1);
    // With orientation 1 the longer side comes first, 420 by 297, where orientation 0 above gave
    // the shorter side first, 210 by 297.
    EXPECT_EQ(shown(), (QStringList{"Plotter", "420", "297"}));
    EXPECT_TRUE(ui_.Messages().empty());
}

// Folder "lots" with strings 1 and 2 (points 1-2), folder "kerbs" with strings k1 and k2.
class PlotSheetStringSelectionTest : public Qm1ViewTest {
protected:
    void SetUp() override
    {
        Qm1ViewTest::SetUp();
        Open(GridJob());
        for (const char* name : {"lots", "kerbs"}) {
            auto folder = std::make_unique<CStringFolder>();
            ASSERT_TRUE(folder->SetName(name));
            document_->FindOrCreateStringFolder(std::move(folder), 0, 1);
            // The folder was moved into the document, so the local pointer is empty and the
            // strings are added through the one the document finds by name.
            CStringFolder* added = document_->FindStringFolder(name);
            for (int s = 0; s < 2; ++s) {
                // The string name is the folder's first letter and s + 1, which gives l1 and l2,
                // then k1 and k2.
                added->AddString(std::string(name).substr(0, 1) + std::to_string(s + 1), 1, 1);
                added->AppendVertex(1, 0);
                added->AppendVertex(2, 0);
            }
        }
        lots_ = document_->FindStringFolder("lots");
        kerbs_ = document_->FindStringFolder("kerbs");
        // The flags now read {0, 1} for lots and {1, 0} for kerbs; the tests below count on this
        // start.
        lots_->GetStore().SetStringVisible(0, 0);
        kerbs_->GetStore().SetStringVisible(1, 0);
    }

    // Gives the flags of strings 0 and 1 as ones and zeros, so that a folder is compared in one
    // step. Each folder must hold at least two strings.
    static std::vector<int> Visible(const CStringFolder& folder)
    {
        return {folder.GetStore().IsStringVisible(0) ? 1 : 0, folder.GetStore().IsStringVisible(1) ? 1 : 0};
    }

    // Clicks a push button by its object name. Inside this fixture it hides the Click that takes a
    // pixel of the plan.
    static void Click(QWidget& dialog, const char* button)
    {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
    }

    CStringFolder* lots_ = nullptr;
    CStringFolder* kerbs_ = nullptr;
};

TEST_F(PlotSheetStringSelectionTest, SelectAllThenOkMakesEveryStringVisible)
{
    RunCommand(command::kStringsToDisplay, [](QWidget& dialog) {
        Click(dialog, "selectAllStrings");
        Press(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(Visible(*lots_), (std::vector<int>{1, 1}));
    EXPECT_EQ(Visible(*kerbs_), (std::vector<int>{1, 1}));
}

TEST_F(PlotSheetStringSelectionTest, CancelGivesBackTheFlagsTheTreeWrote)
{
    RunCommand(command::kStringsToDisplay, [](QWidget& dialog) {
        auto* tree = dialog.findChild<CStringTreeCtrl*>(QStringLiteral("stringTree"));
        // The tree needs the focus first, as it writes its checks when it loses it.
        tree->setFocus();
        Click(dialog, "selectAllStrings");
        // Leaving the tree writes its checks at once.
        dialog.findChild<QPushButton*>(QStringLiteral("resetStrings"))->setFocus();
        // Proves that the focus really left. Otherwise nothing would have been written and Cancel
        // would have nothing to give back.
        ASSERT_FALSE(tree->hasFocus());
        tree->setFocus();
        Click(dialog, "resetStrings");
        Press(dialog, QDialogButtonBox::Cancel);
    });
    // Both folders are back at the flags from SetUp, although select all had been written in
    // between.
    EXPECT_EQ(Visible(*lots_), (std::vector<int>{0, 1}));
    EXPECT_EQ(Visible(*kerbs_), (std::vector<int>{1, 0}));
}

TEST_F(PlotSheetStringSelectionTest, AFolderNeverOpenedKeepsItsFlags)
{
    RunCommand(command::kStringsToDisplay, [](QWidget& dialog) {
        auto* tree = dialog.findChild<CStringTreeCtrl*>(QStringLiteral("stringTree"));
        QTreeWidgetItem* lots = tree->FolderItem("lots");
        // Expanding comes first, since the next lines reach for the folder's child items.
        tree->ExpandFolder(lots);
        // Turns the flags of lots round, from {0, 1} to {1, 0}, so that OK has a visible effect
        // there, while kerbs stays unexpanded and must keep its flags.
        CStringTreeCtrl::SetImage(*lots->child(0), CStringTreeCtrl::kChecked);
        CStringTreeCtrl::SetImage(*lots->child(1), CStringTreeCtrl::kUnchecked);
        lots->setExpanded(true);
        dialog.resize(dialog.sizeHint());
        SaveScreenshot(dialog, "plot-sheet-string-selection");
        Press(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(Visible(*lots_), (std::vector<int>{1, 0}));
    EXPECT_EQ(Visible(*kerbs_), (std::vector<int>{1, 0}));
}

}  // namespace
}  // namespace qm::test
