/*
 * Loads an existing string into the editor fields and rebuilds it from them, under a new ID if one
 * is given. A string arrives from the ID list or from a pick, and both lead to LoadString, which
 * remembers it in loadedFolder_ and loadedIndex_. BeginEdit opens a session on that pair and
 * BuildString then works through the session. Leaving a filled New ID field also starts the edit.
 */
#include "edit/ui/ChangeStringsDlg.h"

#include "common/ui/PointListEdit.h"
#include "jobdb/StringFolder.h"
#include "jobdb/ui/FolderCombo.h"
#include "jobdb/ui/StringIdCombo.h"
#include "platform/AsciiCase.h"
#include "platform/Cp1252.h"
#include "platform/UiServices.h"

#include <QEvent>
#include <QLineEdit>

namespace qm {

namespace {

// The way back from the Utf8ToCp1252 conversions used when reading fields: stored text is code
// page 1252, widgets hold Unicode.
QString Shown(const std::string& cp1252)
{
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

}  // namespace

CChangeStringsDlg::CChangeStringsDlg(const CalculationSetting& setting, LineStyleServices& lineStyles,
                                     QWidget* parent)
    : CStringEditorDlg(setting, lineStyles, true, parent), newId_(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Change Strings"));
    newId_->setObjectName(QStringLiteral("newId"));
    WatchField(newId_, kAttributeField, nullptr);
    // activated fires only for a choice by the user, so the setCurrentIndex in ShowPlainId does
    // not lead back here.
    connect(stringId_, &QComboBox::activated, this, &CChangeStringsDlg::OnStringIdChosen);
    LayOut(newId_);
}

// An entry may carry an index after the ID. Everything from the marker on is cut, then the
// trailing spaces: "K1", two spaces, the marker and 7 give "K1".
std::string CChangeStringsDlg::ChosenId() const
{
    std::string id = Utf8ToCp1252(stringId_->currentText().toStdString());
    if (const std::size_t marker = id.find(CStringIdCombo::kIndexMarker); marker != std::string::npos)
        id.erase(marker);
    while (!id.empty() && id.back() == ' ')
        id.pop_back();
    return id;
}

void CChangeStringsDlg::ShowPlainId(const QString& id)
{
    FillStringIds(false);
    // MatchFixedString ignores case, so an ID in lower case still finds its entry. If none
    // matches, findText gives -1 and no entry is selected.
    stringId_->setCurrentIndex(stringId_->findText(id, Qt::MatchFixedString));
}

void CChangeStringsDlg::OnStringIdChosen(int entry)
{
    if (IsEditing() || entry < 0)
        return;
    // The index and the ID are taken before ShowPlainId refills the list. The index tells strings
    // with the same ID apart; without one, -1 makes LoadString search by ID.
    const std::optional<int> index = CStringIdCombo::StringIndexOfEntry(stringId_->itemText(entry));
    const QString id = Shown(ChosenId());
    LoadString(nullptr, index.value_or(-1));
    ShowPlainId(id);
    stringId_->setFocus(Qt::OtherFocusReason);
}

void CChangeStringsDlg::OnPickedString(const PickedString& picked)
{
    if (IsEditing() || ActiveField() != kStringChoiceField)
        return;
    if (picked.stringIndex < 0) {
        // A pick that hit no string only removes the preview; the fields and the loaded string
        // stay.
        ErasePreview();
        return;
    }
    // Folder and ID are put in first, because LoadString does nothing while either field is empty.
    folder_->setEditText(Shown(LowerAscii(picked.folderName)));
    ShowPlainId(Shown(LowerAscii(picked.stringId)));
    LoadString(picked.folder, picked.stringIndex);
    stringId_->setFocus(Qt::OtherFocusReason);
}

// A null folder is looked up by the Folder field and a negative s by the chosen ID, so callers
// pass only what they know.
void CChangeStringsDlg::LoadString(CStringFolder* folder, int s)
{
    if (FolderText().empty() || ChosenId().empty())
        return;
    if (folder == nullptr)
        folder = Session().FindFolder(FolderText());
    if (folder == nullptr)
        return;
    if (s < 0)
        s = folder->FindString(ChosenId());
    // Loading the same string again is skipped, which keeps what the user has since typed in the
    // fields.
    if (s < 0 || s >= folder->GetStore().GetStringCount() || (folder == loadedFolder_ && s == loadedIndex_))
        return;
    loadedFolder_ = folder;
    loadedIndex_ = s;
    ErasePreview();
    SetFieldAttributes(StringEditSession::AttributesOf(*folder, s));
    dpNumber_->setText(QStringLiteral("0"));
    definition_->setPlainText(Shown(FormatStringDefinition(*folder, s)));
    ShowPreview(folder, s);
}

bool CChangeStringsDlg::BeginEdit()
{
    if (loadedFolder_ == nullptr)
        return false;
    ErasePreview();
    Session().BeginChange(*loadedFolder_, loadedIndex_);
    // BeginChange returns nothing that is used here, so the session itself is asked whether the
    // change began. The dialog is locked only after that.
    if (!Session().IsEditing()) {
        ReturnToIdle();
        return false;
    }
    LockForEditing();
    ShowPreview(Session().Folder(), Session().WorkingIndex());
    return true;
}

bool CChangeStringsDlg::BuildString(const ParsedDefinition& definition)
{
    if (Session().Folder() == nullptr)
        return false;
    ErasePreview();
    const std::string newId = Utf8ToCp1252(newId_->text().toStdString());
    // An empty New ID keeps the old one: with "K1" chosen, an empty field builds "K1" and "K2"
    // builds "K2".
    if (const std::string refused =
            Session().BuildChange(FieldAttributes(newId.empty() ? ChosenId() : newId), definition);
        !refused.empty()) {
        UiServices::Current().Message(refused, MessageIcon::Warning);
        return false;
    }
    return true;
}

void CChangeStringsDlg::AfterApply()
{
    class_->clear();
    if (newId_->text().isEmpty())
        return;
    // The list has to take over the new ID before the field that holds it is cleared.
    ShowPlainId(newId_->text());
    newId_->clear();
}

// Forgetting the loaded string also lets LoadString load the same one again.
void CChangeStringsDlg::ResetState()
{
    CStringEditorDlg::ResetState();
    loadedFolder_ = nullptr;
    loadedIndex_ = -1;
}

void CChangeStringsDlg::OnNewIdLeft()
{
    if (IsEditing() || newId_->text().isEmpty())
        return;
    if (loadedFolder_ != nullptr &&
        !AcceptDuplicateId(loadedFolder_->GetName(), Utf8ToCp1252(newId_->text().toStdString()))) {
        // Cleared before it regains the focus, so leaving the field again while empty does not
        // repeat the question.
        newId_->clear();
        newId_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // With no string loaded the duplicate check is skipped, and BeginEdit returns at once.
    BeginEdit();
}

bool CChangeStringsDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == newId_ && event->type() == QEvent::FocusOut)
        OnNewIdLeft();
    // The base filter sees the event as well and alone decides whether it is consumed.
    return CStringEditorDlg::eventFilter(watched, event);
}

}  // namespace qm
