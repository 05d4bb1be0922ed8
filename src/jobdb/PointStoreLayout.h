#pragma once

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

static_assert(std::endian::native == std::endian::little,
              "the point store's shared memory and files are little-endian");

// Limits of a point store: 1000-record segments, at most 66 of them, and 65,001 records.
inline constexpr int kSegmentRecords = 1000;
inline constexpr int kMaxSegments = 66;
inline constexpr int kMaxRecords = 65001;
inline constexpr int kMaxCapacity = kSegmentRecords * kMaxSegments;
inline constexpr int kMaxLayers = 256;

// Heights of this size or more never raise the maximum height.
inline constexpr double kExtentHeightLimit = 1e14;

// The magnitude of a point number: a deleted point's number without its sign. The number order
// sorts by it.
inline constexpr std::int64_t NumberMagnitude(std::int32_t number)
{
    return number < 0 ? -static_cast<std::int64_t>(number) : number;
}

// A record index or sort-order entry that names no record.
inline constexpr std::uint16_t kNotFound = 0xFFFF;

// The sixteen point fields, by bit number of the field mask.
enum PointField : int {
    kFieldLayer,
    kFieldNumberOrder,
    kFieldChainageOrder,
    kFieldEastingOrder,
    kFieldNorthingOrder,
    kFieldNumber,
    kFieldEasting,
    kFieldNorthing,
    kFieldHeight,
    kFieldCode,
    kFieldDescription,
    kFieldRoad,
    kFieldChainage,
    kFieldOffset,
    kFieldDesignHeight,
    kFieldAttribute,
    kFieldCount
};

inline constexpr std::uint16_t FieldBit(PointField field)
{
    return static_cast<std::uint16_t>(1u << field);
}
inline constexpr std::uint16_t kAllFields = 0xFFFF;

// Bytes of each field, in a record on disk and in memory.
inline constexpr int kFieldWidths[kFieldCount] = {2, 2, 2, 2, 2, 4, 8, 8, 4, 8, 20, 2, 4, 4, 4, 1};
inline constexpr int kCodeLength = 8;
inline constexpr int kDescriptionLength = 20;

// Attribute bits of a point.
inline constexpr std::uint8_t kAttributeFixed = 0x01;
inline constexpr std::uint8_t kAttributeDesignHeightForModels = 0x02;
inline constexpr std::uint8_t kAttributeBothHeights = 0x04;
inline constexpr std::uint8_t kAttributeNotInCombined = 0x08;
inline constexpr std::uint8_t kAttributeNotContourable = 0x10;
inline constexpr std::uint8_t kAttributeMark = 0x80;

#pragma pack(push, 1)

// A point as the point files hold it: 77 bytes, packed, whatever fields a store keeps.
struct CPointRecord {
    std::uint16_t layer;
    std::uint16_t numberOrder;
    std::uint16_t chainageOrder;
    std::uint16_t eastingOrder;
    std::uint16_t northingOrder;
    std::int32_t number;
    double easting;
    double northing;
    float height;
    char code[kCodeLength];
    char description[kDescriptionLength];
    std::uint16_t road;
    float chainage;
    float offset;
    float designHeight;
    std::uint8_t attribute;
};

// A layer, in the shared header's table and in LAYERS.<job>.
struct CLayerRecord {
    std::int16_t index;
    char name[33];
    std::int16_t display;
    std::int16_t colour;
    std::int16_t labelField;
    std::int16_t locked;
    std::int16_t plot;
    char symbol[9];
    char reserved[9];
    std::int32_t reservedNumber;
};

// The shared header of a job's point store. Other processes attach to it, so the layout is fixed.
struct CPointStoreHeader {
    std::uint32_t ownerProcessId;
    std::int32_t extentsStale;
    double minEasting;
    double maxEasting;
    double minNorthing;
    double maxNorthing;
    double minHeight;
    double maxHeight;
    double minDesignHeight;
    double maxDesignHeight;
    std::int32_t stride;
    std::int32_t count;
    std::int32_t dirty;
    std::int32_t saved;
    std::uint16_t fieldMask;
    char drive[3];
    char folder[260];
    char job[363];
    std::int32_t capacity;
    std::int32_t fieldOffsets[kFieldCount];
    CLayerRecord layers[kMaxLayers];
    std::int32_t layerCount;
    char currentLayerName[33];
    std::int16_t currentLayerIndex;
};

#pragma pack(pop)

// Kept in shared memory beside the header: the point file that the store read or last wrote, by
// device and inode (both 0 while there is none), so that every process appends only to that file.
struct PointFileIdentity {
    std::uint64_t device;
    std::uint64_t inode;
};

