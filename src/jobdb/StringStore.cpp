/*
 * Keeps an ordered list of strings, each owning its vertices, and converts between small pen
 * numbers and packed colour words. AddString creates an empty string and InsertVertex fills it, by
 * default the one added last. The getters and setters all go through GetString or GetVertex, which
 * check the index and give a null pointer for a bad one, so each accessor needs only a null test
 * and a fallback value. Indexes are positions, so a removal renumbers what follows, and an index
 * kept across one may name another string or vertex.
 */
#include "jobdb/StringStore.h"

#include "platform/AsciiCase.h"

#include <algorithm>

namespace qm {

// Spreads the six low bits over three bytes, two bits to the top of each. Pen 27 is binary 01 10
// 11: 3 << 6 gives 0xC0, 2 << 14 gives 0x8000 and 1 << 22 gives 0x400000, together 0x4080C0.
// Higher bits are masked off, so 64 gives the same word as 0.
std::uint32_t PenWordFromNumber(int penNumber)
{
    const auto n = static_cast<std::uint32_t>(penNumber);
    return ((n & 0x03u) << 6) | (((n >> 2) & 0x03u) << 14) | (((n >> 4) & 0x03u) << 22);
}

// Takes back the top two bits of each colour byte, so 0x4080C0 gives 3 + 8 + 16 = 27. The lower
// six bits of each byte are dropped: an arbitrary colour does not survive the trip through a pen
// number and back.
int PenNumberFromWord(std::uint32_t penWord)
{
    return static_cast<int>(((penWord >> 6) & 0x03u) | (((penWord >> 14) & 0x03u) << 2) |
                            (((penWord >> 22) & 0x03u) << 4));
}

namespace {

int LineTypeWithinRange(int lineType)
{
    return std::clamp(lineType, kMinLineType, kMaxLineType);
}

// Only the upper end is limited here. Zero and negative groups are stored as they come and are
// turned into 1 on reading, by GetLineGroup and PeekLineGroup.
int LineGroupWithinRange(int lineGroup)
{
    return std::min(lineGroup, kMaxLineGroup);
}

}  // namespace

int CStringStore::AddString(const std::string& id, std::uint32_t penWord, int lineType, int lineGroup,
                            const std::string& stringClass, int visible)
{
    auto header = std::make_unique<CStringHeader>();
    header->id = LowerAscii(id);
    header->penWord = penWord;
    header->lineType = LineTypeWithinRange(lineType);
    header->lineGroup = LineGroupWithinRange(lineGroup);
    header->stringClass = stringClass;
    header->visible = visible;
    // The vector holds pointers, so a CStringHeader pointer from GetString stays valid when the
    // list grows; it dies only with its string.
    strings_.push_back(std::move(header));
    return GetStringCount() - 1;
}

bool CStringStore::InsertVertex(int s, int position, int pointNumber, int recordIndex, std::uint8_t flags)
{
    // With -1 on an empty store the index works out as 0 - 1 = -1, which GetString rejects, so the
    // call returns false.
    CStringHeader* header = GetString(s == -1 ? GetStringCount() - 1 : s);
    if (header == nullptr)
        return false;
    CStringVertex vertex;
    vertex.pointNumber = pointNumber;
    vertex.recordIndex = recordIndex;
    vertex.flags = flags;
    auto& vertices = header->vertices;
    // With three vertices, position 1 puts the new one before the old vertex 1, while 3 or any
    // negative position appends. Either way the vertices may move in memory, so pointers from
    // GetVertex must be fetched again afterwards.
    if (position < 0 || position >= static_cast<int>(vertices.size()))
        vertices.push_back(vertex);
    else
        vertices.insert(vertices.begin() + position, vertex);
    return true;
}

void CStringStore::RemoveString(int s)
{
    // Strings after s move down by one, so a loop removing several should run from the highest
    // index to the lowest.
    if (GetString(s) != nullptr)
        strings_.erase(strings_.begin() + s);
}

void CStringStore::RemoveVertex(int s, int i)
{
    CStringHeader* header = GetString(s);
    if (header == nullptr)
        return;
    auto& vertices = header->vertices;
    if (i >= 0 && i < static_cast<int>(vertices.size()))
        vertices.erase(vertices.begin() + i);
    // Once the string has gone, s names the string that followed it, or none. A caller stepping
    // through vertices must not assume that s still means the same string.
    if (vertices.empty())
        RemoveString(s);
}

void CStringStore::RemoveAllStrings()
{
    strings_.clear();
}

CStringHeader* CStringStore::GetString(int s)
{
    return (s >= 0 && s < GetStringCount()) ? strings_[static_cast<std::size_t>(s)].get() : nullptr;
}

const CStringHeader* CStringStore::GetString(int s) const
{
    return (s >= 0 && s < GetStringCount()) ? strings_[static_cast<std::size_t>(s)].get() : nullptr;
}

CStringVertex* CStringStore::GetVertex(int s, int i)
{
    CStringHeader* header = GetString(s);
    if (header == nullptr || i < 0 || i >= static_cast<int>(header->vertices.size()))
        return nullptr;
    return &header->vertices[static_cast<std::size_t>(i)];
}

const CStringVertex* CStringStore::GetVertex(int s, int i) const
{
    const CStringHeader* header = GetString(s);
    if (header == nullptr || i < 0 || i >= static_cast<int>(header->vertices.size()))
        return nullptr;
    return &header->vertices[static_cast<std::size_t>(i)];
}

int CStringStore::GetVertexCount(int s) const
{
    const CStringHeader* header = GetString(s);
    return header == nullptr ? 0 : static_cast<int>(header->vertices.size());
}

int CStringStore::GetVertexPoint(int s, int i) const
{
    const CStringVertex* v = GetVertex(s, i);
    return v == nullptr ? 0 : v->pointNumber;
}

// Sets both values together, so that the cached record index does not stay behind from the former
// point.
void CStringStore::SetVertexPointAndRecord(int s, int i, int pointNumber, int recordIndex)
{
    if (CStringVertex* v = GetVertex(s, i)) {
        v->pointNumber = pointNumber;
        v->recordIndex = recordIndex;
    }
}

int CStringStore::GetVertexRecord(int s, int i) const
{
    const CStringVertex* v = GetVertex(s, i);
    // The fallback is -1, as in a new vertex, because 0 could be taken for a real record index.
    return v == nullptr ? -1 : v->recordIndex;
}

void CStringStore::SetVertexRecord(int s, int i, int recordIndex)
{
    if (CStringVertex* v = GetVertex(s, i))
        v->recordIndex = recordIndex;
}

int CStringStore::GetArcDirection(int s, int i) const
{
    const std::uint8_t bits = GetVertexFlags(s, i) & kVertexArcBits;
    if (bits == 0)
        return kArcNone;
    return bits == kVertexArcClockwise ? kArcClockwise : kArcAnticlockwise;
}

void CStringStore::SetArcDirection(int s, int i, int direction)
{
    if (CStringVertex* v = GetVertex(s, i)) {
        // The old direction must be cleared first: adding 01 to an existing 10 would give 11,
        // which reads as anticlockwise. Flags 0x06 set to clockwise become 0x04, then 0x05, and
        // the on-edge bit survives.
        v->flags = static_cast<std::uint8_t>(v->flags & ~kVertexArcBits);
        if (direction == kArcClockwise)
            v->flags |= kVertexArcClockwise;
        else if (direction != kArcNone)
            v->flags |= kVertexArcAnticlockwise;
    }
}

std::uint8_t CStringStore::GetVertexFlags(int s, int i) const
{
    const CStringVertex* v = GetVertex(s, i);
    return v == nullptr ? 0 : v->flags;
}

void CStringStore::MarkSegmentOnEdge(int s, int i)
{
    if (CStringVertex* v = GetVertex(s, i))
        v->flags |= kVertexOnEdge;
}

void CStringStore::ClearSegmentOnEdge(int s, int i)
{
    if (CStringVertex* v = GetVertex(s, i))
        v->flags = static_cast<std::uint8_t>(v->flags & ~kVertexOnEdge);
}

bool CStringStore::IsSegmentOnEdge(int s, int i) const
{
    return (GetVertexFlags(s, i) & kVertexOnEdge) != 0;
}

std::string CStringStore::GetStringId(int s) const
{
    const CStringHeader* h = GetString(s);
    return h == nullptr ? std::string() : h->id;
}

void CStringStore::SetStringId(int s, const std::string& id)
{
    if (CStringHeader* h = GetString(s))
        h->id = LowerAscii(id);
}

std::uint32_t CStringStore::GetPenWord(int s) const
{
    const CStringHeader* h = GetString(s);
    return h == nullptr ? 0 : h->penWord;
}

void CStringStore::SetPenWord(int s, std::uint32_t penWord)
{
    if (CStringHeader* h = GetString(s))
        h->penWord = penWord;
}

int CStringStore::GetLineType(int s) const
{
    const CStringHeader* h = GetString(s);
    return h == nullptr ? 0 : h->lineType;
}

void CStringStore::SetLineType(int s, int lineType)
{
    if (CStringHeader* h = GetString(s))
        h->lineType = LineTypeWithinRange(lineType);
}

// Works on a const store, because it substitutes 1 without touching the header.
int CStringStore::PeekLineGroup(int s) const
{
    const CStringHeader* h = GetString(s);
    return h == nullptr || h->lineGroup <= 0 ? 1 : h->lineGroup;
}

// Not const: reading a group of 0 or less also writes 1 into the header, so later direct reads of
// the field see 1 as well.
int CStringStore::GetLineGroup(int s)
{
    CStringHeader* h = GetString(s);
    if (h == nullptr)
        return 1;
    if (h->lineGroup <= 0)
        h->lineGroup = 1;
    return h->lineGroup;
}

void CStringStore::SetLineGroup(int s, int lineGroup)
{
    if (CStringHeader* h = GetString(s))
        h->lineGroup = LineGroupWithinRange(lineGroup);
}

std::string CStringStore::GetStringClass(int s) const
{
    const CStringHeader* h = GetString(s);
    return h == nullptr ? std::string() : h->stringClass;
}

void CStringStore::SetStringClass(int s, const std::string& stringClass)
{
    if (CStringHeader* h = GetString(s))
        h->stringClass = stringClass;
}

bool CStringStore::IsClosed(int s) const
{
    const CStringHeader* h = GetString(s);
    return h != nullptr && h->closed != 0;
}

// Only sets a mark; the vertices are neither compared nor changed.
void CStringStore::SetClosed(int s, bool closed)
{
    if (CStringHeader* h = GetString(s))
        h->closed = closed ? 1 : 0;
}

double CStringStore::GetStringWidth(int s) const
{
    const CStringHeader* h = GetString(s);
    return h == nullptr ? 0.0 : h->width;
}

void CStringStore::SetStringWidth(int s, double width)
{
    if (CStringHeader* h = GetString(s))
        h->width = width;
}

bool CStringStore::IsStringVisible(int s) const
{
    return GetStringVisible(s) != 0;
}

// Keeps the number as given, and GetStringVisible returns it unchanged; IsStringVisible treats any
// nonzero value, negative ones included, as visible.
void CStringStore::SetStringVisible(int s, int visible)
{
    if (CStringHeader* h = GetString(s))
        h->visible = visible;
}

int CStringStore::GetStringVisible(int s) const
{
    const CStringHeader* h = GetString(s);
    return h == nullptr ? 0 : h->visible;
}

// A separate mark from the visible value: setting one leaves the other alone.
bool CStringStore::IsInView(int s) const
{
    const CStringHeader* h = GetString(s);
    return h != nullptr && h->inView != 0;
}

void CStringStore::SetInView(int s, bool inView)
{
    if (CStringHeader* h = GetString(s))
        h->inView = inView ? 1 : 0;
}

int CStringStore::GetVertexKind(int s, int i) const
{
    const CStringVertex* v = GetVertex(s, i);
    return v == nullptr ? 0 : v->kind;
}

void CStringStore::SetVertexKind(int s, int i, int kind)
{
    // Only the low eight bits are kept, so 260 is read back as 4. The two label setters below
    // narrow their values in the same way.
    if (CStringVertex* v = GetVertex(s, i))
        v->kind = static_cast<std::uint8_t>(kind);
}

bool CStringStore::IsSegmentLabelled(int s, int i) const
{
    const CStringVertex* v = GetVertex(s, i);
    return v != nullptr && v->labelled != 0;
}

void CStringStore::SetSegmentLabelled(int s, int i, bool labelled)
{
    if (CStringVertex* v = GetVertex(s, i))
        v->labelled = labelled ? 1 : 0;
}

int CStringStore::GetBearingLabel(int s, int i) const
{
    const CStringVertex* v = GetVertex(s, i);
    // A missing vertex gives 0, whereas a newly inserted one gives kLabelWanted.
    return v == nullptr ? 0 : v->bearingLabel;
}

void CStringStore::SetBearingLabel(int s, int i, int label)
{
    if (CStringVertex* v = GetVertex(s, i))
        v->bearingLabel = static_cast<std::uint8_t>(label);
}

int CStringStore::GetDistanceLabel(int s, int i) const
{
    const CStringVertex* v = GetVertex(s, i);
    return v == nullptr ? 0 : v->distanceLabel;
}

void CStringStore::SetDistanceLabel(int s, int i, int label)
{
    if (CStringVertex* v = GetVertex(s, i))
        v->distanceLabel = static_cast<std::uint8_t>(label);
}

bool CStringStore::IsShortLine(int s, int i) const
{
    const CStringVertex* v = GetVertex(s, i);
    return v != nullptr && v->shortLine != 0;
}

// Stores the whole number, though IsShortLine reports only whether it is nonzero. The short-line
// number is a separate field and is not reset here.
void CStringStore::SetShortLine(int s, int i, int shortLine)
{
    if (CStringVertex* v = GetVertex(s, i))
        v->shortLine = shortLine;
}

int CStringStore::GetShortLineNumber(int s, int i) const
{
    const CStringVertex* v = GetVertex(s, i);
    return v == nullptr ? 0 : v->shortLineNumber;
}

void CStringStore::SetShortLineNumber(int s, int i, int number)
{
    if (CStringVertex* v = GetVertex(s, i))
        v->shortLineNumber = number;
}

}  // namespace qm
