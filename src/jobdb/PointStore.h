#pragma once

#include "jobdb/BatchNumberIndex.h"
#include "jobdb/OrderRebuild.h"
#include "jobdb/PointRecordView.h"
#include "jobdb/PointStoreGrid.h"
#include "jobdb/PointStoreLayout.h"
#include "platform/SharedMapping.h"
#include "platform/SharedMappingGroup.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qm {

// The values of a point being added or replaced. Missing heights, chainages and offsets are 1e15.
struct PointValues {
    std::string layer;
    double easting = 0.0;
    double northing = 0.0;
    double height = 1e15;
    std::string code;
    std::string description;
    int road = 0;
    double chainage = 1e15;
    double offset = 1e15;
    double designHeight = 1e15;
    std::uint8_t attribute = 0;
};

// The result of FindOrAddLayer and SetLayerByName when the table holds 256 layers and the name is
// not one of them.
inline constexpr int kLayerTableFull = -1;

// The result of DeletePoint and DeleteRecord when the point stays: the writer lock could not be
// had or the shared memory is damaged (both reported), or there is no such record.
inline constexpr int kPointNotDeleted = 1;

// Store modes: the job's db.<job>, or the data collector's <job>.tnw (whose length unit is a
// distance unit code of UnitTables.h).
inline constexpr int kStoreModeDb = 0;
inline constexpr int kStoreModeCollector = 1;

// The job's point database. While a job is open its points live in named shared memory: one header
// (CPointStoreHeader) and up to 66 segments of 1000 records, so every process that opens the job
// sees the same points. Points are found by number and then read and written by their record index
// (0 to the count - 1). A negative number marks a deleted point; deleted points are dropped at the
// next save. Four sort orders (number, chainage-offset, easting, northing) are kept in the records.
// The store's own loops over many records read them through a PointRecordView, which checks the
// segments once for the loop instead of at every field.
//
// The store object is used from one thread. Writing the point and layer files happens only in
// Save, Reload and Close, which report failure, and in the write-through append of an added point;
// the destructor only releases the shared memory.
//
// Processes that share a job take the job's writer lock for every add, delete and re-sort, so that
// their changes to the records and orders are made one at a time; reading takes no lock. A store
// that finds the shared memory damaged (the header cut short or naming segments that do not exist)
// reports it and stops using it: it then shows no points, is read-only and writes nothing.
class CPointStore {
public:
    CPointStore();
    ~CPointStore();
    CPointStore(const CPointStore&) = delete;
    CPointStore& operator=(const CPointStore&) = delete;

    // --- Opening, saving, closing -------------------------------------------------------------

    // Opens the job's points: mode 0 reads drive + folder + "db." + job, mode 1 the collector file
    // drive + folder + job + ".tnw" in the length unit unitCode. Attaches to the job's shared
    // memory when another store has it open, else creates it and loads the file. False (with a
    // message shown) when the job cannot be opened; the store then holds no job.
    bool Open(const std::string& drive, const std::string& folder, const std::string& job,
              std::uint16_t fieldMask, int mode, int unitCode);
    // Opens a store from the full path of a db.<job> file (the job name is its extension).
    bool OpenPath(const std::string& path, std::uint16_t fieldMask);
    // As Open in mode 0, keeping the mode and unit code the store had.
    bool OpenParts(const std::string& drive, const std::string& folder, const std::string& job,
                   std::uint16_t fieldMask);
    // Fills the store from a point file, or maps the live segments when attached.
    bool Load(const std::string& path, std::uint16_t fieldMask);
    // Writes the live points to the point file through a temporary file; -1 after writing, 0 when
    // no job is open, the store is read-only, or the write failed (reported; the old file stays
    // and the store stays dirty).
    int Save();
    // Writes <job>.tnw in the collector's unit whatever the mode; -1 after writing, else 0.
    int WriteCollectorFile();
    // Saves, writes the layer file and reads the point file again (deleted points are purged and
    // the records renumbered densely). Nothing is reloaded when the save fails. True when done.
    bool Reload();
    // Saves when dirty, writes the layer file and leaves the job's shared memory (the last user
    // removes it). False when a write failed: the job then stays open, nothing is lost.
    bool Close();
    // Leaves the job without writing anything.
    void Release();

