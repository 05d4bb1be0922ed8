/*
 * Turns the eight sums of a volume calculation into the text of its report. AppendReportLines
 * converts the sums to the document's distance unit and puts its lines behind whatever m_notes
 * already holds, so notes on triangles passed over come before the heading. WriteReport calls it,
 * copies the notes into report lines and writes them. The conversion changes the members
 * themselves, so a second call on the same results would convert them twice.
 */
#include "common/NumberText.h"
#include "common/TodayText.h"
#include "common/Units.h"
#include "document/Qm1Doc.h"
#include "surface/SurfaceVolume.h"
#include "surface/VolumeReport.h"

namespace qm {

namespace {

// Any type other than 1 and 2, not just 0, reads as Natural.
const char* TypeWord(int type)
{
    switch (type) {
    case 2: return "Combined";
    case 1: return "Design";
    default: return "Natural";
    }
}

}  // namespace

void CSurfaceVolume::AppendReportLines(const std::string& baseJob, const std::string& baseSurfaceName,
                                       int baseType, const std::string& overlayJob,
                                       const std::string& overlaySurfaceName, int overlayType)
{
    // Without a document the figures are reported in metres.
    const int unit = m_document != nullptr ? m_document->m_modes.distanceOutputUnit : kMetres;
    const VolumeUnitWords words = VolumeUnitWordsOf(unit);
    // Going through pointers changes the members themselves; this has to come before the lines
    // below that print them.
    for (double* area : {&m_cutArea, &m_fillArea, &m_matchingArea, &m_cutSurfaceArea, &m_fillSurfaceArea,
                         &m_matchingSurfaceArea})
        AreaToDisplay(unit, *area);
    VolumeToDisplay(unit, m_cutVolume);
    VolumeToDisplay(unit, m_fillVolume);

    m_notes.push_back(CompanyLine(30, m_companyName));
    m_notes.push_back(std::string(21, ' ') + "Calculation of Volumes Between Surfaces");
    m_notes.emplace_back();
    m_notes.push_back("Date:  " + FormatToday('/'));
    m_notes.emplace_back();
    // The job name is padded on the left to 20 characters. A longer one is not cut but pushes the
    // surface name to the right.
    m_notes.push_back(FormatC("Base Job   : %20s       Surface: %s (%s)", baseJob.c_str(),
                              baseSurfaceName.c_str(), TypeWord(baseType)));
    m_notes.push_back(FormatC("Overlay Job: %20s       Surface: %s (%s)", overlayJob.c_str(),
                              overlaySurfaceName.c_str(), TypeWord(overlayType)));
    m_notes.emplace_back();
    m_notes.push_back(FormatC("Fill Surface Area : %8.3f %s", m_fillSurfaceArea, words.area));
    m_notes.push_back(FormatC("Fill Area: %8.3f %s  Fill Volume : %8.3f %s", m_fillArea, words.area,
                              m_fillVolume, words.volume));
    m_notes.emplace_back();
    m_notes.push_back(FormatC("Cut Surface Area : %8.3f %s", m_cutSurfaceArea, words.area));
    m_notes.push_back(FormatC("Cut Area: %8.3f %s  Cut Volume : %8.3f %s", m_cutArea, words.area, m_cutVolume,
                              words.volume));
    m_notes.emplace_back();
    m_notes.push_back(FormatC("Matching Surface Area : %8.3f %s", m_matchingSurfaceArea, words.area));
    m_notes.push_back(FormatC("Matching Area         : %8.3f %s", m_matchingArea, words.area));
}

bool CSurfaceVolume::WriteReport(const std::string& baseJob, const std::string& baseSurfaceName, int baseType,
                                 const std::string& overlayJob, const std::string& overlaySurfaceName,
                                 int overlayType, const std::string& fileName)
{
    AppendReportLines(baseJob, baseSurfaceName, baseType, overlayJob, overlaySurfaceName, overlayType);

    CReportLines lines;
    for (const std::string& text : m_notes)
        lines.AddLiteral(text);
    // The notes are emptied before the write, whatever its outcome, so a later calculation on this
    // object starts without them. The text to be written is already in lines.
    m_notes.clear();
    const std::string path = m_document != nullptr ? VolumeReportPath(*m_document, fileName) : std::string();
    return WriteVolumeReport(lines, path, fileName);
}

}  // namespace qm
