/*
 * Shows the GPS options in widgets and hands an edited copy back to the caller. The constructor
 * builds the widgets, joins the signals, fills the widgets with Exchange(false) and then sets
 * which edits are enabled. Both directions run through Exchange, so each value has one place where
 * it is loaded and saved. OK runs Exchange(true), and values_ changes only if no edit was refused;
 * after Cancel, Values() still gives what the constructor received.
 */
#include "cogo/ui/GpsOptionsDlg.h"

#include "common/ui/DataExchange.h"
#include "document/ui/CalculationLayout.h"
#include "document/ui/EnterWalk.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qm {

namespace {

using namespace calculation_layout;

// Shared by the three local coordinate edits, so that north, east and height are exchanged alike.
constexpr int kLocalPrecision = 3;

// A row of the thresholds: its caption and the warning and alarm edits.
void AddThresholdRow(QGridLayout& grid, const char* caption, QLineEdit* warning, QLineEdit* alarm)
{
    // Read once, before anything is added: the first addWidget raises rowCount(), and a second
    // reading would put the edits one row lower than their caption.
    const int row = grid.rowCount();
    // The layout passed in has no parent yet when the constructor calls this, so parentWidget() is
    // null; Qt gives the label its parent when the layout is installed on a widget.
    grid.addWidget(new QLabel(QLatin1String(caption), grid.parentWidget()), row, 0);
    grid.addWidget(warning, row, 1);
    grid.addWidget(alarm, row, 2);
}

}  // namespace

