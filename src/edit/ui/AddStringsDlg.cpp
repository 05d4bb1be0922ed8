/*
 * Takes a new string from typed fields and hands it to the edit session of the shared string
 * editor. BeginEdit settles a duplicate ID first, then locks the dialog, builds the string through
 * BuildString and previews the session's working string.
 */
#include "edit/ui/AddStringsDlg.h"

#include "common/ui/PointListEdit.h"
#include "jobdb/ui/StringIdCombo.h"
#include "platform/Cp1252.h"
#include "platform/UiServices.h"

#include <QLineEdit>

namespace qm {

CAddStringsDlg::CAddStringsDlg(const CalculationSetting& setting, LineStyleServices& lineStyles,
                               QWidget* parent)
    : CStringEditorDlg(setting, lineStyles, false, parent)
{
    setWindowTitle(QStringLiteral("Add Strings"));
    class_->setText(QStringLiteral("0"));
    definition_->Attach(EditHost());
    LayOut(nullptr);
}

bool CAddStringsDlg::CheckDuplicateId()
{
    return AcceptDuplicateId(FolderText(), Utf8ToCp1252(stringId_->currentText().toStdString()));
}

bool CAddStringsDlg::BeginEdit()
{
    if (!CheckDuplicateId()) {
        stringId_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    LockForEditing();
    // The fields are already locked here, so a refused build has to go back through ReturnToIdle.
    if (!BuildString(ReadableDefinition())) {
        ReturnToIdle();
        return false;
    }
    ShowPreview(Session().Folder(), Session().WorkingIndex());
    return true;
}

bool CAddStringsDlg::BuildString(const ParsedDefinition& definition)
{
    ErasePreview();
    const std::string id = Utf8ToCp1252(stringId_->currentText().toStdString());
    // BuildNew answers with the reason for a refusal; an empty text means the string was built.
    if (const std::string refused = Session().BuildNew(FolderText(), FieldAttributes(id), definition);
        !refused.empty()) {
        UiServices::Current().Message(refused, MessageIcon::Warning);
        return false;
    }
    return true;
}

}  // namespace qm
