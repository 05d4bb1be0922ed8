// The three surface pages on the real Modes sheet, worked as a user works them.

#include "surface/ui/SurfaceSheetPages.h"

#include "../SurfaceJobFixture.h"
#include "document/ApplicationOptions.h"
#include "document/ModeSheetValues.h"
#include "document/Qm1Doc.h"
#include "document/ui/ModePropertySheet.h"
#include "platform/DrawingTypes.h"
#include "surface/JobSurfaces.h"
#include "testing/FakeTrackingView.h"
#include "testing/ModalDialogs.h"
#include "testing/NamedChild.h"
#include "testing/Screenshots.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// GoogleTest finds this printer by argument-dependent lookup, so it has to be in the global
// namespace beside QString. Inside qm::test it would not be found, and failed comparisons would
// not show the text in this form.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the modal dialog the button opens, acting on it as the user does.
void ClickIntoDialog(QWidget& root, const char* name, const std::function<void(QDialog&)>& act)
{
    // WithModalDialog tells whether a dialog appeared. The check makes a button that opens nothing
    // fail under its own name, where otherwise the expectations inside act would be skipped
    // silently.
    EXPECT_TRUE(WithModalDialog<QDialog>([&] { ClickChild(root, name); }, act)) << name;
}

// Selecting the old text first makes the keys replace it. Real key events pass through the field's
// validator and length limit, which setText() would partly bypass.
void Type(QWidget& root, const char* name, const char* text)
{
    auto* edit = FindChild<QLineEdit>(root, name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QLatin1String(text));
}

// Gives one string per row with the columns joined by a bar, for example "1|3|include" for a range
// from 1 to 3. An empty list gives no strings.
QStringList Rows(QWidget& root, const char* list)
{
    QStringList rows;
    auto* tree = FindChild<QTreeWidget>(root, list);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QStringList fields;
        for (int column = 0; column < tree->columnCount(); ++column)
            fields.push_back(tree->topLevelItem(i)->text(column));
        rows.push_back(fields.join(QLatin1Char('|')));
    }
    return rows;
}

// Row numbers count from 0 and must exist, since topLevelItem() returns null beyond the end. An
// empty set of rows just makes the list active, which decides whether "add" and "edit" work on
// points, codes or layers.
void SelectRows(QWidget& root, const char* list, std::initializer_list<int> rows)
{
    auto* tree = FindChild<QTreeWidget>(root, list);
    // A click below the rows makes the list the active one.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(4, tree->viewport()->height() - 4));
    // Drops what an earlier call selected, so exactly the given rows are selected afterwards.
    tree->clearSelection();
    for (int row : rows)
        tree->topLevelItem(row)->setSelected(true);
}