    bool IsOpen() const { return m_header != nullptr; }
    // A store that keeps fewer than all fields, whose point file held more records than a store
    // can, or whose shared memory was found damaged, never writes the job's files.
    bool IsReadOnly() const;
    bool IsAttached() const { return m_attached; }
    int GetMode() const { return m_mode; }
    int GetUnitCode() const { return m_unitCode; }
    const std::string& GetDbPath() const { return m_dbPath; }
    const std::string& GetDrive() const { return m_drive; }
    const std::string& GetFolder() const { return m_folder; }
    const std::string& GetJob() const { return m_job; }

    // --- Fields by record index -----------------------------------------------------------------
    // Getters of a record that cannot be read give 0 (numbers, eastings, northings, layers,
    // roads, attributes), 1e15 (heights, chainages, offsets), 0xFFFF (order entries) or an empty
    // text. Setters of a field the store does not keep change nothing.

    int GetCount() const;
    std::uint16_t GetLayer(int index);
    void SetLayer(int index, std::uint16_t layer);
    std::uint16_t GetNumberOrder(int position);
    void SetNumberOrder(int position, std::uint16_t record);
    // Takes ownership of the shared memory first when another process last owned it.
    std::uint16_t GetChainageOrder(int position);
    void SetChainageOrder(int position, std::uint16_t record);
    std::uint16_t GetEastingOrder(int position);
    void SetEastingOrder(int position, std::uint16_t record);
    std::uint16_t GetNorthingOrder(int position);
    void SetNorthingOrder(int position, std::uint16_t record);
    std::int32_t GetNumber(int index);
    void SetNumber(int index, std::int32_t number, bool resort);
    double GetEasting(int index);
    void SetEasting(int index, double easting, bool resort);
    double GetNorthing(int index);
    void SetNorthing(int index, double northing, bool resort);
    double GetHeight(int index);
    void SetHeight(int index, double height);
    // The code with blanks trimmed at both ends (at most 8 characters).
    std::string GetCode(int index);
    void SetCode(int index, const std::string& code);
    // The description as stored (at most 20 characters).
    std::string GetDescription(int index);
    void SetDescription(int index, const std::string& description);
    int GetRoadNumber(int index);
    void SetRoadNumber(int index, int road);
    double GetChainage(int index);
    void SetChainage(int index, double chainage, bool resort);
    double GetOffset(int index);
    void SetOffset(int index, double offset, bool resort);
    double GetDesignHeight(int index);
    void SetDesignHeight(int index, double designHeight);
    std::uint8_t GetAttribute(int index);
    void SetAttribute(int index, std::uint8_t attribute);
    // The height used for surface models: the design height when attribute bit 0x02 says so and
    // both are present, else whichever is present, else 1e15.
    double GetEffectiveHeight(int index);

    // Reads and writes fields of many records in one pass, through one view of the records: the
    // way for a change of many points at once. Nothing is moved in the sort orders: the caller
    // rebuilds them afterwards (ReindexPointStore). Fields read and write as the single getters
    // and setters do, the extents widened alike; the changes of numbers and positions are counted
    // once, when the scope ends (until then what was read of the points seems to hold). A record
    // out of reach or a field the store does not keep reads as the getters read it and is not
    // written. The store's single getters and setters may be used beside it; anything that may
    // map the segments again (a load, another process growing the store, a step that lets the
    // user interface repaint) must come after its end: make one for a run of records.
    class RecordWriting {
    public:
        explicit RecordWriting(CPointStore& store);
        ~RecordWriting();
        RecordWriting(const RecordWriting&) = delete;
        RecordWriting& operator=(const RecordWriting&) = delete;

