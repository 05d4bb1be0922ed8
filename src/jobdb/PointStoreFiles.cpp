// Opening a job's points into shared memory, loading and saving the point files, reloading and
// closing.

#include "common/NumberText.h"
#include "common/UnitTables.h"
#include "jobdb/CurrentLayer.h"
#include "jobdb/PointStore.h"
#include "jobdb/PointStoreMessages.h"
#include "jobdb/SavedPointOrders.h"
#include "platform/FileNames.h"
#include "platform/FileReading.h"
#include "platform/SafeFileWriter.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {

const char kHeaderTag[] = "header";
const char kPointFileTag[] = "pointfile";
const char kPointChangesTag[] = "pointchanges";

const FieldLayout& DiskLayout()
{
    static const FieldLayout layout = LayoutForMask(kAllFields);
    return layout;
}

// The point file of a job in the given mode: an existing file of that name in any case, else the
// name in its documented case.
std::string PointFilePath(const std::string& drive, const std::string& folder, const std::string& job,
                          int mode)
{
    return JobFileFoundOrNamed(drive + folder, mode == kStoreModeCollector ? job + ".tnw" : "db." + job);
}

// Copies the fields that both layouts keep from one record to the other; a layout of all sixteen
// fields matches the file record, which then moves in one piece.
void CopyKeptFields(const std::uint8_t* source, const FieldLayout& from, std::uint8_t* target,
                    const FieldLayout& to)
{
    if (from.stride == DiskLayout().stride && to.stride == DiskLayout().stride) {
        std::memcpy(target, source, kDiskRecordSize);
        return;
    }
    for (int field = 0; field < kFieldCount; ++field) {
        if (from.offsets[field] >= 0 && to.offsets[field] >= 0)
            std::memcpy(target + to.offsets[field], source + from.offsets[field],
                        static_cast<std::size_t>(kFieldWidths[field]));
    }
}

}  // namespace

CPointStore::CPointStore() : m_processId(static_cast<std::uint32_t>(::getpid())) {}

CPointStore::~CPointStore()
{
    Release();
}

void CPointStore::ShowMessage(const std::string& text) const
{
    UiServices::Current().Message(text, MessageIcon::Warning);
}

bool CPointStore::IsReadOnly() const
{
    return m_requestedMask != kAllFields || m_tooManyRecords || m_damaged;
}

bool CPointStore::Open(const std::string& drive, const std::string& folder, const std::string& job,
                       std::uint16_t fieldMask, int mode, int unitCode)
{
    m_mode = mode == kStoreModeCollector ? kStoreModeCollector : kStoreModeDb;
    m_unitCode = unitCode;
    m_drive = drive;
    m_folder = folder;
    m_job = job;
    const std::string base = drive + folder + "." + job + (m_mode == kStoreModeCollector ? "tnw" : "");
    return OpenStore(base, PointFilePath(drive, folder, job, m_mode), fieldMask);
}

bool CPointStore::OpenPath(const std::string& path, std::uint16_t fieldMask)
{
    const std::string folder = FolderOfPath(path);
    const std::string fileName = path.substr(folder.size());
    const std::size_t point = fileName.rfind('.');
    if (point == std::string::npos) {
        ShowMessage(PointStoreMessages::NotAPointFile(path));
        return false;
    }
    m_mode = kStoreModeDb;
    m_drive.clear();
    m_folder = folder;
    m_job = fileName.substr(point + 1);
    return OpenStore(folder + fileName.substr(point), path, fieldMask);
}

bool CPointStore::OpenParts(const std::string& drive, const std::string& folder, const std::string& job,
                            std::uint16_t fieldMask)
{
    m_drive = drive;
    m_folder = folder;
    m_job = job;
    return OpenStore(drive + folder + "." + job, PointFilePath(drive, folder, job, kStoreModeDb), fieldMask);
}

bool CPointStore::OpenStore(const std::string& mappingBase, const std::string& pointFilePath,
                            std::uint16_t fieldMask)
{
    if (IsOpen() && !Close())
        return false;
    // A store keeps at least one field.
    if (fieldMask == 0)
        return false;
    if (!IsSafeNameComponent(m_job) || m_drive.size() >= sizeof(CPointStoreHeader::drive) ||
        m_folder.size() >= sizeof(CPointStoreHeader::folder) ||
        m_job.size() >= sizeof(CPointStoreHeader::job)) {
        ShowMessage(PointStoreMessages::JobNameUnusable(m_drive + m_folder + m_job));
        return false;
    }
    m_requestedMask = fieldMask;
    static std::atomic<std::uint64_t> openings{0};
    m_openingSerial = ++openings;
    if (!m_group.Open(mappingBase)) {
        ShowMessage(PointStoreMessages::SharedMemoryFailed(m_job, m_group.Error()));
        return false;
    }
    const bool created = m_group.Created();
    m_opening = true;
    bool opened = created ? CreateHeader(fieldMask) : AttachHeader(fieldMask);
    opened = opened && Load(pointFilePath, fieldMask);
    m_opening = false;
    if (!opened) {
        Release();
        return false;
    }
    if (created)
        m_group.FinishCreating();
    WriteOwner();
    return true;
}

