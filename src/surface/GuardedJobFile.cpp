/*
 * Decides whether a job file needs writing and whether the user must be asked first. While unread_
 * is set, Write compares the new bytes with those noted at the opening; otherwise it compares them
 * with the file itself.
 */
#include "surface/GuardedJobFile.h"

#include "common/NumberText.h"
#include "platform/FileReading.h"
#include "platform/SafeFileWriter.h"
#include "platform/UiServices.h"

namespace qm {

namespace {

constexpr const char* kReplaceUnreadQuestion =
    "%s could not be read when the job was opened: %s.\nReplace it with the %s of the job as they are "
    "now?";

bool FileHolds(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // A read that reports an error counts as a difference, so Write goes on to write the file.
    std::vector<std::uint8_t> held;
    return ReadWholeFile(path, bytes.size(), held).empty() && held == bytes;
}

}  // namespace

void GuardedJobFile::NoteUnread(std::string reason, std::vector<std::uint8_t> contentsAtOpen)
{
    unread_ = Unread{std::move(reason), std::move(contentsAtOpen)};
}

GuardedJobFile::Outcome GuardedJobFile::Write(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                              const char* contents, std::string& error)
{
    if (unread_) {
        if (bytes == unread_->contentsAtOpen)
            return Outcome::Kept;
        const std::string question =
            FormatC(kReplaceUnreadQuestion, path.c_str(), unread_->reason.c_str(), contents);
        if (UiServices::Current().Ask(question, AskButtons::YesNo, MessageIcon::Warning) != Answer::Yes)
            return Outcome::Kept;
    } else if (FileHolds(path, bytes)) {
        return Outcome::Unchanged;
    }
    if (!WriteFileReplacing(path, bytes, &error))
        return Outcome::Failed;
    // Cleared after a successful write alone: after a refusal or a failure the next Write with
    // changed contents asks again.
    unread_.reset();
    return Outcome::Written;
}

}  // namespace qm
