/*
 * Fills and maintains the document's list of string folders. Reading tries the job's string folder
 * file first; if that fails, the job's files are scanned, those that look like folder text files
 * are added or merged, and two default folders stand in when none is found. Folders that arrive
 * later, such as pasted ones, are merged into a folder of the same name or adopted as the new
 * current folder. The list owns the folders while selections and views may point into them, so
 * these have to let go before the list is cleared.
 */
#include "common/NumberText.h"
#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "jobdb/JobFileStems.h"
#include "jobdb/StringFolder.h"
#include "platform/AsciiCase.h"
#include "platform/Cp1252.h"
#include "platform/FileReading.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <filesystem>

namespace qm {

namespace {

constexpr const char* kFolderCheckFailedMessage = "exception in check_if_lot";
constexpr const char* kDamagedFoldersFileMessage =
    "The string folder file %s is damaged; the string folders are read from their text files.";
constexpr const char* kOwnTextFileMessage =
    "The string folder %s cannot keep its text file under its own name, which is the job's file %s: its "
    "text file is %s.";
constexpr const char* kFirstDefaultFolder = "lots";
constexpr const char* kSecondDefaultFolder = "discon1";

// The names of the job's files (extension equal to the job name without regard to case) that are
// not empty, sorted; nothing at all when the job folder holds no file of the job.
std::vector<std::string> JobFileNames(const std::string& folder, const std::string& job, bool& foundAny)
{
    foundAny = false;
    std::vector<std::string> names;
    std::error_code error;
    // If the directory cannot be opened, the error_code form yields an empty range, so the result
    // is an empty list with foundAny false.
    for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, error)) {
        const std::string name = entry.path().filename().string();
        // For the job "site", "lots.SITE" has 9 characters, so the dot is expected at index 4 and
        // the last four are compared. ".site" is too short, since at least one character must
        // precede the dot.
        if (name.size() <= job.size() + 1 || name[name.size() - job.size() - 1] != '.' ||
            !EqualIgnoringAsciiCase(std::string_view(name).substr(name.size() - job.size()), job))
            continue;
        // Set before the size is checked: a job whose files are all empty still counts as found,
        // though no name is returned.
        foundAny = true;
        std::error_code sizeError;
        if (entry.is_regular_file(sizeError) && entry.file_size(sizeError) != 0 && !sizeError)
            names.push_back(name);
    }
    // Directory order is unspecified; sorting makes the order in which folders are added and
    // merged repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// The bytes a folder text file is recognised by; a shorter file is not one.
constexpr std::size_t kFolderTextStartSize = 6;

// Accepts a "p" followed by a digit from 1 to 9, or "lot" and a space, with letters in either
// case. "P1" passes and "p0" does not. At most four bytes are looked at, yet a file with fewer
// than six is turned down.
bool StartsAsFolderTextFile(const std::vector<std::uint8_t>& start)
{
    if (start.size() < kFolderTextStartSize)
        return false;
    const auto digit = [](std::uint8_t c) { return c >= '1' && c <= '9'; };
    if ((start[0] == 'p' || start[0] == 'P') && digit(start[1]))
        return true;
    return LowerAsciiChar(static_cast<char>(start[0])) == 'l' &&
           LowerAsciiChar(static_cast<char>(start[1])) == 'o' &&
           LowerAsciiChar(static_cast<char>(start[2])) == 't' && start[3] == ' ';
}

}  // namespace

// Falls back to the first folder when none is marked current and returns null only for an empty
// list. The list keeps ownership of the folder.
CStringFolder* CQm1Doc::GetCurrentFolder()
{
    for (const auto& item : m_stringFolders)
        if (item->IsCurrent())
            return item->GetFolder();
    return m_stringFolders.empty() ? nullptr : m_stringFolders.front()->GetFolder();
}

// The order matters: the string selection holds folder pointers, and the views are told while the
// folders still exist. Clearing the list first would leave both with dangling pointers.
void CQm1Doc::ReleaseStringFolders()
{
    m_stringsOrganised = 0;
    ClearStringSelection();
    for (JobView* view : m_views)
        view->OnStringFoldersReleasing();
    m_stringFolders.clear();
}

