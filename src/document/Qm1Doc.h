#pragma once

#include "common/AuditTrail.h"
#include "common/CoordMsg.h"
#include "common/WorldPoint.h"
#include "document/DeletePointsPrompt.h"
#include "document/JobParts.h"
#include "document/ModeSettings.h"
#include "document/ModeSettingsFile.h"
#include "document/PointNumberTable.h"
#include "document/RoadRangeTables.h"
#include "document/StringClassDefs.h"
#include "document/StringFoldersFile.h"
#include "document/SymbolsFile.h"
#include "document/TemplatesFile.h"
#include "document/VariableWidthTables.h"
#include "document/ViewDisplaySettings.h"
#include "jobdb/PointStore.h"
#include "jobdb/ShortLineTable.h"
#include "platform/UiServices.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qm {

class CStringFolder;
class JobView;
class RoadObjects;
class RoadParameterSwitches;
class WorkingSurfaceModel;

// One selected string: the folder that holds it (not owned) and its index in the folder's store.
struct SelectedString {
    CStringFolder* folder = nullptr;
    std::int32_t stringIndex = 0;
    bool operator==(const SelectedString&) const = default;
};

// The job document: one per open job. It owns every in-memory part of the job (points, string
// folders, symbols, selections, mode settings, templates, and the parts other subsystems keep)
// and knows the job's drive (empty on Linux), folder (ending with '/') and name, from which every
// job file name is formed.
//
// Lifecycle: OnOpenDocument reads the job; OnCloseDocument saves it and writes what the job keeps
// on close, offering Retry, Cancel or closing without saving when a file cannot be written; the
// destructor only frees.
//
// What a save writes is decided in one place (Qm1DocSave.cpp): a job file is written only when its
// contents changed; a file that was there at the opening but could not be read is written over only
// when its contents changed and the user agrees; and a job that another process of the program has
// open too writes nothing but its points and layers, which the processes share.
class CQm1Doc {
public:
    // Takes the unit settings from the profile, asking through the first-run prompt when the
    // profile holds no coordinate order yet.
    CQm1Doc();
    ~CQm1Doc();
    CQm1Doc(const CQm1Doc&) = delete;
    CQm1Doc& operator=(const CQm1Doc&) = delete;

    // --- Opening, saving, closing --------------------------------------------------------------

    // Opens a job from its point file: db.<job>, or <job>.tnw for a collector job. False when the
    // file or the job's points cannot be read (the job is then not open, and closing writes
    // nothing) or when this process has the job open in another document already (see
    // FindOpenJob). A job that another process of the program has open is opened with its files
    // other than the points and layers read-only, which is said once.
    bool OnOpenDocument(const std::string& path);
    // The active surface and the audit trail, from the job settings file.
    void ReadJobSettings();
    // The open sequence proper: points, folders, the other parts, symbols, modes, templates.
    void ReadJob();
    // The save sequence; every step runs even when an earlier one failed, and a file whose contents
    // did not change is not written. True when every file was written. Otherwise the failures (each
    // naming its file) are added to *failures when given, else shown in one message; the job stays
    // as it was in memory.
    bool OnFileSave(JobWriteFailures* failures = nullptr);
    // Saves the road parameters only (the framework's question before closing); never asks.
    bool SaveModified();
    // Saves an open job and writes what it keeps on close (the parts' close writes, the audit
    // trail, the active surface, symbols.<job>, the string classes, the points and layers). When
    // something cannot be written the user is shown the files once and offered Retry (save and write
    // again), Cancel (false: the job stays open with nothing lost) or Close without saving (the
    // files that failed stay on disk as they were). An audit trail that cannot be written is
    // reported and does not keep the job open. True when the job is closed.
    bool OnCloseDocument();
    bool IsJobOpen() const { return m_jobOpen; }
    // True when another process of the program had the job open at the opening: only the points
    // and layers are written.
    bool IsOpenElsewhere() const { return m_openElsewhere; }

    // The document that has the job of this point file open in this process, or none.
    static CQm1Doc* FindOpenJob(const std::string& pointFilePath);

    // --- Job path -------------------------------------------------------------------------------

