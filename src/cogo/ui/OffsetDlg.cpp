/*
 * Runs the cycle shared by the offset dialogs: a pick fills the active point field, OK reads the
 * fields, the derived dialog calculates, and the result is stored under Next Point. The derived
 * class supplies its fields through ExchangeFields and its geometry through Calculate, and calls
 * Start once its controls exist.
 */
#include "cogo/ui/OffsetDlg.h"

#include "common/NullValue.h"
#include "common/ui/BearingEdit.h"
#include "common/ui/DataExchange.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "jobdb/PointStore.h"
#include "platform/UiServices.h"

#include <QLineEdit>
#include <QPushButton>

#include <climits>

namespace qm {

COffsetDlg::COffsetDlg(const CalculationSetting& setting, const char* title, const char* okText,
                       const char* okName, QWidget* parent)
    : CCalculationDialog(setting, parent)
{
    using namespace calculation_layout;
    setWindowTitle(QLatin1String(title));
    nextPoint_ = Named<QLineEdit>(this, "nextPoint");
    ok_ = DefaultButton(this, okText, okName);
    cancel_ = Button(this, "Cancel", "cancel");
    connect(ok_, &QPushButton::clicked, this, &COffsetDlg::OnOk);
    connect(cancel_, &QPushButton::clicked, this, &COffsetDlg::OnCancel);
    nextPointNumber_ = Document().GetNextPointNumber();
}

void COffsetDlg::Start(QLineEdit* firstPointField, int firstCode)
{
    // This reaches the pure virtual ExchangeFields, so it cannot be done in the base constructor.
    // The active code is set last, after the focus has moved.
    ExchangeData(false);
    SelectField(firstPointField);
    SetActiveField(firstCode);
}

CBearingEdit* COffsetDlg::MakeBearingEdit(const char* name)
{
    auto* edit = calculation_layout::Named<CBearingEdit>(this, name);
    edit->Attach(EditHost());
    return edit;
}

std::optional<WorldPoint> COffsetDlg::PointOrSay(const CalculatedPoint& found)
{
    if (!found.value)
        UiServices::Current().Message(found.failure, MessageIcon::Warning);
    return found.value;
}

bool COffsetDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    ExchangeFields(dx);
    DDX_PointNumber(dx, nextPoint_, nextPointNumber_);
    return !dx.Failed();
}

void COffsetDlg::OnOk()
{
    if (!ApplyButtonHasFocus(ok_) || !ExchangeData(true))
        return;
    const std::optional<WorldPoint> point = Calculate();
    if (!point)
        return;
    // Next Point goes on from this number, 101 after 100, but stays at INT_MAX rather than
    // overflow.
    int number = nextPointNumber_;
    const auto none = static_cast<float>(kNullValue);
    const std::uint16_t record = StorePoint(number, point->easting, point->northing, none, none);
    if (record != kNotFound)
        MarkStoredPoint(Store().GetNumber(record));
    // A store the user cancelled moves Next Point on as well.
    nextPointNumber_ = number < INT_MAX ? number + 1 : number;
    // The new number is shown before Calculated runs, so an override finds the fields up to date.
    ExchangeData(false);
    Calculated(*point);
}

int COffsetDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    // A point field takes one pick a focus.
    if (const int* number = std::get_if<int>(&payload);
        number != nullptr && code == coord_msg::kPointNumber && PutPickIntoActiveField(*number))
        SetActiveField(kNoPointField);
    // The answer is 1 whether or not the pick was used.
    return 1;
}

}  // namespace qm
