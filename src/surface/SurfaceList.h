#pragma once

#include "document/JobParts.h"
#include "surface/GuardedJobFile.h"
#include "surface/Surface.h"
#include "surface/SurfaceListFile.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qm {

class CPointStore;

// The job's list of surfaces (at most 99), kept in <job>.SPL, with the current surface, whose
// parameters also go into the old single-surface files CONTPRM2.<job> and CONTDATA.<job>.
//
// The list over the open job is the job document's (SurfacesOf), which its close step saves; a
// list made over another job is read-only and never saved. Nothing is written by the destructor.
class CSurfaceList {
public:
    enum class Access { ReadWrite, ReadOnly };

    // Reads the job's surfaces: from <job>.SPL when there is one (a damaged file is reported, and
    // the surfaces read before the damage are used); else from CONTPRM2.<job> and CONTDATA.<job>,
    // the list then marked modified so that the next save writes a surfaces file; else one default
    // surface of all the job's points. The list never starts empty. pointStore is used only to
    // build a default surface; unitCode (the job's distance output unit) turns default intervals of
    // 1 and 5 display units into metres; productName goes into the message of a full list.
    CSurfaceList(std::string drive, std::string folder, std::string jobName, std::string productName,
                 CPointStore& pointStore, int unitCode, Access access = Access::ReadWrite);
    CSurfaceList(const CSurfaceList&) = delete;
    CSurfaceList& operator=(const CSurfaceList&) = delete;

    // When anything changed (IsModified): writes <job>.SPL, then the old files of the current
    // surface (none when the current number names no surface). A file is written only when it does
    // not hold its bytes already; a file that could not be read at the opening is replaced only
    // when its contents changed and the user agrees. A file that cannot be written shows "Failed to
    // open %s" and stays as it was, its path added to failures; the others are still written. True
    // when nothing failed. The modified flags stay. A read-only list writes nothing and returns
    // false.
    bool Save(JobWriteFailures& failures);
    bool IsReadOnly() const { return m_readOnly; }

    // 1 when the list or any surface is modified; a modified surface also marks the list.
    int IsModified();
    void ClearModified();

    // Appends the surface; marks the list modified unless loading. Returns the surface.
    CSurface* AddSurface(std::unique_ptr<CSurface> surface, bool loading);
    // Deletes a surface of the list and makes the first surface current, which it returns; refused
    // (null) while the list holds one surface or fewer. A surface not in the list is left alone;
    // a removal marks the list modified, so that the next save leaves the surface out.
    CSurface* RemoveSurface(CSurface* surface);
    // The highest number in the list plus 1; beyond 99 "can only have 99 surfaces\n contact %s" is
    // shown and the result is 0 (no number).
    int NextSurfaceNumber();

    // The surface of that number, of that name (compared without regard to case), or at that
    // position; null when there is none. The surface found becomes current.
    CSurface* FindByNumber(int number);
    CSurface* FindByName(const std::string& name);
    CSurface* GetAt(int index);
    int GetCount() const { return static_cast<int>(m_surfaces.size()); }
    // The surfaces in list order, none made current.
    const Surfaces& GetSurfaces() const { return m_surfaces; }

    std::int16_t GetCurrentNumber() const { return m_currentNumber; }
    void SetCurrentNumber(std::int16_t number) { m_currentNumber = number; }

    // The files, found in any case, else named in their documented case.
    std::string SurfaceListPath() const;
    std::string OldParametersPath() const;
    std::string OldIntervalsPath() const;

private:
    // Reads <job>.SPL; false when there is none.
    bool LoadSurfaceListFile(CPointStore& pointStore);
    // Reads CONTPRM2.<job> and CONTDATA.<job> (a CONTPRM2 that cannot be read gives the default
    // surface); false when there is no CONTPRM2.
    bool LoadOldFiles(CPointStore& pointStore);
    void AddDefaultSurface(CPointStore& pointStore);
    CSurface* MakeCurrent(CSurface* surface);
    // Writes one file through its guard; a failure is shown and added.
    bool WriteFile(GuardedJobFile& file, const std::string& path, const std::vector<std::uint8_t>& bytes,
                   const char* contents, JobWriteFailures& failures);

    int m_unitCode = 0;
    std::int16_t m_currentNumber = 0;
    std::string m_productName;
    int m_modified = 0;
    std::string m_drive;
    std::string m_folder;
    std::string m_jobName;
    Surfaces m_surfaces;
    bool m_readOnly = false;
    GuardedJobFile m_listFile;
    GuardedJobFile m_parametersFile;
    GuardedJobFile m_intervalsFile;
};

}  // namespace qm
