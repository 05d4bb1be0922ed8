/*
 * Keeps a log in memory behind an opening date line and hands all of it to an RTF report in one go
 * when asked to write.
 */
#include "common/AuditTrail.h"

#include "common/NumberText.h"
#include "common/RtfReport.h"
#include "common/TodayText.h"

#include <cstdarg>
#include <utility>

namespace qm {

CAuditTrail::CAuditTrail(const std::string& drive, const std::string& directory, const std::string& job)
    : CAuditTrail(drive, directory, job, LocalTimeNow())
{
}

CAuditTrail::CAuditTrail(const std::string& drive, const std::string& directory, const std::string& job,
                         const std::tm& openedAt)
    : fileName_(FormatC("%s%s%s AuditTrail.rtf", drive.c_str(), directory.c_str(), job.c_str()))
{
    // Hours and minutes are padded to two digits, so five past nine reads 09:05.
    lines_.Add(FormatC("Date: %s  Time: %02d:%02d", FormatDate(openedAt, '/').c_str(), openedAt.tm_hour,
                       openedAt.tm_min));
}

void CAuditTrail::AddLine(std::string text)
{
    lines_.Add(std::move(text));
}

void CAuditTrail::AddLineF(const char* format, ...)
{
    if (format == nullptr)
        return;
    va_list args;
    va_start(args, format);
    AddLine(FormatCV(format, args));
    va_end(args);
}

bool CAuditTrail::Write() const
{
    // The constructor has already added the date line, so a single line means nothing was logged,
    // which counts as success.
    if (lines_.size() <= 1)
        return true;
    return CRtfReport(lines_, fileName_, false, false).IsWritten();
}

}  // namespace qm