    const std::string& GetJobDrive() const { return m_jobDrive; }
    const std::string& GetJobFolder() const { return m_jobFolder; }
    const std::string& GetJobName() const { return m_jobName; }
    // drive + folder + job + "." + extension, an existing file of that name in any case preferred.
    std::string JobFilePath(const std::string& extension) const;
    // drive + folder + stem + "." + job (symbols.<job>, template.<job>), likewise.
    std::string JobStemFilePath(const std::string& stem) const;
    bool IsCollectorJob() const { return m_collectorJob; }
    std::int16_t GetActiveSurface() const { return m_activeSurface; }
    void SetActiveSurface(std::int16_t surface) { m_activeSurface = surface; }
    // Makes the surface the active one. A working model of another surface is closed (saving its
    // changes) and the new surface's model read; the triangle selection, whose indexes were the old
    // model's, is cleared. False, with the failure shown and the old surface kept, when the old
    // model could not be saved.
    bool ChangeActiveSurface(std::int16_t surface);

    // --- Views ----------------------------------------------------------------------------------

    void AddView(JobView* view);
    void RemoveView(JobView* view);
    const std::vector<JobView*>& GetViews() const { return m_views; }
    void UpdateAllViews(int hint);
    // The first visible view of class "CQm1View", also remembered process-wide; none when there is
    // none.
    JobView* FindPlanView();
    static JobView* LastPlanView();

    // --- Parts of other subsystems --------------------------------------------------------------

    // The part's data, or none when its subsystem registered no reader.
    JobPartData* GetPart(JobPart part);
    // The active surface's triangles, or none.
    WorkingSurfaceModel* GetSurfaceModel();

    // --- String folders -------------------------------------------------------------------------

    const StringFolderItems& GetStringFolders() const { return m_stringFolders; }
    // The folder of the first item marked current, else of the first item; none without folders.
    CStringFolder* GetCurrentFolder();
    // Reads <job>.str or, failing that, the folder text files; always 0. The string selection is
    // cleared and the views told before the old folders go.
    int ReadStringFolders();
    // Scans the job folder for folder text files and adds or merges each; -1 when the job folder
    // holds no file of the job at all.
    int ReadStringFolderTextFiles();
    // Whether the file (name in the job folder) is a folder text file: its name up to the last dot
    // names none of the job's own files (IsJobFileStem), and it starts with P and a digit 1 to 9,
    // or with "LOT " (either case). Then folderName is its lower-cased name up to the last dot.
    // name is lower-cased in place.
    static int IsFolderTextFile(std::string& name, const std::string& drive, const std::string& folder,
                                std::string& folderName);
    // Adds a newly made item, reading its folder file: when a folder of the same name exists the
    // file's strings that it lacks are added to it and the new item is dropped unwritten.
    void AddOrMergeFolder(std::unique_ptr<CStringFolderItem> item);
    // Every folder's text file whose strings changed since it was read or written, then <job>.str.
    // True when all were written; failures are added.
    bool WriteStringFolders(JobWriteFailures& failures);
    bool WriteStringFolderTextFiles(JobWriteFailures& failures);
    // The folder of the first item named exactly so (case counts), or none.
    CStringFolder* FindStringFolder(const std::string& name);
    // Adds a newly built folder: merged (by the switches) into a folder of the same name without
    // regard to case, else added as the only current, displayed folder. The document takes the
    // folder in either case.
    void FindOrCreateStringFolder(std::unique_ptr<CStringFolder> folder, int replace, int check);

    // --- String classes -------------------------------------------------------------------------

    // The job's string class definitions, read from <job>.cls when first asked for (by the job's
    // first view). The job's close writes them back only when that cannot lose definitions.
    StringClassDefs& GetStringClassDefs();
    // The labels of short string segments, kept by the string drawing.
    CShortLineTable& GetShortLineTable() { return m_shortLines; }
    // Set when the plot sheet's OK changed a view's plot parameters.
    bool m_plotParamsChanged = false;

    // --- Symbols and renumbering ----------------------------------------------------------------

