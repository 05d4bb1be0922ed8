// The string folder's construction, names and binding, the building of strings and the looking up
// of vertices in the point store.

#include "jobdb/StringFolder.h"

#include "common/CompareNatural.h"
#include "jobdb/JobFileStems.h"
#include "jobdb/PointStore.h"
#include "jobdb/PointStoreLayout.h"
#include "platform/AsciiCase.h"
#include "platform/FileNames.h"

#include <algorithm>
#include <unordered_map>

namespace qm {

CStringFolder::CStringFolder() = default;

CStringFolder::CStringFolder(const std::string& fullPath)
{
    if (fullPath.empty())
        return;
    const auto [directory, fileName] = SplitFolderAndName(fullPath);
    directory_ = directory;
    // The last dot divides name and job: "a.b.abc" gives the name a.b and the job abc. Without a
    // dot the whole file name is the name and the job is empty.
    const std::size_t dot = fileName.rfind('.');
    // The name comes from a file name, so it is one component already (or empty, which the text
    // file's path turns into "Untitled").
    name_ = LowerAscii(fileName.substr(0, dot));
    job_ = dot == std::string::npos ? std::string() : LowerAscii(fileName.substr(dot + 1));
}

CStringFolder::~CStringFolder() = default;

void CStringFolder::InitDefault()
{
    // The folder does not own the point store, so it is just let go.
    store_ = nullptr;
    currentString_ = -1;
    strings_.RemoveAllStrings();
    name_ = kDefaultName;
    drive_.clear();
    directory_.clear();
    job_.clear();
    ClearStringExtents();
    replaceOnMerge_ = 0;
    checkDuplicatesOnMerge_ = 1;
    // With these cleared, the next call of each bearing or angle method works out the closed flags
    // afresh instead of trusting those of the former strings.
    normalBearingRefreshed_ = false;
    vertexAngleRefreshed_ = false;
    bisectorBearingRefreshed_ = false;
}

// The parts are stored as given, without the lower-casing that the path constructor does, and the
// folder's name is not touched.
void CStringFolder::SetJobPath(const std::string& drive, const std::string& directory, const std::string& job)
{
    drive_ = drive;
    directory_ = directory;
    job_ = job;
}

bool CStringFolder::IsValidName(const std::string& name)
{
    // The length is counted in bytes, and the limit itself is still allowed.
    return name.size() <= kMaxNameLength && IsSafeNameComponent(name) && !IsJobFileStem(name);
}

bool CStringFolder::SetName(const std::string& name)
{
    if (!IsValidName(name))
        return false;
    name_ = name;
    return true;
}

std::string CStringFolder::GetStringId(int s) const
{
    return strings_.GetStringId(s);
}

std::string CStringFolder::GetStringClass(int s) const
{
    return strings_.GetStringClass(s);
}

// --- Building strings ----------------------------------------------------------------------------

int CStringFolder::AddString(const std::string& id, std::uint32_t penWord, int lineType)
{
    return strings_.AddString(id, penWord, lineType, 1, std::string(), 1);
}

int CStringFolder::AddStringRecord(const std::string& id, const std::string& stringClass,
                                   std::uint32_t penWord, int lineType, int lineGroup, int visible)
{
    return strings_.AddString(id, penWord, lineType, lineGroup, stringClass, visible);
}

void CStringFolder::AppendVertex(int pointNumber, std::uint8_t flags)
{
    // The first -1 means the last string and the second means its end, so vertices go to whichever
    // string was added last.
    InsertVertex(-1, -1, pointNumber, flags);
}

void CStringFolder::InsertVertex(int s, int position, int pointNumber, std::uint8_t flags)
{
    // The record index is stored along with the number. If the point does not exist yet, -1 is
    // stored and ResolveVertex looks again later.
    strings_.InsertVertex(s, position, pointNumber, LookUpRecord(pointNumber), flags);
}

void CStringFolder::RemoveString(int s)
{
    strings_.RemoveString(s);
}

void CStringFolder::RemoveVertex(int s, int i)
{
    strings_.RemoveVertex(s, i);
}

void CStringFolder::RemoveAllStrings()
{
    strings_.RemoveAllStrings();
}

// With six vertices, a split at 2 leaves 0 and 1 in s and puts 3, 4 and 5 into a new string. A
// split at 1 would leave s a single vertex, so s is removed.
void CStringFolder::SplitString(int s, int i)
{
    const int count = strings_.GetVertexCount(s);
    if (i < 0 || i >= count)
        return;
    // True when at least two vertices follow i; a single one left over would make no line and is
    // dropped.
    if (i < count - 2) {
        // The new string becomes the last one, which is where AppendVertex puts the vertices
        // below.
        AddString(strings_.GetStringId(s), 1, 1);
        for (int j = i + 1; j < count; ++j) {
            // A centre at the very end has no vertex after it to finish its arc.
            if (j == count - 1 && strings_.IsArcCentre(s, j))
                break;
            // Just the arc direction is carried over; other flag bits belong to the old string and
            // are left behind.
            const auto arcBits = static_cast<std::uint8_t>(strings_.GetVertexFlags(s, j) & kVertexArcBits);
            AppendVertex(strings_.GetVertexPoint(s, j), arcBits);
        }
    }
    // Done after the copying, since the vertices from i on are lost here. The string is fetched
    // afresh rather than held across AddString, which may move the headers.
    if (i > 1)
        strings_.GetString(s)->vertices.resize(static_cast<std::size_t>(i));
    else
        strings_.RemoveString(s);
}

void CStringFolder::ReverseString(int s)
{
    CStringHeader* header = strings_.GetString(s);
    if (header == nullptr)
        return;
    // A centre stays between the two ends of its arc when the order is turned round, so the arcs
    // keep their shape once their directions are negated below.
    std::reverse(header->vertices.begin(), header->vertices.end());
    const int count = strings_.GetVertexCount(s);
    for (int i = 0; i < count; ++i) {
        const int direction = strings_.GetArcDirection(s, i);
        if (direction != kArcNone)
            strings_.SetArcDirection(s, i, -direction);
    }
}

void CStringFolder::SetVertexPoint(int s, int i, int pointNumber)
{
    // Number and record index change together, so the cached index does not stay behind from the
    // former point.
    strings_.SetVertexPointAndRecord(s, i, pointNumber, LookUpRecord(pointNumber));
}

void CStringFolder::ReplacePointNumber(int oldNumber, int newNumber)
{
    for (int s = 0; s < strings_.GetStringCount(); ++s) {
        for (int i = 0; i < strings_.GetVertexCount(s); ++i) {
            if (strings_.GetVertexPoint(s, i) == oldNumber)
                SetVertexPoint(s, i, newNumber);
        }
    }
}

// Each vertex is looked up once by the number it had before, so numbers can be exchanged: 1 to 2
// and 2 to 1 swaps them, where two calls of ReplacePointNumber would leave both on 1.
void CStringFolder::RenumberPoints(const std::vector<int>& oldNumbers, const std::vector<int>& newNumbers)
{
    // The place of each old number's first appearance, for lists of thousands of points.
    std::unordered_map<int, int> newNumberOf;
    // Surplus entries of the longer list have no partner and are ignored.
    const std::size_t pairs = std::min(oldNumbers.size(), newNumbers.size());
    // try_emplace keeps an entry that is already there, so the first pair wins when an old number
    // is repeated.
    for (std::size_t k = 0; k < pairs; ++k)
        newNumberOf.try_emplace(oldNumbers[k], newNumbers[k]);
    for (int s = 0; s < strings_.GetStringCount(); ++s) {
        for (int i = 0; i < strings_.GetVertexCount(s); ++i) {
            const auto found = newNumberOf.find(strings_.GetVertexPoint(s, i));
            if (found != newNumberOf.end())
                SetVertexPoint(s, i, found->second);
        }
    }
}

// --- Looking up ----------------------------------------------------------------------------------

int CStringFolder::LookUpRecord(int pointNumber) const
{
    if (store_ == nullptr)
        return -1;
    const std::uint16_t record = store_->FindByNumber(pointNumber);
    // The store's own not-found value is turned into -1, the mark for a missing record in the
    // vertices.
    return record == kNotFound ? -1 : record;
}

// Finds the record of a vertex's point, trusting the cached index only after a check. A
// non-negative result also means that a store is bound, which lets the callers below use store_
// without testing it.
int CStringFolder::ResolveVertex(int s, int i)
{
    const CStringVertex* vertex = strings_.GetVertex(s, i);
    if (vertex == nullptr || store_ == nullptr)
        return -1;
    const int cached = vertex->recordIndex;
    // The range is tested before the number is read, because the store may have shrunk since the
    // index was cached. If record 7 now holds another point, the number differs and the search
    // below runs.
    if (cached >= 0 && cached < store_->GetCount() && store_->GetNumber(cached) == vertex->pointNumber)
        return cached;
    const int record = LookUpRecord(vertex->pointNumber);
    // A failed search is stored as -1 too, which never passes the cache test, so a point added
    // later is found at the next call.
    strings_.SetVertexRecord(s, i, record);
    return record;
}

std::uint16_t CStringFolder::GetVertexRecord(int s, int i)
{
    const int record = ResolveVertex(s, i);
    // Turns -1 back into the store's 16-bit not-found value, which callers such as StartChainage
    // compare with.
    return record < 0 ? kNotFound : static_cast<std::uint16_t>(record);
}

int CStringFolder::IsVertexMissing(int s, int i)
{
    return ResolveVertex(s, i) < 0 ? 1 : 0;
}

// The outputs are written only on success, so a caller must test the result or preset them.
bool CStringFolder::GetVertexXYZ(int s, int i, double& easting, double& northing, double& height)
{
    const int record = ResolveVertex(s, i);
    if (record < 0)
        return false;
    easting = store_->GetEasting(record);
    northing = store_->GetNorthing(record);
    height = store_->GetEffectiveHeight(record);
    return true;
}

std::optional<WorldPoint> CStringFolder::GetVertexPosition(int s, int i)
{
    const int record = ResolveVertex(s, i);
    if (record < 0)
        return std::nullopt;
    return WorldPoint{store_->GetEasting(record), store_->GetNorthing(record)};
}

bool CStringFolder::GetVertexXYDesign(int s, int i, double& easting, double& northing, double& designHeight)
{
    const int record = ResolveVertex(s, i);
    if (record < 0)
        return false;
    easting = store_->GetEasting(record);
    northing = store_->GetNorthing(record);
    // Takes the design height where GetVertexXYZ takes the effective one; the lookup is otherwise
    // the same.
    designHeight = store_->GetDesignHeight(record);
    return true;
}

std::optional<std::string> CStringFolder::GetVertexCode(int s, int i)
{
    const int record = ResolveVertex(s, i);
    if (record < 0)
        return std::nullopt;
    return store_->GetCode(record);
}

int CStringFolder::FindString(std::string_view id) const
{
    // Searches from the front, so with repeated IDs the string with the lowest index is returned.
    for (int s = 0; s < strings_.GetStringCount(); ++s) {
        if (CompareNatural(false, strings_.GetStringId(s), id) == 0)
            return s;
    }
    return -1;
}

int CStringFolder::GetPrevVertex(int s, int i) const
{
    if (i > 0)
        return i - 1;
    // The last vertex of a closed string lies on the first, so the one before it is the true
    // neighbour: with five vertices, 3 comes before 0. This uses the stored closed flag and does
    // not refresh it.
    return strings_.IsClosed(s) ? strings_.GetVertexCount(s) - 2 : -1;
}

int CStringFolder::GetNextVertex(int s, int i) const
{
    if (i < strings_.GetVertexCount(s) - 1)
        return i + 1;
    // The same rule at the other end: vertex 0 lies where the last one does, so 1 follows.
    return strings_.IsClosed(s) ? 1 : -1;
}

}  // namespace qm
