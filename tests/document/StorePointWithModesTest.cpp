/*
 * Tests how a document stores a computed point under its input modes, where a field keeps the
 * caller's value, takes a constant or is offered in a dialog. The fixture opens an empty job and
 * scripts the dialogs; a CallerPoint goes through Store into the document, and the tests read the
 * result back from the point store by the returned record. Other tests follow the next point
 * number, which moves on after a store but stays after a cancel or a refusal. The last one holds
 * the PointValues form of the call against the positional form.
 */
#include "document/Qm1Doc.h"

#include "common/NullValue.h"
#include "document/ApplicationOptions.h"
#include "testing/CaseName.h"
#include "testing/PointStoreTesting.h"
#include "testing/ScriptedAddPointPrompt.h"
#include "testing/ScriptedDuplicateNumberPrompt.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The largest 16-bit value, returned in place of a record index when no point was stored. Tests
// check for it before they use the record to read the store.
constexpr std::uint16_t kRefused = 0xFFFF;

// The values a computation hands over, and the call that stores them.
struct CallerPoint {
    std::string layer = "TOPO";
    int number = 500;
    double easting = 1000.25;
    double northing = 2000.5;
    // This value and the other float defaults have exact binary forms, so they can be compared
    // with EXPECT_EQ after being widened to double.
    float height = 45.5f;
    std::string code = "KB";
    std::string description = "kerb back";
    int road = 3;
    float chainage = 120.0f;
    float offset = -4.5f;
    float designHeight = 46.25f;
    std::uint8_t attribute = 0x10;
    bool forcePrompt = false;
};

class StorePointWithModesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An empty point file gives a job without points, so record counts and next numbers start
        // from nothing.
        WriteBytes(folder_ / "db.job", {});
        ASSERT_TRUE(doc_.OnOpenDocument(folder_.Folder() + "db.job"));
        // Starts from modes that neither prompt nor replace a value, so a test sets just the modes
        // it is about.
        doc_.m_modes.ResetInputModes();
        ui_.ClearRecords();
    }

    void TearDown() override { EXPECT_TRUE(doc_.OnCloseDocument()); }

    // Takes the point by reference, because the call writes the number finally used back into
    // point.number: 42 when the dialog changes it, 502 when a duplicate is resolved.
    std::uint16_t Store(CallerPoint& point)
    {
        return doc_.StorePointWithModes(point.layer, point.number, point.easting, point.northing,
                                        point.height, point.code, point.description, point.road,
                                        point.chainage, point.offset, point.designHeight, point.attribute,
                                        point.forcePrompt);
    }

    // Adds straight to the store, past the input modes and the dialog, to set up numbers that are
    // already taken.
    void AddExisting(int number)
    {
        PointValues values;
        ASSERT_NE(doc_.m_pointStore.addpoints(0, number, values, true), kNotFound);
    }

    ScriptedUiServices ui_;
    TempFolder folder_;
    CQm1Doc doc_;
    ScriptedAddPointPrompt prompt_;
};

TEST_F(StorePointWithModesTest, AllModesNoStoresTheCallersValuesWithoutADialog)
{
    CallerPoint point;
    const std::uint16_t record = Store(point);
    ASSERT_NE(record, kRefused);
    EXPECT_THAT(prompt_.requests, IsEmpty());

    CPointStore& store = doc_.m_pointStore;
    // The number was free, so it comes back unchanged.
    EXPECT_EQ(point.number, 500);
    EXPECT_EQ(store.GetNumber(record), 500);
    EXPECT_EQ(store.GetLayerName(record), "TOPO");
    EXPECT_DOUBLE_EQ(store.GetEasting(record), 1000.25);
    EXPECT_DOUBLE_EQ(store.GetNorthing(record), 2000.5);
    EXPECT_EQ(store.GetHeight(record), 45.5);
    EXPECT_EQ(store.GetCode(record), "KB");
    EXPECT_EQ(store.GetDescription(record), "kerb back");
    EXPECT_EQ(store.GetRoadNumber(record), 3);
    EXPECT_EQ(store.GetChainage(record), 120.0);
    EXPECT_EQ(store.GetOffset(record), -4.5);
    EXPECT_EQ(store.GetDesignHeight(record), 46.25);
    EXPECT_EQ(store.GetAttribute(record), 0x10);
}

