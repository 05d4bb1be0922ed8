#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace qm {

// The contour files of a surface: the cuts file <job>.Unn that Calculate Contours writes, the
// contour file <job>.Cnn that Save Contours writes from it, and the copy of the joined cuts
// CNEWN/D/C/I.<job>. All are little-endian, without padding.

inline constexpr std::size_t kContourFileHeaderSize = 256;
inline constexpr std::size_t kContourCutSize = 20;
inline constexpr std::size_t kContourCopyHeaderSize = 48;
// A contour file's line holds at most this many vertices; its counts are 16-bit.
inline constexpr std::size_t kMaxLineVertices = 65535;

// One straight cut of a triangle at a level: its two ends in whole millimetres from the cuts
// file's origin.
struct ContourCut {
    float level = 0.0f;
    std::int32_t e1 = 0;
    std::int32_t n1 = 0;
    std::int32_t e2 = 0;
    std::int32_t n2 = 0;
    friend bool operator==(const ContourCut&, const ContourCut&) = default;
};

// The levels of a set of contours, as both headers hold them.
struct ContourLevels {
    double majorInterval = 0.0;
    double interval = 0.0;
    double minLevel = 0.0;
    double maxLevel = 0.0;
};

// The cuts file's header: the origin (millimetres) of the first cut's first point and the levels.
struct CutsFileHeader {
    double originEasting = 0.0;
    double originNorthing = 0.0;
    ContourLevels levels;
};

// A joined contour line of the contour file.
struct ContourLine {
    bool closed = false;
    double level = 0.0;
    bool major = false;
    // Distances along the line at which a label is drawn.
    std::vector<double> labels;
    std::vector<double> eastings;
    std::vector<double> northings;
};

// The paths of a surface's cuts file (".U" and two digits) and contour file (".C"), found in any
// case, else named in their documented case.
std::string CutsFilePath(const std::string& drive, const std::string& folder, const std::string& job,
                         int surfaceNumber);
std::string ContourFilePath(const std::string& drive, const std::string& folder, const std::string& job,
                            int surfaceNumber);

// Whether a level is a whole multiple of the major interval (to 0.0001 of it).
bool IsMajorLevel(double level, double majorInterval);

// A millimetre offset of a coordinate from an origin in millimetres, truncated toward zero.
inline std::int32_t MillimetreOffset(double coordinate, double originMillimetres);

// Appends the 256-byte cuts file header, one 20-byte cut, the contour file's header, one contour
// line record, and the copy file's 48-byte header.
void AppendCutsFileHeader(std::vector<std::uint8_t>& bytes, const CutsFileHeader& header);
inline void AppendContourCut(std::vector<std::uint8_t>& bytes, const ContourCut& cut);
void AppendContourFileHeader(std::vector<std::uint8_t>& bytes, const ContourLevels& levels);
// The line's labels are written with 1e15 as their unused second value; at most kMaxLineVertices
// vertices are allowed.
void AppendContourLine(std::vector<std::uint8_t>& bytes, const ContourLine& line);
// A line record in two steps: all before its vertices (its flags, level, labels and vertexCount,
// the line's own vertices ignored), then each vertex.
void AppendContourLineHead(std::vector<std::uint8_t>& bytes, const ContourLine& line,
                           std::size_t vertexCount);
inline void AppendContourVertex(std::vector<std::uint8_t>& bytes, double easting, double northing);
void AppendCopyFileHeader(std::vector<std::uint8_t>& bytes, const CutsFileHeader& header);

// Reads a cuts file's header: false when the bytes are shorter than it.
bool ReadCutsFileHeader(const std::vector<std::uint8_t>& bytes, CutsFileHeader& header);
// The number of whole cuts after the header (a partial last record is none), and cut i of them.
std::size_t CutsFileCutCount(const std::vector<std::uint8_t>& bytes);
inline ContourCut CutsFileCutAt(const std::vector<std::uint8_t>& bytes, std::size_t i);

// Reads the contour file's header at the start of bytes; false when it is too short.
bool ReadContourFileHeader(const std::vector<std::uint8_t>& bytes, ContourLevels& levels);
// Reads the line record at position (counts unsigned), moving position past it; false, with
// position and line unchanged, when the record does not lie whole within the bytes.
bool ReadContourLineAt(const std::vector<std::uint8_t>& bytes, std::size_t& position, ContourLine& line);
// Every whole line record after the header, in file order.
std::vector<ContourLine> ContourLinesOf(const std::vector<std::uint8_t>& bytes);

// --- Inline definitions: the cuts are read and written one by one, millions a file --------------

namespace contour_file_detail {

template <typename T>
T LittleEndianAt(const std::uint8_t* at)
{
    using Unsigned = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                        std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint16_t>>;
    Unsigned bits = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&bits, at, sizeof(T));
    } else {
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bits |= static_cast<Unsigned>(static_cast<Unsigned>(at[i]) << (8 * i));
    }
    return std::bit_cast<T>(bits);
}

// Puts a value's bytes, little-endian, at out.
template <typename T>
void PutLittleEndian(std::uint8_t* out, T value)
{
    using Unsigned = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                        std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint16_t>>;
    auto bits = std::bit_cast<Unsigned>(value);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &bits, sizeof(T));
    } else {
        for (std::size_t i = 0; i < sizeof(T); ++i, bits = static_cast<Unsigned>(bits >> 8))
            out[i] = static_cast<std::uint8_t>(bits);
    }
}

}  // namespace contour_file_detail

inline std::int32_t MillimetreOffset(double coordinate, double originMillimetres)
{
    // A model spans far less than the 2,147 km an offset holds; the clamp only keeps the
    // conversion defined for a coordinate that is no position at all.
    constexpr double kLimit = std::numeric_limits<std::int32_t>::max();
    const double offset = coordinate * 1000.0 - originMillimetres;
    if (!(offset > -kLimit))
        return -std::numeric_limits<std::int32_t>::max();
    if (!(offset < kLimit))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(offset);
}

inline void AppendContourCut(std::vector<std::uint8_t>& bytes, const ContourCut& cut)
{
    using contour_file_detail::PutLittleEndian;
    std::uint8_t record[kContourCutSize];
    PutLittleEndian(record, cut.level);
    PutLittleEndian(record + 4, cut.e1);
    PutLittleEndian(record + 8, cut.n1);
    PutLittleEndian(record + 12, cut.e2);
    PutLittleEndian(record + 16, cut.n2);
    bytes.insert(bytes.end(), record, record + kContourCutSize);
}

inline void AppendContourVertex(std::vector<std::uint8_t>& bytes, double easting, double northing)
{
    using contour_file_detail::PutLittleEndian;
    std::uint8_t vertex[16];
    PutLittleEndian(vertex, easting);
    PutLittleEndian(vertex + 8, northing);
    bytes.insert(bytes.end(), vertex, vertex + sizeof vertex);
}

inline ContourCut CutsFileCutAt(const std::vector<std::uint8_t>& bytes, std::size_t i)
{
    using contour_file_detail::LittleEndianAt;
    const std::uint8_t* at = bytes.data() + kContourFileHeaderSize + i * kContourCutSize;
    return {LittleEndianAt<float>(at), LittleEndianAt<std::int32_t>(at + 4),
            LittleEndianAt<std::int32_t>(at + 8), LittleEndianAt<std::int32_t>(at + 12),
            LittleEndianAt<std::int32_t>(at + 16)};
}

}  // namespace qm
