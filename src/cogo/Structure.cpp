/*
 * Stores a drawing of lines and arcs in a structure file and reads it back. On storing, the
 * selected strings are cut into segments relative to the first selected point, kept in content_
 * and written through Serialize. On loading, by name or in the walk of FindFirst and FindNext,
 * LoadFile passes an archive to the same Serialize, which replaces content_. The pointers returned
 * by Content, FindFirst and FindNext refer to that one member, so the next load or store changes
 * what they show.
 */
#include "cogo/Structure.h"

#include "common/NullValue.h"
#include "document/FeatureCodeLibrary.h"
#include "document/Qm1Doc.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringStore.h"
#include "platform/Archive.h"
#include "platform/FileNames.h"
#include "platform/ProgramFolders.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <filesystem>

namespace qm {

namespace {

constexpr char kStructureExtension[] = ".str";
// A structure file beyond this is not a structure: 100,000 segments of 77 bytes.
constexpr std::size_t kLargestStructureFile = 8'000'000;

constexpr char kNoInsertionPoint[] = "Unable to find insertion point";
constexpr char kNoBaseFolder[] = "error finding base directory";
constexpr char kDamagedFile[] = "Problem reading Structure file. Rereading";

// A vertex relative to the insertion point; a missing height on either side stays missing.
StructureVertex Relative(double e, double n, double h, double insertE, double insertN, double insertH)
{
    const double height = IsNullValue(h) || IsNullValue(insertH) ? kNullValue : h - insertH;
    return {e - insertE, n - insertN, height};
}

std::vector<std::string> StructureFilesIn(const std::string& folder)
{
    std::vector<std::string> files;
    for (const std::string& name : FileNamesWithExtension(folder, kStructureExtension))
        files.push_back((std::filesystem::path(folder) / name).string());
    return files;
}

}  // namespace

bool IsStructureName(const std::string& name)
{
    return IsPlainFileName(name);
}

std::string StructureFilePath(const std::string& variableFolder, const std::string& name)
{
    return JobFileFoundOrNamed(variableFolder, name + kStructureExtension);
}

CStructure::CStructure(CQm1Doc* document, std::string title) : document_(document), name_(std::move(title)) {}

std::string CStructure::VariableFolderOrMessage()
{
    std::string folder = VariableFolder();
    if (folder.empty())
        UiServices::Current().Message(kNoBaseFolder);
    return folder;
}

bool CStructure::LoadByName(const std::string& name)
{
    name_ = name;
    // The name is checked before it becomes part of a path.
    if (!IsStructureName(name))
        return false;
    const std::string folder = VariableFolderOrMessage();
    return !folder.empty() && LoadFile(StructureFilePath(folder, name));
}

bool CStructure::LoadFile(const std::string& path)
{
    Archive archive = Archive::LoadFile(path, kLargestStructureFile, nullptr);
    if (archive.Failed())
        return false;
    // A damaged file still gives true: Serialize shows the message itself and has no result to
    // pass on.
    Serialize(archive);
    return true;
}

void CStructure::Serialize(Archive& archive)
{
    // With no content, nothing is written to the archive.
    if (archive.IsStoring()) {
        if (content_)
            StoreStructure(archive, *content_);
        return;
    }
    // An empty list replaces the old content before reading, so the segments of two files cannot
    // mix.
    content_.emplace();
    if (!LoadStructure(archive, *content_))
        UiServices::Current().Message(kDamagedFile);
}

StructureSegmentList CStructure::SegmentsOfSelection(double insertE, double insertN, double insertH) const
{
    StructureSegmentList list;
    for (const SelectedString& selected : document_->GetSelectedStrings()) {
        CStringFolder& folder = *selected.folder;
        const int s = selected.stringIndex;
        const CStringStore& strings = folder.GetStore();
        const int n = strings.GetVertexCount(s);
        const auto vertexAt = [&](int i, StructureVertex& vertex) {
            double e = 0.0;
            double north = 0.0;
            double h = 0.0;
            if (!folder.GetVertexXYZ(s, i, e, north, h))
                return false;
            vertex = Relative(e, north, h, insertE, insertN, insertH);
            return true;
        };
        int i = 1;
        while (i < n) {
            StructureSegment segment;
            const int direction = strings.GetArcDirection(s, i);
            const int used = direction != kArcNone ? 3 : 2;
            if (used == 3)
                segment.arc = static_cast<std::uint8_t>(direction & 0xFF);
            // With a centre as the last of 4 vertices, i = 3 and 2 + 3 = 5 exceeds 4, so no vertex
            // past the end is read.
            bool resolved = i - 1 + used <= n;
            for (int k = 0; resolved && k < used; ++k)
                resolved = vertexAt(i - 1 + k, segment.vertices[static_cast<std::size_t>(k)]);
            // A segment with a missing point, or an arc centre at the end of its string, is passed over.
            if (resolved)
                list.segments.push_back(segment);
            // One less than used, because the last vertex of a segment is also the first of the
            // next.
            i += used - 1;
        }
    }
    return list;
}

bool CStructure::StoreFromSelection(const NameAsker& askName)
{
    CPointStore& store = document_->m_pointStore;
    const std::vector<std::int32_t>& points = document_->GetSelectedPoints();
    // Only the first selected point counts, and it is looked up before the name is asked for.
    const std::uint16_t insertion = points.empty() ? kNotFound : store.FindByNumber(points.front());
    if (insertion == kNotFound) {
        UiServices::Current().Message(kNoInsertionPoint);
        return false;
    }
    // name_ is only passed to the question; the answer goes into the content and the file name,
    // and name_ keeps its value.
    const std::optional<std::string> name = askName(name_);
    if (!name)
        return false;
    if (!IsStructureName(*name)) {
        UiServices::Current().Message(kStructureNameMessage);
        return false;
    }
    StructureSegmentList list = SegmentsOfSelection(store.GetEasting(insertion), store.GetNorthing(insertion),
                                                    store.GetHeight(insertion));
    list.name = *name;
    // The content is replaced before the file is written, so it holds the new drawing even when
    // the folder is unknown or the write fails.
    content_ = std::move(list);
    const std::string folder = VariableFolderOrMessage();
    if (folder.empty())
        return false;
    Archive archive = Archive::ForStoring();
    Serialize(archive);
    std::string error;
    if (!archive.StoreToFile(StructureFilePath(folder, *name), &error)) {
        UiServices::Current().Message(error, MessageIcon::Warning);
        return false;
    }
    return true;
}

// Lists the files once for the whole walk; files added later are not seen until the next call.
const StructureSegmentList* CStructure::FindFirst()
{
    foundFiles_.clear();
    nextFound_ = 0;
    const std::string folder = VariableFolderOrMessage();
    if (!folder.empty())
        foundFiles_ = StructureFilesIn(folder);
    return FindNext();
}

const StructureSegmentList* CStructure::FindNext()
{
    // The index moves on before the result of the load is known, so a file that fails is not tried
    // again.
    while (nextFound_ < foundFiles_.size())
        if (LoadFile(foundFiles_[nextFound_++]))
            return Content();
    // With the list emptied, further calls return none until FindFirst starts a new walk.
    foundFiles_.clear();
    nextFound_ = 0;
    return nullptr;
}

}  // namespace qm