TEST_F(StorePointWithModesTest, ConstantsReplaceTheCallersValues)
{
    ModeSettings& modes = doc_.m_modes;
    modes.heightMode = modes.designHeightMode = modes.codeMode = modes.descriptionMode = kInputModeConstant;
    modes.roadNumberMode = modes.chainageMode = modes.offsetMode = modes.layerMode = kInputModeConstant;
    // Constants are doubles but pass through a float on their way to the store: 12.3456789 comes
    // back as the nearest float. The expectations below apply the same cast, and comparing with
    // the plain double would fail.
    modes.heightConstant = 12.3456789;
    modes.designHeightConstant = 7.1;
    modes.codeConstant = "FH";
    modes.descriptionConstant = "fire hydrant";
    modes.roadNumberConstant = 9;
    modes.chainageConstant = 0.3;
    // Far outside the range of real offsets; the check below asks just for a result of at least
    // 1e10, so the huge value must not turn into a small one.
    modes.offsetConstant = 1e15;
    modes.layerConstant = "SERVICES";

    CallerPoint point;
    const std::uint16_t record = Store(point);
    ASSERT_NE(record, kRefused);
    EXPECT_THAT(prompt_.requests, IsEmpty());
    CPointStore& store = doc_.m_pointStore;
    EXPECT_EQ(store.GetHeight(record), static_cast<double>(12.3456789f));
    EXPECT_EQ(store.GetDesignHeight(record), static_cast<double>(7.1f));
    EXPECT_EQ(store.GetCode(record), "FH");
    EXPECT_EQ(store.GetDescription(record), "fire hydrant");
    EXPECT_EQ(store.GetRoadNumber(record), 9);
    EXPECT_EQ(store.GetChainage(record), static_cast<double>(0.3f));
    EXPECT_GE(store.GetOffset(record), 1e10);
    EXPECT_EQ(store.GetLayerName(record), "SERVICES");
    // Easting and attribute have no mode set here, so the caller's values must come through.
    EXPECT_DOUBLE_EQ(store.GetEasting(record), 1000.25);
    EXPECT_EQ(store.GetAttribute(record), 0x10);
}

TEST_F(StorePointWithModesTest, AnEmptyLayerTakesTheCurrentLayerUnlessTheLayerIsConstant)
{
    CPointStore& store = doc_.m_pointStore;
    // The layer is added to the store first, since SetCurrentLayer takes its index along with its
    // name.
    store.SetCurrentLayer("KERBS", store.FindOrAddLayer("KERBS"));

    CallerPoint point;
    point.layer.clear();
    std::uint16_t record = Store(point);
    ASSERT_NE(record, kRefused);
    EXPECT_EQ(store.GetLayerName(record), "KERBS");

    doc_.m_modes.layerMode = kInputModeConstant;
    doc_.m_modes.layerConstant = "FENCES";
    // The first store used 500, and a second point with that number would count as a duplicate.
    point.number = 501;
    record = Store(point);
    ASSERT_NE(record, kRefused);
    // The constant wins although KERBS is still the current layer.
    EXPECT_EQ(store.GetLayerName(record), "FENCES");
}

// The focus rule the rows describe: with exactly one prompting mode the dialog starts in that
// field and singlePrompt is true; with none or several it starts in the default field and
// singlePrompt is false. Forcing the dialog does not change that.
struct PromptCase {
    const char* name;
    std::function<void(ModeSettings&)> modes;
    bool forcePrompt;
    AddPointFocusField focusField;
    bool singlePrompt;
};