int CQm1Doc::ReadStringFolders()
{
    ReleaseStringFolders();
    m_folderContentsSaved.clear();
    m_unreadFiles.erase(OwnFile::StringFolders);
    const std::string path = OwnFilePath(OwnFile::StringFolders);
    const StringFoldersFileRead read =
        ReadStringFoldersFile(path, m_jobDrive, m_jobFolder, m_jobName, &m_pointStore, m_stringFolders);
    // A good file ends the reading here, and neither the text files nor the default folders come
    // into play. Each folder gets its text file name before its contents are remembered.
    if (read == StringFoldersFileRead::Read) {
        for (const auto& item : m_stringFolders) {
            GiveFolderItsOwnTextFile(*item);
            RememberFolderContents(*item);
        }
        return 0;
    }
    if (read == StringFoldersFileRead::Damaged) {
        // What was read of a damaged file is dropped: the folder text files hold the same strings.
        // The file is kept unless the user replaces it.
        m_stringFolders.clear();
        NoteUnreadFile(OwnFile::StringFolders, kDamagedReason);
        UiServices::Current().Message(FormatC(kDamagedFoldersFileMessage, path.c_str()),
                                      MessageIcon::Warning);
    } else {
        // A file that was neither read nor found damaged is only noted, without a message.
        NoteUnreadFile(OwnFile::StringFolders, kUnusableReason);
    }

    ReadStringFolderTextFiles();
    if (m_stringFolders.empty()) {
        for (const char* name : {kFirstDefaultFolder, kSecondDefaultFolder})
            m_stringFolders.push_back(
                std::make_unique<CStringFolderItem>(name, m_jobDrive, m_jobFolder, m_jobName, &m_pointStore));
    }
    // The folder "lots", in any case, becomes current and displayed, otherwise the first one.
    // begin() is a real element here because the default folders have filled an empty list.
    auto chosen = std::find_if(m_stringFolders.begin(), m_stringFolders.end(), [](const auto& item) {
        return EqualIgnoringAsciiCase(item->GetName(), kFirstDefaultFolder);
    });
    if (chosen == m_stringFolders.end())
        chosen = m_stringFolders.begin();
    (*chosen)->SetCurrent(true);
    (*chosen)->SetDisplayed(true);
    for (const auto& item : m_stringFolders)
        RememberFolderContents(*item);
    return 0;
}

// Changes only the name of the folder inside the item, which names the text file; the item keeps
// the name the user knows. Does nothing unless that name is a stem the job uses for its own files.
void CQm1Doc::GiveFolderItsOwnTextFile(CStringFolderItem& item)
{
    CStringFolder* folder = item.GetFolder();
    const std::string name = item.GetName();
    if (folder == nullptr || !IsJobFileStem(name))
        return;
    // Both names of every listed item are compared, since after such a renaming an item and its
    // folder are called differently.
    const auto taken = [this](const std::string& candidate) {
        return std::any_of(m_stringFolders.begin(), m_stringFolders.end(), [&](const auto& other) {
            return EqualIgnoringAsciiCase(other->GetFolder()->GetName(), candidate) ||
                   EqualIgnoringAsciiCase(other->GetName(), candidate);
        });
    };
    std::string textName = name + "_strings";
    // For a folder named N the candidates are N_strings, N_strings2, N_strings3 and so on, until
    // one is free.
    for (int n = 2; taken(textName); ++n)
        textName = name + "_strings" + std::to_string(n);
    if (!folder->SetName(textName))
        return;
    item.SetSaveOnDelete(true);
    UiServices::Current().Message(FormatC(kOwnTextFileMessage, name.c_str(), (name + "." + m_jobName).c_str(),
                                          (textName + "." + m_jobName).c_str()),
                                  MessageIcon::Warning);
}

// Returns -1 when the job has no file at all and 0 otherwise, even if none of the files was a
// folder text file.
int CQm1Doc::ReadStringFolderTextFiles()
{
    bool foundAny = false;
    const std::vector<std::string> names = JobFileNames(m_jobDrive + m_jobFolder, m_jobName, foundAny);
    if (!foundAny)
        return -1;
    // The name is copied because IsFolderTextFile lowers its argument in place.
    for (std::string name : names) {
        std::string folderName;
        if (IsFolderTextFile(name, m_jobDrive, m_jobFolder, folderName) == 1)
            AddOrMergeFolder(std::make_unique<CStringFolderItem>(folderName, m_jobDrive, m_jobFolder,
                                                                 m_jobName, &m_pointStore));
    }
    return 0;
}

