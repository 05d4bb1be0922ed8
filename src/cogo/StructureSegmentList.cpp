/*
 * Writes a structure's name and segments to an archive and reads them back; both functions go
 * through the same fields in the same order, so a change to one needs the same change in the
 * other.
 */
#include "cogo/StructureSegmentList.h"

#include "platform/Archive.h"

namespace qm {

namespace {

constexpr std::int32_t kStructureVersion = 1;

}  // namespace

void StoreStructure(Archive& archive, const StructureSegmentList& list)
{
    archive << kStructureVersion << list.name << static_cast<std::int32_t>(list.segments.size());
    for (const StructureSegment& segment : list.segments) {
        archive << segment.kind << segment.arc;
        for (const StructureVertex& vertex : segment.vertices)
            archive << vertex.east << vertex.north << vertex.height;
    }
}

bool LoadStructure(Archive& archive, StructureSegmentList& list)
{
    std::int32_t version = 0;
    std::int32_t count = 0;
    archive >> version >> list.name >> count;
    for (std::int32_t i = 0; i < count && !archive.Failed(); ++i) {
        StructureSegment segment;
        archive >> segment.kind >> segment.arc;
        for (StructureVertex& vertex : segment.vertices)
            archive >> vertex.east >> vertex.north >> vertex.height;
        // A segment cut short by a failure is dropped whole, so that no half-read vertices reach
        // the list.
        if (!archive.Failed())
            list.segments.push_back(segment);
    }
    return !archive.Failed();
}

}  // namespace qm
