/*
 * Names the cuts and contour files of a surface and converts their headers and contour lines to
 * and from little-endian bytes. The conversions work on byte vectors in memory: the append
 * functions add at the end, and the readers check the size before they take values at fixed
 * offsets. Writers and readers must agree on each field's order and width, so a change to one
 * needs the same change in the other.
 */
#include "surface/ContourFile.h"

#include "common/NumberText.h"
#include "platform/FileNames.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace qm {

namespace {

using contour_file_detail::PutLittleEndian;

// The pointer is taken after the resize, which may move the buffer.
template <typename T>
void AppendLittleEndian(std::vector<std::uint8_t>& bytes, T value)
{
    const std::size_t at = bytes.size();
    bytes.resize(at + sizeof(T));
    PutLittleEndian(bytes.data() + at, value);
}

// Does not check the range; callers compare the size first.
template <typename T>
T LittleEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return contour_file_detail::LittleEndianAt<T>(bytes.data() + at);
}

// Writes four doubles, 32 bytes, in the order LevelsAt reads them.
void AppendLevels(std::vector<std::uint8_t>& bytes, const ContourLevels& levels)
{
    AppendLittleEndian(bytes, levels.majorInterval);
    AppendLittleEndian(bytes, levels.interval);
    AppendLittleEndian(bytes, levels.minLevel);
    AppendLittleEndian(bytes, levels.maxLevel);
}

ContourLevels LevelsAt(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return {LittleEndianAt<double>(bytes, at), LittleEndianAt<double>(bytes, at + 8),
            LittleEndianAt<double>(bytes, at + 16), LittleEndianAt<double>(bytes, at + 24)};
}

// Counts from start, so a header can be appended to a vector that already holds data. size must
// cover what was written since start, or the resize would cut it off.
void PadTo(std::vector<std::uint8_t>& bytes, std::size_t start, std::size_t size)
{
    bytes.resize(start + size, 0);
}

// The number takes at least two digits: kind "U" and surface 3 give the extension U03. Without a
// drive, the job and extension are joined here.
std::string SurfaceFilePath(const std::string& drive, const std::string& folder, const std::string& job,
                            const char* kind, int surfaceNumber)
{
    const std::string extension = FormatC("%s%02d", kind, surfaceNumber);
    if (drive.empty())
        return JobFileFoundOrNamed(folder, job + "." + extension);
    return JobFilePath(drive, folder, job, extension);
}

}  // namespace

std::string CutsFilePath(const std::string& drive, const std::string& folder, const std::string& job,
                         int surfaceNumber)
{
    return SurfaceFilePath(drive, folder, job, "U", surfaceNumber);
}

std::string ContourFilePath(const std::string& drive, const std::string& folder, const std::string& job,
                            int surfaceNumber)
{
    return SurfaceFilePath(drive, folder, job, "C", surfaceNumber);
}

// The added 0.0001 lets a quotient just under a whole number count as whole: 3.99995 has
// floor(4.00005) = 4 and differs by 0.00005, so it is major, while 2.5 differs by 0.5 and is not.
// A zero interval yields NaN, which fails the comparison, so no level is major.
bool IsMajorLevel(double level, double majorInterval)
{
    const double q = std::fabs(level / majorInterval);
    return std::fabs(q - std::floor(q + 0.0001)) < 0.0001;
}

void AppendCutsFileHeader(std::vector<std::uint8_t>& bytes, const CutsFileHeader& header)
{
    const std::size_t start = bytes.size();
    AppendLittleEndian(bytes, std::uint16_t{1});
    AppendLittleEndian(bytes, header.originEasting);
    AppendLittleEndian(bytes, header.originNorthing);
    AppendLevels(bytes, header.levels);
    PadTo(bytes, start, kContourFileHeaderSize);
}

void AppendContourFileHeader(std::vector<std::uint8_t>& bytes, const ContourLevels& levels)
{
    const std::size_t start = bytes.size();
    AppendLittleEndian(bytes, std::uint16_t{1});
    AppendLevels(bytes, levels);
    PadTo(bytes, start, kContourFileHeaderSize);
}

// Both counts are stored in 16 bits, so labels and vertices may number at most 65535 each. Exactly
// vertexCount vertices must follow for the next line to be found.
void AppendContourLineHead(std::vector<std::uint8_t>& bytes, const ContourLine& line, std::size_t vertexCount)
{
    AppendLittleEndian(bytes, static_cast<std::uint16_t>(line.closed ? 1 : 0));
    AppendLittleEndian(bytes, line.level);
    AppendLittleEndian(bytes, static_cast<std::uint16_t>(line.major ? 1 : 0));
    AppendLittleEndian(bytes, static_cast<std::uint16_t>(line.labels.size()));
    for (double distance : line.labels) {
        AppendLittleEndian(bytes, distance);
        // Fills the second half of a 16-byte label entry; ReadContourLineAt steps over it.
        AppendLittleEndian(bytes, 1e15);
    }
    AppendLittleEndian(bytes, static_cast<std::uint16_t>(vertexCount));
}