// Returns 1 and sets folderName for a folder text file, otherwise 0 with folderName untouched. In
// both cases name comes back in lower case.
int CQm1Doc::IsFolderTextFile(std::string& name, const std::string& drive, const std::string& folder,
                              std::string& folderName)
{
    const std::size_t lastDot = name.find_last_of('.');
    // Files whose stem belongs to the job itself are ruled out by name, without being opened.
    if (lastDot != std::string::npos && lastDot != 0 &&
        IsJobFileStem(std::string_view(name).substr(0, lastDot))) {
        name = LowerAscii(name);
        return 0;
    }
    // The file is read under the name it has; the folder is named in lower case. Only a regular
    // file is read (a FIFO of that name would hang the open).
    const std::string path = drive + folder + name;
    name = LowerAscii(name);
    std::vector<std::uint8_t> start;
    std::uint64_t fileSize = 0;
    if (!ReadFilePrefix(path, kFolderTextStartSize, start, fileSize).empty()) {
        // Something that is not a regular file is passed over silently; only a regular file that
        // could not be read is reported.
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error))
            UiServices::Current().Message(kFolderCheckFailedMessage, MessageIcon::Warning);
        return 0;
    }
    if (!StartsAsFolderTextFile(start))
        return 0;
    // The file is named in UTF-8; the folder's name is a job-file text.
    const std::size_t dot = name.find_last_of('.');
    // "LOTS.SITE" has become "lots.site" by now and gives the folder "lots".
    folderName = Utf8ToCp1252(dot == std::string::npos || dot == 0 ? name : name.substr(0, dot));
    return 1;
}

// Names are compared exactly, which suffices for names already lowered by IsFolderTextFile: where
// case matters to the file system, "Lots.site" and "lots.site" both arrive as "lots". The second
// is read and only its missing strings go to the listed folder; the item itself is dropped on
// return.
void CQm1Doc::AddOrMergeFolder(std::unique_ptr<CStringFolderItem> item)
{
    m_stringsOrganised = 0;
    std::string error;
    auto existing = std::find_if(m_stringFolders.begin(), m_stringFolders.end(), [&](const auto& other) {
        return std::string_view(other->GetName()) == item->GetName();
    });
    if (existing != m_stringFolders.end()) {
        if (item->GetFolder()->ReadTextFile(&error) == 0)
            (*existing)->GetFolder()->AddMissingStrings(*item->GetFolder());
        else
            UiServices::Current().Message(error, MessageIcon::Warning);
        return;
    }
    if (item->GetFolder()->ReadTextFile(&error) != 0) {
        // A folder whose file cannot be read is never written over it.
        item->SetSaveOnDelete(false);
        UiServices::Current().Message(error, MessageIcon::Warning);
    }
    m_stringFolders.push_back(std::move(item));
}

// Case matters here, unlike in FindOrCreateStringFolder, so "Lots" does not find "lots". The
// pointer is valid only as long as the list keeps the item.
CStringFolder* CQm1Doc::FindStringFolder(const std::string& name)
{
    for (const auto& item : m_stringFolders)
        if (name == item->GetName())
            return item->GetFolder();
    return nullptr;
}

// Takes ownership. If a listed item has the same name without regard to case, the strings are
// merged into it and the given folder is destroyed; the current folder then stays as it is.
// Otherwise the folder joins the list as the current and displayed one.
void CQm1Doc::FindOrCreateStringFolder(std::unique_ptr<CStringFolder> folder, int replace, int check)
{
    m_stringsOrganised = 0;
    if (!folder)
        return;
    const std::string name = LowerAscii(folder->GetName());
    for (const auto& item : m_stringFolders) {
        if (LowerAscii(item->GetName()) != name)
            continue;
        CStringFolder* existing = item->GetFolder();
        // The two settings are lent to the folder for this one merge. Afterwards they are set to 0
        // and 1, not to what they held before, so that later merges do not inherit the caller's
        // choice.
        existing->replaceOnMerge_ = replace;
        existing->checkDuplicatesOnMerge_ = check;
        existing->MergeFolder(*folder);
        existing->replaceOnMerge_ = 0;
        existing->checkDuplicatesOnMerge_ = 1;
        return;
    }
    for (const auto& item : m_stringFolders)
        item->SetCurrent(false);
    // The folder belongs to this job from now on: its text file is written in the job's folder.
    folder->SetPointStore(&m_pointStore);
    folder->SetJobPath(m_jobDrive, m_jobFolder, m_jobName);
    auto item = std::make_unique<CStringFolderItem>(folder->GetName(), m_jobDrive, m_jobFolder, m_jobName,
                                                    &m_pointStore);
    // The name has to be read from the folder before it is moved, and the item needs the folder
    // before GiveFolderItsOwnTextFile, which works on the item's folder.
    item->SetFolder(std::move(folder));
    GiveFolderItsOwnTextFile(*item);
    item->SetDisplayed(true);
    item->SetCurrent(true);
    m_stringFolders.push_back(std::move(item));
}

}  // namespace qm