// The job of points 1 to 3 open, a plan view on surface 1, and the sheet opened from it with the
// surface pages first.
class SurfaceSheetPagesTest : public SurfaceJobTest {
protected:
    // The document has to be open before its surface list is asked for. The design heights 20, 21
    // and 22 lie well apart from the levels 10 to 12 that surface 1 shows, so the two ranges can't
    // be confused.
    void SetUp() override
    {
        SurfaceJobTest::SetUp();
        ASSERT_TRUE(doc_.OnOpenDocument(PointFile()));
        surfaces_ = SurfacesOf(doc_);
        ASSERT_NE(surfaces_, nullptr);
        view_.DisplaySettings().m_surfaceNumber = 1;
        // Design heights, so that a design surface has a level range of its own.
        for (int record = 0; record < doc_.m_pointStore.GetCount(); ++record)
            doc_.m_pointStore.SetDesignHeight(record, 20.0 + record);
    }
    void TearDown() override
    {
        // The sheet was built on the document and the view, so it goes first, while the document
        // is still open.
        sheet_.reset();
        doc_.OnCloseDocument();
        SurfaceJobTest::TearDown();
    }
    // The sheet starts from values read at this moment, so a test sets up surfaces, names and
    // intervals before calling this. show() returns at once, unlike exec(), and the test can go on
    // working the sheet.
    void OpenSheet()
    {
        const ModeSheetValues values = ModeSheetValuesOf(view_.DisplaySettings(), doc_.m_modes, options_);
        sheet_ = std::make_unique<CModePropertySheet>(doc_, view_, values, ModeSheetOrder::SurfacesFirst);
        sheet_->show();
    }
    // Brings the page to the front as well as returning it, because widgets on a hidden tab can't
    // take focus or clicks as a user would give them.
    QWidget& Page(const char* name)
    {
        auto* page = FindChild<QWidget>(*sheet_, name);
        FindChild<QTabWidget>(*sheet_, "modeSheetPages")->setCurrentWidget(page);
        return *page;
    }
    // Each call also switches the sheet to the parameters page. A test that was working on another
    // page has to call Page() again.
    QComboBox& Names() { return *FindChild<QComboBox>(Page("surfaceParametersPage"), "surfaceName"); }
    // Searches the whole sheet without changing the page, so fields of a page in the background
    // can be read too. Padding round the number is trimmed.
    QString Text(const char* edit) { return FindChild<QLineEdit>(*sheet_, edit)->text().trimmed(); }
    // A null type presses OK with nothing chosen, which is the refused case.
    void AddSurface(const char* type)
    {
        ClickIntoDialog(Page("surfaceParametersPage"), "add", [type](QDialog& dialog) {
            if (type != nullptr)
                ClickChild(dialog, type);
            ClickChild(dialog, "ok");
        });
    }

    // The order of these members matters: pages_ is built before install_ and destroyed after it,
    // so the installed pages outlive their installation. sheet_ comes last and is therefore
    // destroyed first.
    SurfaceSheetPages pages_;
    ScopedInstall<ModeSheetSurfacePages> install_{pages_};
    CQm1Doc doc_;
    CSurfaceList* surfaces_ = nullptr;
    FakeTrackingView view_{ViewKind::Plan};
    ApplicationOptions options_;
    std::unique_ptr<CModePropertySheet> sheet_;
};

// The levels are the lowest and highest of the points' natural heights, 10 to 12. The other values
// are those a surface has before anybody edits it.
TEST_F(SurfaceSheetPagesTest, ParametersPageShowsTheActiveSurface)
{
    OpenSheet();
    EXPECT_EQ(Names().currentText(), "Surface1");
    EXPECT_EQ(Text("minLevel"), "10.000");
    EXPECT_EQ(Text("maxLevel"), "12.000");
    EXPECT_EQ(Text("minorInterval"), "1.000");
    EXPECT_EQ(Text("majorInterval"), "5.000");
    EXPECT_EQ(Text("minPointDistance"), "0.001");
    EXPECT_TRUE(FindChild<QRadioButton>(*sheet_, "natural")->isChecked());
    EXPECT_TRUE(FindChild<QRadioButton>(*sheet_, "noCheck")->isChecked());
    Page("surfaceParametersPage");
    SaveScreenshot(*sheet_, "surface-parameters-page");
}

TEST_F(SurfaceSheetPagesTest, AddNeedsATypeAndAnAddedSurfaceIsChosenWithEmptyLists)
{
    OpenSheet();
    // The add dialog accepts OK without a type, so the refusal comes from the page, and the list
    // of names must stay at one.
    AddSurface(nullptr);
    EXPECT_THAT(ui_.Messages(), ElementsAre("You must select a surface type"));
    EXPECT_EQ(Names().count(), 1);

    AddSurface("design");
    EXPECT_EQ(Names().count(), 2);
    EXPECT_EQ(Names().currentText(), "Surface2");
    EXPECT_TRUE(FindChild<QRadioButton>(*sheet_, "design")->isChecked());
    // Surface 1 opens with the range 1 to 3 already listed, whereas an added surface starts with
    // no entries. Finding rows here would mean that the page still shows the previous surface.
    QWidget& selection = Page("surfacePointSelectionPage");
    EXPECT_EQ(FindChild<QLabel>(selection, "surfaceNumber")->text(), "2");
    EXPECT_THAT(Rows(selection, "pointRanges"), IsEmpty());
    EXPECT_THAT(Rows(selection, "codeRanges"), IsEmpty());
    EXPECT_THAT(Rows(selection, "layerSelections"), IsEmpty());
}

