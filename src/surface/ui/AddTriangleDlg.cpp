/*
 * Collects the three corners of a triangle and passes them on as a calculation message, without
 * touching the surface model itself. The constructor registers each field with the base dialog for
 * picking, and OnOK sends only numbers that ReadCorners has accepted.
 */
#include "surface/ui/AddTriangleDlg.h"

#include "common/NumberText.h"
#include "common/ui/DataExchange.h"
#include "document/PointLookup.h"
#include "document/ui/CalculationLayout.h"
#include "platform/UiServices.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

namespace {

using namespace calculation_layout;

constexpr const char* kFieldNames[3] = {"642", "352", "663"};
constexpr const char* kFieldLabels[3] = {"First Point", "Second Point", "Third Point"};
constexpr const char* kPointPrompt = "Pick or type a corner point of the triangle";
// A triangle with a repeated corner has no area and would stand in the model as a faulty triangle.
constexpr const char* kRepeatedCorner = "Point %d is used twice: a triangle needs three different points.";

}  // namespace

CAddTriangleDlg::CAddTriangleDlg(const CalculationSetting& setting, QWidget* parent)
    : CCalculationDialog(setting, parent)
{
    setWindowTitle(QStringLiteral("Add triangle to surface"));
    auto* grid = new QGridLayout;
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        fields_[k] = Named<QLineEdit>(this, kFieldNames[k]);
        AddField(*grid, kFieldLabels[k], fields_[k]);
    }
    ok_ = DefaultButton(this, "OK", "ok");
    cancel_ = Button(this, "Cancel", "cancel");
    connect(ok_, &QPushButton::clicked, this, &CAddTriangleDlg::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &CAddTriangleDlg::OnCancel);
    // Fields are numbered from 1 here but held from 0: index 0 is field 1 and leads to fields_[1],
    // index 2 is field 3 and leads to ok_. The buttons must therefore exist before this loop runs.
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        QWidget* next = k + 1 < fields_.size() ? static_cast<QWidget*>(fields_[k + 1]) : ok_;
        WatchPointField(fields_[k], static_cast<int>(k) + 1, next, kPointPrompt);
    }
    LayOut(*this, grid, {ok_, cancel_});
    SetActiveField(1);
    SelectField(fields_[0]);
}

// All three fields are read before any number is looked up. On false the array may already hold
// some of the numbers, so the caller must not use it.
bool CAddTriangleDlg::ReadCorners(std::array<int, 3>& numbers)
{
    DataExchange dx(true);
    for (std::size_t k = 0; k < fields_.size(); ++k)
        DDX_PointNumber(dx, fields_[k], numbers[k]);
    if (dx.Failed())
        return false;
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        if (!FindPoint(numbers[k], kPointNotInDatabase, fields_[k]))
            return false;
        // Each corner is compared with the ones before it, so the later field of a pair is the one
        // selected: with 5, 7, 5 the match is found at the third field.
        for (std::size_t earlier = 0; earlier < k; ++earlier) {
            if (numbers[earlier] == numbers[k]) {
                UiServices::Current().Message(FormatC(kRepeatedCorner, numbers[k]), MessageIcon::Warning);
                SelectField(fields_[k]);
                return false;
            }
        }
    }
    return true;
}

void CAddTriangleDlg::OnOK()
{
    std::array<int, 3> numbers{};
    if (!ReadCorners(numbers))
        return;
    SendCalcMsg(calc_msg::kAddTriangle, CalcTrianglePoints{{numbers[0], numbers[1], numbers[2]}});
    SelectField(fields_[0]);
}

}  // namespace qm
