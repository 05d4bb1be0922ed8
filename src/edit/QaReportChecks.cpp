/*
 * Builds three quality reports on a job's points as lines of text and opens them as RTF files. The
 * line builders take the date and any settings as arguments and show no dialog themselves. Each
 * command gathers what its builder needs, builds under a wait cursor and then passes the lines to
 * OpenJobReport. The reports share their opening and closing lines, and the two that list single
 * points also share a heading and the walk in number order.
 */
#include "edit/QaReportChecks.h"

#include "common/NumberText.h"
#include "common/RtfReport.h"
#include "common/TodayText.h"
#include "document/Qm1Doc.h"
#include "edit/CodeLibraryCodes.h"
#include "edit/StepPairs.h"
#include "jobdb/StringFolder.h"
#include "platform/ProgramFolders.h"
#include "platform/UiServices.h"

#include <unordered_set>

namespace qm {

namespace {

constexpr const char* kStepsReport = "ChkSteps.rtf";
constexpr const char* kNotInStringsReport = "NotInStr.rtf";
constexpr const char* kNotInLibraryReport = "NotInCod.rtf";
constexpr const char* kNoCodesMessage = "No Codes found in Code Library specified";
constexpr const char* kPointCodeHeading = "Point Number      Code";
constexpr const char* kPointCodeRule = "----------------------";

// The opening lines every report of these checks shares, up to "that reports on".
CReportLines ReportOpening(const CQm1Doc& document, const std::string& date)
{
    CReportLines lines;
    lines.Add(FormatC("Date: %s", date.c_str()));
    lines.Add("");
    lines.Add("These are the results from running the quality assurance program");
    lines.Add(FormatC("on job %s%s%s that reports on", document.GetJobDrive().c_str(),
                      document.GetJobFolder().c_str(), document.GetJobName().c_str()));
    return lines;
}

void AddPointCodeHeading(CReportLines& lines, const char* subject)
{
    lines.Add(subject);
    lines.Add("");
    lines.Add(kPointCodeHeading);
    lines.Add(kPointCodeRule);
}

void AddPointCodeLine(CReportLines& lines, int number, const std::string& code)
{
    lines.Add(FormatC("%8d           %s", number, code.c_str()));
}

void AddReportEnd(CReportLines& lines)
{
    lines.Add("");
    lines.Add("End of Report");
}

// Calls visit(record, number) for every live point in number order.
template <class Visit>
void ForEachLivePointByNumber(CPointStore& store, Visit&& visit)
{
    // The count is read once, so visit must not add or delete points. A number of zero or below
    // marks a record that is not live, and it is skipped.
    const int count = store.GetCount();
    for (int position = 0; position < count; ++position) {
        const int record = store.GetNumberOrder(position);
        const int number = store.GetNumber(record);
        if (number > 0)
            visit(record, number);
    }
}

void OpenJobReport(const CQm1Doc& document, const CReportLines& lines, const char* fileName)
{
    // Drive, folder and file name are joined as they stand, so the folder text has to bring its
    // own separators. Each check has a fixed file name, so another run in the same job uses the
    // same path.
    OpenRtfReport(lines, document.GetJobDrive() + document.GetJobFolder() + fileName, false);
}

}  // namespace

CReportLines StepReportLines(CQm1Doc& document, const StepCheckSettings& settings, const std::string& date)
{
    CReportLines lines = ReportOpening(document, date);
    lines.Add(FormatC("points within the radius %.3f outside the height difference %.3f", settings.radius,
                      settings.heightDifference));
    lines.Add("");
    lines.Add("Point      Point       Difference");
    lines.Add("---------------------------------");
    // A pair 12 and 15 with heights 10.250 and 11.000 gives the two numbers in that order and
    // 0.750. The difference is absolute, so the line does not tell which point is higher.
    for (const StepPair& pair :
         FindStepPairs(document.m_pointStore, settings.radius, settings.heightDifference))
        lines.Add(FormatC("%8d   %8d    %8.3f", pair.first, pair.second, pair.difference));
    AddReportEnd(lines);
    return lines;
}

CReportLines PointsNotInStringsReportLines(CQm1Doc& document, const std::string& date)
{
    // Vertices refer to points by number, so one pass over the strings collects the numbers and
    // the walk below needs one set lookup per point. Hidden strings count as well, since
    // visibility is not tested. A vertex whose point is not in the job does no harm, because the
    // walk does not reach its number.
    std::unordered_set<int> used;
    for (const auto& item : document.GetStringFolders()) {
        const CStringStore& strings = item->GetFolder()->GetStore();
        for (int s = 0; s < strings.GetStringCount(); ++s)
            for (int i = 0; i < strings.GetVertexCount(s); ++i)
                used.insert(strings.GetVertexPoint(s, i));
    }
    CReportLines lines = ReportOpening(document, date);
    AddPointCodeHeading(lines, "points that do not belong to any string.");
    CPointStore& store = document.m_pointStore;
    ForEachLivePointByNumber(store, [&](int record, int number) {
        if (!used.contains(number))
            AddPointCodeLine(lines, number, store.GetCode(record));
    });
    AddReportEnd(lines);
    return lines;
}

CReportLines CodesNotInLibraryReportLines(CQm1Doc& document, const CodeLibraryCodes& library,
                                          const std::string& date)
{
    const CodeLibraryPatterns patterns(library);
    CReportLines lines = ReportOpening(document, date);
    AddPointCodeHeading(lines, "points with a code that is not in the Feature Code Library.");
    CPointStore& store = document.m_pointStore;
    ForEachLivePointByNumber(store, [&](int record, int number) {
        const std::string code = store.GetCode(record);
        // An empty code gets no special treatment: the point is listed unless a pattern matches
        // it.
        if (!patterns.Matches(code))
            AddPointCodeLine(lines, number, code);
    });
    AddReportEnd(lines);
    return lines;
}

void QaCheckSteps(CQm1Doc& document)
{
    const std::optional<StepCheckSettings> settings = QaStepsPrompt::Current().Ask();
    if (!settings)
        return;
    // Declared outside the block so that the lines outlive the wait cursor, which ends before the
    // report opens.
    CReportLines lines;
    {
        WaitCursorScope wait;
        lines = StepReportLines(document, *settings, FormatToday('/'));
    }
    OpenJobReport(document, lines, kStepsReport);
}

void QaPointsNotInStrings(CQm1Doc& document)
{
    CReportLines lines;
    {
        WaitCursorScope wait;
        lines = PointsNotInStringsReportLines(document, FormatToday('/'));
    }
    OpenJobReport(document, lines, kNotInStringsReport);
}

void QaCodesNotInLibrary(CQm1Doc& document)
{
    const std::optional<std::string> name = QaCodeLibraryPrompt::Current().Ask();
    if (!name)
        return;
    // Stays empty when the library has no codes. A built report has at least its opening lines, so
    // the empty test below cannot mistake a report without findings for a library without codes.
    CReportLines lines;
    {
        WaitCursorScope wait;
        const CodeLibraryCodes library = LoadCodeLibraryCodes(VariableFolder(), *name);
        if (!library.codes.empty())
            lines = CodesNotInLibraryReportLines(document, library, FormatToday('/'));
    }
    if (lines.empty()) {
        UiServices::Current().Message(kNoCodesMessage);
        return;
    }
    OpenJobReport(document, lines, kNotInLibraryReport);
}

}  // namespace qm
