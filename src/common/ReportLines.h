#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qm {

// One paragraph of a report: data text, which the writer escapes, or a raw RTF control word that
// the program's own code adds (a page break and the like). Data text has its markup replaced unless
// it is literal.
struct ReportLine {
    std::string text;
    bool isRawRtf = false;
    bool isLiteral = false;
};

// The lines of a report in order, one paragraph each. Texts are Windows-1252 bytes and may hold the
// report markup ($tab$, $cf0$, $cf2$, $cf4$, $cf6$).
class CReportLines {
public:
    // Adds a line of data text; whatever it holds is written as text.
    void Add(std::string text);
    // Adds a line of data text whose markup is not replaced either: for lines built from the job's
    // data (codes, descriptions, names), which must show as they are.
    void AddLiteral(std::string text);
    // Adds RTF control words written into the report unchanged, with no paragraph end.
    void AddRawRtf(std::string rtf);

    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    const ReportLine& operator[](std::size_t index) const { return lines_[index]; }
    std::vector<ReportLine>::const_iterator begin() const { return lines_.begin(); }
    std::vector<ReportLine>::const_iterator end() const { return lines_.end(); }

private:
    std::vector<ReportLine> lines_;
};

}  // namespace qm
