/*
 * Converts between the list of surfaces and the bytes of the surfaces file. Reading runs through
 * one SurfaceListReader, whose archive position, version and fault text are shared by its steps;
 * each step checks that its bytes are there before taking them, and the first failure ends the
 * reading with the surfaces completed so far. Writing goes the same way through free functions
 * that emit the parts in the order the reader expects. The two sides share the size constants, so
 * a change to a field on one side must be made on the other too.
 */
#include "surface/SurfaceListFile.h"

#include "common/NumberText.h"
#include "platform/Archive.h"
#include "surface/SurfaceFileFields.h"

#include <algorithm>
#include <limits>

namespace qm {

namespace {

constexpr std::uint16_t kWrittenVersion = 3;
constexpr std::uint16_t kFirstBandsVersion = 2;
constexpr std::uint16_t kFirstLegendVersion = 3;
constexpr std::size_t kHeaderSize = 256;
constexpr std::size_t kRecordSize = 256;
constexpr std::size_t kNameField = 31;
// The record adds up to 256 bytes: number and type 4, name 31, reserved 10, eight doubles 64,
// area-polygon word 2, which makes 111, and this tail of 145.
constexpr std::size_t kRecordTail = 145;
constexpr std::size_t kPointRangeSize = 12;
constexpr std::size_t kCodeField = 9;
// Two code fields of 9 bytes and a 4-byte include flag make 22 bytes an entry.
constexpr std::size_t kCodeRangeSize = 2 * kCodeField + 4;
constexpr std::size_t kLayerField = 33;
constexpr std::size_t kLayerSelectionSize = kLayerField + 4;
constexpr std::size_t kPolygonVertexSize = 16;
constexpr std::size_t kIntervalSize = 128;
constexpr std::size_t kIntervalNameField = 31;
// An interval entry adds up to 128 bytes: name 31, four doubles 32, reserved 8, which makes 71,
// and this tail of 57.
constexpr std::size_t kIntervalTail = 57;
constexpr std::size_t kColourBandSize = 12;
// What the fields of a record before the extents hold: -1, -1, 0 (16-bit) and 0 (32-bit).
constexpr std::size_t kReservedSize = 2 + 2 + 2 + 4;

constexpr const char* kEndsEarly = "it ends before its last surface is complete";
constexpr const char* kCountBeyondEnd = "it counts more entries than it holds";
constexpr const char* kOtherVersion = "it is of version %u, which this program does not read";

// Reads one surface after another; the first fault stops it and says why.
class SurfaceListReader {
public:
    explicit SurfaceListReader(std::vector<std::uint8_t> bytes)
        : archive_(Archive::ForLoading(std::move(bytes)))
    {
    }

    SurfaceListFileContents Read()
    {
        SurfaceListFileContents contents;
        // The whole header must be present before even the version is looked at, which also covers
        // the skip below.
        if (!archive_.CanRead(1, kHeaderSize)) {
            contents.fault = kEndsEarly;
            return contents;
        }
        std::uint16_t count = 0;
        archive_ >> version_ >> count;
        // Version and count take the first 4 bytes, leaving 252 to pass over.
        Skip(kHeaderSize - 4);
        // The layout depends on the version, so an unknown one is refused before any surface is
        // read.
        if (version_ < 1 || version_ > kWrittenVersion) {
            contents.fault = FormatC(kOtherVersion, static_cast<unsigned>(version_));
            return contents;
        }
        // The count is not checked against the file size here; a count that is too high shows up
        // as a fault in ReadSurface. Bytes after the last counted surface are not looked at.
        for (int s = 0; s < count; ++s) {
            auto surface = std::make_unique<CSurface>();
            // A surface that fails midway is dropped with its pointer, so the list holds only
            // complete ones.
            if (!ReadSurface(*surface)) {
                contents.fault = fault_;
                break;
            }
            // Some of the setters used while reading are given no sign that the data comes from a
            // file, so the modified flag is reset once the surface is whole.
            surface->ClearModified();
            contents.surfaces.push_back(std::move(surface));
        }
        return contents;
    }

private:
    // Returning false lets a check and its reason stand in one expression, as in "CanRead(...) ||
    // Fail(...)".
    bool Fail(const char* reason)
    {
        fault_ = reason;
        return false;
    }
    // The size is not checked here; each caller has already made sure that the bytes are there.
    void Skip(std::size_t size)
    {
        std::vector<std::uint8_t> skipped(size);
        archive_.ReadBytes(skipped.data(), size);
    }
    // A count of entries of entrySize bytes each, when that many follow.
    bool ReadCount(std::uint16_t& count, std::size_t entrySize)
    {
        if (!archive_.CanRead(1, sizeof count))
            return Fail(kEndsEarly);
        archive_ >> count;
        // Once this passes, entries of fixed size can be read without further checks. A count of 3
        // point ranges, for instance, needs 36 more bytes.
        return archive_.CanRead(count, entrySize) || Fail(kCountBeyondEnd);
    }
    bool Need(std::size_t size) { return archive_.CanRead(1, size) || Fail(kEndsEarly); }

