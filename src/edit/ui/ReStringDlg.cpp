/*
 * Adds a last point number to the string fields of the base dialog and chains the string again up
 * to that point. Rechain does the work, and OnCoordMsg takes picked point numbers for itself and
 * leaves other messages to the base class.
 */
#include "edit/ui/ReStringDlg.h"

#include "common/ui/DataExchange.h"
#include "jobdb/ui/FolderCombo.h"

#include <QFormLayout>
#include <QLineEdit>

namespace qm {

CReStringDlg::CReStringDlg(const CalculationSetting& setting, QWidget* parent)
    : CUnravelStringDlg(setting, "Re-String", parent), lastPoint_(new QLineEdit(QStringLiteral("0"), this))
{
    lastPoint_->setObjectName(QStringLiteral("lastPoint"));
    Form().addRow(QStringLiteral("Last Point"), lastPoint_);
    Finish({string_.FolderField(), string_.StringField(), lastPoint_});
}

bool CReStringDlg::Rechain()
{
    DataExchange dx(true);
    int lastPoint = 0;
    DDX_Int(dx, lastPoint_, lastPoint);
    CStringFolder* folder = nullptr;
    int s = -1;
    // Both the number and the string must be found before anything is changed; false tells the
    // caller that the job is as it was.
    if (dx.Failed() || !string_.Find(folder, s))
        return false;
    return ReStringToLastPoint(*folder, s, lastPoint);
}

int CReStringDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    if (const int* number = std::get_if<int>(&payload);
        number != nullptr && code == coord_msg::kPointNumber) {
        lastPoint_->setText(QString::number(*number));
        return 1;
    }
    return CUnravelStringDlg::OnCoordMsg(code, payload);
}

}  // namespace qm
