/*
 * Builds the texts of two tables, one of lines and one of arcs, for screen windows, paper and a
 * drawing export. Entries arrive through AddLine and AddArc at an index the caller picks, and
 * StoreAt keeps the paired lists of a table equally long. The output methods hand a pair to Rows,
 * which numbers and formats the shown entries. The printed and exported arc tables first ask
 * GetArcTableForm which layout fits. Texts are built anew at each call, so they follow the lists
 * as they stand then.
 */
#include "jobdb/ShortLineTable.h"

#include "common/NumberText.h"
#include "platform/DeviceContext.h"

#include <cstddef>

namespace qm {

namespace {

constexpr const char* kLineTitle = "      Short Line Table";
constexpr const char* kArcTitle = "      Short Arc Table";
constexpr const char* kTableHeader = "Tag    Bearing    Distance";
constexpr const char* kLineWindowTitle = "Short Line Table";
constexpr const char* kArcWindowTitle = "Short Arc Table";
constexpr const char* kWindowLineEnd = "\r\n";
constexpr char kDegreeSign = '\xB0';
constexpr const char* kExportDegreeSign = "%%d";

// On paper, in 0.1 mm: the header and the first row below the title, and the step between rows.
constexpr int kHeaderDrop = 30;
// Measured from the title, not from the header: with y = 2000 the header is at 1970 and the rows
// at 1915, 1880 and so on.
constexpr int kFirstRowDrop = 85;
constexpr int kRowStep = 35;
constexpr int kPrintedTextHeight = 30;
constexpr const char* kPrintedFace = "Courier New";

// Both row formats take the tag, then the second text, then the first. A null row format makes
// Rows give empty rows.
struct ArcFormLayout {
    const char* header;  // none: the title again
    const char* printedRow;
    const char* exportedRow;
};

// In the order of ArcTableForm.
constexpr ArcFormLayout kArcLayouts[] = {
    {"       Chord Bear & Distance      Angle & Distance", "#%-5d%-20s%-20s", "#%-3d%25s%25s"},
    {"       Chord Bear  Angle", "#%-5d%-10s%-10s", "#%-3d%10s%10s"},
    {"       Chord Dist Distance", "#%-5d%-8s%-8s", "#%-3d%10s%10s"},
    {nullptr, nullptr, nullptr},
};

// Writes one entry into a pair of parallel lists. Slots skipped on the way stay empty and are not
// shown: index 4 on empty lists makes five entries, of which the first four are blank.
void StoreAt(std::vector<std::string>& first, std::vector<std::string>& second, int index,
             const std::string& firstText, const std::string& secondText)
{
    // A negative index would turn into a huge size in the cast below.
    if (index < 0)
        return;
    const auto at = static_cast<std::size_t>(index);
    if (first.size() <= at) {
        // Both lists grow together, because Rows and GetArcTableForm read the second list at
        // positions bounded by the size of the first.
        first.resize(at + 1);
        second.resize(at + 1);
    }
    first[at] = firstText;
    second[at] = secondText;
}

// The texts with their first degree sign written as a drawing file writes it.
std::vector<std::string> WithExportDegreeSign(std::vector<std::string> texts)
{
    for (std::string& text : texts) {
        const std::size_t degree = text.find(kDegreeSign);
        // The replacement reaches Rows as an argument and not as a format, so both percent signs
        // survive. It is two characters longer than the sign and counts towards the column width.
        if (degree != std::string::npos)
            text.replace(degree, 1, kExportDegreeSign);
    }
    return texts;
}

bool IsShown(const std::string& first, const std::string& second)
{
    return !first.empty() || !second.empty();
}

// One row a shown entry, of its tag and the texts that format takes in that order.
std::vector<std::string> Rows(const char* format, const std::vector<std::string>& first,
                              const std::vector<std::string>& second)
{
    std::vector<std::string> rows;
    for (std::size_t k = 0; k < first.size(); ++k) {
        if (!IsShown(first[k], second[k]))
            continue;
        // The tag comes from the slot and not from the row count, so hidden entries leave gaps:
        // with slots 0 and 2 shown the tags are #1 and #3.
        const int tag = static_cast<int>(k) + 1;
        // Without a format the entry still gives an empty row, which Print leaves blank but counts
        // in its spacing.
        rows.push_back(format ? FormatC(format, tag, first[k].c_str(), second[k].c_str()) : std::string());
    }
    return rows;
}

ShortTableTexts ArcTable(ArcTableForm form, bool exported, const std::vector<std::string>& firstTexts,
                         const std::vector<std::string>& secondTexts)
{
    // The enum value is the array index, so a change to the order of ArcTableForm must be made in
    // kArcLayouts too.
    const ArcFormLayout& layout = kArcLayouts[static_cast<int>(form)];
    // The second texts go in ahead of the first ones, as the layouts' columns expect. The header
    // test also keeps a null pointer out of the std::string.
    return {kArcTitle, layout.header ? layout.header : kArcTitle,
            Rows(exported ? layout.exportedRow : layout.printedRow, secondTexts, firstTexts)};
}

std::string WindowText(const char* title, const char* rowFormat, const std::vector<std::string>& first,
                       const std::vector<std::string>& second)
{
    // Line ends are put before each following line, so the text has none after its last row.
    std::string text = std::string(title) + kWindowLineEnd + kTableHeader;
    for (const std::string& row : Rows(rowFormat, first, second))
        text += kWindowLineEnd + row;
    return text;
}

void Print(DeviceContext& dc, int x, int y, const ShortTableTexts& table)
{
    // The font, alignment and background mode set below are undone by RestoreState, so the
    // caller's drawing state is kept.
    dc.SaveState();
    Font font;
    font.height = kPrintedTextHeight;
    font.faceName = kPrintedFace;
    dc.SelectFont(font);
    dc.SetTextAlign({HorizontalAlign::Left, VerticalAlign::Top});
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.TextOut({x, y}, table.title);
    dc.TextOut({x, y - kHeaderDrop}, table.header);
    int rowY = y - kFirstRowDrop;
    for (const std::string& row : table.rows) {
        if (!row.empty())
            dc.TextOut({x, rowY}, row);
        // Moves down for an empty row as well, since y grows upwards and the rows keep their
        // places.
        rowY -= kRowStep;
    }
    dc.RestoreState();
}

}  // namespace

void CShortLineTable::Clear()
{
    m_lineDistances.clear();
    m_lineBearings.clear();
    m_arcFirstLines.clear();
    m_arcSecondLines.clear();
}

void CShortLineTable::AddLine(int index, const std::string& distance, const std::string& bearing)
{
    StoreAt(m_lineDistances, m_lineBearings, index, distance, bearing);
}

void CShortLineTable::AddArc(int index, const std::string& firstLine, const std::string& secondLine)
{
    StoreAt(m_arcFirstLines, m_arcSecondLines, index, firstLine, secondLine);
}

ArcTableForm CShortLineTable::GetArcTableForm() const
{
    // The first entry with a first text decides for the whole table; later entries of another kind
    // are still written in its layout.
    for (std::size_t k = 0; k < m_arcFirstLines.size(); ++k) {
        if (m_arcFirstLines[k].empty())
            continue;
        const bool radius = m_arcFirstLines[k].find('R') != std::string::npos;
        const bool angle = m_arcSecondLines[k].find('A') != std::string::npos;
        if (radius && angle)
            return ArcTableForm::ChordAndAngle;
        if (angle)
            return ArcTableForm::AngleOnly;
        return radius ? ArcTableForm::RadiusOnly : ArcTableForm::Neither;
    }
    return ArcTableForm::Neither;
}

ShortTableTexts CShortLineTable::PrintedLineTable() const
{
    // Bearings are passed first to match the header's column order, although AddLine takes the
    // distance first.
    return {kLineTitle, kTableHeader, Rows("#%-3d%12s%9s", m_lineBearings, m_lineDistances)};
}

ShortTableTexts CShortLineTable::PrintedArcTable() const
{
    return ArcTable(GetArcTableForm(), false, m_arcFirstLines, m_arcSecondLines);
}

ShortTableTexts CShortLineTable::ExportedLineTable() const
{
    return {kLineTitle, kTableHeader,
            Rows("#%-3d%12s%10s", WithExportDegreeSign(m_lineBearings), m_lineDistances)};
}

ShortTableTexts CShortLineTable::ExportedArcTable() const
{
    // The form is read from the stored texts, before the degree signs are rewritten.
    return ArcTable(GetArcTableForm(), true, WithExportDegreeSign(m_arcFirstLines),
                    WithExportDegreeSign(m_arcSecondLines));
}

std::string CShortLineTable::LineWindowText() const
{
    return WindowText(kLineWindowTitle, "#%-3d%9s%9s", m_lineBearings, m_lineDistances);
}

std::string CShortLineTable::ArcWindowText() const
{
    return WindowText(kArcWindowTitle, "#%-3d%-15s%-15s", m_arcSecondLines, m_arcFirstLines);
}

void CShortLineTable::ShowLineTable(DeviceContext& dc, int x, int y) const
{
    // Tests for slots and not for shown rows: a list holding only empty texts still prints its
    // title and header.
    if (!m_lineDistances.empty())
        Print(dc, x, y, PrintedLineTable());
}

void CShortLineTable::ShowArcTable(DeviceContext& dc, int x, int y) const
{
    if (!m_arcFirstLines.empty())
        Print(dc, x, y, PrintedArcTable());
}

}  // namespace qm
