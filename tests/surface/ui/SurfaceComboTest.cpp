/*
 * Checks the combo box that lists a job's surfaces and gives back the number of the chosen one.
 * The names are picked so that the text can't identify a surface: one holds a bracket of its own,
 * one a foreign number, and two are equal. Each row must therefore carry its surface's number, and
 * the tests select both by row and by number to see that the two agree.
 */
#include "surface/ui/SurfaceCombo.h"

#include "platform/ProgramName.h"
#include "surface/SurfaceList.h"
#include "testing/PointStoreTesting.h"
#include "testing/Screenshots.h"

#include <QTest>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

// A job whose surfaces are "Pond (east)" (1), "Surface7" (2) and two named "Base" (5 and 9).
class SurfaceComboTest : public PointStoreTest {
protected:
    void SetUp() override
    {
        PointStoreTest::SetUp();
        list_ = std::make_unique<CSurfaceList>("", folder_.Folder(), "job", kProgramTitle, store_, 0);
        // A new list already holds surface 1 at index 0, so it is renamed here and the others are
        // added behind it.
        list_->GetAt(0)->m_name = "Pond (east)";
        Add(2, "Surface7", kSurfaceDesign);
        Add(5, "Base", kSurfaceCombined);
        Add(9, "Base", kSurfaceContoursOnly);
    }
    // The list takes over the surface. The numbers may have gaps, so a surface's number and its
    // index in the list differ: number 5 is at index 2.
    void Add(std::int16_t number, const std::string& name, std::int16_t type)
    {
        auto surface = std::make_unique<CSurface>();
        surface->m_number = number;
        surface->m_name = name;
        surface->m_type = type;
        list_->AddSurface(std::move(surface), false);
    }

    std::unique_ptr<CSurfaceList> list_;
};

TEST_F(SurfaceComboTest, EachRowGivesTheNumberOfItsOwnSurface)
{
    SurfaceCombo combo;
    combo.FillSurfaces(*list_);
    combo.show();
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(0), "Pond (east) (Natural)");
    EXPECT_EQ(combo.itemText(1), "Surface7 (Design)");
    EXPECT_EQ(combo.itemText(2), "Base (Combined)");
    // A type without a name of its own, here contours only, is shown as "Unknown".
    EXPECT_EQ(combo.itemText(3), "Base (Unknown)");
    // Filling alone selects no surface, and 0 stands for that, as the numbers start at 1.
    EXPECT_EQ(combo.SelectedSurfaceNumber(), 0);

    // The user steps through the rows with the keyboard, as in a dialog.
    combo.setFocus();
    combo.setCurrentIndex(0);
    const int numbers[] = {1, 2, 5, 9};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(combo.currentIndex(), row);
        EXPECT_EQ(combo.SelectedSurfaceNumber(), numbers[row]) << row;
        // Moves to the next row for the following round. On the last row the key has nowhere to
        // go.
        QTest::keyClick(&combo, Qt::Key_Down);
    }
    SaveScreenshot(combo, "surface-combo");
}

TEST_F(SurfaceComboTest, ASurfaceIsSelectedByItsNumber)
{
    SurfaceCombo combo;
    combo.FillSurfaces(*list_);
    EXPECT_TRUE(combo.SelectSurface(9));
    EXPECT_EQ(combo.currentIndex(), 3);
    EXPECT_TRUE(combo.SelectSurface(5));
    EXPECT_EQ(combo.currentIndex(), 2);
    // Number 3 is not in the job. The call answers false and the earlier choice, surface 5, stays.
    EXPECT_FALSE(combo.SelectSurface(3));
    EXPECT_EQ(combo.SelectedSurfaceNumber(), 5);

    // Renaming a surface and filling again keeps each row's surface.
    list_->GetAt(1)->m_name = "Base";
    combo.FillSurfaces(*list_);
    EXPECT_TRUE(combo.SelectSurface(2));
    EXPECT_EQ(combo.itemText(combo.currentIndex()), "Base (Design)");
    EXPECT_EQ(combo.SelectedSurfaceNumber(), 2);
}

}  // namespace
}  // namespace qm::test
