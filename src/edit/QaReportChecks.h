#pragma once

#include "common/ReportLines.h"
#include "document/QaPrompts.h"

#include <string>

namespace qm {

class CQm1Doc;
struct CodeLibraryCodes;

// The QA checks that report on the job: each builds its report's lines (date the day's text with
// "/"), and its command asks its dialog where it has one, writes the report into the job folder and
// opens it.

// Check for Steps: the pairs of FindStepPairs under their heading.
CReportLines StepReportLines(CQm1Doc& document, const StepCheckSettings& settings, const std::string& date);
// Points not in Strings: every live point, in number order, that no vertex of any string uses.
CReportLines PointsNotInStringsReportLines(CQm1Doc& document, const std::string& date);
// Codes not in Code Library: every live point, in number order, whose code fits no alternative of
// the library's codes.
CReportLines CodesNotInLibraryReportLines(CQm1Doc& document, const CodeLibraryCodes& library,
                                          const std::string& date);

// The commands: "ChkSteps.rtf", "NotInStr.rtf" and "NotInCod.rtf". A library without codes gives
// "No Codes found in Code Library specified" and no report.
void QaCheckSteps(CQm1Doc& document);
void QaPointsNotInStrings(CQm1Doc& document);
void QaCodesNotInLibrary(CQm1Doc& document);

}  // namespace qm
