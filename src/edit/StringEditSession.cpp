/*
 * Edits a string by building the result as a real string at the end of its folder, where it can be
 * replaced, kept or removed. BuildNew finds or makes the folder, BeginChange copies an existing
 * string, and both, like BuildChange, use MakeWorkingString before the vertices are appended.
 * folder_, workingIndex_ and oldIndex_ carry the state between calls. Store and Cancel both end in
 * Reset.
 */
#include "edit/StringEditSession.h"

#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"
#include "platform/AsciiCase.h"

#include <utility>

namespace qm {

namespace {

std::string RefusedFolderNameMessage(const std::string& name)
{
    return "\"" + name + "\" cannot name a string folder: a folder name is one file name in the job folder.";
}

}  // namespace

CStringFolder* StringEditSession::FindFolder(const std::string& name) const
{
    if (CStringFolder* exact = document_.FindStringFolder(name))
        return exact;
    for (const auto& item : document_.GetStringFolders()) {
        if (CStringFolder* folder = item->GetFolder();
            folder != nullptr && EqualIgnoringAsciiCase(folder->GetName(), name))
            return folder;
    }
    return nullptr;
}

StringEditSession::StringEditSession(CQm1Doc& document, FolderAdder addFolder)
    : document_(document), addFolder_(std::move(addFolder))
{
}

// The working string lies in the folder too, so while editing it can be the match. An old string
// with the same ID is found before it, having the lower index.
int StringEditSession::FindDuplicateId(const std::string& folderName, const std::string& id) const
{
    CStringFolder* folder = FindFolder(folderName);
    if (folder == nullptr)
        return -1;
    const CStringStore& strings = folder->GetStore();
    for (int s = 0; s < strings.GetStringCount(); ++s) {
        if (strings.GetVertexCount(s) > 0 && EqualIgnoringAsciiCase(strings.GetStringId(s), id))
            return s;
    }
    return -1;
}

std::string StringEditSession::BuildNew(const std::string& folderName, const StringAttributes& attributes,
                                        const ParsedDefinition& definition)
{
    std::string refused;
    if (!IsStorableStringId(attributes.id, &refused))
        return refused;
    CStringFolder* folder = FindFolder(folderName);
    if (folder == nullptr) {
        if (!CStringFolder::IsValidName(folderName))
            return RefusedFolderNameMessage(folderName);
        auto made = std::make_unique<CStringFolder>(document_.GetJobDrive() + document_.GetJobFolder() +
                                                    folderName + "." + document_.GetJobName());
        if (made->GetName() != folderName && !made->SetName(folderName))
            return RefusedFolderNameMessage(folderName);
        // Ownership goes to the job and made is empty from here on, so the folder is looked up
        // again by name.
        addFolder_(std::move(made));
        // The folder as the job keeps it.
        folder = FindFolder(folderName);
        if (folder == nullptr)
            return RefusedFolderNameMessage(folderName);
        folder->SetPointStore(&document_.m_pointStore);
    }
    // A working string in another folder is removed while folder_ still points there; one in the
    // same folder is replaced by MakeWorkingString.
    if (folder != folder_)
        Cancel();
    folder_ = folder;
    MakeWorkingString(attributes);
    AppendDefinition(definition, *folder_);
    return {};
}

void StringEditSession::BeginChange(CStringFolder& folder, int s)
{
    // Cancelling comes before the range test because it can shorten this folder: with 5 strings of
    // which index 4 is the working one, s = 4 is then out of range and the session stays idle.
    Cancel();
    if (s < 0 || s >= folder.GetStore().GetStringCount())
        return;
    folder_ = &folder;
    oldIndex_ = s;
    MakeWorkingString(AttributesOf(folder, s));
    const CStringStore& strings = folder.GetStore();
    // Vertices go to the last string, now the working one, so the vertex count of string s stays
    // fixed during the loop.
    for (int i = 0; i < strings.GetVertexCount(s); ++i)
        folder.AppendVertex(strings.GetVertexPoint(s, i), strings.GetVertexFlags(s, i));
}

std::string StringEditSession::BuildChange(const StringAttributes& attributes,
                                           const ParsedDefinition& definition)
{
    std::string refused;
    if (!IsStorableStringId(attributes.id, &refused))
        return refused;
    if (IsEditing()) {
        // The working string is the last of its folder, so replacing it leaves oldIndex_ on the
        // same string.
        MakeWorkingString(attributes);
        AppendDefinition(definition, *folder_);
    }
    return {};
}

std::string StringEditSession::Store()
{
    std::string failed;
    if (IsEditing()) {
        // The old string goes before the write, so that the files hold just the changed one.
        // workingIndex_ is out of date after this and is reset below.
        if (oldIndex_ >= 0)
            document_.RemoveString(folder_, oldIndex_);
        JobWriteFailures failures;
        if (!document_.WriteStringFolders(failures)) {
            for (const std::string& failure : failures)
                failed += (failed.empty() ? "" : "\n") + failure;
            if (failed.empty())
                failed = "The string folders were not written.";
        }
    }
    Reset();
    return failed;
}

void StringEditSession::Cancel()
{
    if (IsEditing())
        document_.RemoveString(folder_, workingIndex_);
    Reset();
}

StringAttributes StringEditSession::AttributesOf(CStringFolder& folder, int s)
{
    CStringStore& strings = folder.GetStore();
    return {LowerAscii(folder.GetStringId(s)), folder.GetStringClass(s), strings.GetPenWord(s),
            strings.GetLineType(s), strings.GetLineGroup(s)};
}

// Needs folder_ to be set. The former working string is removed first, so the new one is again the
// last and receives the vertices appended next.
void StringEditSession::MakeWorkingString(const StringAttributes& attributes)
{
    if (IsEditing())
        document_.RemoveString(folder_, workingIndex_);
    workingIndex_ = folder_->AddStringRecord(attributes.id, attributes.stringClass, attributes.colour,
                                             attributes.lineType, attributes.lineWidth, 1);
    folder_->SetCurrentString(workingIndex_);
}

void StringEditSession::Reset()
{
    folder_ = nullptr;
    workingIndex_ = -1;
    oldIndex_ = -1;
}

}  // namespace qm
