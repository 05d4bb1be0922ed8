/*
 * Ties two editable combo boxes to one string reference, so that a string can be named by typing,
 * from the lists or by a pick. Field texts are trimmed and turned into Windows-1252 on the way to
 * the reference, and turned back to Unicode on the way to the screen. Find hands the current names
 * over before each search, so edits made since the last call count.
 */
#include "edit/ui/StringNameFields.h"

#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "jobdb/ui/FolderCombo.h"
#include "platform/Cp1252.h"

#include <QFormLayout>
#include <QLineEdit>

namespace qm {

namespace {

template <typename Combo>
void MakeEditable(Combo* combo, const char* name)
{
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    // Without this, Enter in the field would add the typed text to the list as if it were an
    // existing name.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumWidth(160);
}

std::string ComboText(const QComboBox* combo)
{
    return Utf8ToCp1252(combo->currentText().trimmed().toStdString());
}

void SetComboText(QComboBox* combo, const std::string& text)
{
    combo->setEditText(QString::fromStdString(Cp1252ToUtf8(text)));
}

}  // namespace

void StringNameFields::FolderStringsCombo::showPopup()
{
    // Refilling the list can disturb the edit text, so what was typed is saved first and put back
    // before the list opens.
    const QString typed = currentText();
    Fill(ComboText(&folder_), false);
    model()->sort(0);
    setEditText(typed);
    CStringIdCombo::showPopup();
}

// folder_ has to be made before string_, which keeps a reference to it; the declaration order in
// the class ensures this.
StringNameFields::StringNameFields(QWidget& dialog, CQm1Doc& document, const char* folderName,
                                   const char* stringName)
    : document_(document), folder_(new CFolderCombo(&dialog)),
      string_(new FolderStringsCombo(&dialog, *folder_))
{
    MakeEditable(folder_, folderName);
    MakeEditable(string_, stringName);
    folder_->SetDocument(&document.GetStringFolders());
    string_->SetDocument(&document.GetStringFolders());
    folder_->FillFolderNames();
    folder_->model()->sort(0);
    folder_->setEditText(QString());
}

void StringNameFields::AddTo(QFormLayout& form, const char* folderCaption, const char* stringCaption)
{
    form.addRow(QLatin1String(folderCaption), folder_);
    form.addRow(QLatin1String(stringCaption), string_);
}

void StringNameFields::Take(const PickedString& picked)
{
    reference_.Take(picked);
    SetComboText(folder_, picked.folderName);
    SetComboText(string_, picked.stringId);
}

// On failure the focus goes to the Folder field, ready for the name to be corrected.
bool StringNameFields::Find(CStringFolder*& folder, int& s)
{
    reference_.SetNames(ComboText(folder_), ComboText(string_));
    if (reference_.Find(document_, folder, s))
        return true;
    folder_->setFocus(Qt::OtherFocusReason);
    return false;
}

}  // namespace qm