bool CPointStore::CreateHeader(std::uint16_t fieldMask)
{
    std::string error;
    const auto make = [this, &error](SharedMapping& mapping, const char* tag, std::size_t size) {
        if (!mapping.Open(m_group, tag, size))
            error = mapping.Error();
        return mapping.IsOpen();
    };
    if (!make(m_headerMapping, kHeaderTag, kHeaderSize) ||
        !make(m_pointFileMapping, kPointFileTag, sizeof(PointFileIdentity)) ||
        !make(m_pointChangesMapping, kPointChangesTag, sizeof(PointChanges))) {
        ShowMessage(PointStoreMessages::SharedMemoryFailed(m_job, error));
        return false;
    }
    m_pointFile = static_cast<PointFileIdentity*>(m_pointFileMapping.Data());
    m_pointChanges = static_cast<PointChanges*>(m_pointChangesMapping.Data());
    m_header = static_cast<CPointStoreHeader*>(m_headerMapping.Data());
    std::memset(static_cast<void*>(m_header), 0, kHeaderSize);
    m_attached = false;
    m_header->ownerProcessId = m_processId;
    // The texts keep their terminating NUL: their lengths were checked against the fields.
    StoreFixedText(m_header->drive, sizeof m_header->drive - 1, m_drive);
    StoreFixedText(m_header->folder, sizeof m_header->folder - 1, m_folder);
    StoreFixedText(m_header->job, sizeof m_header->job - 1, m_job);
    if (fieldMask & FieldBit(kFieldLayer)) {
        ReadLayerFile(m_drive, m_folder, m_job);
        SetCurrentLayer(kNoCurrentLayer, -1);
    }
    return true;
}

bool CPointStore::AttachHeader(std::uint16_t fieldMask)
{
    // Attaching takes what the creator made and never makes a mapping itself.
    std::string error;
    const auto attach = [this, &error](SharedMapping& mapping, const char* tag, std::size_t size) {
        if (!mapping.Open(m_group, tag, SharedMapping::kExistingSize)) {
            error = mapping.Error();
            return false;
        }
        if (mapping.Size() != size)
            error = "its '" + std::string(tag) + "' holds " + std::to_string(mapping.Size()) +
                    " bytes, not " + std::to_string(size);
        return mapping.Size() == size;
    };
    if (!attach(m_headerMapping, kHeaderTag, kHeaderSize) ||
        !attach(m_pointFileMapping, kPointFileTag, sizeof(PointFileIdentity)) ||
        !attach(m_pointChangesMapping, kPointChangesTag, sizeof(PointChanges))) {
        ShowMessage(PointStoreMessages::SharedMemoryFailed(m_job, error));
        return false;
    }
    m_pointFile = static_cast<PointFileIdentity*>(m_pointFileMapping.Data());
    m_pointChanges = static_cast<PointChanges*>(m_pointChangesMapping.Data());
    auto* header = static_cast<CPointStoreHeader*>(m_headerMapping.Data());
    const std::string fault = HeaderLayoutFault(*header);
    if (!fault.empty()) {
        ShowMessage(PointStoreMessages::SharedHeaderDamaged(m_job, fault));
        return false;
    }
    if ((header->fieldMask & fieldMask) != fieldMask) {
        ShowMessage(PointStoreMessages::OpenWithFewerFields(m_job));
        return false;
    }
    m_header = header;
    m_layout = LayoutForMask(header->fieldMask);
    m_attached = true;
    return true;
}

bool CPointStore::Load(const std::string& path, std::uint16_t fieldMask)
{
    if (!m_header)
        return false;
    m_writeThrough = true;
    m_applyToRemaining = false;
    m_batchMode = false;
    m_deferResort = false;
    m_batchNumbers.End();
    m_dbPath = path;
    m_processId = static_cast<std::uint32_t>(::getpid());
    UnmapSegments();
    m_grid.Clear();
    if (m_attached) {
        MapSegments();
        return !m_damaged;
    }
    // A reload lays the shared records out again while other processes may hold the job.
    WritingScope writing(*this);
    if (!writing.Held())
        return false;
    LayoutFields(fieldMask);
    const bool read = ReadPointFile(path, fieldMask);
    NoteRecordsLaidOut();
    return read;
}

