#pragma once

#include "common/AuditTrail.h"
#include "document/DeletePointsPrompt.h"
#include "document/JobParts.h"
#include "document/ModeSettings.h"
#include "document/StringClassDefs.h"
#include "document/StringFoldersFile.h"
#include "document/SymbolsFile.h"
#include "document/TemplatesFile.h"
#include "document/ViewDisplaySettings.h"
#include "jobdb/PointStore.h"
#include "jobdb/ShortLineTable.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class CStringFolder;
class JobView;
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
// on close, offering Retry or Cancel when a file cannot be written (nothing is freed then); the
// destructor only frees.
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
    // FindOpenJob).
    bool OnOpenDocument(const std::string& path);
    // The active surface and the audit trail, from the job settings file.
    void ReadJobSettings();
    // The open sequence proper: points, folders, the other parts, symbols, modes, templates.
    void ReadJob();
    // The save sequence; every step runs even when an earlier one failed. True when every file was
    // written. Otherwise the failures (each naming its file) are added to *failures when given,
    // else shown in one message; the job stays as it was in memory.
    bool OnFileSave(JobWriteFailures* failures = nullptr);
    // Saves the road parameters only (the framework's question before closing); never asks.
    bool SaveModified();
    // Saves an open job and writes what it keeps on close (the parts' close writes, the audit
    // trail, the active surface, symbols.<job>, the points and layers). When something cannot be
    // written the user is offered Retry (save and write again) or Cancel: Cancel returns false and
    // the job stays open with nothing lost. True when the job is closed.
    bool OnCloseDocument();
    bool IsJobOpen() const { return m_jobOpen; }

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
    // Whether the file (name in the job folder) is a folder text file: it starts with P and a digit
    // 1 to 9, or with "LOT " (either case). Then folderName is its lower-cased name up to the last
    // dot. name is lower-cased in place.
    static int IsFolderTextFile(std::string& name, const std::string& drive, const std::string& folder,
                                std::string& folderName);
    // Adds a newly made item, reading its folder file: when a folder of the same name exists the
    // file's strings that it lacks are added to it and the new item is dropped unwritten.
    void AddOrMergeFolder(std::unique_ptr<CStringFolderItem> item);
    // Every folder's text file, then <job>.str. True when all were written; failures are added.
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

    // --- Symbols and renumbering ----------------------------------------------------------------

    std::vector<SymbolUse>& GetSymbolsUsed() { return m_symbolsUsed; }
    // Records a symbol on a point, or gives an existing record of the same point and symbol (the
    // names compared up to ".WMF" or ".EMF", case ignored) the new scale and rotation.
    void AddSymbolUsed(int pointNumber, const std::string& fileName, double scale, double rotation);
    // Every string vertex on the k-th number of the point selection gets newNumbers[k].
    void RenumberStringPoints(const std::vector<int>& newNumbers);
    // Every symbol on a point (number above 0) that is the k-th number of the point selection moves
    // to newNumbers[k].
    void RenumberSymbolPoints(const std::vector<int>& newNumbers);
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

    // --- Storing points -------------------------------------------------------------------------

    // Stores a computed or picked point through the mode settings (constants applied, the Add
    // dialog shown when a mode prompts or forcePrompt is set). Returns the record index, 0xFFFF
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
    // file could not be written. The job's save writes <job>.rtm only while it is not a file that
    // could not be read; writing it here replaces such a file.
    bool WriteTemplates(const std::string& path);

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
    void RegisterOpenJob();
    void UnregisterOpenJob();
    // The names of a failed close, for the Retry or Cancel question.
    bool AskRetryAfterFailures(const JobWriteFailures& failures);
    // The close writes that follow the save; failures added.
    bool WriteOnClose(JobWriteFailures& failures);
    void ReadPart(JobPart part);
    // Writes the templates to path, or to <job>.rtm when path is empty, without a message.
    bool WriteTemplatesFile(const std::string& path, std::string* error);
    bool WriteModeSettings(JobWriteFailures& failures);
    void ReadModeSettings();
    void ReadSymbols();
    bool WriteSymbols(JobWriteFailures& failures);
    bool WriteStringClassDefs(JobWriteFailures& failures);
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
    std::vector<std::int32_t> m_selectedPoints;
    std::vector<SelectedString> m_selectedStrings;
    std::vector<std::int32_t> m_selectedTriangles;
    std::uint64_t m_triangleSelectionGeneration = 0;
    std::vector<SymbolUse> m_symbolsUsed;
    StringClassDefs m_classDefs;
    CShortLineTable m_shortLines;
    // symbols.<job> exists but could not be read: it is not written over unless symbols change.
    bool m_symbolsFileUnreadable = false;
    bool m_symbolsChanged = false;
    // <job>.rtm exists but could not be read: the save does not write over it.
    bool m_templatesFileUnreadable = false;
    RoadTemplates m_templates;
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
