#pragma once

#include "document/StringClassDef.h"
#include "document/StringClassDefs.h"
#include "plot/PlotControlParams.h"
#include "plot/PlotSheetPages.h"

#include <cstdint>
#include <vector>

namespace qm {

// What the plot sheet edits while it is open: a copy of the view's record and of the job's class
// definitions, so that Cancel leaves both as they were. Only Commit gives the copies back. Sets and
// defaults written by a Plot# switch or Save Defs stay written.
class PlotSheetSession {
public:
    PlotSheetSession(CPlotControlParams& record, StringClassDefs& classes,
                     const std::vector<std::string>& classesInUse);

    // The record the pages edit (the Point Selection page edits its lists in place), the values the
    // pages show, the Plot# value and the class definitions.
    CPlotControlParams& Record() { return working_; }
    PlotSheetPageValues& Pages() { return pages_; }
    int PlotNumber() const { return plotNumber_; }
    std::vector<CStringClassDef>& Classes() { return classes_; }

    // The Plot# value changed: the pages' values are written as the old set, the new set is read
    // (the built-in defaults when it is missing) and shown.
    void SwitchPlotNumber(int newNumber);
    // Load Defs: the defaults file (or the built-in defaults, with its message) is shown.
    void LoadDefaults();
    // Save Defs: the pages' values are written as the defaults file.
    void SaveDefaults();
    // OK: the pages' values and the lists go into the view's record, the class definitions into
    // the job's, and the record is written as <job>.pcp and as the Plot# set.
    void Commit();

    // The Plot# value at the start of a text: its leading decimal number, 0 when it has none.
    static int PlotNumberOf(const std::string& text);

private:
    CPlotControlParams& record_;
    StringClassDefs& jobClasses_;
    CPlotControlParams working_;
    std::vector<CStringClassDef> classes_;
    PlotSheetPageValues pages_;
    int plotNumber_;
};

// The ranges of a point selection: the numbers are sorted in place and every run of consecutive
// numbers becomes one included range, in order.
std::vector<PointRange> RangesOfSelectedPoints(std::vector<std::int32_t>& selected);

}  // namespace qm
