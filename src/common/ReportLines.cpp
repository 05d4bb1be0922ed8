/*
 * Appends report lines in call order, each method setting the flags that decide how its text is
 * written.
 */
#include "common/ReportLines.h"

#include <utility>

namespace qm {

void CReportLines::Add(std::string text)
{
    lines_.push_back({std::move(text), false, false});
}

void CReportLines::AddLiteral(std::string text)
{
    lines_.push_back({std::move(text), false, true});
}

void CReportLines::AddRawRtf(std::string rtf)
{
    lines_.push_back({std::move(rtf), true, false});
}

}  // namespace qm
