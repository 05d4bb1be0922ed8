/*
 * Tests the GPS tool bar inside a shown main window: its layout, the texts and colours it gives a
 * position record, and its three buttons. The fixture builds a new window, three actions and the
 * bar for each test, and the tests find the bar's children by object name. Values go in through
 * UpdateGpsReadouts and are read back from the widgets, colours by grabbing a painted pixel.
 * Coordinates and texts appear in line edits, while the deviations and the satellite count appear
 * in read-out windows whose fill depends on the thresholds held by the bar.
 */
#include "shell/GpsToolBar.h"

#include "testing/ProcessLocale.h"
#include "testing/Screenshots.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace qm::test {

namespace {

// Compared for equality with painted pixels, so the values must match the bar's fills exactly.
const QColor kRed(255, 0, 0);
const QColor kOrange(255, 128, 0);
const QColor kGreen(0, 255, 0);

class GpsToolBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        startStop_ = new QAction(QStringLiteral("StartStop"), &window_);
        options_ = new QAction(QStringLiteral("Options"), &window_);
        resetLocal_ = new QAction(QStringLiteral("Reset Local"), &window_);
        toolBar_ = new CGpsToolBar(startStop_, options_, resetLocal_, &window_);
        window_.addToolBar(Qt::TopToolBarArea, toolBar_);
        window_.resize(1100, 200);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    QLineEdit& Field(const char* name) const
    {
        auto* field = toolBar_->findChild<QLineEdit*>(QLatin1String(name));
        EXPECT_NE(field, nullptr) << name;
        return *field;
    }

    CGpsReadoutWindow& Readout(const char* name) const
    {
        auto* window = toolBar_->findChild<CGpsReadoutWindow*>(QLatin1String(name));
        EXPECT_NE(window, nullptr) << name;
        return *window;
    }

    // Whether the field shows its whole text: with the cursor at the end, the first character still
    // sits at the field's left edge (the field has not scrolled).
    static bool ShowsWholeText(QLineEdit& field)
    {
        field.setCursorPosition(int(field.text().size()));
        field.grab();  // the field scrolls to the cursor as it paints
        const QRect inside = field.contentsRect();
        return field.cursorPositionAt(QPoint(inside.left() + 2, inside.center().y())) == 0;
    }

    // The colour painted inside a read-out's border, away from its text.
    static QColor PaintedFill(CGpsReadoutWindow& window)
    {
        const QImage image = window.grab().toImage();
        return image.pixelColor(image.width() - 3, image.height() - 3);
    }

    static void ExpectReadout(CGpsReadoutWindow& window, const char* text, const QColor& fill)
    {
        EXPECT_EQ(window.Text(), QLatin1String(text)) << window.objectName().toStdString();
        EXPECT_EQ(PaintedFill(window), fill) << window.objectName().toStdString();
    }

    // Parent of the actions and the bar, which it deletes with itself; the pointers below own
    // nothing.
    QMainWindow window_;
    QAction* startStop_ = nullptr;
    QAction* options_ = nullptr;
    QAction* resetLocal_ = nullptr;
    CGpsToolBar* toolBar_ = nullptr;
};

// Picks out the fields that may be wider than their table width. A blank's nullptr gives false
// before any comparison is made.
bool IsCoordinateField(const char* name)
{
    return name != nullptr && (QLatin1String(name) == QLatin1String("gpsEasting") ||
                               QLatin1String(name) == QLatin1String("gpsNorthing") ||
                               QLatin1String(name) == QLatin1String("gpsHeight"));
}

// One row of the expected layout, with index counting the bar's actions from 0 and width in
// pixels.
struct Entry {
    int index;
    const char* name;  // a field, or nullptr for a blank
    int width;
};

