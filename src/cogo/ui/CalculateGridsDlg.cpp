/*
 * Creates a grid of numbered points from a start point along two axes. Entries reach the members
 * through ExchangeData(true), which handles both axes with the same ExchangeAxis. OnApply passes
 * the members to StoreGrid, takes the next number and the last stored point from its result and
 * writes them back with ExchangeData(false), ready for another grid. Tags are cleaned when their
 * field is left and once more on Apply.
 */
#include "cogo/ui/CalculateGridsDlg.h"

#include "cogo/GridStoring.h"
#include "cogo/GridTags.h"
#include "cogo/ui/CalculationPrompts.h"
#include "common/ui/BearingEdit.h"
#include "common/ui/DataExchange.h"
#include "common/ui/DistanceEdit.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "jobdb/DuplicateNumberPrompt.h"
#include "jobdb/PointStore.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

namespace qm {

namespace {

using namespace calculation_layout;

constexpr int kStartField = 1;
constexpr char kStartMissing[] = "Error point %3d is not in the database";

// Joins the axis prefix and the field name, so "axis1" and "Bearing" give "axis1Bearing". The
// prefix keeps the object names of the two axes apart.
QString Name(const char* prefix, const char* name)
{
    return QLatin1String(prefix) + QLatin1String(name);
}

}  // namespace

CCalculateGridsDlg::CCalculateGridsDlg(const CalculationSetting& setting, QWidget* parent)
    : CCalculationDialog(setting, parent)
{
    setWindowTitle(QStringLiteral("Calculate Grids"));
    BuildControls();
    // BuildControls has to come first: until it has run, the pointers in both axis structures are
    // null.
    for (const AxisFields* fields : {&axis1Fields_, &axis2Fields_}) {
        fields->bearing->Attach(EditHost());
        fields->interval->Attach(EditHost());
    }
    SetActiveField(kStartField);
    nextPoint_ = Document().GetNextPointNumber();
    ExchangeData(false);
    SelectField(startField_);
}

CCalculateGridsDlg::AxisFields CCalculateGridsDlg::MakeAxisFields(const char* prefix)
{
    AxisFields fields;
    fields.bearing = new CBearingEdit(this);
    fields.bearing->setObjectName(Name(prefix, "Bearing"));
    fields.interval = new CDistanceEdit(this);
    fields.interval->setObjectName(Name(prefix, "Interval"));
    fields.number = new QLineEdit(this);
    fields.number->setObjectName(Name(prefix, "Number"));
    fields.tag = new QLineEdit(this);
    fields.tag->setObjectName(Name(prefix, "Tag"));
    // The lambda outlives this call, while fields is a local returned by value. It therefore
    // captures a copy of the pointer, not a reference into fields.
    QLineEdit* tag = fields.tag;
    connect(tag, &QLineEdit::editingFinished, this, [this, tag] { CleanTag(tag); });
    WatchField(fields.number, std::nullopt, nullptr);
    WatchField(fields.tag, std::nullopt, nullptr);
    return fields;
}

void CCalculateGridsDlg::BuildControls()
{
    startField_ = Named<QLineEdit>(this, "startPoint");
    axis1Fields_ = MakeAxisFields("axis1");
    axis2Fields_ = MakeAxisFields("axis2");
    nextPointField_ = Named<QLineEdit>(this, "nextPoint");
    apply_ = DefaultButton(this, "Apply", "apply");
    cancel_ = Button(this, "Cancel", "cancel");
    connect(apply_, &QPushButton::clicked, this, &CCalculateGridsDlg::OnApply);
    connect(cancel_, &QPushButton::clicked, this, &CCalculateGridsDlg::OnCancel);
    WatchField(startField_, std::nullopt, kPointPrompt);
    WatchField(nextPointField_, std::nullopt, kNewPointPrompt);

    auto* fields = new QGridLayout;
    AddField(*fields, "Start Pt", startField_);
    // The two boxes take the rows after Start Pt, and row moves on with each box. Next Pt is added
    // only after them, which puts it below.
    int row = fields->rowCount();
    for (const auto& [title, axis] :
         {std::pair{"Axis 1", &axis1Fields_}, std::pair{"Axis 2", &axis2Fields_}}) {
        auto* box = new QGroupBox(QString::fromLatin1(title), this);
        auto* boxFields = new QGridLayout(box);
        AddField(*boxFields, "Bearing", axis->bearing);
        AddField(*boxFields, "Interval", axis->interval);
        AddField(*boxFields, "Number", axis->number);
        AddField(*boxFields, "Tag", axis->tag);
        fields->addWidget(box, row++, 0, 1, 2);
    }
    AddField(*fields, "Next Pt", nextPointField_);
    LayOut(*this, fields, {apply_, cancel_});
    SetWalkOrder({startField_, axis1Fields_.bearing, axis1Fields_.interval, axis1Fields_.number,
                  axis1Fields_.tag, axis2Fields_.bearing, axis2Fields_.interval, axis2Fields_.number,
                  axis2Fields_.tag, nextPointField_, apply_, cancel_});
}

void CCalculateGridsDlg::ExchangeAxis(DataExchange& dx, const AxisFields& fields, GridAxis& axis)
{
    ExchangeBearing(dx, fields.bearing, axis.bearingDms);
    ExchangeLength(dx, fields.interval, axis.interval);
    DDX_Int(dx, fields.number, axis.intervals);
    // The entry counts intervals, not nodes: 3 intervals make 4 nodes along the axis. 0 is allowed
    // and leaves the axis with its first node only. The check follows DDX_Int because it tests the
    // value just read.
    DDV_MinMaxInt(dx, fields.number, axis.intervals, 0, 65534);
    DDX_Text(dx, fields.tag, axis.tag);
}

bool CCalculateGridsDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    DDX_PointNumber(dx, startField_, startPoint_);
    ExchangeAxis(dx, axis1Fields_, axis1_);
    ExchangeAxis(dx, axis2Fields_, axis2_);
    DDX_PointNumber(dx, nextPointField_, nextPoint_);
    return !dx.Failed();
}