    std::vector<SymbolUse>& GetSymbolsUsed() { return m_symbolsUsed; }
    // Records a symbol on a point, or gives an existing record of the same point and symbol (the
    // names compared up to ".WMF" or ".EMF", case ignored) the new scale and rotation.
    void AddSymbolUsed(int pointNumber, const std::string& fileName, double scale, double rotation);
    // The same for many symbols at once, in their order, in time linear in their number and the
    // job's (the east and north of each are not used).
    void AddSymbolsUsed(const std::vector<SymbolUse>& symbols);
    // Every string vertex on the k-th number of the point selection gets newNumbers[k].
    void RenumberStringPoints(const std::vector<int>& newNumbers);
    // Every symbol on a point (number above 0) that is the k-th number of the point selection moves
    // to newNumbers[k].
    void RenumberSymbolPoints(const std::vector<int>& newNumbers);
    // The same from a map of old numbers to new ones, in time linear in the vertices and symbols.
    // A vertex of a renumbered point caches the record given with its new number.
    struct NewPointNumber {
        std::int32_t number = 0;
        std::uint16_t record = 0xFFFF;
    };
    using PointNumberMap = PointNumberTable<NewPointNumber>;
    void RenumberStringVertices(const PointNumberMap& newNumberOf);
    void RenumberSymbolsOnPoints(const PointNumberMap& newNumberOf);
    void ReplacePointNumberInStrings(int oldNumber, int newNumber);
    // Deletes the point of that record and then gives its string vertices the kept point's number.
    // 0 when deleted; -1 when the store refused (a locked layer): the strings are left as they were.
    int DeletePointKeepingStrings(int record, int keptNumber);

    // --- Selections -----------------------------------------------------------------------------

    std::vector<std::int32_t>& GetSelectedPoints() { return m_selectedPoints; }
    int SelectPoint(std::int32_t number);
    void ClearPointSelection();
    void OnClearPointSelection();
    void OnSelectAllPoints();
    void SelectPointsOnStrings();
    void SortPointSelection(int mode, bool groupByRoad);
    void IntersectPointSelection();

    const std::vector<SelectedString>& GetSelectedStrings() const { return m_selectedStrings; }
    // 1 when the string was added, 0 when it was selected and is now removed.
    int ToggleStringSelection(CStringFolder* folder, int stringIndex);
    void ClearStringSelection();
    void OnClearStringSelection();
    void OnSelectAllStrings();
    // Removes string s from the folder: the selection forgets the string and its later strings in
    // that folder keep their entries at their new indexes. Every removal of a string goes through it.
    void RemoveString(CStringFolder* folder, int s);

    // The triangle selection; empty whenever the surface model changed since it was made.
    const std::vector<std::int32_t>& GetSelectedTriangles();
    // The first live triangle that contains the position, added to the selection; -1 when none
    // does or it is selected already.
    int SelectTriangleAt(double easting, double northing);
    int AddTriangleToSelection(int triangle);
    void SortTriangleSelection();
    void OnClearTriangleSelection();
    // Swaps the common side of the two selected triangles.
    void OnSwapTriangleSides();

    // Deletes every selected triangle, string and point.
    void OnDeleteSelected();
    // Removes every selected string from its folder; when ask is set the user says per string
    // which of its points go as well.
    void DeleteSelectedStrings(bool ask);
    // Delete neither complains about an empty selection nor asks about the points of strings.
    int m_silentDelete = 0;

    // --- Selecting by polygon (the plan view's fence) ---------------------------------------------

    // The live points (number not negative) inside or on the polygon (world positions, the last
    // vertex joined to the first), in record order, combined with a present selection as the
    // Selected Points prompt says; the views are told. False when the prompt was cancelled: nothing
    // changes then.
    bool SelectPointsInPolygon(const std::vector<WorldPoint>& polygon);
    // Every visible string of every folder, in list order, whose vertices that resolve to points and
    // are not arc centres all lie inside or on the polygon is toggled in the string selection; a
    // string with no such vertex is not. The views are told.
    void ToggleStringsInPolygon(const std::vector<WorldPoint>& polygon);

    // --- The clipboard of points and strings (Qm1DocClipboard.cpp) -----------------------------