TEST_F(GpsToolBarTest, HasTwentyOneEntriesLaidOutAsTheTable)
{
    EXPECT_EQ(toolBar_->objectName(), "gpsToolBar");
    const QList<QAction*> entries = toolBar_->actions();
    ASSERT_EQ(entries.size(), 21);
    EXPECT_EQ(entries[0], startStop_);
    EXPECT_EQ(entries[1], options_);
    EXPECT_EQ(entries[2], resetLocal_);
    EXPECT_TRUE(startStop_->isEnabled());
    EXPECT_TRUE(options_->isEnabled());
    // A new QAction is enabled, so it is the bar that has to disable this one.
    EXPECT_FALSE(resetLocal_->isEnabled());
    EXPECT_TRUE(entries[3]->isSeparator());
    EXPECT_TRUE(entries[20]->isSeparator());

    const std::vector<Entry> fieldsAndBlanks = {
        {4, nullptr, 3},  {5, "gpsEasting", 80},     {6, nullptr, 2},   {7, "gpsNorthing", 80},
        {8, nullptr, 2},  {9, "gpsHeight", 60},      {10, nullptr, 12}, {11, "gpsDeviation1", 60},
        {12, nullptr, 2}, {13, "gpsDeviation2", 60}, {14, nullptr, 12}, {15, "gpsSatellites", 40},
        {16, nullptr, 2}, {17, "gpsText1", 120},     {18, nullptr, 2},  {19, "gpsText2", 120},
    };
    // Starting from the last button, each widget has to begin to the right of the one before,
    // which rules out overlap and wrong order.
    int previousRight = toolBar_->widgetForAction(resetLocal_)->geometry().right();
    for (const Entry& entry : fieldsAndBlanks) {
        QWidget* widget = toolBar_->widgetForAction(entries[entry.index]);
        ASSERT_NE(widget, nullptr) << "entry " << entry.index;
        if (entry.name != nullptr) {
            EXPECT_EQ(widget->objectName(), QLatin1String(entry.name)) << "entry " << entry.index;
        }
        if (IsCoordinateField(entry.name)) {
            // Widened when the font needs it to show a coordinate whole.
            EXPECT_GE(widget->width(), entry.width) << "entry " << entry.index;
        } else {
            EXPECT_EQ(widget->width(), entry.width) << "entry " << entry.index;
        }
        EXPECT_EQ(widget->height(), 20) << "entry " << entry.index;
        EXPECT_GT(widget->geometry().left(), previousRight) << "entry " << entry.index;
        previousRight = widget->geometry().right();
    }
    for (const char* name : {"gpsEasting", "gpsNorthing", "gpsHeight", "gpsText1", "gpsText2"})
        EXPECT_TRUE(Field(name).isReadOnly()) << name;
}

TEST_F(GpsToolBarTest, StartsWithZeroCoordinatesAndMissingValues)
{
    // Coordinates are right-aligned to 12 characters with three decimals, here seven spaces and
    // the five characters of 0.000. Values not yet received read Null, but the satellite count
    // starts at 0.
    for (const char* name : {"gpsEasting", "gpsNorthing", "gpsHeight"})
        EXPECT_EQ(Field(name).text(), "       0.000") << name;
    EXPECT_EQ(Field("gpsText1").text(), "Null");
    EXPECT_EQ(Field("gpsText2").text(), "Null");
    ExpectReadout(Readout("gpsDeviation1"), "Null", kGreen);
    ExpectReadout(Readout("gpsDeviation2"), "Null", kGreen);
    ExpectReadout(Readout("gpsSatellites"), "0", kRed);
    EXPECT_EQ(toolBar_->Thresholds(), GpsThresholds{});
    SaveScreenshot(*toolBar_, "GpsToolBar-initial");
}

TEST_F(GpsToolBarTest, UpdateGpsReadoutsShowsTheRecord)
{
    // The third decimal is rounded: 512345.6784 goes down to .678 and 6543210.1236 up to .124.
    // Under the default thresholds low values are red and high ones green, for deviations as for
    // satellites: 0.1 is red, 0.5 orange and, in the second record, 1.2 green.
    toolBar_->UpdateGpsReadouts(512345.6784, 6543210.1236, 45.6, 0.1, 0.5, 6, QStringLiteral("RTK fixed"),
                                QStringLiteral("Base 2"));
    EXPECT_EQ(Field("gpsEasting").text(), "  512345.678");
    EXPECT_EQ(Field("gpsNorthing").text(), " 6543210.124");
    EXPECT_EQ(Field("gpsHeight").text(), "      45.600");
    EXPECT_EQ(Field("gpsText1").text(), "RTK fixed");
    EXPECT_EQ(Field("gpsText2").text(), "Base 2");
    ExpectReadout(Readout("gpsDeviation1"), "0.100", kRed);
    ExpectReadout(Readout("gpsDeviation2"), "0.500", kOrange);
    ExpectReadout(Readout("gpsSatellites"), "6", kGreen);
    SaveScreenshot(*toolBar_, "GpsToolBar-record");

    // A deviation of 2e10 is shown as Null on green, just like one not yet received, and an empty
    // string clears the text left by the last record.
    toolBar_->UpdateGpsReadouts(1, 2, 3, 1.2, 2e10, 4, QString(), QString());
    ExpectReadout(Readout("gpsDeviation1"), "1.200", kGreen);
    ExpectReadout(Readout("gpsDeviation2"), "Null", kGreen);
    ExpectReadout(Readout("gpsSatellites"), "4", kOrange);
    EXPECT_EQ(Field("gpsText1").text(), "");
}

