// The Modes sheet "Layers, Modes, Surface Parameters" opened from a plan view's commands, worked as
// a user works it, and what its OK and Cancel leave in the view, the job, the profile, the status
// bar and the toolbar's layer combo.

#include "Qm1ViewTesting.h"

#include "document/ApplicationOptions.h"
#include "document/Commands.h"
#include "document/UnitPanes.h"
#include "document/ui/ModeSheetSurfacePages.h"
#include "jobdb/CurrentLayer.h"
#include "platform/Profile.h"
#include "shell/LayerCombo.h"
#include "testing/Screenshots.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;

// Surface pages as the surface subsystem gives them, each a plain page, with a record of what the
// sheet asked of them.
struct SurfacePagesRecord {
    bool unsavedChanges = false;
    // Counts calls over all page sets made from the same FakeSurfacePages, so a test that opens
    // several sheets sees the sum.
    int applies = 0;
    int changesCleared = 0;
    // What InterpolateFromContours answers; after OK it is expected in the view's
    // m_interpolateFromContours.
    int interpolateFromContours = 1;
    std::int16_t surfaceChosen = 0;  // the surface the parameters page sets; 0 leaves it
};

// Holds references to the record and to the caller's surface number, so both must outlive the page
// set.
class FakeSurfacePageSet final : public ModeSheetSurfacePageSet {
public:
    FakeSurfacePageSet(SurfacePagesRecord& record, std::int16_t& surfaceNumber)
        : record_(record), surfaceNumber_(surfaceNumber)
    {
    }
    // The label is made without a parent and no pointer to it is kept, so the caller has to take
    // it over. The same holds for the other two pages.
    QWidget* ParametersPage() override { return new QLabel(QStringLiteral("surface parameters")); }
    QWidget* PointSelectionPage() override { return new QLabel(QStringLiteral("point selection")); }
    QWidget* ColoursPage() override { return new QLabel(QStringLiteral("colours")); }
    bool Apply() override
    {
        // Counted before anything else, so a test can tell an OK that applied the pages from a
        // Cancel that did not.
        ++record_.applies;
        // The choice travels back through the reference handed to MakePages, not through the
        // return value. With surfaceChosen 3 the caller's number becomes 3; with 0 it stays as it
        // was.
        if (record_.surfaceChosen != 0)
            surfaceNumber_ = record_.surfaceChosen;
        return true;
    }
    int InterpolateFromContours() const override { return record_.interpolateFromContours; }
    bool HasUnsavedChanges() override { return record_.unsavedChanges; }
    void ClearChanges() override { ++record_.changesCleared; }

private:
    SurfacePagesRecord& record_;
    std::int16_t& surfaceNumber_;
};

// Gives the sheet its surface pages for as long as the object lives, so a test declares one before
// it opens a sheet. A test without one gets the sheet with three pages.
class FakeSurfacePages final : public ModeSheetSurfacePages {
public:
    std::unique_ptr<ModeSheetSurfacePageSet> MakePages(CQm1Doc&, JobView&,
                                                       std::int16_t& surfaceNumber) override
    {
        // The record is passed by reference and stays with this object, which lets a test read it
        // after the sheet and its pages are gone.
        return std::make_unique<FakeSurfacePageSet>(record, surfaceNumber);
    }
    SurfacePagesRecord record;

private:
    // Declared after record, so it is set up later and taken down earlier: while these pages are
    // installed, record exists.
    ScopedInstall<ModeSheetSurfacePages> install_{*this};
};

