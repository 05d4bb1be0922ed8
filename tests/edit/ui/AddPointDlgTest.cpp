/*
 * Drives the Add dialog of a job through Qt key and mouse events and compares what it shows with
 * what ends up in the point store. The fixture opens an empty job and installs the Qt prompt. A
 * test then sets one or more input modes to prompt and calls Store, which runs the document's
 * store call and hands the open dialog to the test's lambda. The lambda acts as the user, and the
 * returned record index is used to read the stored values back. The input modes must be set before
 * Store, since they decide whether the dialog appears and where its focus starts.
 */
#include "edit/ui/AddPointDlg.h"

#include "PointDialogTesting.h"
#include "document/ApplicationOptions.h"
#include "document/Qm1Doc.h"
#include "edit/ui/PointPrompts.h"
#include "testing/PointStoreTesting.h"
#include "testing/Screenshots.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace qm::test {
namespace {

// A computed point as a calculation hands it to the job: point 500 with every value given.
struct CallerPoint {
    // The fractions used here (.25, .5) are exact in binary, so a value can pass through float and
    // back to double and still be compared with EXPECT_EQ, without a tolerance.
    int number = 500;
    double easting = 1000.25;
    double northing = 2000.5;
    float height = 45.5f;
    float designHeight = 46.25f;
    std::string code = "KB";
    std::string description = "kerb back";
    std::string layer = "TOPO";
    int road = 3;
    float chainage = 120.0f;
    float offset = -4.5f;
    std::uint8_t attribute = 0x10;
};

// An open job whose stored points go through the Add dialog, as the program installs it.
class AddPointDlgTest : public ::testing::Test {
protected:
    // The job file is created empty and then opened, so a test starts with no points. Resetting
    // the input modes after the open gives a known start on which a test switches on just the
    // prompts it needs. The records of the scripted services are cleared last, so that messages
    // from the set-up are not counted by a test.
    void SetUp() override
    {
        WriteBytes(folder_ / "db.job", {});
        ASSERT_TRUE(doc_.OnOpenDocument(folder_.Folder() + "db.job"));
        doc_.m_modes.ResetInputModes();
        AddPointPrompt::Install(&prompt_);
        ui_.ClearRecords();
    }

    void TearDown() override
    {
        // The installed pointer refers to a member of this fixture, so it is taken out before the
        // fixture and its prompt are destroyed.
        AddPointPrompt::Install(nullptr);
        // The coordinate order belongs to the application's options and not to the job. One test
        // sets it to 1, and without this reset the tests that run after it would find northing
        // first.
        ApplicationOptions::Current().coordinateOrder = 0;
        EXPECT_TRUE(doc_.OnCloseDocument());
    }

    // Stores the point while the user acts on the Add dialog; the record index (0xFFFF when nothing
    // was stored). shown tells whether the dialog appeared.
    std::uint16_t Store(const std::function<void(CAddPointDlg&)>& act, bool* shown = nullptr)
    {
        // Starts as not found, so a store call that never runs is not mistaken for a stored point.
        std::uint16_t record = kNotFound;
        // The first callable makes the blocking store call. The second runs while the dialog is
        // up, so checks on the dialog belong in act and checks on the record belong after Store
        // returns.
        const bool appeared = WithModalDialog<CAddPointDlg>(
            [&] {
                // The number used is written back into point_.number: after the user types 42 the
                // member holds 42, and after a cancel it still holds 500. Tests that store more
                // than once have to allow for this.
                record = doc_.StorePointWithModes(
                    point_.layer, point_.number, point_.easting, point_.northing, point_.height, point_.code,
                    point_.description, point_.road, point_.chainage, point_.offset, point_.designHeight,
                    point_.attribute, false);
            },
            act);
        // A caller that passes shown judges the appearance itself. For the others a dialog that
        // does not appear is a failure, because the checks inside act would otherwise be skipped
        // unnoticed.
        if (shown != nullptr)
            *shown = appeared;
        else
            EXPECT_TRUE(appeared);
        return record;
    }

    static QLineEdit& Field(CAddPointDlg& dialog, const char* name) { return Child<QLineEdit>(dialog, name); }
    // The key goes to whichever widget has the focus and not to a named field, so a test that
    // presses Enter repeatedly also follows the dialog's own focus order.
    static void PressEnter(CAddPointDlg& dialog) { QTest::keyClick(dialog.focusWidget(), Qt::Key_Return); }
    static QString FocusName(CAddPointDlg& dialog)
    {
        return dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
    }

