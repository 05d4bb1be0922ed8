/*
 * Rechains the string named in a pair of folder and string fields, which a string picked in the
 * plan can fill as well.
 */
#include "edit/ui/UnravelStringDlg.h"

#include "jobdb/ui/FolderCombo.h"

#include <QFormLayout>

namespace qm {

CUnravelStringDlg::CUnravelStringDlg(const CalculationSetting& setting, QWidget* parent)
    : CUnravelStringDlg(setting, "Unravel String", parent)
{
    Finish({string_.FolderField(), string_.StringField()});
}

// Leaves Finish to the caller, so a derived class can pass its own title and its own list of
// fields.
CUnravelStringDlg::CUnravelStringDlg(const CalculationSetting& setting, const char* title, QWidget* parent)
    : CRechainStringDlg(setting, title, parent), string_(*this, setting.document, "folder", "string")
{
    string_.AddTo(Form(), "Folder", "String");
}

bool CUnravelStringDlg::Rechain()
{
    CStringFolder* folder = nullptr;
    int s = -1;
    // Find sets folder and s; when it fails, nothing is rechained.
    if (!string_.Find(folder, s))
        return false;
    UnravelString(*folder, s);
    return true;
}

int CUnravelStringDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    if (const auto* picked = std::get_if<const PickedString*>(&payload);
        picked != nullptr && *picked != nullptr && code == coord_msg::kPickedString)
        string_.Take(**picked);
    return 1;
}

}  // namespace qm