class StorePointWithModesPromptTest : public StorePointWithModesTest,
                                      public ::testing::WithParamInterface<PromptCase> {};

TEST_P(StorePointWithModesPromptTest, TheDialogIsShownWithItsFocusField)
{
    GetParam().modes(doc_.m_modes);
    prompt_.QueueOk();
    CallerPoint point;
    point.forcePrompt = GetParam().forcePrompt;
    ASSERT_NE(Store(point), kRefused);
    ASSERT_EQ(prompt_.requests.size(), 1u);
    EXPECT_EQ(prompt_.requests[0].focusField, GetParam().focusField);
    EXPECT_EQ(prompt_.requests[0].singlePrompt, GetParam().singlePrompt);
    // Counts prompting modes, not dialogs: for the row that is forced without prompts the dialog
    // appears, yet the result is 0.
    EXPECT_EQ(doc_.AnyModePrompts(), doc_.m_modes.AnyPrompts() ? 1 : 0);
}

// Takes a pointer to the mode member, so a row can name its mode without a function of its own.
void Prompt(int ModeSettings::*mode, ModeSettings& modes)
{
    modes.*mode = kInputModePrompt;
}

INSTANTIATE_TEST_SUITE_P(
    StorePointWithModes, StorePointWithModesPromptTest,
    ::testing::Values(
        PromptCase{"ForcedWithoutPrompts", [](ModeSettings&) {}, true, AddPointFocusField::Default, false},
        PromptCase{"Height", [](ModeSettings& m) { Prompt(&ModeSettings::heightMode, m); }, false,
                   AddPointFocusField::Height, true},
        PromptCase{"RoadNumber", [](ModeSettings& m) { Prompt(&ModeSettings::roadNumberMode, m); }, false,
                   AddPointFocusField::RoadNumber, true},
        PromptCase{"Chainage", [](ModeSettings& m) { Prompt(&ModeSettings::chainageMode, m); }, false,
                   AddPointFocusField::Chainage, true},
        PromptCase{"Offset", [](ModeSettings& m) { Prompt(&ModeSettings::offsetMode, m); }, false,
                   AddPointFocusField::Offset, true},
        PromptCase{"DesignHeight", [](ModeSettings& m) { Prompt(&ModeSettings::designHeightMode, m); }, false,
                   AddPointFocusField::DesignHeight, true},
        PromptCase{"Code", [](ModeSettings& m) { Prompt(&ModeSettings::codeMode, m); }, false,
                   AddPointFocusField::Code, true},
        PromptCase{"Description", [](ModeSettings& m) { Prompt(&ModeSettings::descriptionMode, m); }, false,
                   AddPointFocusField::Description, true},
        PromptCase{"Layer", [](ModeSettings& m) { Prompt(&ModeSettings::layerMode, m); }, false,
                   AddPointFocusField::Layer, true},
        PromptCase{"CodeForced", [](ModeSettings& m) { Prompt(&ModeSettings::codeMode, m); }, true,
                   AddPointFocusField::Code, true},
        PromptCase{"CodeAndLayer",
                   [](ModeSettings& m) {
                       // Two prompting fields leave no single one to start in, so the expected
                       // focus is the default.
                       Prompt(&ModeSettings::codeMode, m);
                       Prompt(&ModeSettings::layerMode, m);
                   },
                   false, AddPointFocusField::Default, false},
        PromptCase{"HeightWithConstants",
                   [](ModeSettings& m) {
                       // Constant modes do not count as prompts, so height is still the single
                       // prompting field.
                       Prompt(&ModeSettings::heightMode, m);
                       m.codeMode = kInputModeConstant;
                       m.layerMode = kInputModeConstant;
                   },
                   false, AddPointFocusField::Height, true}),
    CaseName());

