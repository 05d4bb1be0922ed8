/*
 * Places height labels along joined contour lines and keeps the file of user-drawn label lines
 * that can decide where they go. AutoLabel and BuildLabelsFromLines take the same path: read the
 * whole contour file into memory, replace the labels of the lines, then hand levels and lines to
 * RewriteContourFile. A label is held as a distance along its line, so vertices stay untouched.
 * The contour file must exist before either is run, and label lines must have been stored with
 * AddLabelLine before BuildLabelsFromLines can use them. Failures are shown to the user here, and
 * callers get 0 or false.
 */
#include "surface/ContourLabels.h"

#include "common/Intersections.h"
#include "common/NumberText.h"
#include "common/PolarGeometry.h"
#include "platform/Archive.h"
#include "platform/FileReading.h"
#include "platform/SafeFileWriter.h"
#include "platform/UiServices.h"
#include "surface/ContourFile.h"
#include "surface/ContourSet.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

constexpr const char* kNoContourFile = "Sorted contour file not created";
constexpr const char* kSpacingTooSmall = "Distance between labels appears too small - doing nothing";
constexpr const char* kNoLabelLines = "No contour Annotation defined";
constexpr const char* kNotRewritten = "The contour file %s could not be rewritten; it is unchanged.\n%s";
constexpr const char* kLabelLinesNotWritten = "The label lines could not be written to %s.\n%s";
constexpr std::size_t kMaxLabelLineFileBytes = kLabelLineHeaderSize + kMaxLabelLines * kLabelLineSize;

// Which side of the line through p and q the point lies: positive left, negative right, 0 on it.
double SideOf(double pe, double pn, double qe, double qn, double e, double n)
{
    // The cross product of p to q and p to the point. With p (0,0), q (10,0) and the point (5,2)
    // it is 10 * 2 - 0 * 5 = 20, so left.
    return (qe - pe) * (n - pn) - (qn - pn) * (e - pe);
}

bool StrictlyOnOneSide(double a, double b)
{
    // A zero makes both tests false, so an end that lies exactly on the other line is not ruled
    // out and touching still counts.
    return (a > 0.0 && b > 0.0) || (a < 0.0 && b < 0.0);
}

}  // namespace

std::string LabelLineFilePath(const std::string& drive, const std::string& folder, const std::string& job)
{
    return drive + folder + job + ".ncl";
}

std::vector<std::uint8_t> LabelLineFileBytes(const std::vector<ContourLabelLine>& lines)
{
    Archive archive = Archive::ForStoring();
    // The count is limited before the cast: 65,536 lines would otherwise be stored as 0. The loop
    // below stops at the same limit, so count and records agree.
    archive << std::uint16_t{1} << static_cast<std::uint16_t>(std::min(lines.size(), kMaxLabelLines));
    const std::vector<std::uint8_t> zeros(kLabelLineHeaderSize - 4, 0);
    archive.WriteBytes(zeros.data(), zeros.size());
    for (std::size_t i = 0; i < lines.size() && i < kMaxLabelLines; ++i)
        archive << lines[i].e1 << lines[i].n1 << lines[i].e2 << lines[i].n2;
    return archive.Bytes();
}

bool ReadLabelLineFileBytes(const std::vector<std::uint8_t>& bytes, std::vector<ContourLabelLine>& lines)
{
    // Cleared before the size check, so bytes that are too short leave an empty list and not the
    // caller's old one.
    lines.clear();
    if (bytes.size() < kLabelLineHeaderSize)
        return false;
    Archive archive = Archive::ForLoading(bytes);
    std::uint16_t version = 0;
    std::uint16_t count = 0;
    archive >> version >> count;
    // The rest of the header is read only to bring the archive to byte 256, where the first line
    // starts.
    std::vector<std::uint8_t> header(kLabelLineHeaderSize - 4);
    archive.ReadBytes(header.data(), header.size());
    // The count in the header is not relied on alone: with a count of 10 but 100 bytes left, 100 /
    // 32 gives 3 whole lines.
    const std::size_t held = std::min<std::size_t>(count, archive.Remaining() / kLabelLineSize);
    lines.resize(held);
    for (ContourLabelLine& line : lines)
        archive >> line.e1 >> line.n1 >> line.e2 >> line.n2;
    return true;
}

bool AddLabelLine(const std::string& path, const ContourLabelLine& line, bool firstOfEntry)
{
    std::vector<ContourLabelLine> lines;
    // When the old file cannot be read, the list stays empty and the new line starts the file
    // afresh.
    if (!firstOfEntry) {
        std::vector<std::uint8_t> bytes;
        if (ReadWholeFile(path, kMaxLabelLineFileBytes, bytes).empty())
            ReadLabelLineFileBytes(bytes, lines);
    }
    if (lines.size() >= kMaxLabelLines)
        return true;
    lines.push_back(line);
    std::string error;
    if (!WriteFileReplacing(path, LabelLineFileBytes(lines), &error)) {
        UiServices::Current().Message(FormatC(kLabelLinesNotWritten, path.c_str(), error.c_str()),
                                      MessageIcon::Warning);
        return false;
    }
    return true;
}

