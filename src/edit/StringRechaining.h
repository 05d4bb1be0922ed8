#pragma once

#include <string>

namespace qm {

class CQm1Doc;
class CStringFolder;
struct PickedString;

// Re-chaining puts the vertices of a string whose points were collected in a muddled order into
// the order of a greedy nearest-neighbour chain. Only point numbers move: each vertex keeps its arc
// marker and other flags at its place.

// The chain from vertex 0: each next place takes, of the vertices still to come, the one whose point
// is nearest to the last placed point (of equal distances the first in string order). A vertex whose
// point is missing from the job keeps its place and is no candidate; the chain goes on from the last
// vertex that has a position. Quadratic in the string's length.
void ChainString(CStringFolder& folder, int s);

// Unravel: the chain from the first vertex. Nothing for a string of fewer than two vertices.
void UnravelString(CStringFolder& folder, int s);

// Re-String: the first vertex on lastPoint is swapped to the front, the string chained and then
// reversed (arc directions flipped with it), so that lastPoint ends the string. False, doing
// nothing, for a string of fewer than two vertices, a lastPoint below 1 or one not in the string.
bool ReStringToLastPoint(CStringFolder& folder, int s, int lastPoint);

// What Splice did.
enum class SpliceOutcome {
    Spliced,
    NothingDone,  // a string of fewer than two vertices, or no position to chain from or to
    SameString,   // the second string is the first: it would be appended to itself and removed
};

// Splice: the second string is chained from its vertex nearest to the end of the first string and
// appended to the first (its first vertex left out when it is the first string's last point), then
// removed from its folder through the document, which keeps the string selection right.
SpliceOutcome SpliceStrings(CQm1Doc& document, CStringFolder& firstFolder, int first,
                            CStringFolder& secondFolder, int second);
inline constexpr const char* kSameStringMessage = "The second string is the same as the first string";

// A string a dialog names by folder and ID. The folder and index found for the names are kept while
// the names stay as they are; a pick gives them at once. Before each use they are checked against
// the job: a folder the job no longer holds, or an index beyond the folder's strings or at a string
// of another ID, is looked up again by the names.
class StringReference {
public:
    // The names as typed; a change forgets the string found.
    void SetNames(const std::string& folderName, const std::string& stringId);
    // A picked string: its names, and its folder and index as found.
    void Take(const PickedString& picked);
    // Forgets the string found (after a removal of strings, which moves the later indexes).
    void Forget();

    const std::string& FolderName() const { return folderName_; }
    const std::string& StringId() const { return stringId_; }

    // The folder and index of the string; false after the message was shown, the folder or string
    // not found.
    bool Find(CQm1Doc& document, CStringFolder*& folder, int& s);

private:
    std::string folderName_;
    std::string stringId_;
    CStringFolder* folder_ = nullptr;
    int index_ = -1;
};

inline constexpr const char* kFolderNotInJobMessage = "String Folder selected doesn't exist in this job";
inline constexpr const char* kStringNotInFolderMessage = "String is not contained within the string folder";

}  // namespace qm