// The name goes back to the one made from the number, "Ground" to "Surface1", while the minor
// interval of 0.5 survives instead of returning to 1. Contour interval 0 is the minor one and 1
// the major one.
TEST_F(SurfaceSheetPagesTest, ResetRenamesAndKeepsTheIntervalsShown)
{
    surfaces_->FindByNumber(1)->m_name = "Ground";
    surfaces_->FindByNumber(1)->SetContourInterval(0, 0.5);
    OpenSheet();
    EXPECT_EQ(Names().currentText(), "Ground");
    ClickChild(Page("surfaceParametersPage"), "reset");
    EXPECT_EQ(Names().currentText(), "Surface1");
    EXPECT_EQ(Text("minorInterval"), "0.500");
    EXPECT_EQ(Text("majorInterval"), "5.000");
}

TEST_F(SurfaceSheetPagesTest, DeleteOfTheOnlySurfaceDoesNothingAndAfterADeleteTheSurfaceBeforeIsShown)
{
    OpenSheet();
    // A job keeps at least one surface: neither the names on the page nor the surface list may
    // shrink here.
    ClickChild(Page("surfaceParametersPage"), "delete");
    EXPECT_EQ(Names().count(), 1);
    EXPECT_EQ(surfaces_->GetCount(), 1);

    AddSurface("natural");
    AddSurface("design");
    AddSurface("combined");
    // setCurrentIndex() doesn't emit the combo's activated signal, which is reserved for user
    // input. Down to index 3 and Up again to index 2 ends on the same row, this time chosen by the
    // keyboard.
    Names().setCurrentIndex(2);
    QTest::keyClick(&Names(), Qt::Key_Down);
    QTest::keyClick(&Names(), Qt::Key_Up);
    EXPECT_EQ(Names().currentText(), "Surface3");
    ClickChild(Page("surfaceParametersPage"), "delete");
    EXPECT_EQ(Names().count(), 3);
    // Index 2 was deleted, so index 1 is shown. That is Surface2, the natural one, and the radio
    // button proves that the page was refilled and not just the name changed.
    EXPECT_EQ(Names().currentText(), "Surface2");
    EXPECT_TRUE(FindChild<QRadioButton>(*sheet_, "natural")->isChecked());
}

// The typed 0.25 belongs to the page until it is applied. Going to Surface1 and back reloads
// Surface2 from the list, so both the field and the surface still have 1.
TEST_F(SurfaceSheetPagesTest, SwitchingSurfacesDropsValuesNotApplied)
{
    OpenSheet();
    AddSurface("design");
    Type(Page("surfaceParametersPage"), "minorInterval", "0.25");
    QTest::keyClick(&Names(), Qt::Key_Up);
    EXPECT_EQ(Names().currentText(), "Surface1");
    QTest::keyClick(&Names(), Qt::Key_Down);
    EXPECT_EQ(Text("minorInterval"), "1.000");
    EXPECT_EQ(surfaces_->FindByNumber(2)->GetContourInterval(0), 1.0);
}

