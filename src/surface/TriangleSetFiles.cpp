// The model file <job>.Mnn and the exchange file of a triangle model.

#include "common/NumberText.h"
#include "common/WorkerTeam.h"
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
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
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
constexpr const char* kTooLargeReason =
    "Cannot read the file %s: it is larger than %zu bytes, the most a file of its kind can hold";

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

// Three little-endian 32-bit integers at one offset of each record of a run of model records, read
// through a random-access iterator, so that a vector takes a run with one growth and no per-element
// bookkeeping.
template <class Integer>
class RecordTriples {
public:
    using Triple = std::array<Integer, 3>;
    class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = Triple;
        using difference_type = std::ptrdiff_t;
        using pointer = const Triple*;
        using reference = Triple;

        Iterator() = default;
        explicit Iterator(const std::uint8_t* at) : at_(at) {}
        Triple operator*() const
        {
            return {static_cast<Integer>(Int32At(at_)), static_cast<Integer>(Int32At(at_ + 4)),
                    static_cast<Integer>(Int32At(at_ + 8))};
        }
        Triple operator[](difference_type k) const { return *(*this + k); }
        Iterator& operator++()
        {
            at_ += kModelRecordSize;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator was = *this;
            ++*this;
            return was;
        }
        Iterator& operator--()
        {
            at_ -= kModelRecordSize;
            return *this;
        }
        Iterator operator--(int)
        {
            Iterator was = *this;
            --*this;
            return was;
        }
        Iterator& operator+=(difference_type k)
        {
            at_ += k * static_cast<difference_type>(kModelRecordSize);
            return *this;
        }
        Iterator& operator-=(difference_type k) { return *this += -k; }
        friend Iterator operator+(Iterator it, difference_type k) { return it += k; }
        friend Iterator operator+(difference_type k, Iterator it) { return it += k; }
        friend Iterator operator-(Iterator it, difference_type k) { return it -= k; }
        friend difference_type operator-(const Iterator& a, const Iterator& b)
        {
            return (a.at_ - b.at_) / static_cast<difference_type>(kModelRecordSize);
        }
        friend auto operator<=>(const Iterator&, const Iterator&) = default;

    private:
        const std::uint8_t* at_ = nullptr;
    };

    RecordTriples(const std::uint8_t* records, std::size_t offset) : first_(records + offset) {}
    Iterator begin() const { return Iterator(first_); }

private:
    const std::uint8_t* first_;
};

// The bytes of a file read a piece at a time handed on as its header, then as runs of whole records
// of a fixed size: each run as it lies in a piece, and a header or record split between pieces
// gathered first. A record left incomplete at the end is not handed on.
class RecordPieces {
public:
    RecordPieces(std::size_t headerSize, std::size_t recordSize)
        : headerSize_(headerSize), recordSize_(recordSize)
    {
    }

    // Hands on what the piece completes: header(bytes) once, then records(bytes, count). False when
    // either answers false, to stop the reading.
    template <class Header, class Records>
    bool Take(std::span<const std::uint8_t> piece, const Header& header, const Records& records)
    {
        while (!piece.empty()) {
            const std::size_t wanted = headerTaken_ ? recordSize_ : headerSize_;
            if (!gathered_.empty() || piece.size() < wanted) {
                const std::size_t taken = std::min(wanted - gathered_.size(), piece.size());
                gathered_.insert(gathered_.end(), piece.begin(),
                                 piece.begin() + static_cast<std::ptrdiff_t>(taken));
                piece = piece.subspan(taken);
                if (gathered_.size() < wanted)
                    return true;
                if (!Hand(gathered_.data(), 1, header, records))
                    return false;
                gathered_.clear();
                continue;
            }
            const std::size_t count = headerTaken_ ? piece.size() / recordSize_ : 1;
            const std::size_t handed = headerTaken_ ? count * recordSize_ : headerSize_;
            if (!Hand(piece.data(), count, header, records))
                return false;
            piece = piece.subspan(handed);
        }
        return true;
    }

    bool HeaderTaken() const { return headerTaken_; }

private:
    template <class Header, class Records>
    bool Hand(const std::uint8_t* bytes, std::size_t count, const Header& header, const Records& records)
    {
        if (headerTaken_)
            return records(bytes, count);
        headerTaken_ = true;
        return header(bytes);
    }