        std::int32_t GetNumber(int index) const { return records_.Number(index); }
        double GetEasting(int index) const { return records_.Easting(index); }
        double GetNorthing(int index) const { return records_.Northing(index); }
        double GetHeight(int index) const { return records_.Height(index); }
        double GetDesignHeight(int index) const { return records_.DesignHeight(index); }
        double GetChainage(int index) const { return records_.Chainage(index); }
        double GetOffset(int index) const { return records_.Offset(index); }
        std::uint8_t GetAttribute(int index) const { return records_.Attribute(index); }
        // A layer index beyond the table reads as layer 0.
        std::uint16_t GetLayer(int index) const;
        // Asks for the memory of a record to be fetched, for a loop that reaches it soon.
        void Prefetch(int index) const { records_.Prefetch(index); }

        void SetNumber(int index, std::int32_t number);
        void SetEasting(int index, double easting);
        void SetNorthing(int index, double northing);
        void SetHeight(int index, double height);
        void SetDesignHeight(int index, double designHeight);
        void SetChainage(int index, double chainage)
        {
            records_.SetChainage(index, static_cast<float>(chainage));
        }
        void SetOffset(int index, double offset) { records_.SetOffset(index, static_cast<float>(offset)); }
        void SetAttribute(int index, std::uint8_t attribute);
        void SetLayer(int index, std::uint16_t layer);

    private:
        void NoteMoved(int index);

        CPointStore& store_;
        PointRecordView records_;
        bool changed_ = false;
        // The records whose position was written, while the store's grid needs to hear of them.
        bool noteMoves_;
        std::vector<int> moved_;
    };

    // Temporary selection marks (attribute bit 0x80).
    void ClearAllMarks();
    bool IsMarked(int index);
    void MarkPoint(int number);
    void ClearMark(int index);

    // Extents of the live points; recomputed first after a delete or undelete.
    double GetMinEasting();
    double GetMaxEasting();
    double GetMinNorthing();
    double GetMaxNorthing();
    // type 1 design heights, 2 both heights, 4 design height minus height (0 and 100 when no
    // point has both), otherwise heights.
    double GetMinHeight(int type);
    double GetMaxHeight(int type);
    // The extents are recomputed at the next extent query: after a delete or undelete, and after
    // points moved (writing a coordinate only widens them).
    void MarkExtentsStale();

    // A value that changes whenever a point's number or position may have changed (here or in
    // another process) or the store opened a job again: what was read of the points holds while it
    // stays the same.
    std::uint64_t GetPointsStamp() const;

    bool IsDirty() const;
    void ClearDirty();
    // -1 when the store changed or was ever saved, else 0.
    int NeedsSave() const;

    // --- Layers ---------------------------------------------------------------------------------

    // Reads LAYERS.<job> into the table, or creates it holding layer "0" when there is none.
    int ReadLayerFile(const std::string& drive, const std::string& folder, const std::string& job);
    // Writes the table to LAYERS.<job>; false (reported) when it cannot.
    bool WriteLayerFile();
    int GetLayerCount() const;
    // The layer at a table index, or nullptr. The record lives in the shared header.
    CLayerRecord* GetLayerRecord(int layer);
    // The index of the layer of that name (without regard to case), appended with the defaults
    // when absent; kLayerTableFull (reported) when 256 layers exist.
    int FindOrAddLayer(const std::string& name);
    // Puts the point on the named layer (added when absent) and makes it the current layer; the
    // layer index, or kLayerTableFull with nothing changed.
    int SetLayerByName(int index, const std::string& name);
    void LockLayer(int layer);
    // Removes a layer; its points go to layer 0 and later layers move down one. Layer 0 and
    // indexes outside the table are refused (false).
    bool DeleteLayer(int layer);
    // The point's layer name, trimmed and upper-cased; "0" when empty, "???" with no layers.
    std::string GetLayerName(int index);
    std::string GetPointLayerName(int index) { return GetLayerName(index); }
    // 1 when the live point with that number lies on a locked layer, else 0.
    int IsOnLockedLayer(int number);
    bool IsLayerLocked(int layer);
    // The job's current layer: the layer new points get when they are given none.
    std::string GetCurrentLayerName() const;
    int GetCurrentLayerIndex() const;
    void SetCurrentLayer(const std::string& name, int layer);
    // Makes the name (cut to 32 characters) the current layer, with the index of the layer of that
    // name (without regard to case); -1 while the table has none, which the next point stored on it
    // adds.
    void SetCurrentLayerByName(const std::string& name);

