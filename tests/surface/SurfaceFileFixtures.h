/*
 * Builds the bytes of a surfaces file independently of the program's own writer, so that reading
 * and saving can be checked against a second statement of the layout. A HandSurface holds the
 * values of one surface, AppendHandSurface writes it in file order, and HandSurfaceFile puts a
 * 256-byte header before a run of them. ReservedFields and SurfaceEnd vary the result without
 * changing the values. The order and widths of the writes are the format, so a change here changes
 * what the tests demand.
 */
#pragma once

#include "testing/PointStoreTesting.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qm::test {

// A surface as the surfaces file lays it out, for fixtures written field by field.
struct HandSurface {
    std::int16_t number = 1;
    std::int16_t type = 0;
    std::string name;
    double minEasting = 0.0;
    double maxEasting = 0.0;
    double minNorthing = 0.0;
    double maxNorthing = 0.0;
    double minLevel = 0.0;
    double maxLevel = 0.0;
    double minPointDistance = 0.0;
    double maxEdgeLength = 0.0;
    // Zero means the polygons are not used; the fixtures write -1 for use.
    std::int16_t useAreaPolygons = 0;
    struct Range {
        std::int32_t from;
        std::int32_t to;
        // 1 takes the range in and 0 leaves it out; code ranges and layers follow the same rule.
        std::int32_t include;
    };
    struct Codes {
        std::string from;
        std::string to;
        std::int32_t include;
    };
    struct Layer {
        std::string name;
        std::int32_t include;
    };
    struct Interval {
        std::string name;
        double minLevel;
        double maxLevel;
        double interval;
    };
    struct Band {
        double upperHeight;
        std::int32_t colour;
    };
    std::vector<Range> points;
    std::vector<Codes> codes;
    std::vector<Layer> layers;
    // Vertices are written as given, so a ring that is to be closed must repeat its first vertex
    // at the end.
    std::vector<std::vector<std::pair<double, double>>> polygons;
    std::vector<Interval> intervals;
    std::vector<Band> bands;
    // Written in every version, although the bands themselves begin with version 2.
    std::uint16_t useColours = 0;
    std::uint16_t showLegend = 0;
    double legendEasting = 0.0;
    double legendNorthing = 0.0;
};

// What a fixture writes in the fields the reader passes over.
struct ReservedFields {
    std::uint8_t headerFiller = 0;
    // The defaults here must equal what the program's writer puts in these fields, because the
    // tests compare its output with default fixtures byte for byte.
    std::int16_t reserved1 = -1;
    std::int16_t reserved2 = -1;
    std::int16_t reserved3 = 0;
    std::int32_t reserved4 = 0;
    std::uint8_t recordFiller = 0;
    // The second minimum level of an interval entry: the entry's own minimum when absent.
    bool otherSecondMinimum = false;
    std::int16_t intervalReserved1 = -1;
    std::int16_t intervalReserved2 = -1;
    std::int32_t intervalReserved3 = 0;
    std::uint8_t intervalFiller = 0;
};

// Where a fixture of a surface stops.
enum class SurfaceEnd { Whole, AfterLayerSelections };

// Appends one surface: a fixed record of 256 bytes, then the lists, each behind its own count. The
// version decides only the tail, with bands from 2 on and the legend from 3 on.
inline void AppendHandSurface(FixtureBytes& bytes, const HandSurface& s, int version,
                              const ReservedFields& reserved = {}, SurfaceEnd end = SurfaceEnd::Whole)
{
    bytes.I16(s.number).I16(s.type).Text(s.name, 31);
    bytes.I16(reserved.reserved1).I16(reserved.reserved2).I16(reserved.reserved3).I32(reserved.reserved4);
    bytes.F64(s.minEasting).F64(s.maxEasting).F64(s.minNorthing).F64(s.maxNorthing);
    bytes.F64(s.minLevel).F64(s.maxLevel).F64(s.minPointDistance).F64(s.maxEdgeLength).I16(s.useAreaPolygons);
    // The fields so far take 111 bytes, and 145 of filler bring the record to 256.
    for (int k = 0; k < 145; ++k)
        bytes.U8(reserved.recordFiller);
    // List counts have 16 bits, so a fixture's list must not exceed 65535 entries, or the count
    // and the entries that follow would disagree.
    bytes.U16(static_cast<std::uint16_t>(s.points.size()));
    for (const auto& range : s.points)
        bytes.I32(range.from).I32(range.to).I32(range.include);
    bytes.U16(static_cast<std::uint16_t>(s.codes.size()));
    for (const auto& range : s.codes)
        bytes.Text(range.from, 9).Text(range.to, 9).I32(range.include);
    bytes.U16(static_cast<std::uint16_t>(s.layers.size()));
    for (const auto& layer : s.layers)
        bytes.Text(layer.name, 33).I32(layer.include);
    // Stops before the polygon count, so not even a zero count stands for the parts left out.
    if (end == SurfaceEnd::AfterLayerSelections)
        return;
    bytes.U16(static_cast<std::uint16_t>(s.polygons.size()));
    for (const auto& polygon : s.polygons) {
        // A polygon's vertex count has 32 bits and a sign, unlike the 16-bit list counts.
        bytes.I32(static_cast<std::int32_t>(polygon.size()));
        for (const auto& [easting, northing] : polygon)
            bytes.F64(easting).F64(northing);
    }
    bytes.U16(static_cast<std::uint16_t>(s.intervals.size()));
    for (const auto& entry : s.intervals) {
        bytes.Text(entry.name, 31).F64(entry.minLevel).F64(entry.maxLevel);
        // The minimum level is stored twice. With the switch set, the second copy is 123 lower,
        // for instance -112.5 for 10.5, which shows whether a reader uses the wrong one.
        bytes.F64(reserved.otherSecondMinimum ? entry.minLevel - 123.0 : entry.minLevel).F64(entry.interval);
        bytes.I16(reserved.intervalReserved1).I16(reserved.intervalReserved2).I32(reserved.intervalReserved3);
        // The entry has 71 bytes before this filler and 128 after it.
        for (int k = 0; k < 57; ++k)
            bytes.U8(reserved.intervalFiller);
    }
    if (version >= 2) {
        bytes.U16(static_cast<std::uint16_t>(s.bands.size()));
        for (const auto& band : s.bands)
            bytes.F64(band.upperHeight).I32(band.colour);
    }
    bytes.U16(s.useColours);
    if (version >= 3)
        bytes.U16(s.showLegend).F64(s.legendEasting).F64(s.legendNorthing);
}