TEST_F(StorePointWithModesTest, TheDialogShowsTheValuesAfterTheConstants)
{
    ApplicationOptions::Current().coordinateOrder = 1;
    // The prompting field is shown with the caller's "KB" as its starting value, while the height
    // is shown with the constant already in place of 45.5.
    doc_.m_modes.codeMode = kInputModePrompt;
    doc_.m_modes.heightMode = kInputModeConstant;
    doc_.m_modes.heightConstant = 12.3456789;
    prompt_.QueueOk();
    CallerPoint point;
    const std::uint16_t record = Store(point);
    // An application-wide setting, put back right after the call and before the first assertion
    // that could end the test early.
    ApplicationOptions::Current().coordinateOrder = 0;
    ASSERT_NE(record, kRefused);

    ASSERT_EQ(prompt_.requests.size(), 1u);
    const AddPointRequest& shown = prompt_.requests[0];
    EXPECT_EQ(shown.coordinateOrder, 1);
    EXPECT_EQ(shown.number, 500);
    EXPECT_EQ(shown.values.layer, "TOPO");
    EXPECT_EQ(shown.values.easting, 1000.25);
    EXPECT_EQ(shown.values.northing, 2000.5);
    // The dialog already shows the height rounded to a float, so the user sees the value that
    // would be stored.
    EXPECT_EQ(shown.values.height, static_cast<double>(12.3456789f));
    EXPECT_EQ(shown.values.code, "KB");
    EXPECT_EQ(shown.values.description, "kerb back");
    EXPECT_EQ(shown.values.road, 3);
    EXPECT_EQ(shown.values.chainage, 120.0);
    EXPECT_EQ(shown.values.offset, -4.5);
    EXPECT_EQ(shown.values.designHeight, 46.25);
}

TEST_F(StorePointWithModesTest, TheDialogsValuesAreStoredWithTheCallersAttribute)
{
    doc_.m_modes.heightMode = kInputModePrompt;
    // Stands for the user's edits: it changes the request before OK is returned. Fields it leaves
    // alone, such as the easting, keep what was shown.
    prompt_.QueueOk([](AddPointRequest& request) {
        request.number = 42;
        request.values.layer = "DRAINS";
        request.values.northing = 2100.0;
        request.values.height = 50.75;
        request.values.code = "MH";
        // A dialog result must not reach the attribute; the check below expects the caller's 0x10,
        // not this 0.
        request.values.attribute = 0;
    });
    CallerPoint point;
    const std::uint16_t record = Store(point);
    ASSERT_NE(record, kRefused);

    CPointStore& store = doc_.m_pointStore;
    EXPECT_EQ(point.number, 42);
    EXPECT_EQ(store.GetNumber(record), 42);
    EXPECT_EQ(store.GetLayerName(record), "DRAINS");
    EXPECT_DOUBLE_EQ(store.GetNorthing(record), 2100.0);
    EXPECT_EQ(store.GetHeight(record), 50.75);
    EXPECT_EQ(store.GetCode(record), "MH");
    EXPECT_EQ(store.GetAttribute(record), 0x10);
    // One above the number entered in the dialog, not one above the caller's 500.
    EXPECT_EQ(doc_.GetNextPointNumber(), 43);
}

TEST_F(StorePointWithModesTest, TheNextNumberFollowsTheStoredPoint)
{
    // Puts a higher number in the store, so that one above the highest would be 901. The expected
    // 501 therefore shows that the next number follows the point just stored.
    AddExisting(900);
    CallerPoint point;
    ASSERT_NE(Store(point), kRefused);
    EXPECT_EQ(doc_.GetNextPointNumber(), 501);
    EXPECT_THAT(ui_.PointNumbersShown(), ElementsAre(501));
}

