/*
 * Designs a turning circle at the end of a road string and stores its points in the job. OK reads
 * the fields, resolves the chosen string, hands the sizes to CulDeSacAtRoadEnd and stores the
 * resulting points under rising numbers. Picks in the plan go to the string choice alone. Failures
 * before there is a design leave the dialog open for correction; once there is one, the dialog
 * closes.
 */
#include "cogo/ui/CulDeSacDlg.h"

#include "cogo/CulDeSac.h"
#include "cogo/ui/CalculationPrompts.h"
#include "common/ui/DataExchange.h"
#include "common/ui/DistanceEdit.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "jobdb/PointStore.h"
#include "jobdb/ui/FolderCombo.h"
#include "platform/UiServices.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qm {

namespace {

using namespace calculation_layout;

}  // namespace

CCulDeSacDlg::CCulDeSacDlg(const CalculationSetting& setting, QWidget* parent)
    : CCalculationDialog(setting, parent)
{
    setWindowTitle(QStringLiteral("CUL-DE-SAC Design"));
    BuildControls();
    // Must precede ExchangeData, which writes it to the Next Point field.
    nextPoint_ = Document().GetNextPointNumber();
    ExchangeData(false);
    string_->Folders()->setFocus(Qt::OtherFocusReason);
}

void CCulDeSacDlg::BuildControls()
{
    string_ = std::make_unique<StringChoice>(this, Document());
    endField_ = Named<QLineEdit>(this, "endPoint");
    tangentPoint_ = Captioned<QRadioButton>(this, "T.P point", "tangentPoint");
    centrePoint_ = Captioned<QRadioButton>(this, "Center Point", "centrePoint");
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(tangentPoint_);
    kinds->addButton(centrePoint_);
    // The two buttons take no part in ExchangeData; OnOK asks this one directly, so the choice has
    // no member to keep in step.
    centrePoint_->setChecked(true);
    widthField_ = Named<CDistanceEdit>(this, "roadWidth");
    leftField_ = Named<CDistanceEdit>(this, "leftRadius");
    rightField_ = Named<CDistanceEdit>(this, "rightRadius");
    radiusField_ = Named<CDistanceEdit>(this, "radius");
    nextPointField_ = Named<QLineEdit>(this, "nextPoint");
    ok_ = DefaultButton(this, "OK", "ok");
    cancel_ = Button(this, "Cancel", "cancel");
    connect(ok_, &QPushButton::clicked, this, &CCulDeSacDlg::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &CCulDeSacDlg::OnCancel);
    for (CDistanceEdit* field : {widthField_, leftField_, rightField_, radiusField_})
        field->Attach(EditHost());
    WatchField(nextPointField_, kNoPointField, kNewPointPrompt);

    auto* fields = new QGridLayout;
    AddField(*fields, "String Folder", string_->Folders());
    AddField(*fields, "String ID", string_->Ids());
    AddField(*fields, "End Point", endField_);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(tangentPoint_);
    kindRow->addWidget(centrePoint_);
    fields->addLayout(kindRow, fields->rowCount(), 0, 1, 2);
    AddField(*fields, "Road Width", widthField_);
    AddField(*fields, "Left Radius", leftField_);
    AddField(*fields, "Right Radius", rightField_);
    AddField(*fields, "Radius", radiusField_);
    AddField(*fields, "Next Point", nextPointField_);
    LayOut(*this, fields, {ok_, cancel_});
    SetWalkOrder({string_->Folders(), string_->Ids(), endField_, tangentPoint_, centrePoint_, widthField_,
                  leftField_, rightField_, radiusField_, nextPointField_, ok_, cancel_});
}

bool CCulDeSacDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    DDX_Int(dx, endField_, endPoint_);
    ExchangeLength(dx, widthField_, roadWidth_);
    ExchangeLength(dx, leftField_, leftRadius_);
    ExchangeLength(dx, rightField_, rightRadius_);
    ExchangeLength(dx, radiusField_, bulbRadius_);
    DDX_PointNumber(dx, nextPointField_, nextPoint_);
    return !dx.Failed();
}

void CCulDeSacDlg::OnOK()
{
    // OK is the default button, so Enter in a field can click it too; the focus check comes first
    // so that a refused click reads no fields.
    if (!ApplyButtonHasFocus(ok_) || !ExchangeData(true))
        return;
    const std::optional<StringChoice::Chosen> road = string_->Resolve();
    if (!road)
        return;
    const CulDeSacSizes sizes{roadWidth_, leftRadius_, rightRadius_, bulbRadius_, centrePoint_->isChecked()};
    const Calculated<CulDeSacPoints> design =
        CulDeSacAtRoadEnd(*road->folder, road->string, endPoint_, sizes);
    // Without a value there is nothing to store, and the dialog stays open. A failure inside the
    // value is another matter: it comes along with points and is shown after they are stored.
    if (!design.value) {
        UiServices::Current().Message(design.failure, MessageIcon::Warning);
        return;
    }
    // One set of values serves all the points: the road, chainage and offset stay 0 and the loop
    // changes just the position.
    PointValues values;
    values.road = 0;
    values.chainage = 0.0;
    values.offset = 0.0;
    for (const WorldPoint& point : design.value->points) {
        values.easting = point.easting;
        values.northing = point.northing;
        int number = nextPoint_;
        // A point that is not stored ends the loop, but those before it stay in the job and the
        // dialog still closes.
        if (StorePoint(number, values) == kNotFound)
            break;
        // Numbering goes on from the number just stored: after 101 comes 102. The document is told
        // within the loop, so its next number is already past the stored points if a later one
        // breaks off.
        MarkStoredPoint(number);
        nextPoint_ = number + 1;
        Document().SetNextPointNumber(nextPoint_);
    }
    if (!design.value->failure.empty())
        UiServices::Current().Message(design.value->failure, MessageIcon::Warning);
    OnCancel();
}

int CCulDeSacDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    string_->TakePick(code, payload);
    return 1;
}

}  // namespace qm
