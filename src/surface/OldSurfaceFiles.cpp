/*
 * Converts between a surface and the two fixed-layout files of older jobs. Reading goes by byte
 * offset through OldFieldReader, so a parameters file that ends early still gives the fields it
 * holds whole. Writing streams the same fields in sequence, so the order of the output statements
 * must keep matching the offsets below. The interval file is read in one go and needs its full
 * size.
 */
#include "surface/OldSurfaceFiles.h"

#include "platform/Archive.h"
#include "platform/AsciiCase.h"
#include "surface/SurfaceFileFields.h"

#include <array>

namespace qm {

namespace {

constexpr int kOldRanges = 10;
constexpr std::size_t kOldCodeField = 8;
constexpr const char* kNoCode = "$$$";
// Where the fields of CONTPRM2 lie.
constexpr std::size_t kFirstNumbersAt = 40;
// Ten four-byte numbers take 40 bytes, so the last numbers start at 40 + 40 = 80; ten codes of 8
// bytes take 80, so the last codes start at 120 + 80 = 200 and the type at 280.
constexpr std::size_t kLastNumbersAt = 80;
constexpr std::size_t kFirstCodesAt = 120;
constexpr std::size_t kLastCodesAt = 200;
constexpr std::size_t kTypeAt = 280;
constexpr std::size_t kMinPointDistanceAt = 282;
constexpr std::size_t kMaxEdgeLengthAt = 286;
constexpr std::size_t kPolygonSwitchAt = 290;

// Reads the fields of a file that may end early: a field is read only when all its bytes are there.
class OldFieldReader {
public:
    // Keeps a reference, so the bytes must outlive the reader.
    explicit OldFieldReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    template <class Value>
    void Read(std::size_t offset, Value& value) const
    {
        // The value is left untouched when its bytes are not all there, so callers set their
        // preset before reading.
        if (!Holds(offset, sizeof(Value)))
            return;
        // The size of the variable decides how many bytes are read, so its type must match the
        // field in the file.
        Archive archive = At(offset, sizeof(Value));
        archive >> value;
    }
    // A code field "%.8s"; false when the file ends before it.
    bool ReadCode(std::size_t offset, std::string& code) const
    {
        if (!Holds(offset, kOldCodeField))
            return false;
        Archive archive = At(offset, kOldCodeField);
        code = ReadFixedText(archive, kOldCodeField, kOldCodeField);
        return true;
    }
    bool Holds(std::size_t offset, std::size_t size) const { return offset + size <= bytes_.size(); }

private:
    Archive At(std::size_t offset, std::size_t size) const
    {
        return Archive::ForLoading(
            std::vector<std::uint8_t>(bytes_.begin() + static_cast<std::ptrdiff_t>(offset),
                                      bytes_.begin() + static_cast<std::ptrdiff_t>(offset + size)));
    }