    // --- Sort orders ----------------------------------------------------------------------------

    // Rebuilds the four sort orders, showing its progress.
    void ReindexPointStore();
    // Move one record to its place in one order after its key changed.
    void ResortNumberOrder(int index);
    void ResortEastingOrder(int index);
    void ResortNorthingOrder(int index);
    void ResortChainageOrder(int index);
    // 1 when the chainage order ascends and no record follows itself, else 0.
    int CheckChainageOrder();

    // --- Queries --------------------------------------------------------------------------------

    // The record index of the point with that number, 0xFFFF when none. With includeDeleted a
    // deleted point of that magnitude is found too.
    std::uint16_t FindByNumber(int number, bool includeDeleted = false);
    // The position of that number in the number order, 0xFFFF when none.
    std::uint16_t SearchNumberOrder(int number, bool includeDeleted);
    int GetHighestNumber();
    int GetLowestNumber();
    // The first number, at or after start, of a run of runLength numbers no live point uses; 0 when
    // no such run fits below the largest number.
    int NextFreeNumber(int start, int runLength);
    // The position in the easting order of the live point nearest the position, -1 when none.
    int FindNearest(double easting, double northing);
    // A position in the easting order near that easting (the first when it lies below every point,
    // the last when beyond); 0xFFFF only when the store is empty.
    std::uint16_t SearchEastingOrder(double easting);
    // The position of that live point in the easting order, -1 when absent.
    int FindEastingPosition(int number);
    // The record indexes of the live points within the radius, nearest first.
    void FindWithinRadius(double easting, double northing, double radius, std::vector<int>& records);
    // The number and position of every record, by record index, read in one pass over the records
    // and kept while the points stay as they were: a triangle model reads them all at every load,
    // grid build and drawing. Read afresh while a pass of writes (RecordWriting) is open, whose
    // changes count only at its end.
    std::shared_ptr<const std::vector<PointPlace>> Places();
    // The heights and attribute of every record, by record index, read in one pass.
    void ReadHeights(std::vector<PointHeights>& heights);
    std::string GetLowestCode();
    std::string GetHighestCode();
    double GetFirstChainage();
    double GetLastChainage();
    double ScanMinHeight();
    double ScanMaxHeight();
    int GetLowestRoadNumber();
    int GetHighestRoadNumber();
    // Every live point numbered oldNumbers[j] (the first j that matches) gets newNumbers[j].
    void RenumberPoints(const std::vector<int>& oldNumbers, const std::vector<int>& newNumbers);
    // 0 when the new number belongs to a live point or is not valid, or no live point has the old
    // number; otherwise renumbers and returns 1.
    int ChangeNumber(int oldNumber, int newNumber);

    // --- Adding, deleting, restoring ------------------------------------------------------------

    // Adds a point; an existing number is resolved through the duplicate-number prompt when
    // checkDuplicate is set. Returns the record index, 0xFFFF when cancelled, refused or full;
    // number receives the number used. Numbers below 1 are refused (reported), as in every entry
    // that stores a new number.
    std::uint16_t AddPoint(const PointValues& values, int& number, bool resort, bool checkDuplicate);
    // Overwrites the live point with that number, or adds it (with the duplicate check).
    std::uint16_t ReplacePoint(const PointValues& values, int& number, bool resort);
    // Appends one record on the given layer index; 0xFFFF for a number below 1 or a full store.
    std::uint16_t addpoints(int layer, int number, const PointValues& values, bool resort);
    // 0 when deleted or absent, -1 on a locked layer (nothing changes), kPointNotDeleted when the
    // store could not change the job (reported).
    int DeletePoint(int number, bool resort);
    // 0 when deleted (or deleted before), -1 on a locked layer (nothing changes), kPointNotDeleted
    // when the index names no record or the store could not change the job (reported).
    int DeleteRecord(int index);
    // Restores a deleted point; false when there is no deleted point of that number or a live
    // point already holds it.
    bool UndeletePoint(int number);

