/*
 * Holds a job's free texts beside a copy taken at the last read or write. Saving compares the two,
 * so edits to m_textItems need no changed flag. Read sets the copy and the unreadable mark and
 * must precede Save.
 */
#include "draw/JobTexts.h"

#include "common/NumberText.h"
#include "document/Qm1Doc.h"
#include "platform/FileNames.h"
#include "platform/UiServices.h"

namespace qm {

namespace {

constexpr const char* kReplaceUnreadableQuestion =
    "The stored texts in %s could not be read. Replace them with the texts of this job?";

}  // namespace

JobTexts::JobTexts(std::string drive, std::string folder, std::string jobName)
    : drive_(std::move(drive)), folder_(std::move(folder)), jobName_(std::move(jobName))
{
}

void JobTexts::Read()
{
    storedFileUnreadable_ = ReadTextItems(m_textItems, drive_, folder_, jobName_) == TextFileRead::Unreadable;
    // Copied even after an unreadable file, so Save leaves that file alone until the texts change.
    itemsSaved_ = m_textItems;
}

bool JobTexts::MayReplaceUnreadableFile() const
{
    const std::string path = TextFilePath(drive_, folder_, jobName_);
    return UiServices::Current().Ask(FormatC(kReplaceUnreadableQuestion, path.c_str()), AskButtons::YesNo,
                                     MessageIcon::Warning) == Answer::Yes;
}

bool JobTexts::Save(JobWriteFailures& failures)
{
    // Unchanged texts are not written again; a missing file is made.
    if (m_textItems == itemsSaved_ &&
        (storedFileUnreadable_ || !FileIsMissing(TextFilePath(drive_, folder_, jobName_))))
        return true;
    // A refusal counts as success but leaves itemsSaved_ alone, so the next save of changed texts
    // asks again.
    if (storedFileUnreadable_ && !MayReplaceUnreadableFile())
        return true;
    std::string error;
    if (!WriteTextItems(m_textItems, drive_, folder_, jobName_, &error)) {
        failures.push_back(error);
        return false;
    }
    // Updated only after a successful write, so changed texts still count as changed after a
    // failure.
    storedFileUnreadable_ = false;
    itemsSaved_ = m_textItems;
    return true;
}

std::unique_ptr<JobPartData> ReadJobTexts(CQm1Doc& document)
{
    auto texts =
        std::make_unique<JobTexts>(document.GetJobDrive(), document.GetJobFolder(), document.GetJobName());
    texts->Read();
    return texts;
}

JobTexts* TextsOf(CQm1Doc& document)
{
    return dynamic_cast<JobTexts*>(document.GetPart(JobPart::Texts));
}

}  // namespace qm