void CCalculateGridsDlg::CleanTag(QLineEdit* tag)
{
    const std::string typed = tag->text().toStdString();
    // An empty tag stays empty. Setting the text from here does not start another cleaning,
    // because setText does not emit editingFinished.
    if (!typed.empty())
        tag->setText(QString::fromStdString(CleanGridTag(typed)));
}

void CCalculateGridsDlg::OnApply()
{
    // Apply is the default button, so Enter in another field can press it too. The focus test
    // keeps such a press from storing a grid.
    if (!ApplyButtonHasFocus(apply_))
        return;
    // Cleaning has to come before ExchangeData, which copies the tags into the axes. Doing it here
    // covers a tag whose field has not yet reported the end of editing.
    CleanTag(axis1Fields_.tag);
    CleanTag(axis2Fields_.tag);
    if (!ExchangeData(true))
        return;
    // The start point is confirmed before its record is looked up and passed on, so StoreGrid is
    // not called for a number that is not in the database.
    if (!FindPoint(startPoint_, kStartMissing, startField_))
        return;
    const std::uint16_t startRecord = Store().FindByNumber(startPoint_);
    const GridRun run = StoreGrid(Document(), startRecord, axis1_, axis2_, nextPoint_,
                                  [this](int number) { MarkStoredPoint(number); });
    nextPoint_ = run.nextPoint;
    // 0 means that no point was stored, and Start Pt then keeps its number. Otherwise the grid's
    // last point becomes the next start: a run from 10 whose last point is 112 leaves 112 in Start
    // Pt.
    if (run.lastStored != 0)
        startPoint_ = run.lastStored;
    ExchangeData(false);
    SelectField(startField_);
}

// A picked point goes into Start Pt whichever field is active, and the selection moves on to the
// first bearing as the next entry. Other messages change nothing; the result is 1 in either case.
int CCalculateGridsDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    if (const int* number = std::get_if<int>(&payload);
        number != nullptr && code == coord_msg::kPointNumber) {
        startField_->setText(QString::number(*number));
        SelectField(axis1Fields_.bearing);
    }
    return 1;
}

}  // namespace qm