    bool ReadSurface(CSurface& surface)
    {
        // This one check covers every read and skip in ReadRecord, which has none of its own.
        if (!Need(kRecordSize))
            return false;
        ReadRecord(surface);
        if (!ReadPointRanges(surface) || !ReadCodeRanges(surface) || !ReadLayerSelections(surface))
            return false;
        // A file may end where the polygons should begin: the surface then has none, nor any of the
        // parts after them.
        if (archive_.Remaining() == 0)
            return true;
        if (!ReadPolygons(surface) || !ReadIntervals(surface))
            return false;
        // The bands lie between the intervals and the use-colours word, so for version 1 the step
        // must be left out, not read as empty.
        if (version_ >= kFirstBandsVersion && !ReadColourBands(surface))
            return false;
        if (!Need(2))
            return false;
        std::uint16_t useColours = 0;
        archive_ >> useColours;
        surface.SetUseColors(useColours != 0 ? 1 : 0);
        if (version_ >= kFirstLegendVersion) {
            // The legend is a 2-byte word and two 8-byte coordinates, 18 bytes in all.
            if (!Need(2 + 8 + 8))
                return false;
            std::uint16_t showLegend = 0;
            double easting = 0.0;
            double northing = 0.0;
            archive_ >> showLegend >> easting >> northing;
            surface.SetShowLegend(showLegend != 0 ? 1 : 0);
            surface.SetLegendEasting(easting);
            surface.SetLegendNorthing(northing);
        }
        return true;
    }

    void ReadRecord(CSurface& surface)
    {
        archive_ >> surface.m_number >> surface.m_type;
        surface.m_name = ReadFixedText(archive_, kNameField, kSurfaceNameLength);
        Skip(kReservedSize);
        // The file holds these two as doubles while the surface keeps floats; reading straight
        // into the floats would take too few bytes and shift all that follows.
        double minPointDistance = 0.0;
        double maxEdgeLength = 0.0;
        archive_ >> surface.m_minEasting >> surface.m_maxEasting >> surface.m_minNorthing >>
            surface.m_maxNorthing >> surface.m_minLevel >> surface.m_maxLevel >> minPointDistance >>
            maxEdgeLength >> surface.m_useAreaPolygons;
        surface.m_minPointDistance = static_cast<float>(minPointDistance);
        surface.m_maxEdgeLength = static_cast<float>(maxEdgeLength);
        Skip(kRecordTail);
    }

    bool ReadPointRanges(CSurface& surface)
    {
        std::uint16_t count = 0;
        if (!ReadCount(count, kPointRangeSize))
            return false;
        for (int k = 0; k < count; ++k) {
            PointRange range;
            archive_ >> range.from >> range.to >> range.include;
            surface.AddPointRange(range.from, range.to, range.include, true);
        }
        return true;
    }

    bool ReadCodeRanges(CSurface& surface)
    {
        std::uint16_t count = 0;
        if (!ReadCount(count, kCodeRangeSize))
            return false;
        for (int k = 0; k < count; ++k) {
            // The two codes are read in separate statements because C++ leaves the order of
            // evaluating function arguments open, and the ends of the range could be swapped.
            const std::string from = ReadFixedText(archive_, kCodeField, kRangeCodeLength);
            const std::string to = ReadFixedText(archive_, kCodeField, kRangeCodeLength);
            std::int32_t include = 0;
            archive_ >> include;
            surface.AddCodeRange(from, to, include, true);
        }
        return true;
    }

