// The model file <job>.Mnn and the exchange file of a triangle model.

#include "common/NumberText.h"
#include "jobdb/PointStore.h"
#include "platform/Archive.h"
#include "platform/FileNames.h"
#include "platform/FileReading.h"
#include "platform/UiServices.h"
#include "surface/SurfaceRecords.h"
#include "surface/TriangleSet.h"
#include "surface/TriangleSetVertices.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <type_traits>

namespace qm {

namespace {

constexpr std::uint16_t kModelVersion = 1;
constexpr std::size_t kModelHeaderSize = 256;
constexpr std::size_t kModelRecordSize = 36;
// A model of the most points a job holds has fewer than 130,000 triangles; a file of a million
// records (36 MB) leaves room for every split and merge.
constexpr std::size_t kLargestModelFile = kModelHeaderSize + kModelRecordSize * (std::size_t{1} << 20);

constexpr const char* kCannotReadMessage = "can't read tri file '%s'";
constexpr const char* kFailedToOpenMessage = "Failed to open %s";
constexpr const char* kShortHeaderReason = "it ends before its header is complete";
constexpr const char* kOtherVersionReason = "it is of a version this program does not read";

constexpr std::size_t kExchangeHeaderSize = 20;
constexpr std::size_t kExchangeRecordSize = 20;

// Appends an integer in little-endian order.
template <class Integer>
void PutLittleEndian(std::vector<std::uint8_t>& bytes, Integer value)
{
    const auto bits = static_cast<std::make_unsigned_t<Integer>>(value);
    for (std::size_t k = 0; k < sizeof(Integer); ++k)
        bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * k)));
}

// A little-endian 32-bit integer of a file's bytes.
std::int32_t Int32At(const std::uint8_t* bytes)
{
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24);
}

const char* ExchangeStem(int surfaceType)
{
    switch (surfaceType) {
    case kSurfaceNatural: return "ntri";
    case kSurfaceDesign: return "dtri";
    case kSurfaceCombined: return "ctri";
    default: return "crosstri";
    }
}

}  // namespace

std::string CTriangleSet::ModelFilePath() const
{
    return JobFileFoundOrNamed(m_drive + m_folder, m_job + FormatC(".M%02d", m_surfaceNumber));
}

std::string CTriangleSet::ExchangeFilePath() const
{
    return JobFileFoundOrNamed(m_drive + m_folder, std::string(ExchangeStem(m_surfaceType)) + "." + m_job);
}

// --- Loading ---------------------------------------------------------------------------------------

int CTriangleSet::Load(bool report)
{
    return LoadFile(ModelFilePath(), report);
}

int CTriangleSet::LoadFile(const std::string& path, bool report)
{
    ClearArrays();
    m_modelFile.NoteRead();
    m_pointsMissing = m_pointStore == nullptr || m_pointStore->GetCount() == 0;
    if (m_pointsMissing)
        return -1;
    if (FileIsMissing(path)) {
        if (report)
            UiServices::Current().Message(FormatC(kCannotReadMessage, path.c_str()), MessageIcon::Warning);
        return -1;
    }
    std::vector<std::uint8_t> bytes;
    std::string problem = ReadWholeFile(path, kLargestModelFile, bytes);
    Archive archive = Archive::ForLoading(std::move(bytes));
    std::uint16_t version = 0;
    std::int32_t headerCount = 0;
    std::int16_t type = 0;
    if (problem.empty() && !archive.CanRead(1, kModelHeaderSize))
        problem = kShortHeaderReason;
    archive >> version >> headerCount >> type;
    if (problem.empty() && version != kModelVersion)
        problem = kOtherVersionReason;
    if (!problem.empty()) {
        // The file is kept until the model is formed or edited anew.
        m_modelFile.NoteUnread(problem, ModelFileBytes());
        if (report)
            UiServices::Current().Message(FormatC(kCannotReadMessage, path.c_str()), MessageIcon::Warning);
        return -1;
    }
    m_surfaceType = type;

    // The records are decoded in place, and each vertex checked against the store as it comes: a
    // model has a hundred thousand records and more. The stored neighbour words are not kept:
    // neighbours exist only after BuildEdges.
    const std::vector<std::uint8_t>& file = archive.Bytes();
    const std::size_t records = (file.size() - kModelHeaderSize) / kModelRecordSize;
    m_points.resize(records);
    m_indices.resize(records);
    m_count = static_cast<int>(records);
    // The grid index built after the load takes the records read for it and the extents of the
    // corners, while they hold.
    LoadedReading loaded;
    loaded.records = std::make_shared<StoreRecords>(*m_pointStore, StoreRecords::Reading::Once);
    StoreRecords& storeRecords = *loaded.records;
    for (std::size_t r = 0; r < records; ++r) {
        const std::uint8_t* record = file.data() + kModelHeaderSize + r * kModelRecordSize;
        std::array<std::int32_t, 3>& points = m_points[r];
        std::array<std::uint32_t, 3>& indices = m_indices[r];
        for (std::size_t k = 0; k < 3; ++k) {
            points[k] = Int32At(record + 4 * k);
            indices[k] = static_cast<std::uint32_t>(Int32At(record + 12 + 4 * k));
            const std::uint16_t vertex = CheckedRecord(points[k], indices[k], storeRecords);
            if (vertex == kNotFound) {
                ClearArrays();
                m_pointsMissing = true;
                return -1;
            }
            loaded.extents.Take(storeRecords.Easting(vertex), storeRecords.Northing(vertex));
        }
    }
    TrianglesChanged();
    loaded.changes = m_changes;
    m_loaded = std::move(loaded);
    return 0;
}

