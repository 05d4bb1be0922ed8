/*
 * Edits a working copy of the plot record and class definitions, with the page values as a second
 * layer above it. Saving steps first bring the pages down into the working record; loading steps
 * rebuild the pages from it, so the two agree again afterwards.
 */
#include "plot/PlotSheetSession.h"

#include "plot/PlotClassSync.h"

#include <algorithm>
#include <cstdlib>

namespace qm {

PlotSheetSession::PlotSheetSession(CPlotControlParams& record, StringClassDefs& classes,
                                   const std::vector<std::string>& classesInUse)
    : record_(record), jobClasses_(classes), working_(record), classes_(classes.Classes()),
      pages_(CopyToPages(record)), plotNumber_(record.m_plotSetNumber)
{
    SyncClassDefinitions(classes_, classesInUse);
}

void PlotSheetSession::SwitchPlotNumber(int newNumber)
{
    CopyFromPages(pages_, plotNumber_, working_);
    working_.SaveNumberedSet(plotNumber_);
    // Changed only after the save above, which needs the old number, and before the load, which
    // needs the new one.
    plotNumber_ = newNumber;
    working_.LoadNumberedSet(working_.m_drive, working_.m_folder, working_.m_job, plotNumber_);
    pages_ = CopyToPages(working_);
}

void PlotSheetSession::LoadDefaults()
{
    working_.LoadDefaultsFile();
    pages_ = CopyToPages(working_);
}

void PlotSheetSession::SaveDefaults()
{
    CopyFromPages(pages_, plotNumber_, working_);
    working_.SaveDefaultsFile();
}

void PlotSheetSession::Commit()
{
    CopyFromPages(pages_, plotNumber_, working_);
    // The caller's record is replaced first because the saves below run on it.
    record_ = working_;
    if (classes_ != jobClasses_.Classes())
        jobClasses_.EditClasses() = classes_;
    record_.SaveJobFile();
    record_.SaveNumberedSet(plotNumber_);
}

int PlotSheetSession::PlotNumberOf(const std::string& text)
{
    return std::atoi(text.c_str());
}

std::vector<PointRange> RangesOfSelectedPoints(std::vector<std::int32_t>& selected)
{
    std::sort(selected.begin(), selected.end());
    std::vector<PointRange> ranges;
    for (std::int32_t number : selected) {
        // Sorted numbers 3, 4, 5, 7 give the ranges 3 to 5 and 7 to 7.
        if (!ranges.empty() && ranges.back().to + 1 == number)
            ranges.back().to = number;
        else
            ranges.push_back({number, number, 1});
    }
    return ranges;
}

}  // namespace qm