TEST_F(SurfaceSheetPagesTest, OkWritesTheValuesAndMakesTheSurfaceActive)
{
    OpenSheet();
    AddSurface("design");
    // The values nest, with contours from 9.5 to 12.5 inside levels from 9 to 13, so none of them
    // contradicts another when OK takes them together.
    QWidget& page = Page("surfaceParametersPage");
    Type(page, "minPointDistance", "0.05");
    Type(page, "maxEdgeLength", "40");
    Type(page, "minLevel", "9");
    Type(page, "maxLevel", "13");
    Type(page, "minContourLevel", "9.5");
    Type(page, "maxContourLevel", "12.5");
    Type(page, "majorInterval", "2");
    Type(page, "minorInterval", "0.4");
    // The test doesn't touch the "check" button itself: entering a longest edge is what turns the
    // check on, in place of the "noCheck" shown for a surface without one.
    QTest::keyClick(FindChild<QLineEdit>(page, "maxEdgeLength"), Qt::Key_Return);
    EXPECT_TRUE(FindChild<QRadioButton>(page, "check")->isChecked());
    ClickChild(*sheet_, "ok");
    EXPECT_EQ(sheet_->result(), QDialog::Accepted);
    const CSurface& surface = *surfaces_->FindByNumber(2);
    // These two are stored as float, so they are compared with a tolerance. The levels and
    // intervals are compared exactly as double.
    EXPECT_FLOAT_EQ(surface.m_minPointDistance, 0.05f);
    EXPECT_FLOAT_EQ(surface.m_maxEdgeLength, 40.0f);
    EXPECT_EQ(surface.m_minLevel, 9.0);
    EXPECT_EQ(surface.m_maxLevel, 13.0);
    EXPECT_EQ(surface.GetContourMin(0), 9.5);
    EXPECT_EQ(surface.GetContourMax(0), 12.5);
    EXPECT_EQ(surface.GetContourInterval(1), 2.0);
    EXPECT_EQ(surface.GetContourInterval(0), 0.4);
    // OK has already written the surface, but the choice of active surface is handed on through
    // Values(). ApplyModeSheet then carries the number to the document and the view.
    EXPECT_EQ(sheet_->Values().surfaceNumber, 2);
    ApplyModeSheet(sheet_->Values(), view_.DisplaySettings(), doc_, options_);
    EXPECT_EQ(doc_.GetActiveSurface(), 2);
    EXPECT_EQ(view_.DisplaySettings().m_surfaceNumber, 2);
}

// In a dialog Return would normally press the default button. Here the sheet must stay open and
// the surface must keep its interval of 1, although 0.2 stands in the field.
TEST_F(SurfaceSheetPagesTest, EnterInAFieldMovesOnWithoutApplying)
{
    OpenSheet();
    QWidget& page = Page("surfaceParametersPage");
    Type(page, "minorInterval", "0.2");
    QTest::keyClick(FindChild<QLineEdit>(page, "minorInterval"), Qt::Key_Return);
    EXPECT_TRUE(sheet_->isVisible());
    EXPECT_EQ(surfaces_->FindByNumber(1)->GetContourInterval(0), 1.0);
}

TEST_F(SurfaceSheetPagesTest, CancelAfterChangesAsksAndNoDropsThem)
{
    // Clearing the flag first makes the last check meaningful: after No the list must be as
    // unmodified as it was when the sheet opened.
    surfaces_->ClearModified();
    OpenSheet();
    AddSurface("design");
    QWidget& selection = Page("surfacePointSelectionPage");
    SelectRows(selection, "pointRanges", {});
    ClickChild(Page("surfaceParametersPage"), "reset");
    // The answer has to be waiting before the click, since the question is asked and answered
    // while cancel is being handled.
    ui_.QueueAnswer(Answer::No);
    ClickChild(*sheet_, "cancel");
    ASSERT_EQ(ui_.Questions().size(), 1u);
    EXPECT_EQ(ui_.Questions()[0].text, "Save Changes Made to \nSurface Parameters/Point Selection");
    // Dropping the changes covers more than field values: the added surface is gone again, so the
    // count returns from 2 to 1.
    EXPECT_EQ(surfaces_->GetCount(), 1);
    EXPECT_FALSE(surfaces_->IsModified());
}

