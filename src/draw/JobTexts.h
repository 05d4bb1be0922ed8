#pragma once

#include "document/JobParts.h"
#include "draw/TextItem.h"

#include <memory>
#include <string>
#include <vector>

namespace qm {

class CQm1Doc;

// The job's free texts, kept with the job from its opening and stored in <job>.txt at its save when
// they changed since they were read or written (or when there is no such file yet). A stored file
// that could not be read is not written over unless the texts were changed since, and then only
// when the user agrees.
class JobTexts : public JobPartData {
public:
    // The texts of the job of that drive, folder and name; none until Read.
    JobTexts(std::string drive, std::string folder, std::string jobName);

    // Reads the texts of <job>.txt (at the job's opening), remembering whether the file could be read.
    void Read();
    // Writes <job>.txt when the texts changed; a failure is added, naming the file.
    bool Save(JobWriteFailures& failures) override;

    // True while the stored file is one that could not be read and has not been replaced.
    bool StoredFileUnreadable() const { return storedFileUnreadable_; }

    // The texts, in drawing order.
    std::vector<CTextItem> m_textItems;

private:
    // Whether the user agrees to replace an unreadable stored file with the changed texts.
    bool MayReplaceUnreadableFile() const;

    std::string drive_;
    std::string folder_;
    std::string jobName_;
    bool storedFileUnreadable_ = false;
    // The texts as last read or written, to tell whether they changed.
    std::vector<CTextItem> itemsSaved_;
};

// Reads the texts of a job being opened.
std::unique_ptr<JobPartData> ReadJobTexts(CQm1Doc& document);

// The job's texts; none when the job has none.
JobTexts* TextsOf(CQm1Doc& document);

}  // namespace qm