    // Copy: the selected points (by number, repeats dropped, numbers without a live point left out)
    // and the selected strings go to the clipboard as one block (JobBlock.h). False, said, when the
    // clipboard did not take it.
    bool OnCopy();
    // Cut: Copy, then Delete of the selection; nothing is deleted when the copy failed.
    void OnCut();
    // Paste: the block on the clipboard is read and checked whole first; a block that fails a check
    // changes nothing and is said. Then the selections are emptied, each source folder is mapped to
    // a folder of this job (Change String Folder), clashing numbers offer the Alter Selected Points
    // dialog, the points are added (re-sorted one by one up to 100 points, else re-indexed once at
    // the end), and the strings follow with their vertices on the numbers their points were stored
    // under. Afterwards the pasted points, and nothing else, are selected.
    void OnPaste();

    // --- Point and string utilities (Qm1DocUtilities.cpp, Qm1DocQaChecks.cpp) ------------------

    // Swaps the height and design height of every selected point, with the attribute bits that say
    // which heights a point has; the point selection is emptied.
    void SwapHeights();
    // Tag Natural Points: asks for a folder, then TagNaturalPoints.
    void OnTagNaturalPoints();
    // Every point without a design height and not marked to use it for models that lies inside a
    // closed string of the folder's text file gets attribute bit 0x08 (not used in combined
    // surfaces). A folder whose text file cannot be read tags nothing, which is said.
    void TagNaturalPoints(const std::string& folderName);
    // Clears attribute bit 0x08 of every point.
    void ResetTaggedPoints();
    // Deletes one point of each pair of duplicates the QA dialog's settings define; the strings of a
    // deleted point go to the kept one, and only once the store deleted it.
    void FilterDuplicateCoordinates();
    // Finds string vertices whose point is not in the job, removing them when asked, lists strings of
    // one point or none when asked, and reports to LOTCHECK.rtf in the job folder.
    void CheckStringPoints();
    // Joins the selected strings, in selection order (each forwards or backwards), into a new string
    // of the first one's folder, and writes that folder's text file.
    void JoinStrings();

    // --- String operations (Qm1DocStringOperations.cpp) ------------------------------------------

    // Replaces the IP, wherever it is an inner vertex of a string of any folder, by the arc of the
    // pairs (tangent point 1, the centre with its sense 1 left-hand or 2 right-hand, tangent point 2,
    // then the end pair): from the tangent point nearer the vertex before the IP to the other, the
    // centre turning the way the string then runs round it. Nothing when a pair names no stored
    // point. The number of vertices replaced.
    int ReplaceIpWithArc(int ipNumber, std::span<const ArcPointPair> pairs);

    // --- Storing points -------------------------------------------------------------------------

    // Stores a computed or picked point through the mode settings (constants applied, the Add
    // dialog shown when a mode prompts or forcePrompt is set). Returns the record index, kNotFound
    // when the user cancelled or the store refused; number receives the number used. The next
    // point number follows a stored point only.
    std::uint16_t StorePointWithModes(const std::string& layer, int& number, double easting, double northing,
                                      float height, const std::string& code, const std::string& description,
                                      int roadNumber, float chainage, float offset, float designHeight,
                                      std::uint8_t attribute, bool forcePrompt);
    // The same for the point's values (an empty layer: the current one), whose height, chainage,
    // offset and design height are taken at the 32-bit precision the point keeps them in.
    std::uint16_t StorePointWithModes(PointValues values, int& number, bool forcePrompt);
    int AnyModePrompts() const { return m_modes.AnyPrompts() ? 1 : 0; }
    void ClearConstantModes() { m_modes.ClearConstantModes(); }
    int GetNextPointNumber();
    void SetNextPointNumber(int number);

    // --- Templates ------------------------------------------------------------------------------

    RoadTemplates& GetTemplates() { return m_templates; }
    // Reads the templates from path, or from <job>.rtm (falling back to the old template.<job>)
    // when path is empty.
    void ReadTemplates(const std::string& path);
    // Writes the templates to path, or to <job>.rtm when path is empty. False (reported) when the
    // file could not be written. Writing <job>.rtm here replaces it even when it could not be read.
    bool WriteTemplates(const std::string& path);