TEST_F(SurfaceSheetPagesTest, PointSelectionListsAreEditedInPlace)
{
    OpenSheet();
    QWidget& page = Page("surfacePointSelectionPage");
    EXPECT_THAT(Rows(page, "pointRanges"), ElementsAre("1|3|include"));
    // No list has been clicked yet, so this also shows that the point ranges are the active list
    // when the page opens.
    ClickIntoDialog(page, "add", [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Add a Point Range");
        Type(dialog, "min", "10");
        Type(dialog, "max", "20");
        ClickChild(dialog, "exclude");
        ClickChild(dialog, "ok");
    });
    EXPECT_THAT(Rows(page, "pointRanges"), ElementsAre("1|3|include", "10|20|exclude"));

    // With two rows selected the button gives a message and no dialog, which is why a plain click
    // is used here and not ClickIntoDialog.
    SelectRows(page, "pointRanges", {0, 1});
    ClickChild(page, "edit");
    EXPECT_THAT(ui_.Messages(), ElementsAre("Can only have 1 line selected when editing"));
    SelectRows(page, "pointRanges", {1});
    ClickIntoDialog(page, "edit", [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Edit a Point Range");
        // The edit dialog opens with the values of the row, so changing "max" alone turns 10 to 20
        // into 10 to 30 and keeps the 10.
        EXPECT_EQ(FindChild<QLineEdit>(dialog, "min")->text(), "10");
        Type(dialog, "max", "30");
        ClickChild(dialog, "include");
        ClickChild(dialog, "ok");
    });
    EXPECT_THAT(Rows(page, "pointRanges"), ElementsAre("1|3|include", "10|30|include"));

    SelectRows(page, "codeRanges", {});
    ClickIntoDialog(page, "add", [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Add a Code Range");
        // Ten characters are typed and eight are kept, so the row reads KERBLINE. Codes longer
        // than that lose their end without a message.
        Type(dialog, "min", "KERBLINE99");
        Type(dialog, "max", "TREE");
        ClickChild(dialog, "ok");
    });
    EXPECT_THAT(Rows(page, "codeRanges").last(), "KERBLINE|TREE|include");

    SelectRows(page, "layerSelections", {});
    // OK on the untouched dialog gives an entry too: layer 0, an empty second column and include.
    ClickIntoDialog(page, "add", [](QDialog& dialog) { ClickChild(dialog, "ok"); });
    EXPECT_THAT(Rows(page, "layerSelections"), ElementsAre("0||include"));

    SelectRows(page, "pointRanges", {0, 1});
    // Works on every selected row at once, unlike "edit", and changes just the last column.
    ClickChild(page, "excludeEntries");
    EXPECT_THAT(Rows(page, "pointRanges"), ElementsAre("1|3|exclude", "10|30|exclude"));
    SelectRows(page, "pointRanges", {0});
    ClickChild(page, "remove");
    EXPECT_THAT(Rows(page, "pointRanges"), ElementsAre("10|30|exclude"));
    SaveScreenshot(*sheet_, "surface-point-selection-page");
    // OK has not been pressed, yet the surface already starts its first range at 10. The lists
    // edit the surface directly, unlike the fields of the parameters page.
    EXPECT_EQ(surfaces_->FindByNumber(1)->GetPointRangeFrom(0), 10);
}

// The selection is sorted and runs of consecutive numbers are joined: 10, 5, 7, 6 becomes 5 to 7
// and 10 to 10. The new ranges replace the former 1 to 3 and leave no code ranges, and the
// document's own selection ends up sorted as well.
TEST_F(SurfaceSheetPagesTest, SelectedPointsBecomeRanges)
{
    doc_.GetSelectedPoints() = {10, 5, 7, 6};
    OpenSheet();
    QWidget& page = Page("surfacePointSelectionPage");
    ClickChild(page, "selectedPoints");
    EXPECT_THAT(Rows(page, "pointRanges"), ElementsAre("5|7|include", "10|10|include"));
    EXPECT_THAT(Rows(page, "codeRanges"), IsEmpty());
    EXPECT_THAT(doc_.GetSelectedPoints(), ElementsAre(5, 6, 7, 10));
    // An empty selection doesn't empty the list. It leaves one range from -1 to -1, so the earlier
    // ranges are gone all the same.
    doc_.GetSelectedPoints().clear();
    ClickChild(page, "selectedPoints");
    EXPECT_THAT(Rows(page, "pointRanges"), ElementsAre("-1|-1|include"));
}