bool CPointStore::ReadPointFile(const std::string& path, std::uint16_t fieldMask)
{
    m_tooManyRecords = false;
    NotePointFile();
    if (FileIsMissing(path))
        return true;
    const FieldLayout& disk = DiskLayout();
    const bool convert = m_mode == kStoreModeCollector && m_unitCode != 0;
    const double metresPerUnit = DistanceUnitOf(m_unitCode).metresPerUnit;
    bool runningCount = true;
    std::uint16_t previousFirstWord = 0;
    std::uint16_t largestFirstWord = 0;
    // The re-indexing that follows takes its keys from the records as they are copied in.
    SortOrderCopies copies;
    struct stat status {};
    const std::uint64_t expected =
        ::stat(path.c_str(), &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
    copies.Prepare(static_cast<std::size_t>(std::min<std::uint64_t>(expected / kDiskRecordSize, kMaxRecords)),
                   false, [this](PointField field) { return KeepsField(field); });
    // The file is read a piece of whole records at a time, each copied straight into the segments.
    std::vector<std::uint8_t> piece(kDiskRecordSize * kSegmentRecords);
    bool grown = true;
    const auto copyRecords = [&](std::span<const std::uint8_t> bytes) {
        for (std::size_t at = 0; at + kDiskRecordSize <= bytes.size(); at += kDiskRecordSize) {
            const int index = GetCount();
            if (index % kSegmentRecords == 0 && !GrowSegments(index)) {
                grown = false;
                return false;
            }
            CPointRecord record;
            std::memcpy(&record, bytes.data() + at, kDiskRecordSize);
            if (index > 0 && record.layer != static_cast<std::uint16_t>(previousFirstWord + 1))
                runningCount = false;
            previousFirstWord = record.layer;
            largestFirstWord = std::max(largestFirstWord, record.layer);
            if (convert)
                ConvertLengths(record, metresPerUnit, LengthConversion::ToMetres);
            copies.Take(FileRecordKeys{record, m_layout});
            std::uint8_t* target = m_segmentViews[static_cast<std::size_t>(index / kSegmentRecords)] +
                                   (index % kSegmentRecords) * m_layout.stride;
            CopyKeptFields(reinterpret_cast<const std::uint8_t*>(&record), disk, target, m_layout);
            m_header->count = index + 1;
        }
        return true;
    };
    std::uint64_t fileSize = 0;
    const std::string problem =
        ReadFilePieces(path, kMaxRecords * kDiskRecordSize, piece, copyRecords, fileSize);
    if (!problem.empty()) {
        m_header->count = 0;
        ShowMessage(PointStoreMessages::kErrorOpeningPointFile + ("\n" + problem));
        return false;
    }
    const std::uint64_t recordsInFile = fileSize / kDiskRecordSize;
    if (recordsInFile > static_cast<std::uint64_t>(kMaxRecords)) {
        m_tooManyRecords = true;
        ShowMessage(PointStoreMessages::TooManyPoints(path, recordsInFile));
    }
    if (!grown) {
        m_header->count = 0;
        ShowMessage(PointStoreMessages::SharedMemoryFailed(m_job, GrowthError()));
        return false;
    }
    m_header->extentsStale = 1;
    // The old layout held a running count where the layer now is. Points on layers 0, 1, 2 in
    // record order look the same, so a running count is converted only when it cannot be layers:
    // in the current layout every record names a layer of the job's table. A table that could not
    // be read tells nothing, and nothing is converted.
    const bool layersKept = (fieldMask & FieldBit(kFieldLayer)) != 0;
    const bool oldLayout = GetCount() > 0 && runningCount && largestFirstWord >= GetLayerCount();
    const bool converted = layersKept && oldLayout && !m_layerFileUnreadable;
    if (converted)
        ConvertOldLayout();
    Reindex(&copies);
    // Orders sorted in memory change nothing the file must be written for; layers converted from
    // the old layout do.
    m_header->dirty = converted ? 1 : 0;
    return true;
}

void CPointStore::ConvertOldLayout()
{
    const int fixedLayer = FindOrAddLayer("$FIXED");
    const int plainLayer = FindOrAddLayer("0");
    if (fixedLayer != kLayerTableFull)
        LockLayer(fixedLayer);
    const int count = GetCount();
    for (int index = 0; index < count; ++index) {
        const int layer = (GetAttribute(index) & kAttributeFixed) ? fixedLayer : plainLayer;
        SetLayer(index, static_cast<std::uint16_t>(std::max(layer, 0)));
    }
}

bool CPointStore::LiveRecords(bool convertUnits, std::vector<CPointRecord>& live)
{
    const FieldLayout& disk = DiskLayout();
    const PointRecordView records = Records();
    const int count = GetCount();
    std::vector<std::uint16_t> savedIndex(static_cast<std::size_t>(count), kNotFound);
    live.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        const std::uint8_t* source = records.Record(index);
        if (!source || !records.Keeps(kFieldNumber))
            return false;
        if (records.Number(index) < 0)
            continue;
        savedIndex[static_cast<std::size_t>(index)] = static_cast<std::uint16_t>(live.size());
        CPointRecord& record = live.emplace_back();
        CopyKeptFields(source, m_layout, reinterpret_cast<std::uint8_t*>(&record), disk);
        // A layer the table lacks is shown as layer 0 and saved as such, so that every record of
        // the file names a layer of the table written with it: a file whose records name layers
        // past the table is taken for the old layout. The layers stay as read while the table
        // could not be read.
        if (record.layer >= GetLayerCount() && !m_layerFileUnreadable)
            record.layer = 0;
    }
    // The store's orders name its records, deleted ones too; the file's name what it holds.
    if (live.size() < savedIndex.size())
        IndexSavedRecords(records, count, savedIndex, live);
    if (convertUnits) {
        const double metresPerUnit = DistanceUnitOf(m_unitCode).metresPerUnit;
        for (CPointRecord& record : live)
            ConvertLengths(record, metresPerUnit, LengthConversion::FromMetres);
    }
    return true;
}

