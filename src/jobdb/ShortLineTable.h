#pragma once

#include <string>
#include <vector>

namespace qm {

class DeviceContext;

// The texts of a short-line or short-arc table as it is printed or exported: the title, the header
// and one row a shown entry (an entry is shown when one of its texts is not empty).
struct ShortTableTexts {
    std::string title;
    std::string header;
    std::vector<std::string> rows;
};

// The layout of the arc table, from its first entry with a first text: whether that first text
// holds "R" and its second text "A".
enum class ArcTableForm { ChordAndAngle, AngleOnly, RadiusOnly, Neither };

// The job's table of short-segment labels: the labels of string segments too short to hold them
// are hidden (mode 0), drawn anyway (mode 1) or replaced by a tag "#k" whose distance and bearing
// (or arc texts) the table lists (mode 2). While the recalculate flag is set, the next string
// drawing empties the table, measures every labelled segment and clears the flag after it. The
// table is shown in two small windows over the plan view, printed at the plot parameters' table
// positions and written into a drawing export (draw/ShortLineTablePlot.h).
class CShortLineTable {
public:
    enum Mode : int { kHide = 0, kShowAll = 1, kTag = 2 };

    int m_mode = kShowAll;
    int m_recalc = 1;

    // Empties both lists.
    void Clear();
    // Stores the texts at the index (from 0, the tag less 1), growing the list as needed.
    void AddLine(int index, const std::string& distance, const std::string& bearing);
    void AddArc(int index, const std::string& firstLine, const std::string& secondLine);

    // The number of line entries: the first tag of a drawing is this + 1.
    int LineCount() const { return static_cast<int>(m_lineDistances.size()); }
    int ArcCount() const { return static_cast<int>(m_arcFirstLines.size()); }
    const std::vector<std::string>& LineDistances() const { return m_lineDistances; }
    const std::vector<std::string>& LineBearings() const { return m_lineBearings; }
    const std::vector<std::string>& ArcFirstLines() const { return m_arcFirstLines; }
    const std::vector<std::string>& ArcSecondLines() const { return m_arcSecondLines; }

    ArcTableForm GetArcTableForm() const;

    // The tables as printed on paper and as written into a drawing export (whose line rows are a
    // little wider, whose arc rows keep their texts right-aligned and whose texts have their first
    // degree sign written "%%d").
    ShortTableTexts PrintedLineTable() const;
    ShortTableTexts PrintedArcTable() const;
    ShortTableTexts ExportedLineTable() const;
    ShortTableTexts ExportedArcTable() const;

    // The texts of the two windows on the screen, lines joined by CR LF: the title, the header and a
    // row a shown entry.
    std::string LineWindowText() const;
    std::string ArcWindowText() const;

    // Print the tables with their top left at (x, y) in the sheet's 0.1 mm, y upwards, in a
    // fixed-pitch font: the title, the header 30 lower and the rows from 85 lower in steps of 35.
    // Nothing without entries.
    void ShowLineTable(DeviceContext& dc, int x, int y) const;
    void ShowArcTable(DeviceContext& dc, int x, int y) const;

private:
    std::vector<std::string> m_lineDistances;
    std::vector<std::string> m_lineBearings;
    std::vector<std::string> m_arcFirstLines;
    std::vector<std::string> m_arcSecondLines;
};

}  // namespace qm