// Takes plain ints to keep the expectations short. Each part must lie in 0 to 255, as the casts
// would wrap a larger value.
std::uint32_t Colour(int red, int green, int blue)
{
    return Rgb{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
               static_cast<std::uint8_t>(blue)}
        .ToColorRef();
}

// The levels 10 to 12 are split into eight equal steps of 0.25, and each height is the top of its
// band: 10 + 0.25 = 10.25 for the first and 12 for the last. Band 1, counted from 0, therefore
// ends at 10.5.
TEST_F(SurfaceSheetPagesTest, ColoursPageOpensWithTheDefaultsAndOkStoresEightBands)
{
    OpenSheet();
    QWidget& page = Page("surfaceColoursPage");
    EXPECT_EQ(Text("height0"), "10.25");
    EXPECT_EQ(Text("height7"), "12.00");
    SaveScreenshot(*sheet_, "surface-colours-page");
    ClickChild(page, "useColours");
    ClickChild(*sheet_, "ok");
    const CSurface& surface = *surfaces_->FindByNumber(1);
    ASSERT_EQ(surface.GetColorBandCount(), 8);
    double height = 0.0;
    std::uint32_t colour = 0;
    surface.GetColorBand(1, &height, &colour);
    EXPECT_EQ(height, 10.5);
    EXPECT_EQ(colour, Colour(255, 255, 0));
    EXPECT_TRUE(surface.GetUseColors());
}

TEST_F(SurfaceSheetPagesTest, CutFillDefaultsNeedARangeAcrossZero)
{
    OpenSheet();
    QWidget& page = Page("surfaceColoursPage");
    // The levels 10 to 12 lie wholly above zero, so there is no line between cut and fill. The
    // button gives its message and leaves the heights as they were.
    ClickChild(page, "cutFillDefaults");
    EXPECT_THAT(ui_.Messages(),
                ElementsAre("Surface is either all cut or all fillHave you created a difference "
                            "surface in contour parameters?Not changing anything"));
    EXPECT_EQ(Text("height0"), "10.25");

    CSurface& surface = *surfaces_->FindByNumber(1);
    // The surface is changed behind the open sheet, and the next click works with the new levels
    // without the sheet being reopened.
    surface.m_minLevel = -2.0;
    surface.m_maxLevel = 10.0;
    ClickChild(page, "cutFillDefaults");
    // The fourth height is fixed at zero, where cut meets fill, and the last is the highest level.
    // The first, -7.14, lies below the lowest level of -2, so the bands are not simply fitted
    // between the two levels.
    EXPECT_EQ(Text("height0"), "-7.14");
    EXPECT_EQ(Text("height3"), "0.00");
    EXPECT_EQ(Text("height7"), "10.00");
}

// The parameters page moves on to the added surface 2, but the colours page stays with surface 1.
// OK stores the eight bands there even though the colours page was never brought to the front, and
// surface 2 gets none.
TEST_F(SurfaceSheetPagesTest, ColoursPageEditsTheSurfaceActiveWhenTheSheetOpened)
{
    OpenSheet();
    AddSurface("design");
    ClickChild(*sheet_, "ok");
    EXPECT_EQ(surfaces_->FindByNumber(1)->GetColorBandCount(), 8);
    EXPECT_EQ(surfaces_->FindByNumber(2)->GetColorBandCount(), 0);
}

}  // namespace
}  // namespace qm::test