    // --- Roads (Qm1DocRoads.cpp, Qm1DocViewTracking.cpp) ------------------------------------------------

    // The road subsystem's road parameters and road objects; none while the job has none.
    RoadParameterSwitches* GetRoadParameters();
    RoadObjects* GetRoadObjects();
    // After points, road parameters or road tables changed: reloads the range tables, rebuilds the
    // design lines (writing and reading back their vertical designs), rereads the superelevation
    // usage, rebuilds the section index and updates every view with hint 0. One call a change: a
    // caller that changes many things calls it once at the end. Always 0.
    int RecalculateRoads();
    // Reload one kind of range table for the roads of the reference and cross-section reference
    // lines that are on (RoadRangeTables::SlotRoads), in the job's distance output unit.
    void LoadCorrectionTables();
    void LoadFilterTables();
    void LoadExtraChainageTables();
    const RoadRangeTables& GetRangeTables() const { return m_rangeTables; }
    // Appends the road's extra chainages.
    void GetIntervalChainages(int road, CDoubleArray& out) const;
    // 1 when the road's filter tables leave the chainage out of plots (an extra chainage is kept
    // when the road parameters' profile switch for extra chainages is on), else 0.
    int IsChainageFiltered(int road, double chainage);
    // The chainage with the road's correction when the road parameters' Adjust Chainages is on.
    double AddRangeOffset(int road, double chainage);
    // The variable-width template tables, and freeing them so that they are read again on next use.
    VariableWidthTables& GetVariableTemplates() { return m_variableTemplates; }
    void ClearVariableTemplates();
    // A plain click in a plan or profile view: the visible section views move to the section
    // nearest the chainage (a plan view's: that of the position on the first reference line that is
    // on).
    void SyncViewsToPick(JobView* sender, double easting, double northing, double chainage);
    // A mouse move in a view: the other visible views draw their tracking cursors. Nothing when the
    // position is farther than 1e10 out.
    void TrackCursorInViews(JobView* sender, double easting, double northing, double chainage);
    // The section view's Delete section: when the chainage is within 0.001 of the current section's,
    // that section's points are deleted and the roads recalculated.
    void DeleteSectionDesignPoints(double chainage);
    // Section intersect points: the crossing points of every section, the index rebuilt after each.
    void OnSectionIntersectPoints();

    // --- Members --------------------------------------------------------------------------------

    CPointStore m_pointStore;
    ModeSettings m_modes;
    CAuditTrail* GetAuditTrail() { return m_auditTrail.get(); }
    // Set by the plot sheet, read by the plan drawing; 0 after every job read.
    int m_plotSheetConfirmed = 0;
    // 1 once the plan drawing has prepared the strings for their labels; a change of the job's data
    // (update hint 0) clears it.
    int m_stringsOrganised = 0;
    // The views drawing the job now; the job is not closed under them.
    int m_viewsDrawing = 0;
    // 1 while a sibling tool works on the job for this document.
    int m_importPending = 0;
    int m_roadPending = 0;

private:
    // The job files the document writes from its own members.
    enum class OwnFile { StringFolders, ModeSettings, Symbols, Templates, StringClasses };
    // An own file that was there at the opening but could not be read: why, and the contents the
    // job had for it then (the mode settings without the views), to tell whether they changed.
    struct UnreadFile {
        std::string reason;
        std::vector<std::uint8_t> contentsAtOpen;
    };

    // Why an own file could not be read, when reading it says nothing more.
    static constexpr const char* kDamagedReason = "it is damaged or ends early";
    static constexpr const char* kOtherVersionReason = "it is of a version this program does not read";
    static constexpr const char* kUnusableReason = "its contents cannot be used";