TEST_F(StorePointWithModesTest, CancelStoresNothingAndKeepsTheNextNumber)
{
    // A value unrelated to the point's 500, so any change to the next number would show.
    doc_.SetNextPointNumber(77);
    doc_.m_modes.codeMode = kInputModePrompt;
    prompt_.QueueCancel();
    CallerPoint point;
    EXPECT_EQ(Store(point), kRefused);
    EXPECT_EQ(prompt_.requests.size(), 1u);
    EXPECT_EQ(point.number, 500);
    EXPECT_EQ(doc_.m_pointStore.GetCount(), 0);
    EXPECT_EQ(doc_.GetNextPointNumber(), 77);
    // This one entry comes from SetNextPointNumber above; the cancelled store shows no number of
    // its own.
    EXPECT_THAT(ui_.PointNumbersShown(), ElementsAre(77));
}

TEST_F(StorePointWithModesTest, ARefusedStoreKeepsTheNextNumber)
{
    AddExisting(500);
    doc_.SetNextPointNumber(600);
    // No choice is queued, and the duplicate is then refused: one prompt, no new record, and the
    // next number stays at 600.
    ScriptedDuplicateNumberPrompt duplicate;
    CallerPoint point;
    EXPECT_EQ(Store(point), kRefused);
    EXPECT_EQ(duplicate.Prompts().size(), 1u);
    EXPECT_EQ(doc_.m_pointStore.GetCount(), 1);
    EXPECT_EQ(doc_.GetNextPointNumber(), 600);
}

TEST_F(StorePointWithModesTest, ADuplicateNumberResolvedByTheStoreIsReturned)
{
    AddExisting(500);
    AddExisting(501);
    ScriptedDuplicateNumberPrompt duplicate;
    // Find moves on to a free number. With 500 and 501 taken that is 502, and the next number
    // becomes 503.
    duplicate.QueueChoice(kDuplicateEndOk, DuplicateChoice::Find);
    CallerPoint point;
    const std::uint16_t record = Store(point);
    ASSERT_NE(record, kRefused);
    EXPECT_EQ(point.number, 502);
    EXPECT_EQ(doc_.m_pointStore.GetNumber(record), 502);
    EXPECT_EQ(doc_.GetNextPointNumber(), 503);
}

TEST_F(StorePointWithModesTest, NextNumberIsAutomaticUntilSet)
{
    EXPECT_EQ(doc_.GetNextPointNumber(), 1);
    AddExisting(12);
    AddExisting(7);
    // One above the highest number, 12, and not above the one added last, which would give 8.
    EXPECT_EQ(doc_.GetNextPointNumber(), 13);
    // A number set by hand replaces the automatic one even when it is lower than numbers in use.
    doc_.SetNextPointNumber(5);
    EXPECT_EQ(doc_.GetNextPointNumber(), 5);
    // Just the setting is shown to the user; asking for the next number shows nothing.
    EXPECT_THAT(ui_.PointNumbersShown(), ElementsAre(5));
}

// Even with no job open the call must give a usable first number.
TEST(StorePointWithModesWithoutJob, NextNumberIsOne)
{
    ScriptedUiServices ui;
    CQm1Doc doc;
    EXPECT_EQ(doc.GetNextPointNumber(), 1);
}

TEST_F(StorePointWithModesTest, ClearConstantModesLeavesPromptModes)
{
    ModeSettings& modes = doc_.m_modes;
    modes.heightMode = kInputModeConstant;
    modes.codeMode = kInputModePrompt;
    modes.layerMode = kInputModeConstant;
    EXPECT_EQ(doc_.AnyModePrompts(), 1);
    // Turns constant modes back to no mode and leaves prompting ones alone, so AnyModePrompts
    // gives 1 before and after.
    doc_.ClearConstantModes();
    EXPECT_EQ(modes.heightMode, kInputModeNo);
    EXPECT_EQ(modes.codeMode, kInputModePrompt);
    EXPECT_EQ(modes.layerMode, kInputModeNo);
    // The five modes this test never set must not have been changed by the clearing.
    for (const int mode : {modes.roadNumberMode, modes.chainageMode, modes.offsetMode, modes.designHeightMode,
                           modes.descriptionMode})
        EXPECT_EQ(mode, kInputModeNo);
    EXPECT_EQ(doc_.AnyModePrompts(), 1);
    modes.codeMode = kInputModeNo;
    EXPECT_EQ(doc_.AnyModePrompts(), 0);
}