int CPointStore::WritePointFile(const std::string& target, bool convertUnits)
{
    ReindexPointStore();
    SafeFileWriter writer;
    if (!writer.Open(target)) {
        ShowMessage(PointStoreMessages::CantOpenFile(target) + "\n" + writer.Error());
        return 0;
    }
    std::vector<CPointRecord> records;
    if (!LiveRecords(convertUnits, records)) {
        writer.Abandon();
        ShowMessage(PointStoreMessages::SaveFailed(target, "Some point records cannot be read."));
        return 0;
    }
    if (!writer.Write(records.data(), records.size() * kDiskRecordSize) || !writer.Commit()) {
        ShowMessage(PointStoreMessages::SaveFailed(target, writer.Error()));
        return 0;
    }
    // The saved file replaced the one the appends went to.
    if (target == m_dbPath) {
        WritingScope writing(*this);
        NotePointFile();
    }
    return -1;
}

int CPointStore::Save()
{
    if (!m_header)
        return 0;
    if (IsReadOnly()) {
        if (m_tooManyRecords)
            ShowMessage(PointStoreMessages::ReadOnlyNotSaved(m_dbPath));
        return 0;
    }
    const bool collector = m_mode == kStoreModeCollector;
    const std::string target = PointFilePath(m_drive, m_folder, m_job, m_mode);
    // A store that attached to a job opened read-only never learnt why: the file tells.
    struct stat status {};
    if (::stat(target.c_str(), &status) == 0 && static_cast<std::uint64_t>(status.st_size) / kDiskRecordSize >
                                                    static_cast<std::uint64_t>(kMaxRecords)) {
        ShowMessage(PointStoreMessages::ReadOnlyNotSaved(target));
        return 0;
    }
    if (WritePointFile(target, collector && m_unitCode != 0) == 0)
        return 0;
    m_header->saved = -1;
    m_header->dirty = 0;
    return -1;
}

int CPointStore::WriteCollectorFile()
{
    if (!m_header || IsReadOnly())
        return 0;
    return WritePointFile(PointFilePath(m_drive, m_folder, m_job, kStoreModeCollector), m_unitCode != 0);
}

bool CPointStore::Reload()
{
    if (!m_header || IsReadOnly() || Save() == 0)
        return false;
    UnmapSegments();
    if ((m_header->fieldMask & FieldBit(kFieldLayer)) && !WriteLayerFile())
        return false;
    return Load(m_dbPath, kAllFields);
}

bool CPointStore::Close()
{
    if (!m_header)
        return true;
    if (IsDirty() && !IsReadOnly() && Save() == 0)
        return false;
    if ((m_header->fieldMask & FieldBit(kFieldLayer)) && !IsReadOnly() && !WriteLayerFile())
        return false;
    Release();
    return true;
}

void CPointStore::Release()
{
    UnmapSegments();
    m_headerMapping.Close();
    m_header = nullptr;
    m_pointFileMapping.Close();
    m_pointFile = nullptr;
    m_pointChangesMapping.Close();
    m_pointChanges = nullptr;
    m_grid.Clear();
    m_places.reset();
    m_damaged = false;
    m_writingDepth = 0;
    m_deferResort = false;
    m_batchNumbers.End();
    m_layout = FieldLayout();
    m_group.Close();
    m_attached = false;
    m_tooManyRecords = false;
    m_layerFileUnreadable = false;
}

}  // namespace qm