    ScriptedUiServices ui_;
    TempFolder folder_;
    CQm1Doc doc_;
    QtAddPointPrompt prompt_;
    CallerPoint point_;
};

TEST_F(AddPointDlgTest, ShowsEveryValueOfThePoint)
{
    // Two prompts are switched on, so the dialog opens on the number field, as the focus check at
    // the end confirms. With a single prompt it would open on that prompt's field.
    doc_.m_modes.codeMode = kInputModePrompt;
    doc_.m_modes.layerMode = kInputModePrompt;
    Store([](CAddPointDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add"));
        EXPECT_EQ(Child<QLabel>(dialog, "firstLabel").text(), QStringLiteral("Easting"));
        EXPECT_EQ(Child<QLabel>(dialog, "secondLabel").text(), QStringLiteral("Northing"));
        // Lengths are shown with three decimals, so 1000.25 reads 1000.250, while the number and
        // the road are plain integers. The texts are trimmed before they are compared, so padding
        // in a field does not matter.
        const struct {
            const char* field;
            const char* text;
        } shown[] = {{"number", "500"},
                     {"firstCoordinate", "1000.250"},
                     {"secondCoordinate", "2000.500"},
                     {"height", "45.500"},
                     {"designHeight", "46.250"},
                     {"code", "KB"},
                     {"description", "kerb back"},
                     {"layer", "TOPO"},
                     {"road", "3"},
                     {"chainage", "120.000"},
                     {"offset", "-4.500"}};
        for (const auto& value : shown)
            EXPECT_EQ(Field(dialog, value.field).text().trimmed(), QLatin1String(value.text)) << value.field;
        EXPECT_EQ(FocusName(dialog), QStringLiteral("number"));
        EXPECT_FALSE(SaveScreenshot(dialog, "add-point-dialog").empty());
    });
}

// With one attribute prompted the dialog opens on its field, and the first Enter stores.
TEST_F(AddPointDlgTest, OnePromptedFieldIsFocusedAndOneEnterStores)
{
    // Pairs a mode, held as a pointer to member, with the field it should open on. The layer is
    // the one case whose text is not selected on opening, so typing there would not replace it as
    // it does in the others.
    const struct {
        int ModeSettings::*mode;
        const char* field;
        bool selected;
    } cases[] = {
        {&ModeSettings::heightMode, "height", true},
        {&ModeSettings::designHeightMode, "designHeight", true},
        {&ModeSettings::codeMode, "code", true},
        {&ModeSettings::descriptionMode, "description", true},
        {&ModeSettings::roadNumberMode, "road", true},
        {&ModeSettings::chainageMode, "chainage", true},
        {&ModeSettings::offsetMode, "offset", true},
        {&ModeSettings::layerMode, "layer", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.field);
        // Clears the prompt of the previous case. Two prompts left on together would open the
        // dialog on the number field and turn Enter into a walk through the fields.
        doc_.m_modes.ResetInputModes();
        doc_.m_modes.*test.mode = kInputModePrompt;
        // The cases share one job, so each needs a number of its own: the eight cases store points
        // 501 to 508. A repeated number would be a duplicate.
        ++point_.number;
        const std::uint16_t record = Store([&](CAddPointDlg& dialog) {
            QLineEdit& field = Field(dialog, test.field);
            EXPECT_EQ(dialog.focusWidget(), &field);
            EXPECT_EQ(field.hasSelectedText(), test.selected);
            if (test.selected) {
                EXPECT_EQ(field.selectedText(), field.text());
            }
            PressEnter(dialog);
            EXPECT_FALSE(dialog.isVisible());
        });
        ASSERT_NE(record, kNotFound);
        EXPECT_EQ(doc_.m_pointStore.GetNumber(record), point_.number);
        EXPECT_EQ(doc_.m_pointStore.GetCode(record), "KB");
    }
}

// Changes one value by typing and checks that the others reach the store as the caller gave them.
TEST_F(AddPointDlgTest, TheTypedValueOfThePromptedFieldIsStored)
{
    doc_.m_modes.heightMode = kInputModePrompt;
    const std::uint16_t record = Store([](CAddPointDlg& dialog) {
        // The height field opens with its text selected, so the typed 50.25 replaces 45.500 and is
        // not added to it.
        QTest::keyClicks(dialog.focusWidget(), QStringLiteral("50.25"));
        PressEnter(dialog);
    });
    ASSERT_NE(record, kNotFound);
    CPointStore& store = doc_.m_pointStore;
    EXPECT_EQ(store.GetHeight(record), 50.25);
    EXPECT_EQ(store.GetDesignHeight(record), 46.25);
    EXPECT_EQ(store.GetEasting(record), 1000.25);
    EXPECT_EQ(store.GetNorthing(record), 2000.5);
    EXPECT_EQ(store.GetLayerName(record), "TOPO");
    EXPECT_EQ(store.GetRoadNumber(record), 3);
    EXPECT_EQ(store.GetChainage(record), 120.0);
    EXPECT_EQ(store.GetOffset(record), -4.5);
    EXPECT_EQ(store.GetDescription(record), "kerb back");
    EXPECT_EQ(store.GetAttribute(record), 0x10) << "the caller's attribute is kept";
}

// With several attributes prompted Enter walks down the fields; only OK stores.
TEST_F(AddPointDlgTest, SeveralPromptedFieldsEnterWalksAndOnlyOkStores)
{
    // Two prompted attributes are enough for the walk. It still visits the fields that are not
    // prompted, from the number down to the offset.
    doc_.m_modes.codeMode = kInputModePrompt;
    doc_.m_modes.layerMode = kInputModePrompt;
    const std::uint16_t record = Store([](CAddPointDlg& dialog) {
        // Twelve stops: eleven Enters lead from the number to the OK button, and the layer comes
        // between the description and the road.
        const char* const walk[] = {"number",      "firstCoordinate", "secondCoordinate",
                                    "height",      "designHeight",    "code",
                                    "description", "layer",           "road",
                                    "chainage",    "offset",          "ok"};
        for (const char* expected : walk) {
            EXPECT_EQ(FocusName(dialog), QLatin1String(expected));
            // Typing replaces the old text here too: the store ends up with MH and not KBMH. The
            // layer typed as drains is stored in capitals as DRAINS.
            if (FocusName(dialog) == QLatin1String("code"))
                QTest::keyClicks(dialog.focusWidget(), QStringLiteral("MH"));
            if (FocusName(dialog) == QLatin1String("layer"))
                QTest::keyClicks(dialog.focusWidget(), QStringLiteral("drains"));
            // Enter is held back on OK, because there it would close the dialog inside the loop,
            // where the dialog is expected to remain visible.
            if (FocusName(dialog) != QLatin1String("ok")) {
                PressEnter(dialog);
                EXPECT_TRUE(dialog.isVisible());
            }
        }
        // Enter on the OK button stores.
        PressEnter(dialog);
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_NE(record, kNotFound);
    EXPECT_EQ(doc_.m_pointStore.GetCode(record), "MH");
    EXPECT_EQ(doc_.m_pointStore.GetLayerName(record), "DRAINS");
}

// Edits several fields by name and confirms with the mouse, so the result does not depend on the
// Enter walk.
TEST_F(AddPointDlgTest, ClickingOkStoresTheEditedValues)
{
    doc_.m_modes.codeMode = kInputModePrompt;
    doc_.m_modes.descriptionMode = kInputModePrompt;
    const std::uint16_t record = Store([](CAddPointDlg& dialog) {
        Retype(Field(dialog, "number"), "42");
        Retype(Field(dialog, "firstCoordinate"), "1010");
        Retype(Field(dialog, "secondCoordinate"), "2020.125");
        // The word NULL and an emptied field both mean no value. The store marks this with a very
        // large number, so the checks below ask for at least 1e10 and not for an exact figure.
        Retype(Field(dialog, "designHeight"), "NULL");
        Retype(Field(dialog, "road"), "7");
        Retype(Field(dialog, "chainage"), "");
        QTest::mouseClick(&Child<QPushButton>(dialog, "ok"), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_NE(record, kNotFound);
    CPointStore& store = doc_.m_pointStore;
    EXPECT_EQ(point_.number, 42);
    EXPECT_EQ(store.GetNumber(record), 42);
    EXPECT_EQ(store.GetEasting(record), 1010.0);
    EXPECT_EQ(store.GetNorthing(record), 2020.125);
    EXPECT_GE(store.GetDesignHeight(record), 1e10);
    EXPECT_GE(store.GetChainage(record), 1e10) << "an emptied field is no value, not -99999";
    EXPECT_EQ(store.GetRoadNumber(record), 7);
    // The next number proposed follows the one the user typed: 42 gives 43, not 501.
    EXPECT_EQ(doc_.GetNextPointNumber(), 43);
}

TEST_F(AddPointDlgTest, NorthingFirstLabelsAndMapsTheCoordinatesBack)
{
    // With order 1 the first field holds the northing. Typing 3000 in the first and 4000 in the
    // second must therefore store northing 3000 and easting 4000; a swap of the labels alone would
    // fail the last two checks.
    ApplicationOptions::Current().coordinateOrder = 1;
    doc_.m_modes.codeMode = kInputModePrompt;
    doc_.m_modes.layerMode = kInputModePrompt;
    const std::uint16_t record = Store([](CAddPointDlg& dialog) {
        EXPECT_EQ(Child<QLabel>(dialog, "firstLabel").text(), QStringLiteral("Northing"));
        EXPECT_EQ(Child<QLabel>(dialog, "secondLabel").text(), QStringLiteral("Easting"));
        EXPECT_EQ(Field(dialog, "firstCoordinate").text().trimmed(), QStringLiteral("2000.500"));
        EXPECT_EQ(Field(dialog, "secondCoordinate").text().trimmed(), QStringLiteral("1000.250"));
        Retype(Field(dialog, "firstCoordinate"), "3000");
        Retype(Field(dialog, "secondCoordinate"), "4000");
        EXPECT_FALSE(SaveScreenshot(dialog, "add-point-dialog-northing-first").empty());
        QTest::mouseClick(&Child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    });
    ASSERT_NE(record, kNotFound);
    EXPECT_EQ(doc_.m_pointStore.GetNorthing(record), 3000.0);
    EXPECT_EQ(doc_.m_pointStore.GetEasting(record), 4000.0);
}

TEST_F(AddPointDlgTest, ValuesAreShownAndTakenInTheJobsDistanceUnit)
{
    doc_.m_modes.distanceInputUnit = 1;  // decimal feet
    doc_.m_modes.heightMode = kInputModePrompt;
    const std::uint16_t record = Store([](CAddPointDlg& dialog) {
        EXPECT_EQ(Field(dialog, "height").text().trimmed(), QStringLiteral("149.278"));
        QTest::keyClicks(dialog.focusWidget(), QStringLiteral("100"));
        PressEnter(dialog);
    });
    ASSERT_NE(record, kNotFound);
    // The conversion leaves a rounding error, so the height is compared as a float within a few
    // units in the last place.
    EXPECT_FLOAT_EQ(static_cast<float>(doc_.m_pointStore.GetHeight(record)), 30.48f);
}

TEST_F(AddPointDlgTest, CancelAndEscapeStoreNothing)
{
    doc_.m_modes.heightMode = kInputModePrompt;
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        const std::uint16_t record = Store([escape](CAddPointDlg& dialog) {
            // Something is typed first, so that the test covers dropping a changed value and not
            // just closing an untouched dialog.
            QTest::keyClicks(dialog.focusWidget(), QStringLiteral("50"));
            if (escape)
                QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
            else
                QTest::mouseClick(&Child<QPushButton>(dialog, "cancel"), Qt::LeftButton);
            EXPECT_FALSE(dialog.isVisible());
        });
        // Nothing is stored and the caller's number stays 500, so the second pass starts from the
        // same state as the first.
        EXPECT_EQ(record, kNotFound);
        EXPECT_EQ(doc_.m_pointStore.GetCount(), 0);
        EXPECT_EQ(point_.number, 500);
    }
}

// A field that cannot be taken keeps the dialog open with the focus on that field, and nothing is
// stored until the user puts it right.
TEST_F(AddPointDlgTest, AFieldThatCannotBeTakenKeepsTheDialogOpen)
{
    // Cases with an empty message check just that one message was shown. The road 70000 is a valid
    // integer and is still refused, so the field has an upper limit as well as a format. A
    // coordinate may not be left without a value, whether it is emptied or typed as null.
    const struct {
        const char* field;
        const char* text;
        const char* message;  // empty: the exchange's own message
    } cases[] = {
        {"number", "12a", ""},
        {"number", "-5", "Please enter a point number of 1 or more."},
        {"number", "0", "Please enter a point number of 1 or more."},
        {"road", "x", ""},
        {"road", "70000", ""},
        {"firstCoordinate", "", "Please enter the easting."},
        {"secondCoordinate", "null", "Please enter the northing."},
    };
    doc_.m_modes.codeMode = kInputModePrompt;
    doc_.m_modes.layerMode = kInputModePrompt;
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.field << " '" << test.text << "'");
        ui_.ClearRecords();
        const std::uint16_t record = Store([&](CAddPointDlg& dialog) {
            // The original text is kept so that the same dialog can be put right and accepted,
            // which proves that the refusal left the other fields usable.
            const QString before = Field(dialog, test.field).text();
            Retype(Field(dialog, test.field), test.text);
            QTest::mouseClick(&Child<QPushButton>(dialog, "ok"), Qt::LeftButton);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(FocusName(dialog), QLatin1String(test.field));
            ASSERT_EQ(ui_.Messages().size(), 1u);
            if (*test.message != '\0') {
                EXPECT_EQ(ui_.Messages().front(), test.message);
            }
            Retype(Field(dialog, test.field), before.toLatin1().constData());
            QTest::mouseClick(&Child<QPushButton>(dialog, "ok"), Qt::LeftButton);
            EXPECT_FALSE(dialog.isVisible());
        });
        ASSERT_NE(record, kNotFound);
        EXPECT_EQ(doc_.m_pointStore.GetEasting(record), 1000.25);
        EXPECT_EQ(doc_.m_pointStore.GetNorthing(record), 2000.5);
        // Point 500 is removed again because the next case stores the same number, which would
        // otherwise be a duplicate.
        ASSERT_EQ(doc_.m_pointStore.DeletePoint(point_.number, true), 0);
    }
}

}  // namespace
}  // namespace qm::test
