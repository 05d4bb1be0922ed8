/*
 * Runs the mode sheet's values through a full cycle: they are taken from the view, the job's modes
 * and the options, edited as a user would, and applied back. The fixture opens a real job but
 * supplies fake surface models through a registered reader, which notes the active surface at each
 * read. Tests can thereby tell whether applying a sheet read another model, and in what state a
 * refused change leaves the document. Messages and pane texts are observed through the scripted
 * UI.
 */
#include "document/ModeSheetValues.h"

#include "document/ApplicationOptions.h"
#include "document/Qm1Doc.h"
#include "document/ViewDisplaySettings.h"
#include "jobdb/CurrentLayer.h"
#include "platform/Profile.h"
#include "testing/FakeSurfaceModel.h"
#include "testing/PointStoreTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A job open in a document whose working model is a fake, with a profile of the test's own.
class ModeSheetValuesTest : public ::testing::Test {
protected:
    // The order matters: the profile location and the model reader have to be in place before the
    // job is opened, because opening reads the model. A failed ASSERT here makes GoogleTest skip
    // the test body.
    void SetUp() override
    {
        Profile::SetLocationForTests((profileFolder_ / "profile.ini").string());
        // The model of the active surface: surface 2's has one triangle.
        JobPartReaders::Register(
            JobPart::SurfaceModel, [this](CQm1Doc& document) -> std::unique_ptr<JobPartData> {
                auto model = std::make_unique<FakeSurfaceModel>();
                // Noted at the moment of reading, so the list shows both how many reads took place
                // and for which surface.
                modelsRead_.push_back(document.GetActiveSurface());
                if (document.GetActiveSurface() == 2) {
                    model->Add({1, 2, 9});
                    model->generation = 4;  // that of surface 1's model after three triangles were added
                }
                // Ownership goes to the caller with the return, so this is a plain observing
                // pointer. It follows the latest model read and must not be used for an earlier
                // one after the surface changes.
                model_ = model.get();
                return model;
            });
        // Two points and two layers; TOPO is the second layer, hence index 1 in the layer test.
        WriteJob(folder_.Path(), "job", {MakeRecord(1, 10.0, 10.0), MakeRecord(2, 20.0, 10.0)},
                 {"0", "TOPO"});
        ASSERT_TRUE(doc_.OnOpenDocument(folder_.Folder() + "db.job"));
        ASSERT_NE(model_, nullptr);
        // Drops whatever opening the job recorded, so tests see only the messages and panes they
        // cause.
        ui_.ClearRecords();
    }
    // The job is closed while its reader is still registered. The reader captures this fixture, so
    // it has to be unregistered before the fixture is destroyed.
    void TearDown() override
    {
        EXPECT_TRUE(doc_.OnCloseDocument());
        JobPartReaders::Unregister(JobPart::SurfaceModel);
        Profile::SetLocationForTests("");
    }

    // Takes a snapshot of the current state; editing it has no effect on the job until Apply.
    ModeSheetValues SheetValues() const { return ModeSheetValuesOf(view_, doc_.m_modes, options_); }
    // Returns the name of the layer that was made current, or nullopt when the sheet did not set
    // one.
    std::optional<std::string> Apply(const ModeSheetValues& values)
    {
        return ApplyModeSheet(values, view_, doc_, options_);
    }

    // Members are destroyed in reverse order, so the UI services and the folders outlive the
    // document declared after them.
    ScriptedUiServices ui_;
    TempFolder profileFolder_;
    TempFolder folder_;
    CQm1Doc doc_;
    FakeSurfaceModel* model_ = nullptr;
    std::vector<int> modelsRead_;  // the active surface at each read of the model
    ViewDisplaySettings view_;
    ApplicationOptions options_;
};

