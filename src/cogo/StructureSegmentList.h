#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class Archive;

// A vertex of a structure: east, north and height relative to the structure's insertion point; a
// height of 1e15 is missing.
struct StructureVertex {
    double east = 0.0;
    double north = 0.0;
    double height = 0.0;
    friend bool operator==(const StructureVertex&, const StructureVertex&) = default;
};

// One line or arc of a structure. A line runs from vertex 1 to vertex 2 (vertex 3 zeros); an arc
// runs from vertex 1 about the centre vertex 2 to vertex 3, its byte 1 for an arc of direction +1
// and 0xFF for -1.
struct StructureSegment {
    std::uint32_t kind = 0;
    std::uint8_t arc = 0;
    std::array<StructureVertex, 3> vertices{};

    bool IsArc() const { return arc != 0; }
    // The arc byte read as a signed value: 1 or -1 for an arc.
    int ArcDirection() const { return static_cast<std::int8_t>(arc); }
    // The last vertex of the segment: vertex 3 of an arc, else vertex 2.
    const StructureVertex& End() const { return vertices[IsArc() ? 2 : 1]; }
    friend bool operator==(const StructureSegment&, const StructureSegment&) = default;
};

// A structure's name and its segments in drawing order.
struct StructureSegmentList {
    std::string name;
    std::vector<StructureSegment> segments;
};

// The layout of a structure file: the version (1 is written, any is read), the name, the segment
// count and each segment's kind, arc byte and nine doubles (vertex 1, 2 and 3 as east, north,
// height), in the framework archive's bytes.
void StoreStructure(Archive& archive, const StructureSegmentList& list);
// Reads a structure file's content; false when the archive fails, with the segments read before
// the failure kept.
bool LoadStructure(Archive& archive, StructureSegmentList& list);

}  // namespace qm
