#pragma once

#include "common/ReportLines.h"

#include <string>

namespace qm {

// Writes report lines into an RTF file: a header with a monospaced 9-point font, an optional
// landscape page and a colour table, then one paragraph per line, with the markup $tab$ (a tab) and
// $cf0$, $cf2$, $cf4$, $cf6$ (default, blue, green and red text).
//
// A new report replaces the file. An append puts the new paragraphs in place of the closing brace
// of the report in the file; a missing file or one of 19 bytes or less gets a fresh report, and a
// longer file without a closing brace is refused. The whole new content is written through a
// temporary file, so a failed write leaves the old report as it was; a failure shows
// "error opening file <name>". An empty list writes nothing.
class CRtfReport {
public:
    CRtfReport(const CReportLines& lines, const std::string& fileName, bool newFile, bool landscape);

    // True when the report was written; false for an empty list and after a failure.
    bool IsWritten() const { return written_; }

private:
    bool written_ = false;
};

// Writes lines as a new report into fileName and opens it with the desktop's "open"; false, with
// nothing opened, when the list is empty or the report could not be written.
bool OpenRtfReport(const CReportLines& lines, const std::string& fileName, bool landscape);

}  // namespace qm
