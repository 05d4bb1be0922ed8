#pragma once

#include <string>
#include <vector>

namespace qm {

// The job's table of short-segment labels: the labels of string segments too short to hold them
// are hidden (mode 0), drawn anyway (mode 1) or replaced by a tag "#k" whose distance and bearing
// (or arc texts) the table lists (mode 2). While the rebuild flag is set, the next string drawing
// empties the table, measures every labelled segment and clears the flag after it.
class CShortLineTable {
public:
    enum Mode : int { kHide = 0, kShowAll = 1, kTag = 2 };

    int m_mode = kShowAll;
    int m_rebuild = 1;

    // Empties both lists.
    void Clear();
    // Stores the texts at the index (from 0), growing the list as needed.
    void AddLine(int index, const std::string& distance, const std::string& bearing);
    void AddArc(int index, const std::string& firstLine, const std::string& secondLine);

    // The number of line entries: the first tag of a drawing is this + 1.
    int LineCount() const { return static_cast<int>(m_lineDistances.size()); }
    int ArcCount() const { return static_cast<int>(m_arcFirstLines.size()); }
    const std::vector<std::string>& LineDistances() const { return m_lineDistances; }
    const std::vector<std::string>& LineBearings() const { return m_lineBearings; }
    const std::vector<std::string>& ArcFirstLines() const { return m_arcFirstLines; }
    const std::vector<std::string>& ArcSecondLines() const { return m_arcSecondLines; }

private:
    std::vector<std::string> m_lineDistances;
    std::vector<std::string> m_lineBearings;
    std::vector<std::string> m_arcFirstLines;
    std::vector<std::string> m_arcSecondLines;
};

}  // namespace qm
