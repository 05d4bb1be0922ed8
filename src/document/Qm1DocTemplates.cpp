/*
 * Reads the template table from a file and writes it back. An empty path stands for the job's own
 * file, and any other path leaves the record of unread job files alone. For the job's own file,
 * reading notes why it could not be used and a successful write clears that note. WriteTemplates
 * adds an error message to WriteTemplatesFile, which reports failure only to its caller.
 */
#include "common/NumberText.h"
#include "document/Qm1Doc.h"
#include "platform/FileNames.h"
#include "platform/SafeFileWriter.h"
#include "platform/UiServices.h"

namespace qm {

namespace {

constexpr const char* kUnableToOpenTemplatesMessage = "Unable to open template file";
constexpr const char* kDamagedTemplatesMessage =
    "The template file %s is damaged; the templates read before the damage are kept.";
constexpr const char* kTemplateNumberSkippedMessage =
    "The template file %s holds template %d, outside 1 to 50; it was skipped.";

}  // namespace

void CQm1Doc::ReadTemplates(const std::string& path)
{
    const bool jobFile = path.empty();
    const std::string file = jobFile ? JobFilePath("rtm") : path;
    std::vector<int> skipped;
    const TemplatesFileRead read = ReadTemplatesFile(file, m_templates, skipped);
    // Skipped numbers and damage are reported for any path; the notes further down are for the
    // job's own file.
    for (int number : skipped)
        UiServices::Current().Message(FormatC(kTemplateNumberSkippedMessage, file.c_str(), number),
                                      MessageIcon::Warning);
    if (read == TemplatesFileRead::Damaged)
        UiServices::Current().Message(FormatC(kDamagedTemplatesMessage, file.c_str()), MessageIcon::Warning);
    if (!jobFile)
        return;
    // Cleared first, so a good read leaves no note from an earlier attempt.
    m_unreadFiles.erase(OwnFile::Templates);
    if (read == TemplatesFileRead::Damaged)
        NoteUnreadFile(OwnFile::Templates, kDamagedReason);
    else if (read == TemplatesFileRead::OtherVersion)
        NoteUnreadFile(OwnFile::Templates, kOtherVersionReason);
    else if (read == TemplatesFileRead::Missing)
        NoteUnreadFile(OwnFile::Templates, kUnusableReason);
    // Only a missing file falls back to the older one; a damaged file or one of another version
    // does not. The note made above stays even when the old file is read.
    if (read == TemplatesFileRead::Missing) {
        const std::string oldFile = JobStemFilePath("template");
        if (!FileIsMissing(oldFile))
            ReadOldTemplatesFile(oldFile, m_templates);
    }
}

bool CQm1Doc::WriteTemplates(const std::string& path)
{
    std::string error;
    if (!WriteTemplatesFile(path, &error)) {
        UiServices::Current().Message(std::string(kUnableToOpenTemplatesMessage) + "\n" + error,
                                      MessageIcon::Error);
        return false;
    }
    return true;
}

bool CQm1Doc::WriteTemplatesFile(const std::string& path, std::string* error)
{
    const bool jobFile = path.empty();
    if (!WriteFileReplacing(jobFile ? JobFilePath("rtm") : path, TemplatesFileBytes(m_templates), error))
        return false;
    // Dropped only after the file was replaced. Writing to another path keeps the note, because
    // the job's own file is still the unread one.
    if (jobFile)
        m_unreadFiles.erase(OwnFile::Templates);
    return true;
}

}  // namespace qm