    bool ReadLayerSelections(CSurface& surface)
    {
        std::uint16_t count = 0;
        if (!ReadCount(count, kLayerSelectionSize))
            return false;
        for (int k = 0; k < count; ++k) {
            const std::string name = ReadFixedText(archive_, kLayerField, kSelectionLayerLength);
            std::int32_t include = 0;
            archive_ >> include;
            surface.AddLayerSelection(name, include, true);
        }
        return true;
    }

    bool ReadPolygons(CSurface& surface)
    {
        std::uint16_t count = 0;
        // Polygons vary in size, so the count is tested against the least each can take, its
        // 4-byte vertex count.
        if (!ReadCount(count, 4))
            return false;
        for (int p = 0; p < count; ++p) {
            // The vertices of earlier polygons may have used up the bytes that the test of the
            // polygon count relied on, so each polygon is checked again.
            if (!Need(4))
                return false;
            std::int32_t vertices = 0;
            archive_ >> vertices;
            // The negative case must come first, since the cast would turn -1 into a huge unsigned
            // number. Testing before the vectors are made also keeps their size within what the
            // file holds.
            if (vertices < 0 || !archive_.CanRead(static_cast<std::uint64_t>(vertices), kPolygonVertexSize))
                return Fail(kCountBeyondEnd);
            std::vector<double> eastings(static_cast<std::size_t>(vertices));
            std::vector<double> northings(static_cast<std::size_t>(vertices));
            // The file alternates easting and northing for each vertex, while the polygon takes
            // two separate lists.
            for (std::size_t v = 0; v < eastings.size(); ++v)
                archive_ >> eastings[v] >> northings[v];
            surface.AddAreaPolygon(CAreaPolygon(std::move(eastings), std::move(northings)), true);
        }
        return true;
    }

    bool ReadIntervals(CSurface& surface)
    {
        std::uint16_t count = 0;
        if (!ReadCount(count, kIntervalSize))
            return false;
        for (int k = 0; k < count; ++k) {
            ContourInterval entry;
            entry.name = ReadFixedText(archive_, kIntervalNameField, kIntervalNameLength);
            // The lowest level is stored twice in an entry; the second copy is read to keep the
            // position and then dropped.
            double minLevelAgain = 0.0;
            archive_ >> entry.minLevel >> entry.maxLevel >> minLevelAgain >> entry.interval;
            // 128 - 31 - 32 leaves 65 bytes: the 8 reserved bytes and the tail of 57 that the
            // writer puts there.
            Skip(kIntervalSize - kIntervalNameField - 4 * 8);
            surface.AddContourInterval(entry.interval, entry.name, entry.minLevel, entry.maxLevel, true);
        }
        return true;
    }

    bool ReadColourBands(CSurface& surface)
    {
        std::uint16_t count = 0;
        if (!ReadCount(count, kColourBandSize))
            return false;
        for (int k = 0; k < count; ++k) {
            ColourBand band;
            archive_ >> band.upperHeight >> band.colour;
            surface.AddColorBand(band.upperHeight, band.colour);
        }
        return true;
    }

