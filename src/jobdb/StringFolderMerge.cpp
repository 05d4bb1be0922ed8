// Merging one string folder into another.

#include "jobdb/StringFolder.h"

namespace qm {

// With the duplicate check off, each string of other is appended as it is. With it on, a string
// here with the same ID is either replaced, or makes the new one superfluous when the points agree
// too. Copies appended earlier in the same merge are searched as well.
void CStringFolder::MergeFolder(const CStringFolder& other)
{
    const int count = other.strings_.GetStringCount();
    for (int t = 0; t < count; ++t) {
        if (checkDuplicatesOnMerge_ == 0) {
            AppendCopyOf(other, t);
            continue;
        }
        const std::string id = other.GetStringId(t);
        bool passOver = false;
        for (int s = 0; s < strings_.GetStringCount(); ++s) {
            if (strings_.GetStringId(s) != id)
                continue;
            if (replaceOnMerge_ != 0) {
                // Removal shifts the strings behind s, so the scan stops here; further strings
                // with the same ID stay.
                RemoveString(s);
                break;
            }
            if (SamePoints(s, other, t)) {
                passOver = true;
                break;
            }
        }
        if (!passOver)
            AppendCopyOf(other, t);
    }
}

// Works without the merge settings and removes nothing: the same ID with different points is
// appended, so an ID can then occur twice.
void CStringFolder::AddMissingStrings(const CStringFolder& other)
{
    const int count = other.strings_.GetStringCount();
    for (int t = 0; t < count; ++t) {
        const std::string id = other.GetStringId(t);
        bool present = false;
        for (int s = 0; s < strings_.GetStringCount() && !present; ++s)
            present = strings_.GetStringId(s) == id && SamePoints(s, other, t);
        if (!present)
            AppendCopyOf(other, t);
    }
}

void CStringFolder::AppendCopyOf(const CStringFolder& other, int s)
{
    // The copy keeps the string's class, width and visibility as well as its ID, pen and line
    // type: a merged folder must draw, fill and label its strings as the folder it came from.
    const CStringStore& from = other.strings_;
    AddStringRecord(from.GetStringId(s), from.GetStringClass(s), from.GetPenWord(s), from.GetLineType(s),
                    from.PeekLineGroup(s), from.GetStringVisible(s));
    for (int i = 0; i < from.GetVertexCount(s); ++i) {
        // Just the arc bits carry over; other vertex flags are dropped.
        const auto arcBits = static_cast<std::uint8_t>(from.GetVertexFlags(s, i) & kVertexArcBits);
        AppendVertex(from.GetVertexPoint(s, i), arcBits);
    }
}

// Compares point numbers in order, so 1,2,3 and 3,2,1 differ. Arc flags, pen and line type play no
// part.
bool CStringFolder::SamePoints(int s, const CStringFolder& other, int t) const
{
    const int count = strings_.GetVertexCount(s);
    if (count != other.strings_.GetVertexCount(t))
        return false;
    for (int i = 0; i < count; ++i) {
        if (strings_.GetVertexPoint(s, i) != other.strings_.GetVertexPoint(t, i))
            return false;
    }
    return true;
}

}  // namespace qm