TEST_F(GpsToolBarTest, CoordinateFieldsShowTheirTextsWhole)
{
    // The easting and the northing each fill all 12 characters: eight digits, the point and three
    // decimals, or a sign and seven digits before the point.
    toolBar_->UpdateGpsReadouts(12345678.9876, -6543210.1236, 8848.868, 0.1, 0.1, 9,
                                QStringLiteral("A text much too long for its field to show whole"),
                                QString());
    EXPECT_EQ(Field("gpsEasting").text(), "12345678.988");
    EXPECT_EQ(Field("gpsNorthing").text(), "-6543210.124");
    EXPECT_EQ(Field("gpsHeight").text(), "    8848.868");
    for (const char* name : {"gpsEasting", "gpsNorthing", "gpsHeight"})
        EXPECT_TRUE(ShowsWholeText(Field(name))) << name;
    // The counter-example: without a text that does not fit, a ShowsWholeText that returned true
    // for everything would go unnoticed.
    EXPECT_FALSE(ShowsWholeText(Field("gpsText1")));
    SaveScreenshot(*toolBar_, "GpsToolBar-wide-coordinates");
}

TEST_F(GpsToolBarTest, ReadoutFieldsTakeNoTabFocus)
{
    for (const char* name : {"gpsEasting", "gpsNorthing", "gpsHeight", "gpsText1", "gpsText2"})
        EXPECT_EQ(Field(name).focusPolicy(), Qt::ClickFocus) << name;
}

TEST_F(GpsToolBarTest, CoordinatesKeepTheDecimalPointInAGermanLocale)
{
    // German writes a decimal comma, so formatting that followed the process locale would give
    // 512345,678. Where the locale cannot be set the test stops at the next line, since it would
    // prove nothing.
    ProcessLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.Active());
    toolBar_->UpdateGpsReadouts(512345.6784, 0, -2.5, 0.25, 0.75, 5, QString(), QString());
    EXPECT_EQ(Field("gpsEasting").text(), "  512345.678");
    EXPECT_EQ(Field("gpsHeight").text(), "      -2.500");
    EXPECT_EQ(Readout("gpsDeviation1").Text(), "0.250");
}

TEST_F(GpsToolBarTest, NewThresholdsRecolourTheReadoutsAtOnce)
{
    toolBar_->UpdateGpsReadouts(0, 0, 0, 0.5, 0.5, 6, QString(), QString());
    ExpectReadout(Readout("gpsSatellites"), "6", kGreen);
    GpsThresholds thresholds;
    thresholds.alarmSatellites = 8;
    thresholds.warningSatellites = 10;
    thresholds.alarmDeviation1 = 0.4;
    thresholds.warningDeviation1 = 0.5;
    thresholds.alarmDeviation2 = 0.6;
    thresholds.warningDeviation2 = 0.8;
    // No new record follows, so the bar has to recolour from the values it still holds. Six
    // satellites are below the alarm value 8, hence red. The first deviation, 0.5, equals its
    // warning value, and reaching it is enough for green. The second, also 0.5, is below its alarm
    // value 0.6, hence red.
    toolBar_->SetThresholds(thresholds);
    EXPECT_EQ(toolBar_->Thresholds(), thresholds);
    ExpectReadout(Readout("gpsSatellites"), "6", kRed);
    ExpectReadout(Readout("gpsDeviation1"), "0.500", kGreen);
    ExpectReadout(Readout("gpsDeviation2"), "0.500", kRed);
}

TEST_F(GpsToolBarTest, ButtonsTriggerTheCallersActions)
{
    QSignalSpy startStop(startStop_, &QAction::triggered);
    QSignalSpy options(options_, &QAction::triggered);
    QSignalSpy resetLocal(resetLocal_, &QAction::triggered);
    QTest::mouseClick(toolBar_->widgetForAction(startStop_), Qt::LeftButton);
    QTest::mouseClick(toolBar_->widgetForAction(options_), Qt::LeftButton);
    // The button of a disabled action ignores the click, so its spy stays at 0.
    QTest::mouseClick(toolBar_->widgetForAction(resetLocal_), Qt::LeftButton);
    EXPECT_EQ(startStop.count(), 1);
    EXPECT_EQ(options.count(), 1);
    EXPECT_EQ(resetLocal.count(), 0);
}

}  // namespace

}  // namespace qm::test
