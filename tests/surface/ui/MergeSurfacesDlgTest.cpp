/*
 * Checks the dialog that merges a base and an overlay surface into a third one. The fixture adds a
 * fourth surface to the merge job and names the surfaces so that a row's text would mislead anyone
 * who read a number out of it. Each run queues its clicks with a timer before exec, because exec
 * blocks until the dialog closes. The outcome is read from the dialog, the surface list and the
 * document's active surface.
 */
#include "surface/ui/MergeSurfacesDlg.h"

#include "../MergeJobFixture.h"
#include "surface/SurfacePointSelection.h"
#include "surface/ui/SurfaceCombo.h"
#include "testing/Screenshots.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The merge job with its surfaces renamed: "Ground" (1), "Patch" (2), "Merged" (3), and "Surface1"
// (4), whose name holds another surface's number.
class MergeSurfacesDlgTest : public MergeJobTest {
protected:
    void SetUp() override
    {
        MergeJobTest::SetUp();
        // The job comes with three surfaces, so this one gets number 4, the last that the loop
        // below names.
        ASSERT_NE(AddSurfaceOfType(*surfaces_, kSurfaceNatural, doc_.m_pointStore, 0), nullptr);
        const char* names[] = {"Ground", "Patch", "Merged", "Surface1"};
        for (int number = 1; number <= 4; ++number)
            surfaces_->FindByNumber(number)->m_name = names[number - 1];
    }
    // Finds a surface list by its object name: "base", "overlay" or "merged".
    SurfaceCombo& Combo(CMergeSurfacesDlg& dialog, const char* name)
    {
        auto* combo = dialog.findChild<SurfaceCombo*>(QLatin1String(name));
        EXPECT_NE(combo, nullptr) << name;
        return *combo;
    }
    // Runs the dialog while the user picks the rows and presses OK.
    int Run(CMergeSurfacesDlg& dialog, int mergedRow)
    {
        // The delay of 0 makes this run as soon as exec starts its event loop.
        QTimer::singleShot(0, &dialog, [this, &dialog, mergedRow] {
            Combo(dialog, "merged").setCurrentIndex(mergedRow);
            SaveScreenshot(dialog, "merge-surfaces");
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
            // A refused merge leaves the dialog open. Rejecting it then lets exec return, so the
            // test fails on the result instead of hanging.
            if (dialog.isVisible())
                dialog.reject();
        });
        return dialog.exec();
    }
};

TEST_F(MergeSurfacesDlgTest, OpensOnSurfacesOneTwoAndThree)
{
    CMergeSurfacesDlg dialog(doc_);
    EXPECT_EQ(Combo(dialog, "base").currentText(), "Ground (Natural)");
    EXPECT_EQ(Combo(dialog, "overlay").currentText(), "Patch (Natural)");
    EXPECT_EQ(Combo(dialog, "merged").currentText(), "Merged (Natural)");
    EXPECT_EQ(dialog.windowTitle(), "Merge Surfaces");
}

TEST_F(MergeSurfacesDlgTest, MergesIntoTheSurfaceOfTheRowChosenWhateverItsName)
{
    // This is a copy, taken before the merge, so the comparison below shows whether the base
    // surface was changed.
    const std::vector<PointRange> ground = surfaces_->FindByNumber(1)->PointRanges();
    CMergeSurfacesDlg dialog(doc_);
    // Rows count from 0, so row 3 is surface 4, "Surface1". Taking the number from the name would
    // merge into surface 1, the base itself.
    ASSERT_EQ(Run(dialog, 3), QDialog::Accepted);
    EXPECT_EQ(dialog.m_merged, 4);
    EXPECT_THAT(PointRangeRows(*surfaces_->FindByNumber(4)),
                ElementsAre("1\t7\tinclude", "10\t12\tinclude", "15\t17\tinclude", "20\t104\tinclude"));
    EXPECT_EQ(surfaces_->FindByNumber(1)->PointRanges(), ground);
    // The merged surface becomes the active one.
    EXPECT_EQ(doc_.GetActiveSurface(), 4);
}

TEST_F(MergeSurfacesDlgTest, StaysOpenWhenTheOverlayHasNoModel)
{
    CMergeSurfacesDlg dialog(doc_);
    QTimer::singleShot(0, &dialog, [this, &dialog] {
        // Surface 3 has no model to lay over the base, so OK must give a message and leave the
        // dialog open for another choice.
        Combo(dialog, "overlay").SelectSurface(3);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        // The dialog is still open by design at this point, so the test has to close it for exec
        // to return.
        dialog.reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_THAT(ui_.Messages(), testing::Not(IsEmpty()));
}

}  // namespace
}  // namespace qm::test