CGpsOptionsDlg::CGpsOptionsDlg(const GpsOptionsValues& values, QWidget* parent)
    : QDialog(parent), values_(values)
{
    setWindowTitle(QStringLiteral("GPS Options"));
    // Qt's default Tab order follows the order in which widgets are created, so moving these lines
    // can change how Tab goes through the dialog.
    startPoint_ = Named<QLineEdit>(this, "startPoint");
    byTime_ = Captioned<QCheckBox>(this, "Time Interval (sec)", "byTime");
    interval_ = Named<QLineEdit>(this, "interval");
    byDistance_ = Captioned<QCheckBox>(this, "Position Change", "byDistance");
    distance_ = Named<QLineEdit>(this, "distance");
    localCoords_ = Captioned<QCheckBox>(this, "Local coords", "localCoords");
    localNorth_ = Named<QLineEdit>(this, "localNorth");
    localEast_ = Named<QLineEdit>(this, "localEast");
    localHeight_ = Named<QLineEdit>(this, "localHeight");
    displayMode_ = new QButtonGroup(this);
    auto* displayBox = new QGroupBox(QStringLiteral("Display"), this);
    auto* displayRow = new QHBoxLayout(displayBox);
    const std::pair<const char*, const char*> modes[] = {
        {"None", "none"}, {"Auto Zoom", "autoZoom"}, {"Auto Pan", "autoPan"}};
    // The loop index becomes the button's id, and that id is what Exchange stores in displayMode:
    // 0 for None, 1 for Auto Zoom, 2 for Auto Pan. Reordering the table would change the meaning
    // of stored values.
    for (int mode = 0; mode < 3; ++mode) {
        auto* radio = Captioned<QRadioButton>(displayBox, modes[mode].first, modes[mode].second);
        displayMode_->addButton(radio, mode);
        displayRow->addWidget(radio);
    }
    warningSatellites_ = Named<QLineEdit>(this, "warningSatellites");
    alarmSatellites_ = Named<QLineEdit>(this, "alarmSatellites");
    warningDeviation1_ = Named<QLineEdit>(this, "warningDeviation1");
    alarmDeviation1_ = Named<QLineEdit>(this, "alarmDeviation1");
    warningDeviation2_ = Named<QLineEdit>(this, "warningDeviation2");
    alarmDeviation2_ = Named<QLineEdit>(this, "alarmDeviation2");
    QPushButton* ok = Button(this, "OK", "ok");
    QPushButton* cancel = Button(this, "Cancel", "cancel");
    connect(ok, &QPushButton::clicked, this, &CGpsOptionsDlg::OnOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(byTime_, &QCheckBox::toggled, this, &CGpsOptionsDlg::EnableEdits);
    connect(byDistance_, &QCheckBox::toggled, this, &CGpsOptionsDlg::EnableEdits);

    auto* fields = new QGridLayout;
    AddField(*fields, "Start Point Number", startPoint_);
    // rowCount() as the row opens a new one, and rowCount() - 1 then names that same row. With a
    // count of 2 the check box goes into row 2, the count becomes 3 and the edit joins it in row
    // 2.
    fields->addWidget(byTime_, fields->rowCount(), 0);
    fields->addWidget(interval_, fields->rowCount() - 1, 1);
    fields->addWidget(byDistance_, fields->rowCount(), 0);
    fields->addWidget(distance_, fields->rowCount() - 1, 1);
    // This box is not connected to EnableEdits; the three local edits below stay enabled whether
    // it is ticked or not.
    fields->addWidget(localCoords_, fields->rowCount(), 0);
    AddField(*fields, "North", localNorth_);
    AddField(*fields, "East", localEast_);
    AddField(*fields, "Height", localHeight_);
    fields->addWidget(displayBox, fields->rowCount(), 0, 1, 2);
    auto* thresholds = new QGridLayout;
    thresholds->addWidget(new QLabel(QStringLiteral("Warning"), this), 0, 1);
    thresholds->addWidget(new QLabel(QStringLiteral("Alarm"), this), 0, 2);
    AddThresholdRow(*thresholds, "Num sats", warningSatellites_, alarmSatellites_);
    AddThresholdRow(*thresholds, "Hdop/deviation", warningDeviation1_, alarmDeviation1_);
    AddThresholdRow(*thresholds, "Ht deviation", warningDeviation2_, alarmDeviation2_);
    fields->addLayout(thresholds, fields->rowCount(), 0, 1, 2);
    LayOut(*this, fields, {ok, cancel});

    Exchange(false);
    // toggled is emitted only when a check box changes. A box that was unticked and stays so
    // during Exchange(false) sends nothing, so the edits need this call for their first state.
    EnableEdits();
}

// Interval and distance are exchanged even while their check boxes are off, so their numbers
// survive for the next time the box is ticked.
bool CGpsOptionsDlg::Exchange(bool saving)
{
    // Work goes on in a copy, so a refused edit cannot leave values_ half updated.
    GpsOptionsValues values = values_;
    DataExchange dx(saving);
    DDX_Int(dx, startPoint_, values.startPoint);
    DDX_Int(dx, interval_, values.interval);
    DDX_Double(dx, distance_, values.distance);
    DDX_NullableDouble(dx, localNorth_, values.localNorth, kLocalPrecision);
    DDX_NullableDouble(dx, localEast_, values.localEast, kLocalPrecision);
    DDX_NullableDouble(dx, localHeight_, values.localHeight, kLocalPrecision);
    DDX_Int(dx, warningSatellites_, values.warningSatellites);
    DDX_Int(dx, alarmSatellites_, values.alarmSatellites);
    DDX_Double(dx, warningDeviation1_, values.warningDeviation1);
    DDX_Double(dx, alarmDeviation1_, values.alarmDeviation1);
    DDX_Double(dx, warningDeviation2_, values.warningDeviation2);
    DDX_Double(dx, alarmDeviation2_, values.alarmDeviation2);
    // Tested before the check boxes and radios are touched, and before values_ is replaced.
    if (dx.Failed())
        return false;
    if (saving) {
        values.byTime = byTime_->isChecked();
        values.byDistance = byDistance_->isChecked();
        values.localCoords = localCoords_->isChecked();
        // Gives the ids 0 to 2 set in the constructor, or -1 while no radio is checked.
        values.displayMode = displayMode_->checkedId();
        values_ = values;
    } else {
        byTime_->setChecked(values.byTime);
        byDistance_->setChecked(values.byDistance);
        localCoords_->setChecked(values.localCoords);
        // button() returns null for an id outside 0 to 2; no radio is then checked.
        if (QAbstractButton* mode = displayMode_->button(values.displayMode))
            mode->setChecked(true);
    }
    return true;
}

void CGpsOptionsDlg::EnableEdits()
{
    interval_->setEnabled(byTime_->isChecked());
    distance_->setEnabled(byDistance_->isChecked());
}

void CGpsOptionsDlg::OnOk()
{
    // A refused edit keeps the dialog open, with values_ as it was.
    if (Exchange(true))
        accept();
}

void CGpsOptionsDlg::keyPressEvent(QKeyEvent* event)
{
    // WalkOnEnter gets the key first, because QDialog would answer Enter by pressing the default
    // button. Keys it does not take go on to QDialog, which closes the dialog on Escape.
    if (!WalkOnEnter(*this, *event))
        QDialog::keyPressEvent(event);
}

}  // namespace qm
