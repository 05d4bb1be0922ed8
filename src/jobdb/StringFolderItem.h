#pragma once

#include "jobdb/StringFolder.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>

namespace qm {

class CPointStore;

// One entry of the document's list of string folders: the owned folder, its name and the user's
// flags displayed (drawn in the plan view), current (the folder new strings go to; at most one
// item of a document has it) and selected (chosen for an export). The item also says whether the
// folder's text file is written when the document closes.
class CStringFolderItem {
public:
    // The name buffer holds at most 31 characters and a terminator; longer names are cut.
    static constexpr std::size_t kNameBufferSize = 32;

    // A new default folder with the name, the job path and the point store; save on delete set,
    // the other flags clear. When the folder refuses the name, save on delete starts cleared, so
    // nothing is ever written for it.
    CStringFolderItem(const std::string& name, const std::string& drive, const std::string& directory,
                      const std::string& job, CPointStore* store);
    // Frees the folder; writes nothing (the document calls SaveOnClose first).
    virtual ~CStringFolderItem();
    CStringFolderItem(const CStringFolderItem&) = delete;
    CStringFolderItem& operator=(const CStringFolderItem&) = delete;

    // Writes the folder's text file when save on delete is set. True when written or not wanted;
    // false with *error (when given) set when the write failed.
    bool SaveOnClose(std::string* error = nullptr);

    bool IsSaveOnDelete() const { return saveOnDelete_; }
    void SetSaveOnDelete(bool save) { saveOnDelete_ = save; }
    bool IsDisplayed() const { return displayed_; }
    void SetDisplayed(bool displayed) { displayed_ = displayed; }
    bool IsCurrent() const { return current_; }
    void SetCurrent(bool current) { current_ = current; }
    bool IsSelected() const { return selected_; }
    void SetSelected(bool selected) { selected_ = selected; }

    CStringFolder* GetFolder() { return folder_.get(); }
    const CStringFolder* GetFolder() const { return folder_.get(); }
    // Puts another folder in the place of the owned one, which is freed.
    void SetFolder(std::unique_ptr<CStringFolder> folder) { folder_ = std::move(folder); }

    // The name buffer.
    const char* GetName() const { return name_.data(); }

private:
    bool saveOnDelete_ = true;
    bool displayed_ = false;
    bool current_ = false;
    bool selected_ = false;
    std::unique_ptr<CStringFolder> folder_;
    std::array<char, kNameBufferSize> name_{};
};

}  // namespace qm
