/*
 * Holds a job's surfaces in memory, fills the list when it is built and writes it back on request.
 * Loading tries the surfaces file, then the old single-surface files, then a default surface, and
 * each way ends in AddSurface. The number of the current surface is shared state: the lookups
 * change it as a side effect, and Save uses it to choose the surface that goes into the old files.
 * Files that could not be read are noted in their guards together with the bytes the loaded state
 * would give, and Save later writes through the same guards.
 */
#include "surface/SurfaceList.h"

#include "common/NumberText.h"
#include "platform/AsciiCase.h"
#include "platform/FileNames.h"
#include "platform/FileReading.h"
#include "platform/UiServices.h"
#include "surface/OldSurfaceFiles.h"

#include <algorithm>

namespace qm {

namespace {

constexpr const char* kFullListMessage = "can only have 99 surfaces\n contact %s";
constexpr const char* kOldParametersShortMessage = "error reading contprm2";
constexpr const char* kFailedToOpenMessage = "Failed to open %s";
constexpr const char* kDamagedListMessage =
    "The surfaces of the job could not all be read from %s: %s.\nThe surfaces read before that are used, and "
    "the file is kept as it is unless the surfaces are changed.";
constexpr const char* kEndsEarlyReason = "it ends early";

}  // namespace

// Loading makes no surface current, so the current number stays 0 until a lookup or
// SetCurrentNumber changes it.
CSurfaceList::CSurfaceList(std::string drive, std::string folder, std::string jobName,
                           std::string productName, CPointStore& pointStore, int unitCode, Access access)
    : m_unitCode(unitCode), m_productName(std::move(productName)), m_drive(std::move(drive)),
      m_folder(std::move(folder)), m_jobName(std::move(jobName)), m_readOnly(access == Access::ReadOnly)
{
    if (LoadSurfaceListFile(pointStore))
        return;
    // Without a surfaces file the next save writes one.
    m_modified = 1;
    // LoadOldFiles also returns true when it had to fall back to a default surface itself, so none
    // is added twice.
    if (!LoadOldFiles(pointStore))
        AddDefaultSurface(pointStore);
}

std::string CSurfaceList::SurfaceListPath() const
{
    // Drive and folder are joined as they stand, with no separator put between them.
    return JobFileFoundOrNamed(m_drive + m_folder, m_jobName + ".SPL");
}

std::string CSurfaceList::OldParametersPath() const
{
    // The job name takes the place of the extension: job ABC gives CONTPRM2.ABC.
    return JobFileFoundOrNamed(m_drive + m_folder, "CONTPRM2." + m_jobName);
}

std::string CSurfaceList::OldIntervalsPath() const
{
    return JobFileFoundOrNamed(m_drive + m_folder, "CONTDATA." + m_jobName);
}

// --- Loading -----------------------------------------------------------------------------------

bool CSurfaceList::LoadSurfaceListFile(CPointStore& pointStore)
{
    const std::string path = SurfaceListPath();
    if (FileIsMissing(path))
        return false;
    std::vector<std::uint8_t> bytes;
    SurfaceListFileContents contents;
    contents.fault = ReadWholeFile(path, kLargestSurfaceListFile, bytes);
    // The assignment replaces the fault as well, so the bytes are parsed only when the file itself
    // was read without a problem.
    if (contents.fault.empty())
        contents = ReadSurfaceListFile(std::move(bytes));
    for (auto& surface : contents.surfaces)
        AddSurface(std::move(surface), true);
    // This covers a file that failed before its first surface and also an intact file that counts
    // none.
    if (m_surfaces.empty())
        AddDefaultSurface(pointStore);
    // Adding the default surface marks the list modified; clearing after it keeps a mere opening
    // from causing a write.
    ClearModified();
    if (!contents.fault.empty()) {
        UiServices::Current().Message(FormatC(kDamagedListMessage, path.c_str(), contents.fault.c_str()),
                                      MessageIcon::Warning);
        // The bytes are taken after any default surface was added, so they match the list exactly
        // as it stands after loading.
        m_listFile.NoteUnread(contents.fault, SurfaceListFileBytes(m_surfaces));
    }
    return true;
}

bool CSurfaceList::LoadOldFiles(CPointStore& pointStore)
{
    const std::string parametersPath = OldParametersPath();
    if (FileIsMissing(parametersPath))
        return false;
    std::vector<std::uint8_t> parameters;
    std::uint64_t size = 0;
    if (const std::string problem = ReadFilePrefix(parametersPath, kOldParametersFileSize, parameters, size);
        !problem.empty()) {
        // With no parameters there is no surface to attach intervals to, so CONTDATA is not read
        // on this path.
        AddDefaultSurface(pointStore);
        m_parametersFile.NoteUnread(problem, OldParametersFileBytes(*m_surfaces.back()));
        return true;
    }
    auto surface = std::make_unique<CSurface>(SurfaceFromOldParameters(parameters));
    // The surface is built from whatever bytes came. A file shorter than the full size but not
    // below kOldParametersLeast is accepted without a warning.
    const bool shortParameters = parameters.size() < kOldParametersLeast;
    if (shortParameters)
        UiServices::Current().Message(kOldParametersShortMessage, MessageIcon::Warning);

    const std::string intervalsPath = OldIntervalsPath();
    std::vector<std::uint8_t> intervals;
    std::string intervalsProblem;
    if (!FileIsMissing(intervalsPath)) {
        intervalsProblem = ReadFilePrefix(intervalsPath, kOldIntervalsFileSize, intervals, size);
        if (intervalsProblem.empty() && !AddOldIntervals(intervals, *surface))
            intervalsProblem = kEndsEarlyReason;
    }
    // The default entries use the level limits just read from the old parameters.
    if (surface->GetContourIntervalCount() == 0)
        AddDefaultContourIntervals(*surface, m_unitCode);
    // Only the surface's own flag is cleared; the list's flag, set by the constructor, stays so
    // that the next save writes.
    surface->ClearModified();

    // Both notes wait until the intervals are complete, because the bytes they keep must be those
    // of the finished surface.
    if (shortParameters)
        m_parametersFile.NoteUnread(kEndsEarlyReason, OldParametersFileBytes(*surface));
    if (!intervalsProblem.empty())
        m_intervalsFile.NoteUnread(intervalsProblem, OldIntervalsFileBytes(*surface));
    AddSurface(std::move(surface), true);
    return true;
}

void CSurfaceList::AddDefaultSurface(CPointStore& pointStore)
{
    auto surface = std::make_unique<CSurface>();
    // The surface gets number 1 and ranges over all points and codes.
    surface->SetDefaults(kSurfaceNatural, 1, pointStore, true, m_unitCode);
    AddSurface(std::move(surface), false);
}

// --- Saving ------------------------------------------------------------------------------------

bool CSurfaceList::WriteFile(GuardedJobFile& file, const std::string& path,
                             const std::vector<std::uint8_t>& bytes, const char* contents,
                             JobWriteFailures& failures)
{
    std::string error;
    // Every outcome except Failed counts as success here, so the guard leaving a file as it is
    // does not make the save fail.
    if (file.Write(path, bytes, contents, error) != GuardedJobFile::Outcome::Failed)
        return true;
    UiServices::Current().Message(FormatC(kFailedToOpenMessage, path.c_str()) + "\n" + error,
                                  MessageIcon::Error);
    failures.push_back(path);
    return false;
}

bool CSurfaceList::Save(JobWriteFailures& failures)
{
    if (m_readOnly)
        return false;
    if (IsModified() == 0)
        return true;
    bool written =
        WriteFile(m_listFile, SurfaceListPath(), SurfaceListFileBytes(m_surfaces), "surfaces", failures);
    // If several surfaces share the current number, the first in list order is written.
    const auto current = std::find_if(m_surfaces.begin(), m_surfaces.end(), [this](const auto& surface) {
        return surface->m_number == m_currentNumber;
    });
    if (current == m_surfaces.end())
        return written;
    // The write stands to the left of && so that it runs even after an earlier failure; with the
    // operands swapped, a failed surfaces file would keep the old files from being written.
    written = WriteFile(m_parametersFile, OldParametersPath(), OldParametersFileBytes(**current),
                        "surface parameters", failures) &&
              written;
    return WriteFile(m_intervalsFile, OldIntervalsPath(), OldIntervalsFileBytes(**current),
                     "contour intervals", failures) &&
           written;
}

// --- The list ----------------------------------------------------------------------------------

int CSurfaceList::IsModified()
{
    // The mark copied from a surface stays with the list, even if that surface is then removed,
    // until ClearModified resets it.
    for (const auto& surface : m_surfaces)
        if (surface->IsModified() != 0)
            m_modified = 1;
    return m_modified;
}

void CSurfaceList::ClearModified()
{
    m_modified = 0;
    for (const auto& surface : m_surfaces)
        surface->ClearModified();
}

CSurface* CSurfaceList::AddSurface(std::unique_ptr<CSurface> surface, bool loading)
{
    m_surfaces.push_back(std::move(surface));
    if (!loading)
        m_modified = 1;
    // The pointer is to the surface object, not to its slot in the vector, so it stays valid while
    // the list grows and until the surface is removed.
    return m_surfaces.back().get();
}

CSurface* CSurfaceList::RemoveSurface(CSurface* surface)
{
    if (m_surfaces.size() <= 1)
        return nullptr;
    // Surfaces are matched by address. The caller's pointer dangles after a removal; the first
    // surface becomes current even when nothing matched.
    if (std::erase_if(m_surfaces, [surface](const auto& held) { return held.get() == surface; }) != 0)
        m_modified = 1;
    return MakeCurrent(m_surfaces.front().get());
}

int CSurfaceList::NextSurfaceNumber()
{
    // Gaps are not filled: numbers 1, 2 and 5 give 6. A list that holds number 99 gets 0 even if
    // it has few surfaces.
    int highest = 0;
    for (const auto& surface : m_surfaces)
        highest = std::max<int>(highest, surface->m_number);
    if (highest + 1 > kMaxSurfaces) {
        UiServices::Current().Message(FormatC(kFullListMessage, m_productName.c_str()), MessageIcon::Warning);
        return 0;
    }
    return highest + 1;
}

CSurface* CSurfaceList::MakeCurrent(CSurface* surface)
{
    // A null surface passes through and leaves the current number unchanged.
    if (surface != nullptr)
        m_currentNumber = surface->m_number;
    return surface;
}

CSurface* CSurfaceList::FindByNumber(int number)
{
    for (const auto& surface : m_surfaces)
        if (surface->m_number == number)
            return MakeCurrent(surface.get());
    return nullptr;
}

CSurface* CSurfaceList::FindByName(const std::string& name)
{
    for (const auto& surface : m_surfaces)
        if (EqualIgnoringAsciiCase(surface->m_name, name))
            return MakeCurrent(surface.get());
    return nullptr;
}

CSurface* CSurfaceList::GetAt(int index)
{
    // A loop over GetAt moves the current surface with each step; GetSurfaces lets a caller walk
    // the list without that.
    if (index < 0 || index >= GetCount())
        return nullptr;
    return MakeCurrent(m_surfaces[static_cast<std::size_t>(index)].get());
}

}  // namespace qm
