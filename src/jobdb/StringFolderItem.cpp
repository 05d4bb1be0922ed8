/*
 * Sets up a folder with its name, job path and point store, and on close hands the save to that
 * folder.
 */
#include "jobdb/StringFolderItem.h"

#include <algorithm>

namespace qm {

CStringFolderItem::CStringFolderItem(const std::string& name, const std::string& drive,
                                     const std::string& directory, const std::string& job, CPointStore* store)
    : folder_(std::make_unique<CStringFolder>())
{
    saveOnDelete_ = folder_->SetName(name);
    folder_->SetJobPath(drive, directory, job);
    folder_->SetPointStore(store);
    // At most 31 characters go into the zero-filled buffer, so its last byte stays the terminator.
    const std::size_t length = std::min(name.size(), kNameBufferSize - 1);
    std::copy_n(name.begin(), length, name_.begin());
}

CStringFolderItem::~CStringFolderItem() = default;

bool CStringFolderItem::SaveOnClose(std::string* error)
{
    if (!saveOnDelete_ || folder_ == nullptr)
        return true;
    return folder_->WriteTextFile(error);
}

}  // namespace qm