    const std::vector<std::uint8_t>& bytes_;
};

void ReadOldPointRanges(const OldFieldReader& reader, CSurface& surface)
{
    for (std::size_t k = 0; k < kOldRanges; ++k) {
        std::int32_t first = 0;
        std::int32_t last = 0;
        // The last number lies 40 bytes behind its first number, so this one test covers both:
        // range 2 needs 92 bytes.
        if (!reader.Holds(kLastNumbersAt + 4 * k, 4))
            return;
        reader.Read(kFirstNumbersAt + 4 * k, first);
        reader.Read(kLastNumbersAt + 4 * k, last);
        if (first == 0)
            return;
        surface.AddPointRange(first, last, 1, true);
    }
}

void ReadOldCodeRanges(const OldFieldReader& reader, CSurface& surface)
{
    for (std::size_t k = 0; k < kOldRanges; ++k) {
        std::string first;
        std::string last;
        // The last code is read before the end mark is tested, so a range cut off in its last code
        // ends the list as well.
        if (!reader.ReadCode(kFirstCodesAt + kOldCodeField * k, first) ||
            !reader.ReadCode(kLastCodesAt + kOldCodeField * k, last) ||
            EqualIgnoringAsciiCase(first, kNoCode))
            return;
        surface.AddCodeRange(first, last, 1, true);
    }
}

}  // namespace

CSurface SurfaceFromOldParameters(const std::vector<std::uint8_t>& bytes)
{
    const OldFieldReader reader(bytes);
    CSurface surface;
    surface.m_number = 1;
    surface.m_name = "Surface1";
    surface.m_minPointDistance = 0.001f;
    surface.m_maxEdgeLength = 0.0f;
    reader.Read(0, surface.m_minEasting);
    reader.Read(8, surface.m_maxEasting);
    reader.Read(16, surface.m_minNorthing);
    reader.Read(24, surface.m_maxNorthing);
    // The file holds the levels as four-byte floats, hence the float locals. A level whose bytes
    // are missing comes out as 0.
    float minLevel = 0.0f;
    float maxLevel = 0.0f;
    reader.Read(32, minLevel);
    reader.Read(36, maxLevel);
    surface.m_minLevel = minLevel;
    surface.m_maxLevel = maxLevel;
    ReadOldPointRanges(reader, surface);
    ReadOldCodeRanges(reader, surface);
    reader.Read(kTypeAt, surface.m_type);
    reader.Read(kMinPointDistanceAt, surface.m_minPointDistance);
    reader.Read(kMaxEdgeLengthAt, surface.m_maxEdgeLength);
    // Stays 0, the switch off, in a file of 290 bytes, which ends just before this field. The
    // stored 0xFFFF becomes -1 in the signed member, which counts as on.
    std::uint16_t polygons = 0;
    reader.Read(kPolygonSwitchAt, polygons);
    surface.m_useAreaPolygons = static_cast<std::int16_t>(polygons);
    return surface;
}

bool AddOldIntervals(const std::vector<std::uint8_t>& bytes, CSurface& surface)
{
    if (bytes.size() < kOldIntervalsFileSize)
        return false;
    Archive archive = Archive::ForLoading(bytes);
    double minLevel = 0.0;
    double maxLevel = 0.0;
    double major = 0.0;
    double minor = 0.0;
    // The major interval comes before the minor one in the file, while the entries are added minor
    // first. Both entries get the same pair of levels.
    archive >> minLevel >> maxLevel >> major >> minor;
    surface.AddContourInterval(minor, kMinorIntervalName, minLevel, maxLevel, true);
    surface.AddContourInterval(major, kMajorIntervalName, minLevel, maxLevel, true);
    return true;
}

std::vector<std::uint8_t> OldParametersFileBytes(const CSurface& surface)
{
    std::array<PointRange, kOldRanges> points{};
    std::array<CodeRange, kOldRanges> codes;
    // Unused slots carry the mark at which ReadOldCodeRanges stops.
    codes.fill({kNoCode, kNoCode, 1});
    std::size_t pointCount = 0;
    // Ranges that are not include ranges take no slot: include, exclude, include fills slots 0 and
    // 1. Include ranges after the tenth are dropped.
    for (const PointRange& range : surface.PointRanges())
        if (range.include != 0 && pointCount < kOldRanges)
            points[pointCount++] = range;
    std::size_t codeCount = 0;
    for (const CodeRange& range : surface.CodeRanges())
        if (range.include != 0 && codeCount < kOldRanges)
            codes[codeCount++] = range;

    Archive archive = Archive::ForStoring();
    // Four eight-byte limits and two levels cast to four bytes make 40 bytes, which is where the
    // first numbers must start.
    archive << surface.m_minEasting << surface.m_maxEasting << surface.m_minNorthing << surface.m_maxNorthing
            << static_cast<float>(surface.m_minLevel) << static_cast<float>(surface.m_maxLevel);
    // The firsts of the ten ranges are written together, then their lasts, as the reader's
    // separate offsets expect.
    for (const PointRange& range : points)
        archive << range.from;
    for (const PointRange& range : points)
        archive << range.to;
    for (const CodeRange& range : codes)
        WriteFixedText(archive, range.from, kOldCodeField, kOldCodeField);
    for (const CodeRange& range : codes)
        WriteFixedText(archive, range.to, kOldCodeField, kOldCodeField);
    // These last 12 bytes bring the file from 280 to 292. Any nonzero switch is written as 0xFFFF.
    archive << surface.m_type << surface.m_minPointDistance << surface.m_maxEdgeLength
            << static_cast<std::uint16_t>(surface.m_useAreaPolygons != 0 ? 0xFFFF : 0);
    return archive.Bytes();
}

std::vector<std::uint8_t> OldIntervalsFileBytes(const CSurface& surface)
{
    Archive archive = Archive::ForStoring();
    // Both levels come from entry 0. Entry 1 goes before entry 0 because AddOldIntervals takes the
    // third value as the major interval and the fourth as the minor.
    archive << surface.GetContourMin(0) << surface.GetContourMax(0) << surface.GetContourInterval(1)
            << surface.GetContourInterval(0);
    return archive.Bytes();
}

}  // namespace qm