    void RegisterOpenJob();
    void UnregisterOpenJob();
    void LoadRangeTables(RangeTableKind kind);
    // The chainage of the position on the design line of the first reference line that is on;
    // kNoRoadChainage without one.
    double NearestReferenceChainage(double easting, double northing);
    // Every visible section view shows the section nearest the chainage, fitted and drawn again.
    void MoveSectionViews(double chainage);
    // How a close goes on after files failed: the user's answer to Retry, Cancel or Close without
    // saving, the files named once each.
    Answer AskAfterFailures(const JobWriteFailures& failures);
    // The save's writes (see OnFileSave); failures added.
    bool SaveJob(JobWriteFailures& failures);
    // The close writes that follow the save; failures added.
    bool WriteOnClose(JobWriteFailures& failures);
    void ReadPart(JobPart part);
    // Writes the templates to path, or to <job>.rtm when path is empty, without a message.
    bool WriteTemplatesFile(const std::string& path, std::string* error);
    bool WriteModeSettings(JobWriteFailures& failures);
    ModeSettingsFileContents ModeSettingsContents(bool withViews) const;
    void ReadModeSettings();
    void ReadSymbols();
    bool WriteStringClassDefs(JobWriteFailures& failures);

    // --- What a save writes (Qm1DocSave.cpp) ---------------------------------------------------

    std::string OwnFilePath(OwnFile file) const;
    // The bytes the file gets now; the mode settings without the views when withViews is clear.
    std::vector<std::uint8_t> OwnFileBytes(OwnFile file, bool withViews = true) const;
    // Writes an own file when its contents changed: for a file read at the opening, when it does
    // not hold these bytes already; for a file that could not be read, when the job's contents for
    // it changed since and the user agrees to replace it. Nothing when the job is open elsewhere.
    // False with the failure added when the write failed.
    bool WriteOwnFile(OwnFile file, JobWriteFailures& failures);
    // Keeps the file as one that could not be read (path found without regard to case) when it is
    // there; reason says why, else what reading it says went wrong.
    void NoteUnreadFile(OwnFile file, const std::string& reason);
    // Whether the user agrees to replace an unread file with the job's contents for it.
    bool AgreesToReplace(OwnFile file, const UnreadFile& unread);
    // Saves the points when they changed and writes the layer file when the layer table changed
    // since it was read or written; failures added.
    bool WritePointsAndLayers(JobWriteFailures& failures);
    // Remembers what the job's files hold after the opening: the layer table, the folders' strings
    // and the contents of the files that could not be read.
    void RememberContentsAtOpen();
    void RememberFolderContents(const CStringFolderItem& item);
    // A folder read from a file whose name names one of the job's own files keeps its name and
    // gets a text file of another name, which is said.
    void GiveFolderItsOwnTextFile(CStringFolderItem& item);
    // Frees the folders after clearing the string selection and telling the views.
    void ReleaseStringFolders();
    // Drops a triangle selection made on another state of the surface model.
    void DropStaleTriangleSelection();
    void FreeJob();

    std::vector<JobView*> m_views;
    // The view record of <job>.mde when the job was read before its first view came.
    std::optional<ViewDisplaySettings> m_pendingViewSettings;
    StringFolderItems m_stringFolders;
    std::array<std::unique_ptr<JobPartData>, kJobPartCount> m_parts;
    std::int16_t m_activeSurface = 1;
    std::int16_t m_modelSurface = 0;  // the active surface when the working model was read
    std::vector<std::int32_t> m_selectedPoints;
    std::vector<SelectedString> m_selectedStrings;
    std::vector<std::int32_t> m_selectedTriangles;
    std::uint64_t m_triangleSelectionGeneration = 0;
    std::vector<SymbolUse> m_symbolsUsed;
    StringClassDefs m_classDefs;
    CShortLineTable m_shortLines;
    RoadTemplates m_templates;
    RoadRangeTables m_rangeTables;
    VariableWidthTables m_variableTemplates;
    std::map<OwnFile, UnreadFile> m_unreadFiles;
    // The strings of each folder as its text file holds them after the last read or write, by the
    // text file's path.
    std::map<std::string, std::vector<std::uint8_t>> m_folderContentsSaved;
    // What LAYERS.<job> holds after the opening or the last write.
    std::vector<std::uint8_t> m_layersSaved;
    bool m_openElsewhere = false;
    bool m_jobOpen = false;
    std::string m_jobDrive;
    std::string m_jobFolder;
    std::string m_jobName;
    std::string m_pointFilePath;
    std::unique_ptr<CAuditTrail> m_auditTrail;
    bool m_collectorJob = false;
    int m_nextPointNumber = -1;
};

}  // namespace qm