// The values form is what callers with a PointValues use: it must show and store exactly what the
// positional form does with the same values, whose 32-bit fields the positional form takes as floats.
TEST_F(StorePointWithModesTest, ThePointValuesFormShowsAndStoresAsThePositionalForm)
{
    CPointStore& store = doc_.m_pointStore;
    store.SetCurrentLayer("KERBS", store.FindOrAddLayer("KERBS"));
    // Values a float does not hold, and an empty layer.
    PointValues values = FullPoint();
    values.layer.clear();
    values.height = 1234.5678;
    values.chainage = 0.1;
    values.offset = -4.3;
    // The null value goes through the float conversion as well, so the positional point below gets
    // it with the same cast.
    values.designHeight = kNullValue;
    // The number is left at 500 while the other form uses 600, so the two stores do not collide as
    // duplicates. Forcing the prompt makes both calls show their values.
    CallerPoint point{.layer = "",
                      .easting = values.easting,
                      .northing = values.northing,
                      .height = 1234.5678f,
                      .code = values.code,
                      .description = values.description,
                      .road = values.road,
                      .chainage = 0.1f,
                      .offset = -4.3f,
                      .designHeight = static_cast<float>(kNullValue),
                      .attribute = values.attribute,
                      .forcePrompt = true};
    // One OK for each call. The requests are recorded in order, so request 0 belongs to the values
    // form and request 1 to the positional one.
    prompt_.QueueOk();
    prompt_.QueueOk();
    int number = 600;
    const std::uint16_t fromValues = doc_.StorePointWithModes(values, number, true);
    const std::uint16_t positional = Store(point);
    ASSERT_NE(fromValues, kRefused);
    ASSERT_NE(positional, kRefused);
    EXPECT_EQ(number, 600);
    // The positional call ran last and stored 500; the 600 stored before it no longer counts.
    EXPECT_EQ(doc_.GetNextPointNumber(), 501);

    ASSERT_EQ(prompt_.requests.size(), 2u);
    const PointValues& shown = prompt_.requests[0].values;
    const PointValues& shownPositional = prompt_.requests[1].values;
    // The empty layer is replaced by the current one before the dialog opens, not at the time of
    // storing.
    EXPECT_EQ(shown.layer, "KERBS");
    EXPECT_EQ(shown.height, static_cast<double>(1234.5678f));
    // Compares with plain equality, so a rounding to float done in one form but not in the other
    // would be caught.
    const auto sameValues = [](const PointValues& a, const PointValues& b) {
        return a.layer == b.layer && a.easting == b.easting && a.northing == b.northing &&
               a.height == b.height && a.code == b.code && a.description == b.description &&
               a.road == b.road && a.chainage == b.chainage && a.offset == b.offset &&
               a.designHeight == b.designHeight && a.attribute == b.attribute;
    };
    EXPECT_TRUE(sameValues(shown, shownPositional));
    // Reads a record back as PointValues. The getters are listed in the order of that type's
    // fields, so a change of the field order has to be followed here.
    const auto stored = [&store](std::uint16_t record) {
        return PointValues{
            store.GetLayerName(record),    store.GetEasting(record),  store.GetNorthing(record),
            store.GetHeight(record),       store.GetCode(record),     store.GetDescription(record),
            store.GetRoadNumber(record),   store.GetChainage(record), store.GetOffset(record),
            store.GetDesignHeight(record), store.GetAttribute(record)};
    };
    EXPECT_TRUE(sameValues(stored(fromValues), stored(positional)));
}

}  // namespace
}  // namespace qm::test
