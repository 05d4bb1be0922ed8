/*
 * Checks which range fields and label buttons the display page enables, how it fills its ranges
 * from the job's limits, and what it hands back when saved. A test builds its starting values,
 * mostly with ByModes, passes them to Show, clicks child widgets found by object name, and reads
 * the outcome through the helpers that list enabled ranges and buttons. Saving runs SaveValues
 * with a DataExchange, after which Values holds the choices. Label buttons are known by number,
 * and a range by a name to which From or To is added.
 */
#include "document/ui/ModeDisplayPage.h"

#include "common/ui/DataExchange.h"
#include "testing/JobLimitsFixture.h"
#include "testing/Screenshots.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qm::test {
namespace {

// The pairs of range fields, by the names the page gives them.
const std::vector<QString> kRangeNames = {QStringLiteral("points"),      QStringLiteral("numbers"),
                                          QStringLiteral("heights"),     QStringLiteral("codes"),
                                          QStringLiteral("roadNumbers"), QStringLiteral("chainages")};

// The Display page on a job of points 5 to 250 with codes, heights, road numbers and chainages.
class ModeDisplayPageTest : public JobLimitsFixture {
protected:
    void TearDown() override
    {
        // The page was built on store_, so it goes before the base class is torn down.
        page_.reset();
        JobLimitsFixture::TearDown();
    }

    CModeDisplayPage& Show(const ModeDisplayValues& values, int distanceUnit = 0)
    {
        // The new page is built before the assignment destroys the previous one, so a test can
        // call Show in a loop and start each case afresh.
        page_ = std::make_unique<CModeDisplayPage>(values, store_, distanceUnit);
        page_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
        return *page_;
    }

    template <typename T>
    T* Child(const QString& name) const
    {
        // findChild also accepts a base class, which lets Click look up radio buttons and push
        // buttons alike as QAbstractButton.
        T* child = page_->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }
    // The range "heights" with the end "From" gives the widget "heightsFrom".
    QLineEdit* Field(const QString& range, const char* end) const
    {
        return Child<QLineEdit>(range + QLatin1String(end));
    }
    void Click(const QString& name) const { QTest::mouseClick(Child<QAbstractButton>(name), Qt::LeftButton); }
    void ClickLabel(int button) const { Click(QStringLiteral("label%1").arg(button)); }

    // The ranges whose two fields are enabled.
    std::vector<std::string> EnabledRanges() const
    {
        std::vector<std::string> enabled;
        for (const QString& range : kRangeNames) {
            // The two fields of a range are meant to switch together. A mismatch fails the test,
            // and the From field then decides whether the range is listed.
            const bool from = Field(range, "From")->isEnabled();
            EXPECT_EQ(from, Field(range, "To")->isEnabled()) << range.toStdString();
            if (from)
                enabled.push_back(range.toStdString());
        }
        // The result follows the order of kRangeNames, which the ElementsAre checks rely on:
        // "points" comes before any label range.
        return enabled;
    }
    // The label buttons enabled, and the Points row's.
    std::vector<int> EnabledLabelButtons() const
    {
        std::vector<int> enabled;
        for (int button = 0; button < kLabelButtonCount; ++button)
            if (Child<QRadioButton>(QStringLiteral("label%1").arg(button))->isEnabled())
                enabled.push_back(button);
        return enabled;
    }
    int CheckedLabel() const
    {
        // This value is returned when no button is checked. It also serves to detect a second
        // checked button, which fails the test.
        int checked = kNoLabelButton;
        for (int button = 0; button < kLabelButtonCount; ++button)
            if (Child<QRadioButton>(QStringLiteral("label%1").arg(button))->isChecked()) {
                EXPECT_EQ(checked, kNoLabelButton) << "two label buttons set";
                checked = button;
            }
        return checked;
    }

