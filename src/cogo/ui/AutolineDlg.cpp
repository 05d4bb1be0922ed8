/*
 * Gathers a road number, an offset range and a target string, and passes them to RunAutoline. The
 * constructor builds the controls first and then has ExchangeData write the members' starting
 * values into them; OnOK calls the same function with true to read them back. Folder, ID, pen and
 * line type have no members of their own: OnOK takes them straight from their controls. Plan picks
 * reach the folder and ID through the StringChoice.
 */
#include "cogo/ui/AutolineDlg.h"

#include "cogo/Autoline.h"
#include "common/ui/DataExchange.h"
#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "document/ui/StringStyleButtons.h"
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

CAutolineDlg::CAutolineDlg(const CalculationSetting& setting, LineStyleServices& lineStyles, QWidget* parent)
    : CCalculationDialog(setting, parent)
{
    setWindowTitle(QStringLiteral("Autoline"));
    BuildControls(lineStyles);
    ExchangeData(false);
    roadField_->setFocus(Qt::OtherFocusReason);
}

void CAutolineDlg::BuildControls(LineStyleServices& lineStyles)
{
    roadField_ = Named<QLineEdit>(this, "road");
    offset_ = Captioned<QRadioButton>(this, "Offset", "offset");
    offsetRange_ = Captioned<QRadioButton>(this, "Offset Range", "offsetRange");
    code_ = Captioned<QRadioButton>(this, "Code", "code");
    auto* kinds = new QButtonGroup(this);
    for (QRadioButton* kind : {offset_, offsetRange_, code_})
        kinds->addButton(kind);
    // Set in code because the user cannot choose it: the other two radios of the group are
    // disabled just below, so this one stays checked.
    offsetRange_->setChecked(true);
    codeField_ = Named<QLineEdit>(this, "codeText");
    // Only a range of offsets selects the points.
    for (QWidget* unused : std::initializer_list<QWidget*>{offset_, code_, codeField_})
        unused->setEnabled(false);
    minOffsetField_ = Named<QLineEdit>(this, "minOffset");
    maxOffsetField_ = Named<QLineEdit>(this, "maxOffset");
    string_ = std::make_unique<StringChoice>(this, Document());
    pen_ = new StringColourButton("Pen", this);
    lineType_ = new StringLineButton("Line Type", lineStyles, this);
    ok_ = DefaultButton(this, "OK", "ok");
    cancel_ = Button(this, "Cancel", "cancel");
    connect(ok_, &QPushButton::clicked, this, &CAutolineDlg::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &CAutolineDlg::OnCancel);

    auto* fields = new QGridLayout;
    AddField(*fields, "Road Number", roadField_);
    auto* kindRow = new QHBoxLayout;
    for (QRadioButton* kind : {offset_, offsetRange_, code_})
        kindRow->addWidget(kind);
    fields->addLayout(kindRow, fields->rowCount(), 0, 1, 2);
    AddField(*fields, "Minimum offset", minOffsetField_);
    AddField(*fields, "Maximum Offset", maxOffsetField_);
    AddField(*fields, "Code", codeField_);
    AddField(*fields, "String Folder", string_->Folders());
    AddField(*fields, "String ID", string_->Ids());
    fields->addWidget(pen_, fields->rowCount(), 0, 1, 2);
    fields->addWidget(lineType_, fields->rowCount(), 0, 1, 2);
    LayOut(*this, fields, {ok_, cancel_});
    // The walk lists the controls that take entries; the disabled radios and the code field are
    // left out.
    SetWalkOrder({roadField_, offsetRange_, minOffsetField_, maxOffsetField_, string_->Folders(),
                  string_->Ids(), pen_, lineType_, ok_, cancel_});
}

bool CAutolineDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    DDX_Int(dx, roadField_, roadNumber_);
    ExchangeLength(dx, minOffsetField_, minOffset_);
    ExchangeLength(dx, maxOffsetField_, maxOffset_);
    return !dx.Failed();
}

void CAutolineDlg::OnOK()
{
    // The focus test comes first, so when it fails the fields are not read and the members keep
    // their values.
    if (!ApplyButtonHasFocus(ok_) || !ExchangeData(true))
        return;
    const AutolineString string{ComboText(string_->Folders()), ComboText(string_->Ids()), pen_->Colour(),
                                lineType_->LineType()};
    // The result is a text: empty means the string was made, anything else is the reason it was
    // not. On a refusal the reason is shown and the function returns before the views are updated,
    // leaving the entries in place for another try.
    const std::string refused = RunAutoline(Document(), {roadNumber_, minOffset_, maxOffset_}, string);
    if (!refused.empty()) {
        UiServices::Current().Message(refused, MessageIcon::Warning);
        return;
    }
    Document().UpdateAllViews(kHintJobData);
    OnCancel();
}

int CAutolineDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    string_->TakePick(code, payload);
    // The answer is 1 whether or not the StringChoice had a use for the pick.
    return 1;
}

}  // namespace qm
