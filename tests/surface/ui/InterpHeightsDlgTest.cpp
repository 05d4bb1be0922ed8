/*
 * Checks the dialog that gives points of a job new heights from a triangle surface. SaveTriangle
 * writes a surface of one triangle to disk, and the fixture adds point 4 inside it without a
 * height, so a calculation has one known gap to fill. The tests choose which points take part,
 * press "calculate" and compare the result lines with the heights in the document's store. The
 * surface may belong to another job, while the points changed are still those of the open
 * document.
 */
#include "surface/ui/InterpHeightsDlg.h"

#include "../SurfaceJobFixture.h"
#include "document/Qm1Doc.h"
#include "surface/TriangleSetEx.h"
#include "testing/ModalDialogs.h"
#include "testing/NamedChild.h"
#include "testing/Screenshots.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

// Surface 1 of a job: one triangle over the job's points 1, 2 and 3, rising 0.1 a metre east and
// north; raise adds to every height.
void SaveTriangle(CPointStore& store, const std::string& folder, const std::string& job)
{
    // The store, job path and surface number have to be set before Save, as they decide which
    // points the triangle refers to and where the model goes. Save answers 0 on success.
    CTriangleSetEx model;
    model.SetPointStore(&store);
    model.SetJobPath("", folder, job);
    model.SetSurfaceNumber(1);
    model.SetSurfaceType(0);
    model.AddTriangleByNumbers(1, 2, 3);
    ASSERT_EQ(model.Save(), 0);
}

// The job of points 1 to 3 with its surface, and point 4 (1008, 2002) without height inside it.
class InterpHeightsDlgTest : public SurfaceJobTest {
protected:
    void SetUp() override
    {
        SurfaceJobTest::SetUp();
        ASSERT_TRUE(doc_.OnOpenDocument(PointFile()));
        SaveTriangle(doc_.m_pointStore, jobFolder_.Folder(), "job");
        // The height is left unset on purpose, which is what makes point 4 a point without height.
        PointValues values;
        values.easting = 1008.0;
        values.northing = 2002.0;
        int number = 4;
        doc_.m_pointStore.AddPoint(values, number, true, false);
        dialog_ = std::make_unique<CInterpHeightsDlg>(doc_);
        dialog_->SetJobPath(doc_.GetJobDrive(), doc_.GetJobFolder(), doc_.GetJobName());
        dialog_->SetPointStore(&doc_.m_pointStore);
        // The dialog gets its job path, store and preferred surface before it is shown, so it
        // opens with its fields filled.
        dialog_->SetPreferredSurface(1);
        dialog_->show();
    }
    void TearDown() override
    {
        // The dialog was given a pointer to the document's store and so must go before the
        // document closes.
        dialog_.reset();
        doc_.OnCloseDocument();
        SurfaceJobTest::TearDown();
    }
    template <typename T>
    T* Find(const char* name)
    {
        return FindChild<T>(*dialog_, name);
    }
    // Clicks near the left end, where a radio button has its circle.
    void Click(const char* name) { ClickChild(*dialog_, name); }
    // Collects the result lines in list order, so a test can compare them all at once and notice
    // an extra line.
    QStringList Results()
    {
        QStringList lines;
        auto* list = Find<QListWidget>("results");
        for (int row = 0; row < list->count(); ++row)
            lines.push_back(list->item(row)->text());
        return lines;
    }
    // Reads from the store and not from the dialog, to show that a height really arrived there.
    // The number must exist.
    double HeightOf(int number)
    {
        return doc_.m_pointStore.GetHeight(doc_.m_pointStore.FindByNumber(number));
    }

    CQm1Doc doc_;
    std::unique_ptr<CInterpHeightsDlg> dialog_;
};

TEST_F(InterpHeightsDlgTest, OpensOnAllPointsWithTheJobsNumbersLayersAndSurface)
{
    EXPECT_TRUE(Find<QRadioButton>("allPoints")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("naturalHeights")->isChecked());
    EXPECT_EQ(Find<QLineEdit>("min")->text(), "1");
    // The range covers the job's lowest and highest number, and point 4 of the fixture is the
    // highest.
    EXPECT_EQ(Find<QLineEdit>("max")->text(), "4");
    EXPECT_EQ(Find<QComboBox>("layerCombo")->count(), 1);
    // Folder() ends in a separator, so the job name follows it directly.
    EXPECT_EQ(Find<QLineEdit>("surfaceJob")->text().toStdString(), jobFolder_.Folder() + "job");
    EXPECT_EQ(Find<QComboBox>("surface")->currentIndex(), 0);
    SaveScreenshot(*dialog_, "interp_heights_dialog");
}

