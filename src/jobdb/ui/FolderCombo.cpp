/*
 * Carries the choice of folder both ways between a drop-down list and the current marks on the
 * folder items. Opening the list rebuilds it from the items and their marks; SetCurrentFolder
 * writes the selection back to the marks. The folder vector is borrowed, so it must outlive the
 * binding.
 */
#include "jobdb/ui/FolderCombo.h"

#include "jobdb/StringFolderItem.h"
#include "platform/AsciiCase.h"
#include "platform/Cp1252.h"

namespace qm {

CFolderCombo::CFolderCombo(QWidget* parent) : QComboBox(parent) {}

void CFolderCombo::SetDocument(const Folders* folders)
{
    folders_ = folders;
}

void CFolderCombo::FillFolderNames()
{
    clear();
    if (folders_ == nullptr)
        return;
    const CStringFolderItem* current = nullptr;
    for (const std::unique_ptr<CStringFolderItem>& item : *folders_) {
        addItem(QString::fromStdString(Cp1252ToUtf8(LowerAscii(item->GetName()))));
        if (current == nullptr && item->IsCurrent())
            current = item.get();
    }
    // QComboBox selects the first entry added to an empty list by itself, so the selection is
    // cleared for the case of no current folder.
    setCurrentIndex(-1);
    if (current == nullptr)
        return;
    for (int entry = 0; entry < count(); ++entry) {
        // The entries were lowered, so a folder "Main" is found as "main" only by ignoring case.
        if (EqualIgnoringAsciiCase(Utf8ToCp1252(itemText(entry).toStdString()), current->GetName())) {
            setCurrentIndex(entry);
            return;
        }
    }
}

void CFolderCombo::SetCurrentFolder()
{
    if (folders_ == nullptr)
        return;
    const std::string selected = SelectedFolderName();
    bool marked = false;
    for (const std::unique_ptr<CStringFolderItem>& item : *folders_) {
        // The marked flag lets one folder win when names differ only in case: of "Main" and "MAIN"
        // the first is marked and the second unmarked.
        const bool isSelected =
            !marked && !selected.empty() && EqualIgnoringAsciiCase(item->GetName(), selected);
        item->SetCurrent(isSelected);
        marked = marked || isSelected;
    }
}

std::string CFolderCombo::SelectedFolderName() const
{
    if (currentIndex() < 0)
        return {};
    return Utf8ToCp1252(itemText(currentIndex()).toStdString());
}

int CFolderCombo::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    const auto* name = std::get_if<const std::string*>(&payload);
    if (code != coord_msg::kFolderName || name == nullptr || *name == nullptr)
        return 0;
    // The name keeps its own case here, and the entry lasts only until the next fill clears the
    // list.
    addItem(QString::fromStdString(Cp1252ToUtf8(**name)));
    return 1;
}

void CFolderCombo::showPopup()
{
    // The fill must come before the base class opens the list. It selects by the marks, so a
    // choice not yet passed on by SetCurrentFolder is lost here.
    FillFolderNames();
    QComboBox::showPopup();
}

}  // namespace qm
