// The small surface dialogs: Add A Surface, Surface Area Point Selection and Select surface to
// string.

#include "surface/ui/AddSurfaceDlg.h"
#include "surface/ui/SurfaceAreaDlg.h"
#include "surface/ui/SurfaceToStringDlg.h"

#include "platform/ProgramName.h"
#include "surface/SurfaceList.h"
#include "testing/NamedChild.h"
#include "testing/PointStoreTesting.h"
#include "testing/Screenshots.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

// Runs the dialog modally while the user does what act does.
template <typename Dialog, typename Act>
int RunWith(Dialog& dialog, Act act)
{
    // The zero timer fires once exec() has started its event loop, so act works on a dialog that
    // is already shown. Starting act before exec() would find it hidden.
    QTimer::singleShot(0, &dialog, [&dialog, act] {
        act();
        // If act left the dialog open, reject() ends the loop, which would otherwise keep the test
        // waiting. A dialog that act has closed is skipped, so its own result code stands.
        if (dialog.isVisible())
            dialog.reject();
    });
    return dialog.exec();
}

// OK without a choice is still accepted and leaves m_type at -1, so the caller has to test for it.
// A chosen type comes back as its number, here 3 for "contoursOnly".
TEST(AddSurfaceDlgTest, GivesTheTypeChosenOrNone)
{
    CAddSurfaceDlg none;
    EXPECT_EQ(RunWith(none, [&] { ClickChild(none, "ok"); }), QDialog::Accepted);
    EXPECT_EQ(none.m_type, -1);
    CAddSurfaceDlg dialog;
    EXPECT_EQ(RunWith(dialog,
                      [&] {
                          ClickChild(dialog, "contoursOnly");
                          SaveScreenshot(dialog, "add-surface");
                          ClickChild(dialog, "ok");
                      }),
              QDialog::Accepted);
    EXPECT_EQ(dialog.m_type, 3);
    EXPECT_EQ(dialog.windowTitle(), "Add A Surface");
}

TEST(SurfaceAreaDlgTest, AnyChoiceClosesAsOkAndIntriNeedsItsFolder)
{
    // Pairs each radio button with the number expected in m_choice, counted from 0.
    const struct {
        const char* radio;
        int choice;
    } cases[] = {
        {"extents", 0}, {"window", 1}, {"polygon", 2}, {"additionalPolygons", 3}, {"intriPolygons", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radio);
        CSurfaceAreaDlg dialog;
        // Both fields are inputs, set before exec(). m_display is also an output: the box starts
        // checked from it and the unchecked state is written back.
        dialog.m_intriEnabled = true;
        dialog.m_display = true;
        EXPECT_EQ(RunWith(dialog,
                          [&] {
                              EXPECT_TRUE(FindChild<QCheckBox>(dialog, "display")->isChecked());
                              // The box has to be cleared first, because the click on a radio
                              // button closes the dialog with OK.
                              ClickChild(dialog, "display");
                              ClickChild(dialog, c.radio);
                          }),
                  QDialog::Accepted);
        EXPECT_EQ(dialog.m_choice, c.choice);
        EXPECT_FALSE(dialog.m_display);
    }

    CSurfaceAreaDlg withoutFolder;
    EXPECT_EQ(RunWith(withoutFolder,
                      [&] {
                          EXPECT_FALSE(
                              FindChild<QAbstractButton>(withoutFolder, "intriPolygons")->isEnabled());
                          SaveScreenshot(withoutFolder, "surface-area-selection");
                          // With m_intriEnabled left at its default the button is disabled and the
                          // click has no effect. RunWith then rejects the still open dialog, hence
                          // Rejected and a choice of -1.
                          ClickChild(withoutFolder, "intriPolygons");
                      }),
              QDialog::Rejected);
    EXPECT_EQ(withoutFolder.m_choice, -1);
    EXPECT_EQ(withoutFolder.windowTitle(), "Surface Area Point Selection");
}

// Surfaces "Pond" (1, Natural) and "Pond (east)" (2, Design).
class SurfaceToStringDlgTest : public PointStoreTest {
protected:
    // The new list already holds one surface at index 0, which is renamed; the second is handed
    // over by move. The brackets in "Pond (east)" matter: its row reads "Pond (east) (Design)", so
    // a surface looked up by cutting the row text at the first bracket would be "Pond".
    void SetUp() override
    {
        PointStoreTest::SetUp();
        list_ = std::make_unique<CSurfaceList>("", folder_.Folder(), "job", kProgramTitle, store_, 0);
        list_->GetAt(0)->m_name = "Pond";
        auto surface = std::make_unique<CSurface>();
        surface->m_number = 2;
        surface->m_name = "Pond (east)";
        surface->m_type = kSurfaceDesign;
        list_->AddSurface(std::move(surface), false);
    }
    std::unique_ptr<CSurfaceList> list_;
};

TEST_F(SurfaceToStringDlgTest, ChoosesTheSurfaceOfTheRowWhateverItsName)
{
    CSurfaceToStringDlg dialog;
    dialog.SetSurfaceList(*list_, 1);
    EXPECT_EQ(dialog.GetSurfaceNumber(), 1);
    EXPECT_EQ(RunWith(dialog,
                      [&] {
                          auto* combo = FindChild<QComboBox>(dialog, "surface");
                          EXPECT_EQ(combo->currentText(), "Pond (Natural)");
                          combo->setFocus();
                          // Down moves the combo to the next row without opening its list, so the
                          // choice arrives as user input.
                          QTest::keyClick(combo, Qt::Key_Down);
                          EXPECT_EQ(combo->currentText(), "Pond (east) (Design)");
                          SaveScreenshot(dialog, "surface-to-string");
                          ClickChild(dialog, "ok");
                      }),
              QDialog::Accepted);
    EXPECT_EQ(dialog.GetSurfaceNumber(), 2);
    EXPECT_EQ(dialog.GetSurfaceType(), kSurfaceDesign);
    // OK also moves the list's own current surface, here from 1 to 2, besides filling the dialog's
    // results.
    EXPECT_EQ(list_->GetCurrentNumber(), 2);
}

}  // namespace
}  // namespace qm::test