TEST_F(InterpHeightsDlgTest, EachSelectionEnablesOnlyItsOwnFields)
{
    struct Case {
        const char* radio;
        bool range, code, layer;
    };
    const Case cases[] = {{"allPoints", false, false, false},
                          {"nullHeights", false, false, false},
                          {"range", true, false, false},
                          {"code", false, true, false},
                          {"layer", false, false, true}};
    // The cases run in one dialog without a reset, so each click must also disable the fields that
    // the selection before it had enabled.
    for (const Case& c : cases) {
        Click(c.radio);
        EXPECT_EQ(Find<QLineEdit>("min")->isEnabled(), c.range) << c.radio;
        EXPECT_EQ(Find<QLineEdit>("max")->isEnabled(), c.range) << c.radio;
        EXPECT_EQ(Find<QLineEdit>("codeText")->isEnabled(), c.code) << c.radio;
        EXPECT_EQ(Find<QComboBox>("layerCombo")->isEnabled(), c.layer) << c.radio;
    }
}

TEST_F(InterpHeightsDlgTest, CalculateListsTheNewHeightsAndKeepsTheDialogOpen)
{
    Click("nullHeights");
    Click("calculate");
    // Point 4 lies 8 m east and 2 m north of point 1, which gives 10 + 0.8 + 0.2 = 11. Points 1 to
    // 3 have heights and are not listed.
    EXPECT_EQ(Results(), QStringList{"point      4 new height 11.000"});
    EXPECT_DOUBLE_EQ(HeightOf(4), 11.0);
    EXPECT_DOUBLE_EQ(HeightOf(1), 10.0);
    EXPECT_TRUE(dialog_->HeightsChanged());
    // Return would normally press a dialog's default button; here it must not close the dialog, so
    // that the results stay in view until "ok" is clicked.
    QTest::keyClick(dialog_.get(), Qt::Key_Return);
    EXPECT_TRUE(dialog_->isVisible());
    Click("ok");
    EXPECT_FALSE(dialog_->isVisible());
}

TEST_F(InterpHeightsDlgTest, ANumberBelowOneIsRefusedWithNothingChanged)
{
    Click("range");
    // Point numbers start at 1, so 0 must be refused with one message before any point is
    // calculated.
    Find<QLineEdit>("min")->setText("0");
    Click("calculate");
    EXPECT_TRUE(Results().isEmpty());
    EXPECT_EQ(ui_.Messages().size(), 1u);
    EXPECT_FALSE(dialog_->HeightsChanged());
}

TEST_F(InterpHeightsDlgTest, TheSurfaceOfAJobChosenWithChangeGivesItsHeights)
{
    TempFolder other;
    // The other job has its points at the same places but starts from height 20, so a result shows
    // which job's surface was used.
    WriteJob(other.Path(), "other",
             {MakeRecord(1, 1000.0, 2000.0, 20.0f), MakeRecord(2, 1010.0, 2000.0, 21.0f),
              MakeRecord(3, 1010.0, 2010.0, 22.0f)});
    {
        // The store lives in its own block and is released there, so the other job is no longer
        // held open when the dialog reads it.
        CPointStore store;
        ASSERT_TRUE(store.Open("", other.Folder(), "other", kAllFields, kStoreModeDb, 0));
        SaveTriangle(store, other.Folder(), "other");
        store.Release();
    }
    const std::string chosen = other.Folder() + "db.other";
    // The handler is set up before the click, because "change" opens a modal file dialog and does
    // not return until that is answered.
    WhenModalOpens<QFileDialog>([&chosen](QFileDialog& files) {
        EXPECT_EQ(files.windowTitle(), "Surface Job");
        ChooseFileIn(files, chosen);
    });
    Click("change");
    // The user picks the file "db.other", and the dialog takes the job name "other" from it.
    EXPECT_EQ(Find<QLineEdit>("surfaceJob")->text().toStdString(), other.Folder() + "other");
    Click("nullHeights");
    Click("calculate");
    // The surface of the other job gives 20 + 0.8 + 0.2 = 21 at point 4, where the job's own would
    // give 11.
    EXPECT_EQ(Results(), QStringList{"point      4 new height 21.000"});
    // Point 1 had a height in the open job and keeps it, although the other job has a point 1 of
    // height 20.
    EXPECT_DOUBLE_EQ(HeightOf(1), 10.0);
}

}  // namespace
}  // namespace qm::test
