/*
 * Lets the user choose a zone, a direction and units, then converts the job's selected points or
 * passes typed coordinates to a second dialog. The choices are loaded from the profile in the
 * constructor and written back only on OK, so Cancel leaves the profile as it was. Each button's
 * id in its group is the setting's value itself, which lets the same numbers check the buttons and
 * be read back from them. On OK one CReportLines collects the title and then the results of either
 * path, and becomes the report when that is wanted.
 */
#include "cogo/ui/MalaysianTransformationDlg.h"

#include "cogo/MalaysianTransformation.h"
#include "cogo/RsoCassini.h"
#include "cogo/ui/RsoCassiniPointDlg.h"
#include "common/TodayText.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>

namespace qm {

namespace {

using namespace calculation_layout;

// A box of radios in one group, each with its id, laid out in the given number of columns.
QGroupBox* RadioBox(QWidget* parent, const char* title, QButtonGroup* group,
                    std::initializer_list<std::pair<const char*, int>> radios, const char* namePrefix,
                    int columns)
{
    auto* box = new QGroupBox(QLatin1String(title), parent);
    auto* grid = new QGridLayout(box);
    int index = 0;
    // Cells are filled row by row: with two columns the third radio, index 2, goes to row 1,
    // column 0, and with one column the radios stack. The object name is the prefix and the id,
    // such as "direction1".
    for (const auto& [text, id] : radios) {
        auto* radio = Captioned<QRadioButton>(box, text, (namePrefix + std::to_string(id)).c_str());
        group->addButton(radio, id);
        grid->addWidget(radio, index / columns, index % columns);
        ++index;
    }
    return box;
}

void RunPointDialog(const MalaysianTransformationSettings& settings, CReportLines& lines, QWidget* parent)
{
    // exec() returns when the dialog is closed, so the caller can use the lines straight after.
    // Its result is dropped, and OnOk goes on in the same way however the dialog was closed.
    CRsoCassiniPointDlg dialog(settings, lines, parent);
    dialog.exec();
}

// These serve both as button ids and as the values of inputUnits and outputUnits in the settings.
constexpr int kMetres = 0;
constexpr int kChains = 1;
constexpr int kZoneColumns = 2;

}  // namespace

CMalaysianTransformationDlg::CMalaysianTransformationDlg(CQm1Doc& document, QWidget* parent)
    : QDialog(parent), document_(document), runPointDialog_(RunPointDialog)
{
    setWindowTitle(QStringLiteral("Malaysian Transformations"));
    selectedPoints_ = Captioned<QRadioButton>(this, "Transform selected points", "selectedPoints");
    enterCoordinates_ = Captioned<QRadioButton>(this, "Enter Coordinates", "enterCoordinates");
    auto* source = new QButtonGroup(this);
    source->addButton(selectedPoints_);
    source->addButton(enterCoordinates_);

    zones_ = new QButtonGroup(this);
    auto* zoneBox = new QGroupBox(QStringLiteral("Zone"), this);
    auto* zoneGrid = new QGridLayout(zoneBox);
    // Zones count from 1 but grid cells from 0, hence the zone - 1: zone 1 goes to row 0, column
    // 0, zone 2 to row 0, column 1, and zone 3 to row 1, column 0. FindRsoCassiniZone has to know
    // each number up to kRsoCassiniZoneCount, as its result is used at once.
    for (int zone = 1; zone <= kRsoCassiniZoneCount; ++zone) {
        auto* radio = new QRadioButton(QString::fromLatin1(FindRsoCassiniZone(zone)->name), zoneBox);
        radio->setObjectName(QStringLiteral("zone%1").arg(zone));
        zones_->addButton(radio, zone);
        zoneGrid->addWidget(radio, (zone - 1) / kZoneColumns, (zone - 1) % kZoneColumns);
    }
    direction_ = new QButtonGroup(this);
    inputUnits_ = new QButtonGroup(this);
    outputUnits_ = new QButtonGroup(this);
    QGroupBox* directionBox = RadioBox(this, "Direction", direction_,
                                       {{"Carsini to RSO", 0}, {"RSO to Carsini", 1}}, "direction", 1);
    QGroupBox* inputBox = RadioBox(this, "Input Units", inputUnits_,
                                   {{"Metres", kMetres}, {"Chains", kChains}}, "inputUnits", 1);
    QGroupBox* outputBox = RadioBox(this, "Output Units", outputUnits_,
                                    {{"Metres", kMetres}, {"Chains", kChains}}, "outputUnits", 1);
    printable_ = Captioned<QCheckBox>(this, "Printable Output", "printable");
    printable_->setChecked(true);
    QPushButton* ok = DefaultButton(this, "OK", "ok");
    QPushButton* cancel = Button(this, "Cancel", "cancel");
    connect(ok, &QPushButton::clicked, this, &CMalaysianTransformationDlg::OnOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Watching one radio is enough: the two exclude each other, so choosing either one toggles
    // this one.
    connect(selectedPoints_, &QRadioButton::toggled, this, &CMalaysianTransformationDlg::EnableUnits);

    auto* fields = new QGridLayout;
    fields->addWidget(selectedPoints_, 0, 0);
    fields->addWidget(enterCoordinates_, 0, 1);
    fields->addWidget(zoneBox, 1, 0, 3, 1);
    fields->addWidget(directionBox, 1, 1);
    fields->addWidget(inputBox, 2, 1);
    fields->addWidget(outputBox, 3, 1);
    fields->addWidget(printable_, 4, 0);
    LayOut(*this, fields, {ok, cancel});

    // The groups must have their buttons by now, since each saved value is looked up as a button
    // id.
    const MalaysianTransformationSettings settings = MalaysianTransformationSettings::FromProfile();
    zones_->button(settings.zone)->setChecked(true);
    direction_->button(settings.rsoToCassini)->setChecked(true);
    inputUnits_->button(settings.inputUnits)->setChecked(true);
    outputUnits_->button(settings.outputUnits)->setChecked(true);
    // Asked once, when the dialog is built. With no points selected that source cannot be chosen
    // and typed coordinates are the starting choice.
    const bool anySelected = !document_.GetSelectedPoints().empty();
    selectedPoints_->setEnabled(anySelected);
    (anySelected ? selectedPoints_ : enterCoordinates_)->setChecked(true);
    // When no points are selected, selectedPoints_ was never checked and sent no toggled signal,
    // so the units are set here directly.
    EnableUnits();
}

MalaysianTransformationSettings CMalaysianTransformationDlg::ChosenSettings() const
{
    // Filled by position: zone, direction, input units, output units. checkedId() gives -1 for a
    // group with nothing checked, so the constructor checks a button in each of them.
    return {zones_->checkedId(), direction_->checkedId(), inputUnits_->checkedId(),
            outputUnits_->checkedId()};
}

void CMalaysianTransformationDlg::EnableUnits()
{
    // Stored points are in the job's metres; the units are those of typed coordinates.
    const bool typed = !selectedPoints_->isChecked();
    for (QButtonGroup* group : {inputUnits_, outputUnits_})
        for (QAbstractButton* radio : group->buttons())
            radio->setEnabled(typed);
}

void CMalaysianTransformationDlg::OnOk()
{
    const MalaysianTransformationSettings settings = ChosenSettings();
    // Written before the conversion starts, so the choices are kept whatever comes of it.
    settings.WriteToProfile();
    CReportLines lines;
    // The title is added first because both paths below add their lines after it.
    AddMalaysianTransformationTitle(lines, FormatToday('/'));
    if (selectedPoints_->isChecked()) {
        TransformSelectedPoints(document_, settings, lines);
        document_.UpdateAllViews(0);
    } else {
        runPointDialog_(settings, lines, this);
    }
    // Comes after both paths, as each of them fills the same lines.
    if (printable_->isChecked())
        OpenMalaysianTransformationReport(document_, lines);
    accept();
}

void RunMalaysianTransformation(CQm1Doc& document)
{
    // The dialog lives on the stack and exec() blocks, so the document it refers to need only last
    // for this call.
    CMalaysianTransformationDlg dialog(document, QApplication::activeWindow());
    dialog.exec();
}

}  // namespace qm
