#pragma once

#include "edit/StringDefinition.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qm {

class CQm1Doc;
class CStringFolder;

// The attributes the string dialogs edit: those of the folder's string header.
struct StringAttributes {
    std::string id;
    std::string stringClass;
    std::uint32_t colour = 0;  // the header's pen word, a COLORREF
    int lineType = 1;
    int lineWidth = 1;  // the header's line group
};

// The working string of the Add Strings and Change Strings dialogs. While editing, the working
// string is the last string of its folder and the folder's current string; nothing is written to
// disk before Store. Every string removal goes through the document, so the string selection stays
// on the same strings.
//
// Add: Build makes the working string afresh in the named folder (made when the job has none of that
// name). Change: Begin copies the loaded string to the end of its folder as the working string,
// Build makes it afresh with the edited attributes, Store removes the old string. Cancel removes the
// working string, leaving the folder as it was.
class StringEditSession {
public:
    // Hands a new folder to the job (the plan view's "CalcMsg" 7); the job takes it.
    using FolderAdder = std::function<void(std::unique_ptr<CStringFolder>)>;

    StringEditSession(CQm1Doc& document, FolderAdder addFolder);

    bool IsEditing() const { return folder_ != nullptr && workingIndex_ >= 0; }
    CStringFolder* Folder() const { return folder_; }
    int WorkingIndex() const { return workingIndex_; }
    // The string being changed; -1 in Add.
    int OldIndex() const { return oldIndex_; }

    // The folder named exactly so, else the first whose name differs only in case (the dialogs
    // keep folder names in lower case); none when the job has no such folder.
    CStringFolder* FindFolder(const std::string& name) const;
    // The first string of the named folder (found as FindFolder finds it) with at least one vertex
    // whose ID equals id without case; -1 when none or no such folder.
    int FindDuplicateId(const std::string& folderName, const std::string& id) const;

    // Add: makes the working string in the named folder from the attributes and the definition.
    // A folder the job lacks is made "<job folder><name>.<job>" and handed to the job. A name that
    // cannot name one file in the job folder, or an ID that a folder text file cannot hold, is
    // refused: the message, and nothing is made or changed.
    std::string BuildNew(const std::string& folderName, const StringAttributes& attributes,
                         const ParsedDefinition& definition);

    // Change: the working string becomes a copy of string s of the folder (its ID in lower case,
    // colour, line type and width, class, visible, and every vertex with its arc direction).
    void BeginChange(CStringFolder& folder, int s);
    // Change: the working string made afresh from the attributes and the definition; an ID that a
    // folder text file cannot hold is refused with the message, and the working string stays.
    std::string BuildChange(const StringAttributes& attributes, const ParsedDefinition& definition);

    // Keeps the working string: in Change the old string is removed (the changed one then stands
    // last in its folder), and every string folder of the job is written. Empty when written, else
    // what failed. The session is idle afterwards.
    std::string Store();
    // Drops the working string; the session is idle afterwards.
    void Cancel();

    // The attributes of string s of the folder, its ID in lower case.
    static StringAttributes AttributesOf(CStringFolder& folder, int s);

private:
    // Removes the working string, if any, and appends a new one with the attributes.
    void MakeWorkingString(const StringAttributes& attributes);
    void Reset();

    CQm1Doc& document_;
    FolderAdder addFolder_;
    CStringFolder* folder_ = nullptr;
    int workingIndex_ = -1;
    int oldIndex_ = -1;
};

}  // namespace qm
