/*
 * Converts a typed coordinate pair, shows the result below it and logs each conversion to a report
 * owned by the caller's side. The constructor takes direction, zone and units from the settings,
 * labels the fields to match and writes the opening report lines. From then on Calculate does the
 * work, started by its button or by Enter in the second input, and hands the same settings to the
 * conversion each time.
 */
#include "cogo/ui/RsoCassiniPointDlg.h"

#include "cogo/RsoCassini.h"
#include "common/NumberText.h"
#include "common/ui/DataExchange.h"
#include "document/ui/CalculationLayout.h"
#include "document/ui/EnterWalk.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

namespace {

using namespace calculation_layout;

QLineEdit* ReadOnlyField(QWidget* parent, const char* name, const char* text)
{
    auto* field = Named<QLineEdit>(parent, name);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setText(QString::fromUtf8(text));
    return field;
}

}  // namespace

// Keeps its own copy of the settings but only a reference to lines, so the report must outlive the
// dialog.
CRsoCassiniPointDlg::CRsoCassiniPointDlg(const MalaysianTransformationSettings& settings, CReportLines& lines,
                                         QWidget* parent)
    : QDialog(parent), settings_(settings), lines_(lines)
{
    const bool rsoToCassini = settings.rsoToCassini != 0;
    setWindowTitle(QLatin1String(RsoCassiniDirectionText(settings.rsoToCassini)));
    const RsoCassiniZone* zone = FindRsoCassiniZone(settings.zone);
    QString zoneName = QString::fromLatin1(zone != nullptr ? zone->name : "");
    // A line edit shows its text literally, while label and menu text needs a doubled ampersand to
    // show one, so "A && B" becomes "A & B" here.
    zoneName.replace(QStringLiteral("&&"), QStringLiteral("&"));
    QLineEdit* zoneField = ReadOnlyField(this, "zone", "");
    zoneField->setText(zoneName);
    QLineEdit* inputUnits = ReadOnlyField(this, "inputUnits", RsoCassiniUnitText(settings.inputUnits));
    QLineEdit* outputUnits = ReadOnlyField(this, "outputUnits", RsoCassiniUnitText(settings.outputUnits));
    input1_ = Named<QLineEdit>(this, "input1");
    input2_ = Named<QLineEdit>(this, "input2");
    output1_ = ReadOnlyField(this, "output1", "");
    output2_ = ReadOnlyField(this, "output2", "");
    QPushButton* calculate = Button(this, "Calculate", "calculate");
    QPushButton* cancel = Button(this, "Cancel", "cancel");
    connect(calculate, &QPushButton::clicked, this, &CRsoCassiniPointDlg::Calculate);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    const char* cassini[] = {"X", "Y"};
    const char* rso[] = {"R.S.O.N.", "R.S.O.E."};
    // With rsoToCassini set, the inputs read R.S.O.N. and R.S.O.E. and the outputs X and Y;
    // otherwise the pairs change places.
    const char* const* inputLabels = rsoToCassini ? rso : cassini;
    const char* const* outputLabels = rsoToCassini ? cassini : rso;
    auto* fields = new QGridLayout;
    AddField(*fields, "Zone", zoneField);
    AddField(*fields, "Input Units", inputUnits);
    AddField(*fields, "Output Units", outputUnits);
    AddField(*fields, inputLabels[0], input1_);
    AddField(*fields, inputLabels[1], input2_);
    AddField(*fields, outputLabels[0], output1_);
    AddField(*fields, outputLabels[1], output2_);
    LayOut(*this, fields, {calculate, cancel});
    input1_->setFocus();

    AddRsoCassiniRunLines(lines_, settings_, settings_.inputUnits, settings_.outputUnits);
}

void CRsoCassiniPointDlg::Calculate()
{
    double first = 0;
    double second = 0;
    DataExchange dx(true);
    DDX_Double(dx, input1_, first);
    DDX_Double(dx, input2_, second);
    // An input that fails to read stops here, leaving the earlier outputs and the report
    // untouched.
    if (dx.Failed())
        return;
    const RsoCassiniTypedResult result = ConvertTypedRsoCassini(settings_, first, second);
    SetEditText(output1_, FormatC("%.3f", result.north));
    SetEditText(output2_, FormatC("%.3f", result.east));
    lines_.Add(result.line);
    // With the old text selected, the next pair can be typed straight over it.
    input1_->setFocus();
    input1_->selectAll();
}

void CRsoCassiniPointDlg::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Tested before WalkOnEnter, which would otherwise get the key first and could move on instead
    // of calculating.
    if (enter && focusWidget() == input2_)
        Calculate();
    else if (!WalkOnEnter(*this, *event))
        QDialog::keyPressEvent(event);
}

}  // namespace qm
