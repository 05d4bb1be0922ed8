// The document's QA checks: Filter Duplicate Coordinates and Check String Points.

#include "common/NumberText.h"
#include "common/ReportLines.h"
#include "common/RtfReport.h"
#include "common/TodayText.h"
#include "document/DuplicateCoordinates.h"
#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "platform/UiServices.h"

#include <unordered_set>

namespace qm {

namespace {

// The name is fixed, so jobs that share a folder also share this report path.
constexpr const char* kStringPointsReport = "LOTCHECK.rtf";

// Which point of a duplicate pair goes.
enum class Doomed { First, Second, Ask };

// Decides from the two point numbers alone; string membership is weighed later by the caller. With
// numbers 12 and 7, DeleteHigher gives First because 12 is greater, and DeleteLower gives Second.
// Equal numbers give Second under both.
Doomed ByMethod(DuplicateMethod method, int firstNumber, int secondNumber)
{
    switch (method) {
    case DuplicateMethod::Random: return Doomed::First;
    case DuplicateMethod::UserSelection: return Doomed::Ask;
    case DuplicateMethod::DeleteHigher: return firstNumber > secondNumber ? Doomed::First : Doomed::Second;
    case DuplicateMethod::DeleteLower: return firstNumber < secondNumber ? Doomed::First : Doomed::Second;
    }
    return Doomed::Ask;
}

}  // namespace

// Runs the scan over the point store and answers it pair by pair. The method gives a first
// verdict, membership in strings can overrule it, and the user settles what is left at Ask. The
// returned result tells the scan which record has gone, so it must match what was really deleted.
void CQm1Doc::FilterDuplicateCoordinates()
{
    const std::optional<DuplicateFilterSettings> settings = QaDuplicatesPrompt::Current().Ask();
    if (!settings)
        return;
    WaitCursorScope wait;
    // Holds point numbers, not record indexes. It stays empty when keepStringPoints is off; both
    // membership flags are then false and the method's verdict stands.
    std::unordered_set<int> stringPoints;
    if (settings->keepStringPoints)
        for (const auto& item : m_stringFolders) {
            const CStringStore& strings = item->GetFolder()->GetStore();
            for (int s = 0; s < strings.GetStringCount(); ++s)
                for (int i = 0; i < strings.GetVertexCount(s); ++i)
                    stringPoints.insert(strings.GetVertexPoint(s, i));
        }
    bool changed = false;
    ScanDuplicatePairs(m_pointStore, *settings, [&](int first, int second) {
        // Both numbers are read while both records still exist, because the kept number is handed
        // to the strings after the deletion.
        const int firstNumber = m_pointStore.GetNumber(first);
        const int secondNumber = m_pointStore.GetNumber(second);
        const bool firstInStrings = stringPoints.contains(firstNumber);
        const bool secondInStrings = stringPoints.contains(secondNumber);
        Doomed doomed = ByMethod(settings->method, firstNumber, secondNumber);
        // A point used by a string wins over one that is not, whatever the method: with 5 in a
        // string and 9 in none, 9 goes even under DeleteLower. When both are in strings the user
        // is asked, even under Random.
        if (firstInStrings != secondInStrings)
            doomed = firstInStrings ? Doomed::Second : Doomed::First;
        else if (firstInStrings)
            doomed = Doomed::Ask;
        if (doomed == Doomed::Ask) {
            const std::optional<DuplicatePairChoice> choice =
                QaDuplicatePairPrompt::Current().Ask(*this, first, second, firstInStrings && secondInStrings);
            // No answer stops the scan, but the deletions already made stay and the views are
            // still updated below.
            if (!choice)
                return DuplicatePairResult::Stop;
            if (*choice == DuplicatePairChoice::Neither)
                return DuplicatePairResult::Kept;
            // The choice names the point to delete, not the one to keep: PointA dooms the first
            // record.
            doomed = *choice == DuplicatePairChoice::PointA ? Doomed::First : Doomed::Second;
        }
        // The strings follow the kept point only once the store deleted the other (a locked layer
        // refuses).
        if (doomed == Doomed::First) {
            if (DeletePointKeepingStrings(first, secondNumber) != 0)
                return DuplicatePairResult::Kept;
            changed = true;
            return DuplicatePairResult::FirstDeleted;
        }
        if (DeletePointKeepingStrings(second, firstNumber) != 0)
            return DuplicatePairResult::Kept;
        changed = true;
        return DuplicatePairResult::SecondDeleted;
    });
    // The views are told once, after the whole scan, and not at all when no record was deleted.
    if (changed)
        UpdateAllViews(kHintJobData);
}

// Looks up each vertex's point number in the point store, and reports or removes those not found.
// Reporting and removing are independent, but at least one must be chosen: listSingles alone does
// nothing.
void CQm1Doc::CheckStringPoints()
{
    const std::optional<StringPointsCheck> check = QaStringPointsPrompt::Current().Ask();
    if (!check || (!check->removeMissing && !check->report))
        return;
    CReportLines lines;
    bool removed = false;
    {
        // The block limits the wait cursor to the checking, so it has ended before the views are
        // updated and the report is opened.
        WaitCursorScope wait;
        if (check->report) {
            lines.Add(FormatC("Date: %s", FormatToday('/').c_str()));
            lines.Add("These are the results from running the quality assurance program");
            lines.Add(FormatC("on job %s%s%s that tests whether", m_jobDrive.c_str(), m_jobFolder.c_str(),
                              m_jobName.c_str()));
            lines.Add("all the points in all string folders for a job are in the database.");
            if (check->removeMissing)
                lines.Add(
                    "NB: all points not found in the database have been removed from the string folders.");
        }
        // Lines are gathered from here on even without a report; they are used only when one is
        // opened at the end.
        lines.Add("");
        lines.Add("Checking for deleted points:-");
        for (const auto& item : m_stringFolders) {
            CStringFolder& folder = *item->GetFolder();
            const CStringStore& strings = folder.GetStore();
            // The counts are read again after every removal: a string that loses its last vertex
            // goes, and the next string, under its own ID, moves into its place.
            for (int s = 0; s < strings.GetStringCount();) {
                bool stringRemoved = false;
                // The index moves on only past a vertex that stays. With points 4, 8, 9 and 8
                // missing, index 1 is removed and index 1 is then read again, now as 9.
                for (int i = 0; i < strings.GetVertexCount(s);) {
                    const int number = strings.GetVertexPoint(s, i);
                    if (m_pointStore.FindByNumber(number) != kNotFound) {
                        ++i;
                        continue;
                    }
                    // The line is made before the removal, while s and i still name the string and
                    // vertex it describes.
                    if (check->report)
                        lines.Add(FormatC("Folder %-10s String %-10s Point %d not in database%s",
                                          folder.GetName().c_str(), folder.GetStringId(s).c_str(), number,
                                          check->removeMissing ? " - removed from string" : ""));
                    if (!check->removeMissing) {
                        ++i;
                        continue;
                    }
                    removed = true;
                    // The last vertex takes the whole string with it, so no empty string is left.
                    // The loop must be left at once, because s may now name another string or lie
                    // past the end.
                    if (strings.GetVertexCount(s) == 1) {
                        RemoveString(&folder, s);
                        stringRemoved = true;
                        break;
                    }
                    folder.RemoveVertex(s, i);
                }
                if (!stringRemoved)
                    ++s;
            }
        }
        // Runs after the removals, so a string cut down to one vertex above is listed too. The
        // test also catches strings with no vertices.
        if (check->listSingles) {
            lines.Add("");
            lines.Add("");
            lines.Add("Checking for single point strings:-");
            if (check->report)
                for (const auto& item : m_stringFolders) {
                    const CStringFolder& folder = *item->GetFolder();
                    const CStringStore& strings = folder.GetStore();
                    for (int s = 0; s < strings.GetStringCount(); ++s)
                        if (strings.GetVertexCount(s) <= 1)
                            lines.Add(FormatC("Folder %-10s String %-10s Contains %1d point(s)",
                                              folder.GetName().c_str(), folder.GetStringId(s).c_str(),
                                              strings.GetVertexCount(s)));
                }
        }
    }
    if (removed)
        UpdateAllViews(kHintJobData);
    // No separator is added here, so drive and folder together must already form a path prefix
    // that a file name can follow.
    if (check->report)
        OpenRtfReport(lines, m_jobDrive + m_jobFolder + kStringPointsReport, false);
}

}  // namespace qm