    std::unique_ptr<CModeDisplayPage> page_;
};

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sets the values the tests vary and leaves the rest at their defaults. The label is the number of
// the checked label button, or kNoLabelButton for none.
ModeDisplayValues ByModes(int label, int points = kShownOn)
{
    ModeDisplayValues values;
    values.displayBy = kDisplayByModes;
    values.label = label;
    values.points = points;
    return values;
}

TEST_F(ModeDisplayPageTest, OnOpeningOnlyTheChosenSelectRowsRangeIsEnabled)
{
    // Buttons 2, 5, 8, 17 and 20 are the Select buttons of the rows with a range. Buttons 0 and
    // 11, and no button at all, open the page with every range disabled.
    const struct {
        int label;
        std::vector<std::string> enabled;
    } cases[] = {
        {2, {"numbers"}},    {5, {"heights"}}, {8, {"codes"}}, {17, {"roadNumbers"}},
        {20, {"chainages"}}, {0, {}},          {11, {}},       {kNoLabelButton, {}},
    };
    for (const auto& c : cases) {
        // Select of Points keeps its range disabled until it is clicked.
        Show(ByModes(c.label, kShownSelect));
        EXPECT_EQ(EnabledRanges(), c.enabled) << c.label;
        EXPECT_EQ(CheckedLabel(), c.label);
        // Select of Points is checked in every case, yet "points" is missing from each expected
        // list.
        EXPECT_TRUE(Child<QRadioButton>(QStringLiteral("pointsSelect"))->isChecked());
    }
}

TEST_F(ModeDisplayPageTest, LayerDisablesTheRowButtonsButThreeAndModesEnablesThemWithEveryRangeDisabled)
{
    Show(ByModes(2));
    ASSERT_THAT(EnabledRanges(), ElementsAre("numbers"));
    EXPECT_EQ(EnabledLabelButtons().size(), static_cast<std::size_t>(kLabelButtonCount));

    Click(QStringLiteral("displayByLayer"));
    // These three label buttons do not depend on the display being by modes.
    EXPECT_THAT(EnabledLabelButtons(), ElementsAre(9, 25, 26));
    for (const char* points : {"pointsOn", "pointsOff", "pointsSelect"})
        EXPECT_FALSE(Child<QRadioButton>(QLatin1String(points))->isEnabled()) << points;
    EXPECT_THAT(EnabledRanges(), IsEmpty());

    Click(QStringLiteral("displayByModes"));
    EXPECT_EQ(EnabledLabelButtons().size(), static_cast<std::size_t>(kLabelButtonCount));
    EXPECT_TRUE(Child<QRadioButton>(QStringLiteral("pointsSelect"))->isEnabled());
    // The numbers range that was enabled on opening is not brought back by the return to Modes.
    EXPECT_THAT(EnabledRanges(), IsEmpty());
}

// Opening by layer differs from clicking Layer on an open page: the click disables every range,
// while opening leaves the range of the chosen row enabled.
TEST_F(ModeDisplayPageTest, APageOpenedByLayerHasOnlyTheThreeButtonsEnabled)
{
    ModeDisplayValues values = ByModes(5);
    values.displayBy = kDisplayByLayer;
    Show(values);
    EXPECT_THAT(EnabledLabelButtons(), ElementsAre(9, 25, 26));
    // The chosen row's range is enabled after the buttons' rule, as the page opens.
    EXPECT_THAT(EnabledRanges(), ElementsAre("heights"));
}

TEST_F(ModeDisplayPageTest, EachSelectButtonEnablesItsOwnRangeAndDisablesTheOtherLabelRanges)
{
    const struct {
        int button;
        const char* range;
    } cases[] = {{2, "numbers"}, {5, "heights"}, {8, "codes"}, {17, "roadNumbers"}, {20, "chainages"}};
    Show(ByModes(kNoLabelButton));
    // The points range is enabled once, before the loop, and must stay so while the label ranges
    // take turns.
    Click(QStringLiteral("pointsSelect"));
    for (const auto& c : cases) {
        ClickLabel(c.button);
        EXPECT_THAT(EnabledRanges(), ElementsAre("points", c.range)) << c.button;
    }
}

TEST_F(ModeDisplayPageTest, OnAndOffButtonsOfTheRangedRowsDisableTheLabelRanges)
{
    // The buttons that disable stand just before a Select button, such as 0 and 1 before 2, or 18
    // and 19 before 20. Button 6 is the exception: it leaves the codes range enabled, while 7
    // disables it.
    const struct {
        int button;
        bool disables;
    } cases[] = {{0, true},   {1, true},   {3, true},   {4, true},   {6, false},  {7, true},
                 {15, true},  {16, true},  {18, true},  {19, true},  {9, false},  {10, false},
                 {11, false}, {12, false}, {14, false}, {21, false}, {24, false}, {26, false}};
    Show(ByModes(kNoLabelButton));
    for (const auto& c : cases) {
        // The codes range is enabled again before each case. Otherwise a range disabled by an
        // earlier case would make the next one pass without its button doing anything.
        ClickLabel(8);
        ASSERT_THAT(EnabledRanges(), ElementsAre("codes"));
        ClickLabel(c.button);
        EXPECT_EQ(EnabledRanges().empty(), c.disables) << c.button;
    }
}

TEST_F(ModeDisplayPageTest, PointsSelectEnablesThePointsRangeAndOnOrOffDisablesIt)
{
    Show(ByModes(kNoLabelButton));
    Click(QStringLiteral("pointsSelect"));
    EXPECT_THAT(EnabledRanges(), ElementsAre("points"));
    Click(QStringLiteral("pointsOn"));
    EXPECT_THAT(EnabledRanges(), IsEmpty());
    // Select is clicked again so that Off has an enabled range to disable.
    Click(QStringLiteral("pointsSelect"));
    Click(QStringLiteral("pointsOff"));
    EXPECT_THAT(EnabledRanges(), IsEmpty());
}

TEST_F(ModeDisplayPageTest, MinMaxAndJobLimitsFillTheFieldsFromTheJob)
{
    Show(ByModes(kNoLabelButton));
    // A Max button fills the To field of its own range and leaves From at zero.
    Click(QStringLiteral("heightsMax"));
    EXPECT_EQ(Field(QStringLiteral("heights"), "To")->text().trimmed(), QStringLiteral("31.750"));
    EXPECT_EQ(Field(QStringLiteral("heights"), "From")->text().trimmed(), QStringLiteral("0.000"));
    // In the same way Min fills the From field of points and leaves that of numbers alone, though
    // both ranges have the same limits in this job.
    Click(QStringLiteral("pointsMin"));
    EXPECT_EQ(Field(QStringLiteral("points"), "From")->text(), QStringLiteral("5"));
    EXPECT_EQ(Field(QStringLiteral("numbers"), "From")->text(), QStringLiteral("0"));

    // One click fills both ends of all six ranges, replacing the zero still standing in the From
    // field of heights.
    Click(QStringLiteral("jobLimits"));
    // The limits are compared as numbers: road numbers run from 2 to 11, where a comparison as
    // text would put 11 first.
    const std::map<QString, std::pair<QString, QString>> expected = {
        {QStringLiteral("points"), {QStringLiteral("5"), QStringLiteral("250")}},
        {QStringLiteral("numbers"), {QStringLiteral("5"), QStringLiteral("250")}},
        {QStringLiteral("heights"), {QStringLiteral("8.500"), QStringLiteral("31.750")}},
        {QStringLiteral("codes"), {QStringLiteral("FH"), QStringLiteral("TR")}},
        {QStringLiteral("roadNumbers"), {QStringLiteral("2"), QStringLiteral("11")}},
        {QStringLiteral("chainages"), {QStringLiteral("20.000"), QStringLiteral("300.500")}},
    };
    for (const auto& [range, ends] : expected) {
        // Text is trimmed because the decimal fields may pad their numbers with spaces.
        EXPECT_EQ(Field(range, "From")->text().trimmed(), ends.first) << range.toStdString();
        EXPECT_EQ(Field(range, "To")->text().trimmed(), ends.second) << range.toStdString();
    }
    SaveScreenshot(*page_, "modes-display-page");
}

TEST_F(ModeDisplayPageTest, HeightsAndChainagesAreShownAndTypedInTheJobsDistanceUnit)
{
    ModeDisplayValues values = ByModes(5);
    // Values are held in metres, and 3.048 / 0.3048 gives the 10 feet shown.
    values.heightsFrom = 3.048;
    Show(values, 1);  // feet
    QLineEdit* from = Field(QStringLiteral("heights"), "From");
    EXPECT_EQ(from->text().trimmed(), QStringLiteral("10.000"));
    // Selecting the old text makes the typed digits replace it instead of adding to it.
    from->selectAll();
    QTest::keyClicks(from, QStringLiteral("20"));
    DataExchange dx(true);
    ASSERT_TRUE(page_->SaveValues(dx));
    // The 20 feet typed come back as 20 * 0.3048 = 6.096 metres. The tolerance allows for rounding
    // in the conversion.
    EXPECT_NEAR(page_->Values().heightsFrom, 6.096, 1e-9);
}

TEST_F(ModeDisplayPageTest, TheValuesTakeTheClickedButtons)
{
    ModeDisplayValues values = ByModes(kNoLabelButton);
    // Starts at 0 so that the click on N,E, which gives 1, shows in the saved value.
    values.coordinateOrder = 0;
    Show(values);
    ClickLabel(17);
    Click(QStringLiteral("pointsOff"));
    Click(QStringLiteral("coordsN,E"));
    Click(QStringLiteral("contoursOff"));
    Click(QStringLiteral("trianglesOn"));
    Click(QStringLiteral("symbolsOff"));
    // Layer is clicked last because it disables the points buttons and most label buttons, which
    // would then ignore a click. The choices made on them before are still saved.
    Click(QStringLiteral("displayByLayer"));
    QLineEdit* roadFrom = Field(QStringLiteral("roadNumbers"), "From");
    DataExchange dx(true);
    ASSERT_TRUE(page_->SaveValues(dx));
    const ModeDisplayValues& saved = page_->Values();
    EXPECT_EQ(saved.label, 17);
    EXPECT_EQ(saved.points, kShownOff);
    EXPECT_EQ(saved.coordinateOrder, 1);
    EXPECT_EQ(saved.contours, kShownOff);
    EXPECT_EQ(saved.triangles, kShownOn);
    EXPECT_EQ(saved.symbols, kShownOff);
    EXPECT_EQ(saved.displayBy, kDisplayByLayer);
    // Button 17 enables the road number range but does not fill it.
    EXPECT_EQ(roadFrom->text(), QStringLiteral("0"));
}

TEST_F(ModeDisplayPageTest, ARangeThatCannotBeReadIsRefused)
{
    // Button 2 enables the numbers range, so its fields accept typing.
    Show(ByModes(2));
    ui_.ClearRecords();
    QLineEdit* numbersTo = Field(QStringLiteral("numbers"), "To");
    numbersTo->selectAll();
    // The field lets the letter in while typing; the text is refused when the page is saved.
    QTest::keyClicks(numbersTo, QStringLiteral("12x"));
    DataExchange dx(true);
    EXPECT_FALSE(page_->SaveValues(dx));
    // A refusal shows in three ways: a false result, the control that failed, and one message to
    // the user.
    EXPECT_EQ(dx.FailedControl(), numbersTo);
    EXPECT_EQ(ui_.Messages().size(), 1u);
}

}  // namespace
}  // namespace qm::test