TEST_F(ModeSheetValuesTest, OkWritesTheCoordinateOrderAndTheFourUnitsToTheProfileAndShowsTheUnits)
{
    ModeSheetValues values = SheetValues();
    values.display.coordinateOrder = 1;
    // The four units all differ, so an entry written under another unit's name would be caught.
    values.modes.bearingInputUnit = 1;
    values.modes.bearingOutputUnit = 3;
    values.modes.distanceInputUnit = 2;
    values.modes.distanceOutputUnit = 4;
    Apply(values);

    EXPECT_EQ(options_.coordinateOrder, 1);
    EXPECT_EQ(doc_.m_modes.distanceInputUnit, 2);
    EXPECT_EQ(doc_.m_modes.bearingOutputUnit, 3);
    // The fallback of -9 is no value used here, so a missing entry fails the check.
    const Profile& profile = Profile::Instance();
    EXPECT_EQ(profile.GetProfileInt(kOptionsSection, "Coordinate Order", -9), 1);
    EXPECT_EQ(profile.GetProfileInt(kOptionsSection, "Bearing Input", -9), 1);
    EXPECT_EQ(profile.GetProfileInt(kOptionsSection, "Bearing Output", -9), 3);
    EXPECT_EQ(profile.GetProfileInt(kOptionsSection, "Distance Input", -9), 2);
    EXPECT_EQ(profile.GetProfileInt(kOptionsSection, "Distance Output", -9), 4);
    // Every one of the four panes shows its unit again.
    EXPECT_EQ(ui_.PaneTexts().size(), 4u);
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

TEST_F(ModeSheetValuesTest, OkGivesTheJobTheModesConstantsAndGradeSwitches)
{
    ModeSheetValues values = SheetValues();
    values.modes.heightMode = kInputModeConstant;
    values.modes.heightConstant = 12.5;
    values.modes.heightByGrade = 1;
    values.modes.codeMode = kInputModeConstant;
    values.modes.codeConstant = "KB";
    values.modes.roadNumberMode = kInputModeNo;
    values.modes.designHeightByGrade = 1;
    Apply(values);
    EXPECT_EQ(doc_.m_modes.heightMode, kInputModeConstant);
    EXPECT_DOUBLE_EQ(doc_.m_modes.heightConstant, 12.5);
    EXPECT_EQ(doc_.m_modes.heightByGrade, 1);
    EXPECT_EQ(doc_.m_modes.codeConstant, "KB");
    EXPECT_EQ(doc_.m_modes.roadNumberMode, kInputModeNo);
    EXPECT_EQ(doc_.m_modes.designHeightByGrade, 1);
}

TEST_F(ModeSheetValuesTest, AConstantLayerBecomesTheCurrentLayerCutTo32Characters)
{
    ModeSheetValues values = SheetValues();
    values.modes.layerMode = kInputModeConstant;
    values.modes.layerConstant = "KERB";
    // The job has no KERB layer yet. The name still becomes current and is the one that new points
    // get.
    EXPECT_EQ(Apply(values), std::optional<std::string>("KERB"));
    EXPECT_EQ(doc_.m_pointStore.GetCurrentLayerName(), "KERB");
    EXPECT_EQ(CurrentLayerForNewPoints(doc_.m_pointStore), "KERB");

    values.modes.layerConstant = "TOPO";
    EXPECT_EQ(Apply(values), std::optional<std::string>("TOPO"));
    EXPECT_EQ(doc_.m_pointStore.GetCurrentLayerIndex(), 1);

    // 40 letters are cut to 32, and the returned name is the cut one, so it agrees with the
    // current layer.
    const std::string longName(40, 'L');
    values.modes.layerConstant = longName;
    EXPECT_EQ(Apply(values), std::optional<std::string>(std::string(32, 'L')));
    EXPECT_EQ(doc_.m_pointStore.GetCurrentLayerName(), std::string(32, 'L'));
}

// The sheet carries KERB, but with a prompting mode that constant is ignored and nullopt is
// returned.
TEST_F(ModeSheetValuesTest, ALayerModeOtherThanConstantLeavesTheCurrentLayer)
{
    doc_.m_pointStore.SetCurrentLayerByName("TOPO");
    ModeSheetValues values = SheetValues();
    values.modes.layerMode = kInputModePrompt;
    values.modes.layerConstant = "KERB";
    EXPECT_EQ(Apply(values), std::nullopt);
    EXPECT_EQ(doc_.m_pointStore.GetCurrentLayerName(), "TOPO");
}

TEST_F(ModeSheetValuesTest, AnUnchangedSurfaceNumberReadsNoModel)
{
    ModeSheetValues values = SheetValues();
    ASSERT_EQ(values.surfaceNumber, 1);
    // The single read is the one from opening the job; applying the same number must not add
    // another.
    ASSERT_THAT(modelsRead_, ElementsAre(1));
    Apply(values);
    EXPECT_THAT(modelsRead_, ElementsAre(1));
    EXPECT_EQ(doc_.GetActiveSurface(), 1);
}

TEST_F(ModeSheetValuesTest, AnotherSurfaceReadsItsModelAndClearsTheOldModelsTriangleSelection)
{
    // Brings this model to generation 4, the same as the fake for surface 2. Comparing generations
    // alone would then keep the old selection, so it has to be cleared explicitly.
    for (int t = 0; t < 3; ++t)
        model_->Add({1, 2, 3 + t});
    ASSERT_EQ(doc_.AddTriangleToSelection(0), 0);
    ASSERT_EQ(doc_.AddTriangleToSelection(2), 2);

    ModeSheetValues values = SheetValues();
    values.surfaceNumber = 2;
    Apply(values);
    EXPECT_THAT(modelsRead_, ElementsAre(1, 2));
    EXPECT_EQ(view_.m_surfaceNumber, 2);
    EXPECT_EQ(doc_.GetActiveSurface(), 2);
    // Triangle 0 of the old model is no triangle the user chose in the new one, whose generation
    // may well be the old one's.
    ASSERT_EQ(doc_.GetSurfaceModel()->GetCount(), 1);
    EXPECT_THAT(doc_.GetSelectedTriangles(), IsEmpty());

    // Surface 2 is active by now, so applying the same values again counts as unchanged and reads
    // nothing.
    Apply(values);
    EXPECT_THAT(modelsRead_, ElementsAre(1, 2));
}

// Here saving the modified model is allowed to succeed, so the change goes through without a
// message. The next test refuses the save.
TEST_F(ModeSheetValuesTest, AnEditedModelIsSavedBeforeAnotherSurfacesIsRead)
{
    model_->modified = true;
    ModeSheetValues values = SheetValues();
    values.surfaceNumber = 2;
    Apply(values);
    EXPECT_THAT(modelsRead_, ElementsAre(1, 2));
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

// A refused save has to stop the change before anything moves: no read, the same model object, the
// same number in document and view, and the selection kept.
TEST_F(ModeSheetValuesTest, AnEditedModelThatCannotBeSavedKeepsItsSurface)
{
    model_->Add({1, 2, 3});
    model_->modified = true;
    model_->failSave = true;
    ASSERT_EQ(doc_.AddTriangleToSelection(0), 0);
    // Remembered separately because model_ would move on if a second model were read after all.
    FakeSurfaceModel* edited = model_;
    ModeSheetValues values = SheetValues();
    values.surfaceNumber = 2;
    Apply(values);
    EXPECT_THAT(modelsRead_, ElementsAre(1));
    EXPECT_EQ(doc_.GetSurfaceModel(), edited);
    EXPECT_EQ(doc_.GetActiveSurface(), 1);
    EXPECT_EQ(view_.m_surfaceNumber, 1);
    EXPECT_THAT(doc_.GetSelectedTriangles(), ElementsAre(0));
    EXPECT_THAT(ui_.Messages(),
                ElementsAre("The surface model could not be saved; the surface stays as it was:\n"
                            "Cannot write the triangle file."));
    // TearDown expects the close to succeed, so the model is allowed to save again.
    edited->failSave = false;
}

// Applying the sheet as it was taken leaves the view's 1 alone, while an explicit 0 is carried
// over. Zero is thus a real choice and does not mean that nothing was chosen.
TEST_F(ModeSheetValuesTest, TheInterpolateChoiceGoesToTheViewOnlyWhenTheSheetHasSurfacePages)
{
    view_.m_interpolateFromContours = 1;
    ModeSheetValues values = SheetValues();
    Apply(values);
    EXPECT_EQ(view_.m_interpolateFromContours, 1);
    values.interpolateFromContours = 0;
    Apply(values);
    EXPECT_EQ(view_.m_interpolateFromContours, 0);
}

TEST_F(ModeSheetValuesTest, CancelShowsTheJobsUnitsAgain)
{
    // Set directly in the job, so the pane text can only come from the job's own units and not
    // from sheet values.
    doc_.m_modes.distanceInputUnit = 1;
    CancelModeSheet(doc_);
    ASSERT_EQ(ui_.PaneTexts().count(4), 1u);
    const std::string feet = ui_.PaneTexts().at(4);
    doc_.m_modes.distanceInputUnit = 0;
    CancelModeSheet(doc_);
    // Compares the two texts with each other, which keeps the test independent of the exact
    // wording.
    EXPECT_NE(ui_.PaneTexts().at(4), feet);
}

}  // namespace
}  // namespace qm::test
