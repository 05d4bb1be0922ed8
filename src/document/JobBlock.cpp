/*
 * Turns a job's points and strings into one run of bytes and back. The block is a point count, the
 * points, a string count and the strings, each followed by its vertices. Reading checks every
 * count against the bytes left before making room for the records, and the first problem found
 * travels up to ReadJobBlock, which then returns no block at all. The writer and the two record
 * readers share the field order, so a new field must be added to both sides and to the minimum
 * sizes.
 */
#include "document/JobBlock.h"

#include "jobdb/PointStoreLayout.h"
#include "jobdb/StringFolder.h"
#include "platform/Archive.h"
#include "platform/Cp1252.h"

namespace qm {

namespace {

// The fewest bytes a point record and a string record take (every text empty), and a vertex.
constexpr std::size_t kMinPointBytes = 1 + 4 + 8 + 8 + 4 + 1 + 1 + 2 + 4 + 4 + 4 + 1;
// One byte for each of the two empty texts, then four each for the pen word, line type and vertex
// count: 14 in all. A figure set too high would make ReadCount refuse valid blocks.
constexpr std::size_t kMinStringBytes = 1 + 1 + 4 + 4 + 4;
constexpr std::size_t kVertexBytes = 2 + 4;

// The longest layer name a layer record keeps (its field ends with a NUL).
constexpr std::size_t kMaxLayerNameLength = sizeof(CLayerRecord::name) - 1;

constexpr const char* kEndsEarly = "the block ends early";

// Reads a count of records of at least recordBytes bytes each; false (with the problem) when it is
// negative or more than the bytes left can hold.
bool ReadCount(Archive& archive, std::size_t recordBytes, const char* what, std::int32_t& count,
               std::string& problem)
{
    archive >> count;
    if (archive.Failed()) {
        problem = kEndsEarly;
        return false;
    }
    // The sign is tested before the cast, which would turn -1 into a huge count. With 100 bytes
    // left and vertices of 6 bytes, a count of 16 passes and 17, needing 102, is refused before
    // the caller resizes anything.
    if (count < 0 || !archive.CanRead(static_cast<std::uint64_t>(count), recordBytes)) {
        problem = std::string("the count of ") + what + " is more than the block holds";
        return false;
    }
    return true;
}

bool TextFits(const std::string& text, std::size_t longest, const char* field, std::int32_t number,
              std::string& problem)
{
    if (text.size() <= longest)
        return true;
    problem = "the " + std::string(field) + " of point " + std::to_string(number) + " is longer than " +
              std::to_string(longest) + " characters";
    return false;
}

bool ReadPoint(Archive& archive, JobBlockPoint& point, std::string& problem)
{
    archive >> point.layer >> point.number >> point.easting >> point.northing >> point.height >> point.code >>
        point.description >> point.road >> point.chainage >> point.offset >> point.designHeight >>
        point.attribute;
    // One test covers the whole chain of reads above, and it comes before the length checks so
    // that a cut-off record is reported as such.
    if (archive.Failed()) {
        problem = kEndsEarly;
        return false;
    }
    // Stops at the first text that is too long, so when both layer and code are, the problem names
    // the layer.
    return TextFits(point.layer, kMaxLayerNameLength, "layer", point.number, problem) &&
           TextFits(point.code, kCodeLength, "code", point.number, problem) &&
           TextFits(point.description, kDescriptionLength, "description", point.number, problem);
}

bool ReadString(Archive& archive, JobBlockString& string, std::string& problem)
{
    // The pen word travels as a signed 32-bit value and is cast back with the same bits:
    // 0xFFFFFFFF is stored as -1.
    std::int32_t pen = 0;
    archive >> string.folder >> string.id >> pen >> string.lineType;
    string.penWord = static_cast<std::uint32_t>(pen);
    std::int32_t vertices = 0;
    // Also catches a failure in the reads above, so the folder and ID are judged only after the
    // archive is known to be good.
    if (!ReadCount(archive, kVertexBytes, "vertices", vertices, problem))
        return false;
    if (!CStringFolder::IsValidName(string.folder)) {
        problem = "\"" + Cp1252ToUtf8(string.folder) + "\" cannot name a string folder";
        return false;
    }
    // Kept apart from problem so that the message can name the string before giving the reason.
    std::string idProblem;
    if (!IsStorableStringId(string.id, &idProblem)) {
        problem = "string \"" + Cp1252ToUtf8(string.id) + "\": " + idProblem;
        return false;
    }
    string.vertices.resize(static_cast<std::size_t>(vertices));
    for (JobBlockVertex& vertex : string.vertices) {
        archive >> vertex.arcDirection >> vertex.pointNumber;
        // Only -1, 0 and 1 are accepted; any other value refuses the whole block.
        if (vertex.arcDirection < -1 || vertex.arcDirection > 1) {
            problem = "a vertex of string \"" + Cp1252ToUtf8(string.id) + "\" has the arc direction " +
                      std::to_string(vertex.arcDirection);
            return false;
        }
    }
    if (archive.Failed()) {
        problem = kEndsEarly;
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::uint8_t> WriteJobBlock(const JobBlock& block)
{
    Archive archive = Archive::ForStoring();
    // Counts are stored as signed 32-bit values, so neither list may exceed 2147483647 entries.
    // Texts are written as they are; the length and name rules are applied on reading.
    archive << static_cast<std::int32_t>(block.points.size());
    for (const JobBlockPoint& point : block.points)
        archive << point.layer << point.number << point.easting << point.northing << point.height
                << point.code << point.description << point.road << point.chainage << point.offset
                << point.designHeight << point.attribute;
    archive << static_cast<std::int32_t>(block.strings.size());
    for (const JobBlockString& string : block.strings) {
        archive << string.folder << string.id << static_cast<std::int32_t>(string.penWord) << string.lineType
                << static_cast<std::int32_t>(string.vertices.size());
        for (const JobBlockVertex& vertex : string.vertices)
            archive << vertex.arcDirection << vertex.pointNumber;
    }
    return archive.Bytes();
}

std::optional<JobBlock> ReadJobBlock(const std::vector<std::uint8_t>& bytes, std::string* problem)
{
    Archive archive = Archive::ForLoading(bytes);
    JobBlock block;
    std::string why;
    // Captures why by reference, so it reports the text as it stands when called. The caller may
    // pass a null problem, and on success *problem is not written.
    const auto fail = [&]() -> std::optional<JobBlock> {
        if (problem != nullptr)
            *problem = why;
        return std::nullopt;
    };
    std::int32_t count = 0;
    if (!ReadCount(archive, kMinPointBytes, "points", count, why))
        return fail();
    block.points.resize(static_cast<std::size_t>(count));
    for (JobBlockPoint& point : block.points)
        if (!ReadPoint(archive, point, why))
            return fail();
    if (!ReadCount(archive, kMinStringBytes, "strings", count, why))
        return fail();
    block.strings.resize(static_cast<std::size_t>(count));
    for (JobBlockString& string : block.strings)
        if (!ReadString(archive, string, why))
            return fail();
    // The block must end exactly with its last string. An empty job is two zero counts, 8 bytes,
    // and reads back as an empty block; a ninth byte would make it fail.
    if (archive.Remaining() != 0) {
        why = "bytes follow the last string";
        return fail();
    }
    return block;
}

}  // namespace qm