// A whole surfaces file of that version holding the surfaces.
inline std::vector<std::uint8_t> HandSurfaceFile(const std::vector<HandSurface>& surfaces, int version,
                                                 const ReservedFields& reserved = {},
                                                 SurfaceEnd lastEnd = SurfaceEnd::Whole)
{
    FixtureBytes bytes;
    // Version and surface count take 4 bytes; the 252 bytes of filler complete the 256-byte
    // header.
    bytes.U16(static_cast<std::uint16_t>(version)).U16(static_cast<std::uint16_t>(surfaces.size()));
    for (int k = 0; k < 252; ++k)
        bytes.U8(reserved.headerFiller);
    // Only the last surface may stop early, since bytes after a shortened one would be read as its
    // missing parts.
    for (std::size_t s = 0; s < surfaces.size(); ++s)
        AppendHandSurface(bytes, surfaces[s], version, reserved,
                          s + 1 == surfaces.size() ? lastEnd : SurfaceEnd::Whole);
    return bytes.Bytes();
}

// Two surfaces with every part: the ground with point, code and layer selections that include and
// exclude, two polygons, four interval entries, two bands and a legend; and a design surface.
inline std::vector<HandSurface> TwoHandSurfaces()
{
    HandSurface ground;
    ground.number = 1;
    ground.type = 0;
    ground.name = "Ground";
    ground.minEasting = 1000.0;
    ground.maxEasting = 1100.0;
    ground.minNorthing = 2000.0;
    ground.maxNorthing = 2100.0;
    ground.minLevel = 10.5;
    ground.maxLevel = 20.25;
    ground.minPointDistance = 0.5;
    ground.maxEdgeLength = 50.0;
    ground.useAreaPolygons = -1;
    // Two entries in each selection list keep the first surface's offsets fixed; tests that patch
    // bytes add up these sizes by hand.
    ground.points = {{1, 100, 1}, {50, 60, 0}};
    ground.codes = {{"A", "ZZZZZZZZ", 1}, {"TREE", "TREE", 0}};
    ground.layers = {{"TOPO", 1}, {"TEMP", 0}};
    ground.polygons = {{{1000.0, 2000.0}, {1100.0, 2000.0}, {1100.0, 2100.0}, {1000.0, 2000.0}},
                       {{1010.0, 2010.0}, {1020.0, 2010.0}, {1010.0, 2010.0}}};
    // The intervals come in pairs of minor and major over one level range, the major being five
    // times the minor.
    ground.intervals = {{"minor", 10.5, 20.25, 1.0},
                        {"major", 10.5, 20.25, 5.0},
                        {"minor", 11.0, 19.0, 0.5},
                        {"major", 11.0, 19.0, 2.5}};
    ground.bands = {{12.0, 0x0000FF}, {18.0, 0x00FF00}};
    ground.useColours = 1;
    ground.showLegend = 1;
    ground.legendEasting = 1050.0;
    ground.legendNorthing = 2050.0;

    HandSurface pad;
    pad.number = 3;
    pad.type = 1;
    pad.name = "Design pad";
    pad.minEasting = 1020.0;
    pad.maxEasting = 1040.0;
    pad.minNorthing = 2020.0;
    pad.maxNorthing = 2040.0;
    pad.minLevel = 12.0;
    pad.maxLevel = 12.0;
    pad.minPointDistance = 0.25;
    // Codes, layers, polygons and bands stay empty here, so the zero counts are covered as well.
    pad.points = {{200, 210, 1}};
    pad.intervals = {{"minor", 12.0, 12.0, 0.25}, {"major", 12.0, 12.0, 1.25}};
    return {ground, pad};
}

}  // namespace qm::test