// --- Saving ----------------------------------------------------------------------------------------

template <class RecordIndex>
void CTriangleSet::AppendLiveTriangles(std::vector<std::uint8_t>& bytes, std::size_t padding) const
{
    // Without a store to check them against, the record indexes are written as they are held: the
    // triangles are kept all the same.
    std::optional<StoreRecords> records;
    if (m_pointStore != nullptr)
        records.emplace(*m_pointStore, StoreRecords::Reading::Once);
    for (int i = 0; i < m_count; ++i) {
        if (!IsLive(i))
            continue;
        for (const std::int32_t number : m_points[static_cast<std::size_t>(i)])
            PutLittleEndian(bytes, number);
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t held = m_indices[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
            PutLittleEndian(bytes, static_cast<RecordIndex>(records ? VertexRecord(i, k, *records) : held));
        }
        bytes.resize(bytes.size() + padding, 0);
    }
}

std::vector<std::uint8_t> CTriangleSet::ModelFileBytes() const
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kModelHeaderSize + kModelRecordSize * static_cast<std::size_t>(m_count));
    PutLittleEndian(bytes, kModelVersion);
    PutLittleEndian(bytes, static_cast<std::int32_t>(m_count));
    PutLittleEndian(bytes, static_cast<std::int16_t>(m_surfaceType));
    bytes.resize(kModelHeaderSize, 0);
    // Each record ends with its three neighbour words, written as 0.
    AppendLiveTriangles<std::int32_t>(bytes, 3 * 4);
    return bytes;
}

std::vector<std::uint8_t> CTriangleSet::ExchangeFileBytes() const
{
    std::int32_t live = 0;
    for (int i = 0; i < m_count; ++i)
        live += IsLive(i) ? 1 : 0;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kExchangeHeaderSize + kExchangeRecordSize * static_cast<std::size_t>(live));
    PutLittleEndian(bytes, live);
    bytes.resize(kExchangeHeaderSize, 0);
    AppendLiveTriangles<std::uint16_t>(bytes, 2);
    return bytes;
}

int CTriangleSet::Save(std::string* error)
{
    const std::string path = ModelFilePath();
    std::string problem;
    switch (m_modelFile.Write(path, ModelFileBytes(), "triangles", problem)) {
    case GuardedJobFile::Outcome::Failed:
        if (error != nullptr)
            *error = problem;
        return -1;
    case GuardedJobFile::Outcome::Kept: return 0;
    case GuardedJobFile::Outcome::Unchanged:
    case GuardedJobFile::Outcome::Written: break;
    }
    const std::string exchangePath = ExchangeFilePath();
    if (m_exchangeFile.Write(exchangePath, ExchangeFileBytes(), "triangles", problem) ==
        GuardedJobFile::Outcome::Failed)
        UiServices::Current().Message(FormatC(kFailedToOpenMessage, exchangePath.c_str()) + "\n" + problem,
                                      MessageIcon::Warning);
    return 0;
}

}  // namespace qm
