// The readers of a surface's contour file <job>.Cnn.

#include "common/DoubleArray.h"
#include "common/NumberText.h"
#include "platform/FileReading.h"
#include "platform/SafeFileWriter.h"
#include "platform/UiServices.h"
#include "surface/ContourSet.h"

namespace qm {

namespace {

constexpr const char* kFormContoursFirst = "Form contours (under windows) before running this option";
// A contour file holds at most 99 surfaces' worth of lines of 65,535 vertices; far less in practice,
// and no reader takes more than this.
constexpr std::size_t kMaxContourFileBytes = std::size_t{4} << 30;

// A file shorter than its header counts as unreadable, so callers may start at byte 256 without a
// check of their own.
bool ReadContourFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    return ReadWholeFile(path, kMaxContourFileBytes, bytes).empty() && bytes.size() >= kContourFileHeaderSize;
}

}  // namespace

// Reads the whole file into the reader and sets position to the first line record, ready for
// ReadContourLine. On failure position is left as it was. The surface is the one passed in, not
// the set's own m_surfaceNumber.
int CContourSet::OpenContourFile(int surfaceNumber, ContourFileReader& file, long& position) const
{
    file.Close();
    if (!ReadContourFileBytes(ContourFilePath(m_drive, m_folder, m_jobName, surfaceNumber), file.bytes_)) {
        file.bytes_.clear();
        return 0;
    }
    file.open_ = true;
    position = static_cast<long>(kContourFileHeaderSize);
    return 1;
}

// Called again and again with the position it last left, until it returns 0. The end of the file,
// a record cut short and a reader that is not open all give 0 and close the reader, with the
// output arguments untouched.
int ReadContourLine(ContourFileReader& file, long& position, int& major, double& level, int& vertexCount,
                    CDoubleArray& eastings, CDoubleArray& northings)
{
    if (!file.IsOpen() || position < 0) {
        file.Close();
        return 0;
    }
    auto at = static_cast<std::size_t>(position);
    ContourLine line;
    if (!ReadContourLineAt(file.bytes_, at, line)) {
        file.Close();
        return 0;
    }
    major = line.major ? 1 : 0;
    level = line.level;
    vertexCount = static_cast<int>(line.eastings.size());
    // Grown once for the whole line: adding vertex by vertex would copy the arrays again and again.
    const auto append = [](CDoubleArray& array, const std::vector<double>& values) {
        // The vertices go after what the arrays already hold: with 5 values there and a line of 3,
        // start is 5 and slots 5 to 7 are filled. A caller that wants one line alone must empty
        // the arrays first; vertexCount counts this line only.
        const std::int32_t start = array.GetSize();
        array.SetSize(start + static_cast<std::int32_t>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i)
            array.SetAt(start + static_cast<std::int32_t>(i), values[i]);
    };
    append(eastings, line.eastings);
    append(northings, line.northings);
    position = static_cast<long>(at);
    return 1;
}

// On failure lines is left unchanged, so callers must go by the result and not by an empty list.
bool CContourSet::ReadContourFile(ContourLevels& levels, std::vector<ContourLine>& lines) const
{
    std::vector<std::uint8_t> bytes;
    if (!ReadContourFileBytes(ContourFilePath(m_drive, m_folder, m_jobName, m_surfaceNumber), bytes) ||
        !ReadContourFileHeader(bytes, levels))
        return false;
    lines = ContourLinesOf(bytes);
    return true;
}

bool CContourSet::ReadContourLines(std::vector<ContourLine>& lines, bool reportMissing) const
{
    ContourLevels levels;
    if (!ReadContourFile(levels, lines)) {
        if (reportMissing)
            UiServices::Current().Message(kFormContoursFirst, MessageIcon::Warning);
        return false;
    }
    return true;
}

// Writes to the same trace file as BuildLabelsFromLines, so it holds just the latest listing.
void CContourSet::WriteTrace(const std::vector<ContourLine>& lines) const
{
    std::string text;
    for (const ContourLine& line : lines) {
        text += "****************************************\n";
        text += FormatC("Closed %3d\n", line.closed ? 1 : 0);
        text += FormatC("Height %8.3f\n", line.level);
        for (double distance : line.labels)
            text += FormatC("Text Pos %8.3f\n", distance);
        text += FormatC("%3d\n", static_cast<int>(line.eastings.size()));
        for (std::size_t i = 0; i < line.eastings.size(); ++i)
            text += FormatC("%10.3f , %10.3f\n", line.eastings[i], line.northings[i]);
    }
    // A listing for the reader's eyes only: a failure to write it changes nothing.
    WriteFileReplacing(m_drive + m_folder + "trace", std::vector<std::uint8_t>(text.begin(), text.end()),
                       nullptr);
}

int CContourSet::LowestClosedLevel(double& level) const
{
    // Starts above any real height so that the first closed line replaces it. Without a closed
    // line it stays 1e15 and the result is 0, as when the file cannot be read.
    level = 1e15;
    // Replaces the listing with an empty one before the contour file is tried.
    WriteTrace({});
    std::vector<ContourLine> lines;
    if (!ReadContourLines(lines, true))
        return 0;
    int vertexCount = 0;
    // Of several closed lines at the same lowest level the first in the file is kept, as the
    // comparison is strict.
    for (const ContourLine& line : lines)
        if (line.closed && line.level < level) {
            level = line.level;
            vertexCount = static_cast<int>(line.eastings.size());
        }
    return vertexCount;
}

// Returns the line's index in file order, which ReadLineVertices takes, or -1 when the file cannot
// be read. Without a closed line the index is 0, and only vertexCount 0 and level -1e15 tell that
// nothing was found.
int CContourSet::HighestClosedContour(int& vertexCount, double& level) const
{
    vertexCount = 0;
    level = -1e15;
    std::vector<ContourLine> lines;
    if (!ReadContourLines(lines, true))
        return -1;
    WriteTrace(lines);
    int found = 0;
    // A line must be more than 0.001 higher to take over: after 10.0, a level of 10.0005 is passed
    // by and the earlier line stays.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].closed && lines[i].level > level + 0.001) {
            level = lines[i].level;
            vertexCount = static_cast<int>(lines[i].eastings.size());
            found = static_cast<int>(i);
        }
    return found;
}

void CContourSet::ReadLineVertices(int lineIndex, std::vector<double>& eastings,
                                   std::vector<double>& northings) const
{
    std::vector<ContourLine> lines;
    // The index is tested for below zero before the cast, which would turn -1 into a huge number.
    // Any failure is silent and leaves both arrays as they were.
    if (!ReadContourLines(lines, false) || lineIndex < 0 ||
        static_cast<std::size_t>(lineIndex) >= lines.size())
        return;
    eastings = lines[static_cast<std::size_t>(lineIndex)].eastings;
    northings = lines[static_cast<std::size_t>(lineIndex)].northings;
}

void CContourSet::ClosedLevelRange(double& low, double& high) const
{
    low = 1e15;
    high = 1e15;
    std::vector<ContourLine> lines;
    if (!ReadContourLines(lines, true))
        return;
    WriteTrace(lines);
    // Lowered only once the file is read, so the two outcomes differ: an unreadable file leaves
    // both at 1e15, while a file without closed lines gives low 1e15 and high -1e15, a range with
    // low above high.
    high = -1e15;
    for (const ContourLine& line : lines)
        if (line.closed) {
            low = std::min(low, line.level);
            high = std::max(high, line.level);
        }
}

}  // namespace qm
