#pragma once

#include "common/ReportLines.h"

#include <ctime>
#include <string>

namespace qm {

// The job's running log of calculations: report lines that start with the date and time the job
// was opened, appended to "<job> AuditTrail.rtf" in the job folder when the document closes.
class CAuditTrail {
public:
    // The trail of a job, dated now.
    CAuditTrail(const std::string& drive, const std::string& directory, const std::string& job);
    // The trail of a job, dated at a given local time.
    CAuditTrail(const std::string& drive, const std::string& directory, const std::string& job,
                const std::tm& openedAt);

    void AddLine(std::string text);

    // Adds a line formatted as printf does in the C locale; a null format adds nothing.
    void AddLineF(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Appends the lines to the trail's report file when there is more than the date line; false
    // (with the message shown) when the file could not be written. Called once, when the document
    // closes.
    bool Write() const;

    const std::string& FileName() const { return fileName_; }
    const CReportLines& Lines() const { return lines_; }

private:
    std::string fileName_;
    CReportLines lines_;
};

}  // namespace qm