    // A run of adds: the duplicate-number prompt offers Apply Remaining, and the four orders are
    // rebuilt once at the end instead of per point. Meanwhile points are found by number as ever;
    // the number order itself lists the batch's points in record order until the end.
    void BeginBatch();
    void EndBatch();

    // The user chose Apply Remaining in the duplicate-number prompt, and the choice kept for the
    // rest of the run. Cleared by every load.
    bool m_applyToRemaining = false;
    int m_remainingAnswer = 0;
    // Forgets the kept choice, so that the next duplicate number is asked about again.
    void ForgetRemainingAnswer()
    {
        m_applyToRemaining = false;
        m_remainingAnswer = 0;
    }
    // Every added point is also appended to the point file at once. Set by every load.
    bool m_writeThrough = false;
    // A caller adds a run of points (see BeginBatch). Cleared by every load.
    bool m_batchMode = false;

private:
    // Holds the job's writer lock for a scope; nested scopes of one store take it once. Held() is
    // false when the lock could not be had or the shared memory is damaged (both reported).
    class WritingScope {
    public:
        explicit WritingScope(CPointStore& store) : store_(store), held_(store.BeginWriting()) {}
        ~WritingScope()
        {
            if (held_)
                store_.EndWriting();
        }
        WritingScope(const WritingScope&) = delete;
        WritingScope& operator=(const WritingScope&) = delete;
        bool Held() const { return held_; }

    private:
        CPointStore& store_;
        bool held_;
    };
    // The index of the layer of that name (without regard to case), -1 when there is none.
    int LayerIndexOf(const std::string& name) const;
    bool BeginWriting();
    void EndWriting();
    // Checks, before the store maps by it, that the header's object still holds the whole header
    // and, once the store has a layout, that the header's layout can be used; otherwise treats the
    // job as damaged. True when sound.
    bool CheckLiveHeader();
    // Reports the fault and lets go of the job's shared memory: the header's view becomes zeros,
    // so the store shows no points, and the store becomes read-only.
    void TreatAsDamaged(const std::string& fault);