    std::size_t headerSize_;
    std::size_t recordSize_;
    bool headerTaken_ = false;
    std::vector<std::uint8_t> gathered_;
};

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
    // The records are decoded as the file is read, a buffer full at a time, and then every vertex
    // checked against the store: a model has a hundred thousand records and more. The stored
    // neighbour words are not kept: neighbours exist only after BuildEdges. The grid index built
    // after the load takes the records read for it, the extents of the corners and which slots
    // have distinct corners, while they hold.
    LoadedReading loaded;
    loaded.records = std::make_shared<StoreRecords>(*m_pointStore, StoreRecords::Reading::Once);
    std::string problem;
    std::int16_t type = 0;
    std::uint64_t fileSize = 0;
    const auto header = [&](const std::uint8_t* bytes) {
        Archive archive = Archive::ForLoading(std::vector<std::uint8_t>(bytes, bytes + kModelHeaderSize));
        std::uint16_t version = 0;
        std::int32_t headerCount = 0;
        archive >> version >> headerCount >> type;
        if (version != kModelVersion) {
            problem = kOtherVersionReason;
            return false;
        }
        // The slots of the records the file holds; the header's count is not used.
        const auto slots = static_cast<std::size_t>(
            fileSize > kModelHeaderSize ? (fileSize - kModelHeaderSize) / kModelRecordSize : 0);
        m_points.reserve(slots);
        m_indices.reserve(slots);
        return true;
    };
    const auto records = [&](const std::uint8_t* bytes, std::size_t count) {
        AppendRecords(bytes, count);
        return true;
    };
    RecordPieces pieces(kModelHeaderSize, kModelRecordSize);
    std::size_t fileBytes = 0;
    std::vector<std::uint8_t> buffer(std::size_t{1} << 16);
    const std::string readProblem = ReadFilePieces(
        path, kLargestModelFile + 1, buffer,
        [&](std::span<const std::uint8_t> piece) {
            fileBytes += piece.size();
            return fileSize <= kLargestModelFile && fileBytes <= kLargestModelFile &&
                   pieces.Take(piece, header, records);
        },
        fileSize);
    if (!readProblem.empty())
        problem = readProblem;
    else if (fileSize > kLargestModelFile || fileBytes > kLargestModelFile)
        problem = FormatC(kTooLargeReason, path.c_str(), kLargestModelFile);
    else if (problem.empty() && !pieces.HeaderTaken())
        problem = kShortHeaderReason;
    if (problem.empty() && !CheckLoadedCorners(loaded))
        m_pointsMissing = true;
    if (m_pointsMissing || !problem.empty()) {
        const bool pointsMissing = m_pointsMissing;
        ClearArrays();
        m_pointsMissing = pointsMissing;
        if (pointsMissing)
            return -1;
        // The file is kept until the model is formed or edited anew.
        m_modelFile.NoteUnread(problem, ModelFileBytes());
        if (report)
            UiServices::Current().Message(FormatC(kCannotReadMessage, path.c_str()), MessageIcon::Warning);
        return -1;
    }
    m_surfaceType = type;
    m_count = static_cast<int>(m_points.size());
    TrianglesChanged();
    loaded.changes = m_changes;
    m_loaded = std::move(loaded);
    return 0;
}

void CTriangleSet::AppendRecords(const std::uint8_t* records, std::size_t count)
{
    const RecordTriples<std::int32_t> points(records, 0);
    const RecordTriples<std::uint32_t> indices(records, 12);
    m_points.insert(m_points.end(), points.begin(), points.begin() + static_cast<std::ptrdiff_t>(count));
    m_indices.insert(m_indices.end(), indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(count));
}

bool CTriangleSet::CheckLoadedCorners(LoadedReading& loaded)
{
    constexpr std::uint8_t kUnchecked = 2;
    const std::size_t slots = m_points.size();
    StoreRecords& storeRecords = *loaded.records;
    const std::span<const PointPlace> places = storeRecords.Places();
    loaded.distinctCorners.resize(slots);
    // Each member of the team checks its share of the slots where the cached record indexes hold, as
    // they nearly always do, taking their corners' extents and distinctness; a slot with an index
    // that does not hold is left to the calling thread, which looks its points up in the store.
    struct alignas(64) Share {
        PlanExtents extents;
        std::size_t unchecked = 0;
    };
    WorkerTeam team(slots);
    std::vector<Share> shares(static_cast<std::size_t>(team.Size()));
    team.Run([&](int member) {
        const auto [first, end] = team.Share(slots, member);
        Share& share = shares[static_cast<std::size_t>(member)];
        PlanExtents extents;
        for (std::size_t slot = first; slot < end; ++slot) {
            const std::array<std::uint32_t, 3>& cached = m_indices[slot];
            const std::array<std::int32_t, 3>& numbers = m_points[slot];
            if (!CachedRecordsHold(cached, numbers, places)) {
                loaded.distinctCorners[slot] = kUnchecked;
                ++share.unchecked;
                continue;
            }
            const PointPlace& a = places[cached[0]];
            const PointPlace& b = places[cached[1]];
            const PointPlace& c = places[cached[2]];
            const std::array eastings{a.easting, b.easting, c.easting};
            const std::array northings{a.northing, b.northing, c.northing};
            extents.Take(eastings, northings);
            loaded.distinctCorners[slot] = CornersAreDistinct(eastings, northings) ? 1 : 0;
        }
        share.extents = extents;
    });
    PlanExtents extents;
    std::size_t unchecked = 0;
    for (const Share& share : shares) {
        extents.Take(share.extents);
        unchecked += share.unchecked;
    }
    for (std::size_t slot = 0; unchecked > 0 && slot < slots; ++slot) {
        if (loaded.distinctCorners[slot] != kUnchecked)
            continue;
        --unchecked;
        std::array<double, 3> eastings{};
        std::array<double, 3> northings{};
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint16_t vertex = CheckedRecord(m_points[slot][k], m_indices[slot][k], storeRecords);
            if (vertex == kNotFound)
                return false;
            eastings[k] = places[vertex].easting;
            northings[k] = places[vertex].northing;
        }
        extents.Take(eastings, northings);
        loaded.distinctCorners[slot] = CornersAreDistinct(eastings, northings) ? 1 : 0;
    }
    loaded.extents = extents;
    return true;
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