    Archive archive_;
    std::uint16_t version_ = 0;
    std::string fault_;
};

// The count written for a list: as many entries as a count can say.
template <class List>
std::uint16_t WrittenCount(const List& list)
{
    // Without the limit the cast would wrap: 70,000 entries would be written as 4,464 instead of
    // 65,535.
    return static_cast<std::uint16_t>(
        std::min<std::size_t>(list.size(), std::numeric_limits<std::uint16_t>::max()));
}

// The order and widths must mirror ReadRecord, and the total must stay at kRecordSize.
void WriteRecord(Archive& archive, const CSurface& surface)
{
    archive << surface.m_number << surface.m_type;
    WriteFixedText(archive, surface.m_name, kNameField, kSurfaceNameLength);
    archive << std::int16_t{-1} << std::int16_t{-1} << std::int16_t{0} << std::int32_t{0};
    // Floats widen to double exactly, so both distances read back as the same values. The
    // area-polygon word is -1 for any nonzero value, so 1 and -1 in memory give the same bytes.
    archive << surface.m_minEasting << surface.m_maxEasting << surface.m_minNorthing << surface.m_maxNorthing
            << surface.m_minLevel << surface.m_maxLevel << static_cast<double>(surface.m_minPointDistance)
            << static_cast<double>(surface.m_maxEdgeLength)
            << static_cast<std::int16_t>(surface.m_useAreaPolygons != 0 ? -1 : 0);
    WriteZeros(archive, kRecordTail);
}

void WriteSelections(Archive& archive, const CSurface& surface)
{
    // The limited count is also the loop bound, here and for the other lists, so the number
    // written and the entries that follow agree.
    const std::uint16_t points = WrittenCount(surface.PointRanges());
    archive << points;
    for (std::size_t k = 0; k < points; ++k) {
        const PointRange& range = surface.PointRanges()[k];
        archive << range.from << range.to << range.include;
    }
    const std::uint16_t codes = WrittenCount(surface.CodeRanges());
    archive << codes;
    for (std::size_t k = 0; k < codes; ++k) {
        const CodeRange& range = surface.CodeRanges()[k];
        WriteFixedText(archive, range.from, kCodeField, kRangeCodeLength);
        WriteFixedText(archive, range.to, kCodeField, kRangeCodeLength);
        archive << range.include;
    }
    const std::uint16_t layers = WrittenCount(surface.LayerSelections());
    archive << layers;
    for (std::size_t k = 0; k < layers; ++k) {
        const LayerSelection& selection = surface.LayerSelections()[k];
        WriteFixedText(archive, selection.name, kLayerField, kSelectionLayerLength);
        archive << selection.include;
    }
}

void WritePolygonsAndIntervals(Archive& archive, const CSurface& surface)
{
    const std::uint16_t polygons = WrittenCount(surface.AreaPolygons());
    archive << polygons;
    for (std::size_t p = 0; p < polygons; ++p) {
        const CAreaPolygon& polygon = surface.AreaPolygons()[p];
        // The loop runs over the eastings, so the file can be read back only while GetVertexCount
        // equals the length of both coordinate lists.
        archive << static_cast<std::int32_t>(polygon.GetVertexCount());
        for (std::size_t v = 0; v < polygon.Eastings().size(); ++v)
            archive << polygon.Eastings()[v] << polygon.Northings()[v];
    }
    const std::uint16_t intervals = WrittenCount(surface.ContourIntervals());
    archive << intervals;
    for (std::size_t k = 0; k < intervals; ++k) {
        const ContourInterval& entry = surface.ContourIntervals()[k];
        WriteFixedText(archive, entry.name, kIntervalNameField, kIntervalNameLength);
        // The lowest level goes out again in third place, where ReadIntervals expects its second
        // copy.
        archive << entry.minLevel << entry.maxLevel << entry.minLevel << entry.interval;
        archive << std::int16_t{-1} << std::int16_t{-1} << std::int32_t{0};
        WriteZeros(archive, kIntervalTail);
    }
}

// There are no version tests here, because the file is written as version 3, which has the bands
// and the legend.
void WriteColours(Archive& archive, const CSurface& surface)
{
    const std::uint16_t bands = WrittenCount(surface.ColourBands());
    archive << bands;
    for (std::size_t k = 0; k < bands; ++k)
        archive << surface.ColourBands()[k].upperHeight << surface.ColourBands()[k].colour;
    archive << static_cast<std::uint16_t>(surface.GetUseColors() ? 1 : 0)
            << static_cast<std::uint16_t>(surface.GetShowLegend() ? 1 : 0) << surface.GetLegendEasting()
            << surface.GetLegendNorthing();
}

}  // namespace

SurfaceListFileContents ReadSurfaceListFile(std::vector<std::uint8_t> bytes)
{
    return SurfaceListReader(std::move(bytes)).Read();
}

std::vector<std::uint8_t> SurfaceListFileBytes(const Surfaces& surfaces)
{
    Archive archive = Archive::ForStoring();
    // Both values are 16-bit, which accounts for the 4 bytes taken off the header's zeros.
    archive << kWrittenVersion << WrittenCount(surfaces);
    WriteZeros(archive, kHeaderSize - 4);
    for (std::size_t s = 0; s < WrittenCount(surfaces); ++s) {
        const CSurface& surface = *surfaces[s];
        WriteRecord(archive, surface);
        WriteSelections(archive, surface);
        WritePolygonsAndIntervals(archive, surface);
        WriteColours(archive, surface);
    }
    return archive.Bytes();
}

}  // namespace qm