void SetSpacedLabels(ContourLine& line, double spacing)
{
    double length = 0.0;
    for (std::size_t i = 1; i < line.eastings.size(); ++i)
        length +=
            DistanceBetween(line.eastings[i - 1], line.northings[i - 1], line.eastings[i], line.northings[i]);
    const auto count =
        static_cast<std::size_t>(std::min(std::floor(length / spacing), double(kMaxAutoLabels)));
    line.labels.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        line.labels[i] = static_cast<double>(i) * spacing;
}

void SetCrossingLabels(ContourLine& line, const std::vector<ContourLabelLine>& labelLines)
{
    line.labels.clear();
    double along = 0.0;
    for (std::size_t i = 1; i < line.eastings.size(); ++i) {
        const double pe = line.eastings[i - 1];
        const double pn = line.northings[i - 1];
        const double qe = line.eastings[i];
        const double qn = line.northings[i];
        for (const ContourLabelLine& cross : labelLines) {
            // Two segments can meet only if neither has both ends strictly on one side of the
            // other. This cheap test spares most pairs the full intersection.
            if (StrictlyOnOneSide(SideOf(pe, pn, qe, qn, cross.e1, cross.n1),
                                  SideOf(pe, pn, qe, qn, cross.e2, cross.n2)) ||
                StrictlyOnOneSide(SideOf(cross.e1, cross.n1, cross.e2, cross.n2, pe, pn),
                                  SideOf(cross.e1, cross.n1, cross.e2, cross.n2, qe, qn)))
                continue;
            double xe = 0.0;
            double xn = 0.0;
            // Collinear pairs give four zeros and so pass the side test; for them this result
            // decides.
            if (IntersectSegments(pe, pn, qe, qn, cross.e1, cross.n1, cross.e2, cross.n2, xe, xn) == 0)
                continue;
            if (line.labels.size() < kMaxCrossingLabels)
                line.labels.push_back(along + DistanceBetween(pe, pn, xe, xn));
        }
        // Added after the label lines are tried, so that along is the length up to p while they
        // are. If the first segment is 10 long and a crossing lies 4 into the second, the label is
        // at 14.
        along += DistanceBetween(pe, pn, qe, qn);
    }
}

// Labels are stored inside each line's record, so changing their number moves all that follows;
// the file is therefore built anew in memory and replaced as a whole.
bool CContourSet::RewriteContourFile(const ContourLevels& levels, const std::vector<ContourLine>& lines) const
{
    std::vector<std::uint8_t> bytes;
    AppendContourFileHeader(bytes, levels);
    for (const ContourLine& line : lines)
        AppendContourLine(bytes, line);
    const std::string path = ContourFilePath(m_drive, m_folder, m_jobName, m_surfaceNumber);
    std::string error;
    if (!WriteFileReplacing(path, bytes, &error)) {
        UiServices::Current().Message(FormatC(kNotRewritten, path.c_str(), error.c_str()),
                                      MessageIcon::Warning);
        return false;
    }
    return true;
}

int CContourSet::AutoLabel(double spacing)
{
    // Written as a negation so that a NaN spacing is refused too.
    if (!(spacing >= 1.0)) {
        UiServices::Current().Message(kSpacingTooSmall, MessageIcon::Warning);
        return 0;
    }
    ContourLevels levels;
    std::vector<ContourLine> lines;
    if (!ReadContourFile(levels, lines)) {
        UiServices::Current().Message(kNoContourFile, MessageIcon::Warning);
        return 0;
    }
    for (ContourLine& line : lines)
        SetSpacedLabels(line, spacing);
    return RewriteContourFile(levels, lines) ? 1 : 0;
}

int CContourSet::BuildLabelsFromLines()
{
    ContourLevels levels;
    std::vector<ContourLine> lines;
    if (!ReadContourFile(levels, lines)) {
        UiServices::Current().Message(kNoContourFile, MessageIcon::Warning);
        return 0;
    }
    std::vector<std::uint8_t> bytes;
    std::vector<ContourLabelLine> labelLines;
    // A label-line file that is missing, unreadable or too short leaves labelLines empty, so all
    // these cases end in the one message below.
    if (ReadWholeFile(LabelLineFilePath(m_drive, m_folder, m_jobName), kMaxLabelLineFileBytes, bytes).empty())
        ReadLabelLineFileBytes(bytes, labelLines);
    if (labelLines.empty()) {
        UiServices::Current().Message(kNoLabelLines, MessageIcon::Warning);
        return 0;
    }
    const std::string trace =
        FormatC("major %8.3f\n", levels.majorInterval) + FormatC("minor %8.3f\n", levels.interval) +
        FormatC("minlevel %8.3f\n", levels.minLevel) + FormatC("maxlevel %8.3f\n", levels.maxLevel);
    // A listing for the reader's eyes only: a failure to write it changes nothing.
    WriteFileReplacing(m_drive + m_folder + "trace", std::vector<std::uint8_t>(trace.begin(), trace.end()),
                       nullptr);
    // Contours that no label line crosses end up without labels, as SetCrossingLabels clears the
    // old ones first, including those AutoLabel set.
    for (ContourLine& line : lines)
        SetCrossingLabels(line, labelLines);
    return RewriteContourFile(levels, lines) ? 1 : 0;
}

}  // namespace qm
