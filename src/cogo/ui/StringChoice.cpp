#include "cogo/ui/StringChoice.h"

#include "common/CoordMsg.h"
#include "document/JobFolders.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"
#include "jobdb/ui/FolderCombo.h"
#include "platform/Cp1252.h"
#include "platform/UiServices.h"

#include <utility>

namespace qm {

std::string ComboText(const QComboBox* combo)
{
    return Utf8ToCp1252(combo->currentText().toStdString());
}

StringIdDropDown::StringIdDropDown(QWidget* parent, std::function<void()> beforeDropDown)
    : CStringIdCombo(parent), beforeDropDown_(std::move(beforeDropDown))
{
}

void StringIdDropDown::showPopup()
{
    beforeDropDown_();
    CStringIdCombo::showPopup();
}

StringChoice::StringChoice(QWidget* parent, CQm1Doc& document)
    : document_(document), folders_(new CFolderCombo(parent)),
      ids_(new StringIdDropDown(parent, [this] { ids_->Fill(ComboText(folders_), false); }))
{
    folders_->setObjectName(QStringLiteral("folder"));
    ids_->setObjectName(QStringLiteral("stringId"));
    folders_->setEditable(true);
    ids_->setEditable(true);
    folders_->SetDocument(&document.GetStringFolders());
    ids_->SetDocument(&document.GetStringFolders());
}

bool StringChoice::TakePick(int code, const CoordMsgPayload& payload)
{
    const auto* string = std::get_if<const PickedString*>(&payload);
    if (code != coord_msg::kPickedString || string == nullptr || *string == nullptr)
        return false;
    const PickedString& picked = **string;
    folders_->setEditText(QString::fromStdString(Cp1252ToUtf8(picked.folderName)));
    ids_->setEditText(QString::fromStdString(Cp1252ToUtf8(picked.stringId)));
    picked_ = {picked.folder, picked.stringIndex};
    return true;
}

std::optional<StringChoice::Chosen> StringChoice::Resolve()
{
    const std::string id = ComboText(ids_);
    CStringFolder* folder = FindJobFolder(document_, ComboText(folders_));
    if (folder == nullptr) {
        UiServices::Current().Message(kNoFolder, MessageIcon::Warning);
        return std::nullopt;
    }
    const int named = folder->FindString(id);
    if (named < 0) {
        UiServices::Current().Message(kNoString, MessageIcon::Warning);
        return std::nullopt;
    }
    const bool pickStands = picked_.folder == folder && picked_.string >= 0 &&
                            picked_.string < folder->GetStore().GetStringCount() &&
                            folder->GetStringId(picked_.string) == folder->GetStringId(named);
    return pickStands ? picked_ : Chosen{folder, named};
}

}  // namespace qm