    bool OpenStore(const std::string& mappingBase, const std::string& pointFilePath, std::uint16_t fieldMask);
    bool CreateHeader(std::uint16_t fieldMask);
    bool AttachHeader(std::uint16_t fieldMask);
    bool ReadPointFile(const std::string& path, std::uint16_t fieldMask);
    void ConvertOldLayout();
    int WritePointFile(const std::string& target, bool convertUnits);
    // The records of the live points as a point file holds them, their orders naming them; false
    // when a record cannot be read.
    bool LiveRecords(bool convertUnits, std::vector<CPointRecord>& live);
    // Appends the record to the store under the writer lock; problem receives what is to be shown.
    std::uint16_t AppendRecord(int layer, int number, const PointValues& values, bool resort,
                               std::string& problem);
    // Appends the record to the point file; what went wrong, or empty.
    std::string AppendToPointFile(int index, int layer, int number, const PointValues& values);
    // Keeps the device and inode of the point file as it now is, as the file the appends go to.
    void NotePointFile();
    // Shows why no new point of that number can be added (numbers start at 1, and a damaged store
    // takes none); false when it can. True without a message when no job is open.
    bool RefusesNewPoint(int number) const;
    // Writes the values from the easting on (not the layer or number) into a record.
    void WriteValues(int index, const PointValues& values, bool resort);
    void LayoutFields(std::uint16_t fieldMask);
    bool GrowSegments(int index);
    // Why the segment after the last could not be made; empty when that was reported already.
    std::string GrowthError() const;
    void MapSegments();
    void UnmapSegments();
    void ComputeExtents();
    double Extent(double CPointStoreHeader::*extent, double noJob);
    // The range of design height minus height over the records having both; false when none has.
    bool HeightDifferenceRange(double& smallest, double& largest);
    void SetOrderEntry(int position, PointField order, std::uint16_t record);
    std::uint16_t OrderEntryAt(int position, PointField order);
    bool KeepsField(PointField field) const;
    // The copies of the orders that a rebuild works on, read in one pass over the records (only
    // the number order's for numberOrderOnly). The orders are checked and sorted on the copies.
    SortOrderCopies CopySortOrders(bool numberOrderOnly);
    // ReindexPointStore from the copies the loading of the point file took as it copied the
    // records, or from the records when there are none.
    void Reindex(SortOrderCopies* copied);
    // Writes an order's entries, position by position.
    void WriteOrder(PointField order, const std::vector<std::uint16_t>& entries);
    // Rebuilds the number order unless it is valid; a batch that goes on files its later points
    // apart from it.
    void RebuildNumberOrder();
    // Puts the records a batch has added so far in their places in the number order.
    void SettleNumberOrder();
    // Moves one record to its place among the first `end` positions of an order:
    // before(records, a, b) tells whether record a comes first.
    template <typename Before>
    void MoveRecordInOrder(int index, PointField order, int end, Before before);
    // A view of the records for a loop over many of them, after mapping the segments when one
    // below the capacity is not mapped yet; it reaches no record while no job is open or the
    // shared memory is damaged.
    PointRecordView Records();
    // The bytes of a field of a record, or nullptr when it is not kept or cannot be reached;
    // forWrite grows the segments to the index and marks the store dirty.
    std::uint8_t* FieldAddress(int index, PointField field, bool forWrite);
    void TakeOwnership();
    void WriteOwner();
    // FindWithinRadius through the grid; false when it leaves the search to the walk along the
    // easting order.
    bool FindWithinRadiusInGrid(const PointRecordView& view, int count, int start, double easting,
                                double northing, double radius, std::vector<int>& records);
    // The grid of the records' positions, built or brought up to date first when this or another
    // process changed them since it was last used.
    PointStoreGrid& PlaceGrid(const PointRecordView& records, int count);
    // Counts a change of the record's number or position (after it was written); a moved record
    // moves in the grid.
    void NotePointChanged(int index, bool moved);
    // Counts one change of many records' numbers or positions; the moved records move in the grid.
    void NotePointsChanged(std::span<const int> moved);
    // Counts the records laid out anew (loaded, reloaded); the grid is built again when next used.
    void NoteRecordsLaidOut();
    void ShowMessage(const std::string& text) const;

    int m_mode = kStoreModeDb;
    int m_unitCode = 0;
    std::string m_dbPath;
    std::string m_drive;
    std::string m_folder;
    std::string m_job;
    bool m_attached = false;
    std::uint32_t m_processId = 0;
    std::uint16_t m_requestedMask = 0;
    bool m_tooManyRecords = false;
    bool m_layerFileUnreadable = false;
    // A batch runs (BeginBatch): the orders wait for its end, its points are found by number
    // through m_batchNumbers.
    bool m_deferResort = false;
    BatchNumberIndex m_batchNumbers;
    int m_writingDepth = 0;
    bool m_opening = false;
    bool m_damaged = false;

    SharedMappingGroup m_group;
    SharedMapping m_headerMapping;
    CPointStoreHeader* m_header = nullptr;
    SharedMapping m_pointFileMapping;
    PointFileIdentity* m_pointFile = nullptr;
    SharedMapping m_pointChangesMapping;
    PointChanges* m_pointChanges = nullptr;
    // Which of this process's openings of a store this is.
    std::uint64_t m_openingSerial = 0;
    // The searches near a position go through the grid, which holds the positions as they were
    // after m_gridChanges changes.
    PointStoreGrid m_grid;
    std::uint64_t m_gridChanges = 0;
    // The places Places last read, at points stamp m_placesStamp.
    std::shared_ptr<const std::vector<PointPlace>> m_places;
    std::uint64_t m_placesStamp = 0;
    int m_openRecordWritings = 0;
    // The layout this process addresses records with, checked when it was taken from the header.
    FieldLayout m_layout;
    std::array<SharedMapping, kMaxSegments> m_segmentMappings;
    std::array<std::uint8_t*, kMaxSegments> m_segmentViews{};
};

}  // namespace qm