// The eastings set the vertex count, so northings must be at least as long.
void AppendContourLine(std::vector<std::uint8_t>& bytes, const ContourLine& line)
{
    AppendContourLineHead(bytes, line, line.eastings.size());
    for (std::size_t i = 0; i < line.eastings.size(); ++i)
        AppendContourVertex(bytes, line.eastings[i], line.northings[i]);
}

// Unlike the cuts file's header, this has no leading 16-bit word and no padding: 48 bytes in all.
void AppendCopyFileHeader(std::vector<std::uint8_t>& bytes, const CutsFileHeader& header)
{
    AppendLittleEndian(bytes, header.originEasting);
    AppendLittleEndian(bytes, header.originNorthing);
    AppendLevels(bytes, header.levels);
}

// Offset 2 passes over the leading 16-bit word, whose value is not checked.
bool ReadCutsFileHeader(const std::vector<std::uint8_t>& bytes, CutsFileHeader& header)
{
    if (bytes.size() < kContourFileHeaderSize)
        return false;
    header.originEasting = LittleEndianAt<double>(bytes, 2);
    header.originNorthing = LittleEndianAt<double>(bytes, 10);
    header.levels = LevelsAt(bytes, 18);
    return true;
}

// The division drops an incomplete cut at the end of the file.
std::size_t CutsFileCutCount(const std::vector<std::uint8_t>& bytes)
{
    return bytes.size() < kContourFileHeaderSize ? 0
                                                 : (bytes.size() - kContourFileHeaderSize) / kContourCutSize;
}

// There is no origin in this header, so the levels start at 2 instead of 18.
bool ReadContourFileHeader(const std::vector<std::uint8_t>& bytes, ContourLevels& levels)
{
    if (bytes.size() < kContourFileHeaderSize)
        return false;
    levels = LevelsAt(bytes, 2);
    return true;
}

// Works on local copies, so position and line change only when a whole line was read.
bool ReadContourLineAt(const std::vector<std::uint8_t>& bytes, std::size_t& position, ContourLine& line)
{
    constexpr std::size_t kFixedPart = 2 + 8 + 2 + 2;
    std::size_t at = position;
    // The first test keeps the unsigned subtraction from wrapping. The least a line takes is 16
    // bytes: 14 fixed and 2 for the vertex count.
    if (at > bytes.size() || bytes.size() - at < kFixedPart + 2)
        return false;
    ContourLine read;
    read.closed = LittleEndianAt<std::uint16_t>(bytes, at) != 0;
    read.level = LittleEndianAt<double>(bytes, at + 2);
    read.major = LittleEndianAt<std::uint16_t>(bytes, at + 10) != 0;
    const std::size_t labelCount = LittleEndianAt<std::uint16_t>(bytes, at + 12);
    at += kFixedPart;
    // Includes the vertex count behind the labels: two labels need 32 + 2 = 34 bytes.
    if (bytes.size() - at < labelCount * 16 + 2)
        return false;
    for (std::size_t i = 0; i < labelCount; ++i)
        read.labels.push_back(LittleEndianAt<double>(bytes, at + 16 * i));
    at += labelCount * 16;
    const std::size_t vertexCount = LittleEndianAt<std::uint16_t>(bytes, at);
    at += 2;
    if (bytes.size() - at < vertexCount * 16)
        return false;
    read.eastings.resize(vertexCount);
    read.northings.resize(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        read.eastings[i] = LittleEndianAt<double>(bytes, at + 16 * i);
        read.northings[i] = LittleEndianAt<double>(bytes, at + 16 * i + 8);
    }
    position = at + vertexCount * 16;
    line = std::move(read);
    return true;
}

// Stops at the first incomplete line and keeps those before it. Each success advances position by
// at least 16 bytes, so the loop ends; bytes shorter than the header give no lines.
std::vector<ContourLine> ContourLinesOf(const std::vector<std::uint8_t>& bytes)
{
    std::vector<ContourLine> lines;
    std::size_t position = kContourFileHeaderSize;
    ContourLine line;
    while (ReadContourLineAt(bytes, position, line))
        lines.push_back(std::move(line));
    return lines;
}

}  // namespace qm