class ModeSheetTest : public Qm1ViewTest {
protected:
    void SetUp() override
    {
        Qm1ViewTest::SetUp();
        // Registered before the job is opened, so that the first read already goes through this
        // reader. It captures the fixture and writes to its members.
        JobPartReaders::Register(JobPart::SurfaceModel,
                                 [this](CQm1Doc& document) -> std::unique_ptr<JobPartData> {
                                     auto model = std::make_unique<FakeSurfaceModel>();
                                     // The document gets the model; model_ is a plain pointer to
                                     // the latest one read and owns nothing.
                                     model_ = model.get();
                                     modelsRead_.push_back(document.GetActiveSurface());
                                     return model;
                                 });
        // Opening reads the model once, with surface 1 active, so modelsRead_ holds 1 before a
        // test begins. That is why later comparisons start with 1.
        Open(GridJob(), {"0", "TOPO", "KERB"});
        ASSERT_NE(model_, nullptr);
        // Drops what the opening left in the recorder, so that the tests count their own messages
        // and questions.
        ui_.ClearRecords();
    }

    // Runs the command and acts on the sheet it opens; the sheet must be closed by the actions.
    void OnSheet(int command, const std::function<void(QDialog& sheet, QTabWidget& pages)>& act)
    {
        // The lambda works on the sheet while the command is still running. A failed ASSERT in it
        // leaves the lambda only, so act is then not run and does not close the sheet.
        RunCommand(command, [&](QWidget& dialog) {
            auto* sheet = qobject_cast<QDialog*>(&dialog);
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Layers, Modes, Surface Parameters"));
            auto* pages = sheet->findChild<QTabWidget*>(QStringLiteral("modeSheetPages"));
            ASSERT_NE(pages, nullptr);
            act(*sheet, *pages);
        });
    }
    static std::vector<std::string> PageTitles(const QTabWidget& pages)
    {
        std::vector<std::string> titles;
        for (int page = 0; page < pages.count(); ++page)
            titles.push_back(pages.tabText(page).toStdString());
        return titles;
    }
    // Pages are found by title because their order depends on the command that opened the sheet.
    // An unknown title is reported and the page stays as it was.
    static void ShowPage(QTabWidget& pages, const char* title)
    {
        for (int page = 0; page < pages.count(); ++page)
            if (pages.tabText(page) == QLatin1String(title)) {
                pages.setCurrentIndex(page);
                return;
            }
        ADD_FAILURE() << "no page " << title;
    }
    template <typename T>
    static T* Child(QWidget& parent, const char* name)
    {
        // findChild also searches the children of children, so controls on a page that is not in
        // front are found too.
        T* child = parent.findChild<T*>(QLatin1String(name));
        // A missing child is reported and null is returned; ClickChild tests for that, while
        // ChooseNext and TypeInto use the pointer directly.
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static void ClickChild(QWidget& parent, const char* name)
    {
        if (auto* button = Child<QAbstractButton>(parent, name))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    static void ChooseNext(QWidget& parent, const char* comboName)
    {
        QComboBox* combo = Child<QComboBox>(parent, comboName);
        combo->setFocus();
        // One press of Down moves to the next item, so a combo standing on its last item would not
        // change.
        QTest::keyClick(combo, Qt::Key_Down);
    }
    static void TypeInto(QWidget& parent, const char* name, const QString& text)
    {
        QLineEdit* edit = Child<QLineEdit>(parent, name);
        edit->setFocus();
        // Without the selection the keys would be added to the text already there.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // The pane texts the job's units give.
    static std::string PaneOf(const ModeSettings& modes, int pane)
    {
        // The texts are collected in a recorder of their own, so the expected value does not come
        // from ui_, which the tests compare it with.
        ScriptedUiServices panes;
        ShowUnitPanes(modes, UnitPaneFill::All);
        return panes.PaneTexts().at(pane);
    }
    std::vector<std::string> ComboItems() const
    {
        std::vector<std::string> items;
        for (int item = 0; item < Frame().LayerCombo()->count(); ++item)
            items.push_back(Frame().LayerCombo()->itemText(item).toStdString());
        return items;
    }
    CMainFrame& Frame() const { return *app_->MainFrame(); }

    std::vector<int> modelsRead_;  // the active surface at each read of the working model
};

TEST_F(ModeSheetTest, TheThreeCommandsOpenTheSheetAtTheirPageOrders)
{
    FakeSurfacePages surfaces;
    const struct {
        int command;
        std::vector<std::string> titles;
    } cases[] = {
        {command::kLayerSheet,
         {"Layers", "Modes - Display", "Modes - Input", "Surface Parameters", "Surface Point Selection",
          "Surface Colors"}},
        {command::kModeSheet,
         {"Modes - Display", "Modes - Input", "Layers", "Surface Parameters", "Surface Point Selection",
          "Surface Colors"}},
        {command::kSurfaceParameters,
         {"Surface Parameters", "Surface Point Selection", "Modes - Display", "Modes - Input", "Layers",
          "Surface Colors"}},
    };
    // The sheet opens and closes three times in one run, so an order left over from the command
    // before would show up in the titles.
    for (const auto& c : cases)
        OnSheet(c.command, [&](QDialog& sheet, QTabWidget& pages) {
            EXPECT_EQ(PageTitles(pages), c.titles) << c.command;
            EXPECT_EQ(pages.currentIndex(), 0);
            ClickChild(sheet, "cancel");
        });
    // All three sheets ended with Cancel, so the pages must not have been applied once.
    EXPECT_EQ(surfaces.record.applies, 0);
}

TEST_F(ModeSheetTest, WithoutSurfacePagesTheSheetHoldsItsThreePagesAndSurfaceParametersIsDisabled)
{
    OnSheet(command::kLayerSheet, [](QDialog& sheet, QTabWidget& pages) {
        EXPECT_THAT(PageTitles(pages), ElementsAre("Layers", "Modes - Display", "Modes - Input"));
        ClickChild(sheet, "cancel");
    });
    OnSheet(command::kModeSheet, [](QDialog& sheet, QTabWidget& pages) {
        EXPECT_THAT(PageTitles(pages), ElementsAre("Modes - Display", "Modes - Input", "Layers"));
        ClickChild(sheet, "cancel");
    });
    // Brings the actions up to date before the state is read. With no surface pages installed the
    // command has no page to open.
    Frame().UpdateCommandStates();
    EXPECT_FALSE(Action(command::kSurfaceParameters)->isEnabled());
}

TEST_F(ModeSheetTest, ADistanceUnitChosenShowsInPaneFourAtOnceAndCancelShowsTheJobsUnitAgain)
{
    const ModeSettings jobModes = document_->m_modes;
    ModeSettings feet = jobModes;
    // Picks a unit that differs from the job's: 2 if the job has 1, otherwise 1.
    feet.distanceInputUnit = jobModes.distanceInputUnit == 1 ? 2 : 1;
    // -9 is what the profile returns for a missing entry, so the comparison at the end also
    // catches an entry that Cancel should not have created.
    const int profileUnit = Profile::Instance().GetProfileInt(kOptionsSection, "Distance Input", -9);
    OnSheet(command::kModeSheet, [&](QDialog& sheet, QTabWidget& pages) {
        ShowPage(pages, "Modes - Input");
        QComboBox* combo = Child<QComboBox>(sheet, "distanceInput");
        combo->setFocus();
        combo->setCurrentIndex(feet.distanceInputUnit);
        // Read while the sheet is still open, before OK or Cancel, which shows that the choice
        // alone updates the pane.
        EXPECT_EQ(ui_.PaneTexts().at(4), PaneOf(feet, 4));
        SaveScreenshot(sheet, "mode-sheet-input");
        ClickChild(sheet, "cancel");
    });
    EXPECT_EQ(ui_.PaneTexts().at(4), PaneOf(jobModes, 4));
    // Guards the two checks on pane 4: if both units gave the same text, those would pass even
    // when nothing changed.
    EXPECT_NE(PaneOf(feet, 4), PaneOf(jobModes, 4));
    EXPECT_EQ(document_->m_modes.distanceInputUnit, jobModes.distanceInputUnit);
    EXPECT_EQ(Profile::Instance().GetProfileInt(kOptionsSection, "Distance Input", -9), profileUnit);
}

TEST_F(ModeSheetTest, OkWritesTheCoordinateOrderAndTheUnitsToTheProfile)
{
    // A copy, since OK changes the document's own modes and the expected values are counted from
    // the old ones.
    const ModeSettings before = document_->m_modes;
    OnSheet(command::kModeSheet, [&](QDialog& sheet, QTabWidget& pages) {
        ClickChild(sheet, "coordsN,E");
        ShowPage(pages, "Modes - Input");
        // Each call moves its combo one item down, so every unit is expected at its old number
        // plus 1.
        ChooseNext(sheet, "bearingInput");
        ChooseNext(sheet, "bearingOutput");
        ChooseNext(sheet, "distanceInput");
        ChooseNext(sheet, "distanceOutput");
        ClickChild(sheet, "ok");
    });
    EXPECT_EQ(ApplicationOptions::Current().coordinateOrder, 1);
    const Profile& profile = Profile::Instance();
    // The default -9 can be none of the expected values, so an entry that was not written fails
    // the check.
    EXPECT_EQ(profile.GetProfileInt(kOptionsSection, "Coordinate Order", -9), 1);
    EXPECT_EQ(profile.GetProfileInt(kOptionsSection, "Bearing Input", -9), before.bearingInputUnit + 1);
    EXPECT_EQ(profile.GetProfileInt(kOptionsSection, "Bearing Output", -9), before.bearingOutputUnit + 1);
    EXPECT_EQ(profile.GetProfileInt(kOptionsSection, "Distance Input", -9), before.distanceInputUnit + 1);
    EXPECT_EQ(profile.GetProfileInt(kOptionsSection, "Distance Output", -9), before.distanceOutputUnit + 1);
    EXPECT_EQ(document_->m_modes.distanceOutputUnit, before.distanceOutputUnit + 1);
    EXPECT_EQ(ui_.PaneTexts().at(5), PaneOf(document_->m_modes, 5));
}

TEST_F(ModeSheetTest, AConstantLayerBecomesTheToolbarsOnlyLayerAndAnUnchangedSurfaceReadsNoModel)
{
    // The combo is filled first, so that the change from three layers to the single constant one
    // can be seen.
    Frame().LayerCombo()->FillLayerNames();
    ASSERT_EQ(Frame().LayerCombo()->count(), 3);
    OnSheet(command::kModeSheet, [&](QDialog& sheet, QTabWidget& pages) {
        ShowPage(pages, "Modes - Input");
        ClickChild(sheet, "layerConstant");
        TypeInto(sheet, "layerValue", QStringLiteral("KERB"));
        ClickChild(sheet, "ok");
    });
    EXPECT_THAT(ComboItems(), ElementsAre("KERB"));
    EXPECT_EQ(Frame().LayerCombo()->currentIndex(), 0);
    EXPECT_EQ(document_->m_pointStore.GetCurrentLayerName(), "KERB");
    EXPECT_EQ(document_->m_modes.layerConstant, "KERB");
    // The 1 comes from opening the job. OK with the surface unchanged adds nothing; a needless
    // second read would give 1, 1.
    EXPECT_THAT(modelsRead_, ElementsAre(1));
}

TEST_F(ModeSheetTest, ASurfaceChosenOnTheSurfacePagesIsReadOnceWithTheInterpolateChoice)
{
    FakeSurfacePages surfaces;
    surfaces.record.surfaceChosen = 3;
    surfaces.record.interpolateFromContours = 1;
    OnSheet(command::kSurfaceParameters, [&](QDialog& sheet, QTabWidget&) { ClickChild(sheet, "ok"); });
    EXPECT_EQ(surfaces.record.applies, 1);
    // 1 is the read at opening and 3 the one after OK. Reading once for the surface and again for
    // the interpolate choice would give 1, 3, 3.
    EXPECT_THAT(modelsRead_, ElementsAre(1, 3));
    EXPECT_EQ(document_->GetActiveSurface(), 3);
    EXPECT_EQ(view_->m_display.m_surfaceNumber, 3);
    EXPECT_EQ(view_->m_display.m_interpolateFromContours, 1);
}

TEST_F(ModeSheetTest, CancelAsksAboutTheSurfaceListsChangesAndNoDropsThem)
{
    FakeSurfacePages surfaces;
    surfaces.record.unsavedChanges = true;
    // The answer must be queued before the sheet opens, because the question comes up during the
    // click on Cancel.
    ui_.QueueAnswer(Answer::No);
    OnSheet(command::kModeSheet, [&](QDialog& sheet, QTabWidget&) { ClickChild(sheet, "cancel"); });
    ASSERT_EQ(ui_.Questions().size(), 1u);
    EXPECT_EQ(ui_.Questions()[0].text, "Save Changes Made to \nSurface Parameters/Point Selection");
    EXPECT_EQ(ui_.Questions()[0].buttons, AskButtons::YesNo);
    // No drops the changes through ClearChanges. After Yes below, the count stays at 1, so the
    // changes are kept.
    EXPECT_EQ(surfaces.record.changesCleared, 1);

    ui_.QueueAnswer(Answer::Yes);
    OnSheet(command::kModeSheet, [&](QDialog& sheet, QTabWidget&) { ClickChild(sheet, "cancel"); });
    EXPECT_EQ(ui_.Questions().size(), 2u);
    EXPECT_EQ(surfaces.record.changesCleared, 1);

    // With nothing unsaved Cancel asks nothing, so no answer is queued for this round and the
    // number of questions stays at 2.
    surfaces.record.unsavedChanges = false;
    OnSheet(command::kModeSheet, [&](QDialog& sheet, QTabWidget&) { ClickChild(sheet, "cancel"); });
    EXPECT_EQ(ui_.Questions().size(), 2u);
    EXPECT_EQ(ui_.UnexpectedQuestions(), 0);
}

TEST_F(ModeSheetTest, TheDisplayPageGivesTheViewItsLabelAndSelectOfDescriptionsLeavesNone)
{
    // Set before the sheet opens, so that label0 is found checked and its replacement by label5
    // can be seen.
    view_->m_display.m_showNumbers = 1;
    OnSheet(command::kModeSheet, [&](QDialog& sheet, QTabWidget&) {
        EXPECT_TRUE(Child<QRadioButton>(sheet, "label0")->isChecked());
        // A new view draws its points by layer, which leaves the label rows disabled.
        EXPECT_FALSE(Child<QRadioButton>(sheet, "label5")->isEnabled());
        // This has to come before the click on label5, which is disabled until the points are
        // drawn by modes.
        ClickChild(sheet, "displayByModes");
        ClickChild(sheet, "label5");
        TypeInto(sheet, "heightsFrom", QStringLiteral("49.5"));
        TypeInto(sheet, "heightsTo", QStringLiteral("62"));
        SaveScreenshot(sheet, "mode-sheet-display");
        ClickChild(sheet, "ok");
    });
    // The labels are alternatives: choosing heights in a range sets two flags, m_showHeights and
    // m_heightsInRange, and clears the numbers.
    EXPECT_EQ(view_->m_display.m_showNumbers, 0);
    EXPECT_EQ(view_->m_display.m_showHeights, 1);
    EXPECT_EQ(view_->m_display.m_heightsInRange, 1);
    EXPECT_DOUBLE_EQ(view_->m_display.m_heightsFrom, 49.5);
    EXPECT_DOUBLE_EQ(view_->m_display.m_heightsTo, 62.0);

    OnSheet(command::kModeSheet, [&](QDialog& sheet, QTabWidget&) {
        // The second sheet takes its state from the view, so this checks the way back from the
        // flags to the radio button.
        EXPECT_TRUE(Child<QRadioButton>(sheet, "label5")->isChecked());
        ClickChild(sheet, "label11");
        ClickChild(sheet, "ok");
    });
    const ViewDisplaySettings& display = view_->m_display;
    // Goes through the flags by pointer to member. m_heightsInRange is among them, as the first
    // sheet set it and label11 has to clear it too.
    for (const int ViewDisplaySettings::*label :
         {&ViewDisplaySettings::m_showNumbers, &ViewDisplaySettings::m_showHeights,
          &ViewDisplaySettings::m_heightsInRange, &ViewDisplaySettings::m_showDescriptions,
          &ViewDisplaySettings::m_showCodes, &ViewDisplaySettings::m_showLayerNames})
        EXPECT_EQ(display.*label, 0);
}

TEST_F(ModeSheetTest, ARangeTheSheetCannotReadKeepsItOpenAtItsPage)
{
    // Both flags are set so that the sheet opens with a number range in use and has to read its
    // limits on OK.
    view_->m_display.m_numbersInRange = 1;
    view_->m_display.m_showNumbers = 1;
    OnSheet(command::kLayerSheet, [&](QDialog& sheet, QTabWidget& pages) {
        ShowPage(pages, "Modes - Display");
        TypeInto(sheet, "numbersTo", QStringLiteral("ten"));
        // Leaves the page with the bad entry, so that finding it in front again after OK shows
        // that the sheet went back to it.
        ShowPage(pages, "Layers");
        ClickChild(sheet, "ok");
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_EQ(pages.tabText(pages.currentIndex()), QStringLiteral("Modes - Display"));
        EXPECT_EQ(ui_.Messages().size(), 1u);
        TypeInto(sheet, "numbersTo", QStringLiteral("120"));
        // The same sheet is still open, so the corrected entry is accepted without running the
        // command again.
        ClickChild(sheet, "ok");
        EXPECT_FALSE(sheet.isVisible());
    });
    EXPECT_EQ(view_->m_display.m_numbersTo, 120);
}

TEST_F(ModeSheetTest, TheLayersPageChangesTheJobsLayersWhateverTheSheetsEnd)
{
    OnSheet(command::kLayerSheet, [&](QDialog& sheet, QTabWidget&) {
        ClickChild(sheet, "displayNoneOn");
        SaveScreenshot(sheet, "mode-sheet-layers");
        ClickChild(sheet, "cancel");
    });
    // Covers the three layers the job was opened with. The page writes to the job's layers at
    // once, so Cancel has nothing to take back.
    for (int layer = 0; layer < 3; ++layer)
        EXPECT_EQ(+document_->m_pointStore.GetLayerRecord(layer)->display, 0) << layer;
}

TEST_F(ModeSheetTest, ALayerChosenInTheToolbarComboIsTheLayerOfAPointStoredWithoutOne)
{
    CLayerCombo& combo = *Frame().LayerCombo();
    QTest::mouseClick(&combo, Qt::LeftButton);
    QAbstractItemView* list = combo.view();
    ASSERT_TRUE(list->isVisible());
    // The drop-down takes a click as a choice once it has been open a moment.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    // This test does not fill the combo itself; the three layers must be there once the list is
    // open.
    ASSERT_EQ(combo.count(), 3);
    const int kerb = combo.findText(QStringLiteral("KERB"));
    ASSERT_GE(kerb, 0);
    // Item views take mouse events in their viewport, so the click goes there, at the middle of
    // the KERB row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(combo.model()->index(kerb, 0)).center());
    EXPECT_EQ(document_->m_pointStore.GetCurrentLayerName(), "KERB");

    document_->m_modes.ResetInputModes();
    int number = 900;
    const std::uint16_t record = document_->StorePointWithModes("", number, 1500.0, 2500.0, 10.0f, "", "", 0,
                                                                0.0f, 0.0f, 0.0f, 0, false);
    // The value is used to look up the layer next, so 0xFFFF has to be ruled out first.
    ASSERT_NE(record, 0xFFFF);
    EXPECT_EQ(document_->m_pointStore.GetLayerName(record), "KERB");
}

}  // namespace
}  // namespace qm::test