// Kept in shared memory beside the header: how many times the points' numbers or positions
// changed (a point added, moved, deleted or renumbered, the records read again). Every process
// counts its changes after making them, so that one that keeps what it read of the points can tell
// when another has changed them.
struct PointChanges {
    std::atomic<std::uint64_t> count;
};
static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "the count is shared between processes");

inline constexpr std::size_t kDiskRecordSize = 77;
inline constexpr std::size_t kLayerRecordSize = 67;
inline constexpr std::size_t kHeaderSize = 17975;

static_assert(sizeof(CPointRecord) == kDiskRecordSize);
static_assert(offsetof(CPointRecord, number) == 10);
static_assert(offsetof(CPointRecord, easting) == 14);
static_assert(offsetof(CPointRecord, northing) == 22);
static_assert(offsetof(CPointRecord, height) == 30);
static_assert(offsetof(CPointRecord, code) == 34);
static_assert(offsetof(CPointRecord, description) == 42);
static_assert(offsetof(CPointRecord, road) == 62);
static_assert(offsetof(CPointRecord, chainage) == 64);
static_assert(offsetof(CPointRecord, offset) == 68);
static_assert(offsetof(CPointRecord, designHeight) == 72);
static_assert(offsetof(CPointRecord, attribute) == 76);

static_assert(sizeof(CLayerRecord) == kLayerRecordSize);
static_assert(offsetof(CLayerRecord, name) == 2);
static_assert(offsetof(CLayerRecord, display) == 35);
static_assert(offsetof(CLayerRecord, colour) == 37);
static_assert(offsetof(CLayerRecord, labelField) == 39);
static_assert(offsetof(CLayerRecord, locked) == 41);
static_assert(offsetof(CLayerRecord, plot) == 43);
static_assert(offsetof(CLayerRecord, symbol) == 45);
static_assert(offsetof(CLayerRecord, reserved) == 54);
static_assert(offsetof(CLayerRecord, reservedNumber) == 63);

static_assert(sizeof(CPointStoreHeader) == kHeaderSize);
static_assert(offsetof(CPointStoreHeader, extentsStale) == 4);
static_assert(offsetof(CPointStoreHeader, minEasting) == 8);
static_assert(offsetof(CPointStoreHeader, maxDesignHeight) == 64);
static_assert(offsetof(CPointStoreHeader, stride) == 72);
static_assert(offsetof(CPointStoreHeader, count) == 76);
static_assert(offsetof(CPointStoreHeader, dirty) == 80);
static_assert(offsetof(CPointStoreHeader, saved) == 84);
static_assert(offsetof(CPointStoreHeader, fieldMask) == 88);
static_assert(offsetof(CPointStoreHeader, drive) == 90);
static_assert(offsetof(CPointStoreHeader, folder) == 93);
static_assert(offsetof(CPointStoreHeader, job) == 353);
static_assert(offsetof(CPointStoreHeader, capacity) == 716);
static_assert(offsetof(CPointStoreHeader, fieldOffsets) == 720);
static_assert(offsetof(CPointStoreHeader, layers) == 784);
static_assert(offsetof(CPointStoreHeader, layerCount) == 17936);
static_assert(offsetof(CPointStoreHeader, currentLayerName) == 17940);
static_assert(offsetof(CPointStoreHeader, currentLayerIndex) == 17973);

// The in-memory layout of the fields a mask keeps: packed in bit order, the stride rounded up to
// 4, 8, 16, 32, 64 or 128 bytes.
struct FieldLayout {
    int stride = 0;
    int offsets[kFieldCount];
};
FieldLayout LayoutForMask(std::uint16_t mask);

// Empty when the header's layout can be used to address records: a known mask, its stride and
// offsets, the capacity and count within the limits and a layer count the table can hold;
// otherwise what is wrong.
const char* HeaderLayoutFault(const CPointStoreHeader& header);

// Converts a record's six lengths (easting, northing, heights, chainage, offset) between a
// collector file's unit, of metresPerUnit metres, and metres.
enum class LengthConversion { ToMetres, FromMetres };
void ConvertLengths(CPointRecord& record, double metresPerUnit, LengthConversion conversion);

// Stores a text in a fixed field of a record: at most size bytes, NUL-padded, with no terminator
// when the text fills the field.
void StoreFixedText(char* target, std::size_t size, std::string_view text);
// A layer's name as its record holds it, up to its first NUL.
std::string LayerRecordName(const CLayerRecord& layer);

}  // namespace qm
