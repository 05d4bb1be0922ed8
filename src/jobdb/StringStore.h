#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm {

// Arc directions of a vertex that is the centre of an arc from the previous vertex to the next.
inline constexpr int kArcNone = 0;
inline constexpr int kArcClockwise = 1;
inline constexpr int kArcAnticlockwise = -1;

// Flag bits of a vertex: bits 0-1 the arc direction (01 clockwise, 10 or 11 anticlockwise), bit 2
// the segment ending at the vertex lies on a triangle edge.
inline constexpr std::uint8_t kVertexArcBits = 0x03;
inline constexpr std::uint8_t kVertexArcClockwise = 0x01;
inline constexpr std::uint8_t kVertexArcAnticlockwise = 0x02;
inline constexpr std::uint8_t kVertexOnEdge = 0x04;

// The flag bits of an arc direction (0, kArcClockwise or kArcAnticlockwise).
constexpr std::uint8_t VertexFlagsOfArcDirection(int direction)
{
    if (direction == kArcClockwise)
        return kVertexArcClockwise;
    return direction == kArcAnticlockwise ? kVertexArcAnticlockwise : std::uint8_t{0};
}

// Segment label switches of a vertex: 2 when the label is wanted, 0 when not.
inline constexpr std::uint8_t kLabelWanted = 2;

// One vertex of a string: a job point by number, with the point's record index cached (a hint that
// is checked against the number before use) and the per-segment drawing marks.
struct CStringVertex {
    std::int32_t pointNumber = 0;
    std::int32_t recordIndex = -1;
    std::uint8_t flags = 0;
    std::uint8_t kind = 0;
    std::uint8_t labelled = 0;
    std::uint8_t bearingLabel = kLabelWanted;
    std::uint8_t distanceLabel = 0;
    std::int32_t shortLine = 0;
    std::int32_t shortLineNumber = 0;
};

// One string: its drawing attributes and its vertices in order.
struct CStringHeader {
    std::uint32_t penWord = 0;
    std::int32_t lineType = 0;
    std::int32_t lineGroup = 1;  // line width in whole pixels; read as at least 1
    std::string id;              // kept in lower case
    std::string stringClass;
    std::int32_t visible = 1;
    double width = 0.0;  // point-symbol size in millimetres, copied in before drawing
    std::uint8_t closed = 0;
    std::string note;
    std::int32_t inView = 1;
    std::vector<CStringVertex> vertices;
};

// The line types and groups a string can have: the folder text file keeps a line type in 16 bits and
// the line group less one in 16 more (a group of 0 or less stands for 1). The store keeps every
// value it is given within these.
inline constexpr int kMinLineType = -32768;
inline constexpr int kMaxLineType = 32767;
inline constexpr int kMaxLineGroup = 32768;

// The packed RGB pen word of a pen number 0 to 63: bits 0-1 to red (bits 6-7), bits 2-3 to green
// (bits 14-15), bits 4-5 to blue (bits 22-23).
std::uint32_t PenWordFromNumber(int penNumber);
// The pen number 0 to 63 held in a pen word.
int PenNumberFromWord(std::uint32_t penWord);

// The strings of one string folder: string headers in the order they were added, each owning its
// vertices. Strings are addressed by index (0 first) and vertices by string and vertex index. The
// store knows nothing of coordinates; the folder resolves point numbers through the point store.
//
// Every index is checked: reading through an index outside the store gives 0 (or an empty text),
// writing through one changes nothing, so a damaged job cannot crash the program.
//
// Invariant: every string of the store has at least one vertex once a vertex was removed from it;
// removing a string's last vertex removes the string.
class CStringStore {
public:
    CStringStore() = default;
    ~CStringStore() = default;
    CStringStore(const CStringStore&) = delete;
    CStringStore& operator=(const CStringStore&) = delete;

    // --- Construction and removal ---------------------------------------------------------------

    // Appends a string with those values (ID kept in lower case, line type and group brought within
    // their range), width 0, not closed, in view, with no vertices; returns its index.
    int AddString(const std::string& id, std::uint32_t penWord, int lineType, int lineGroup,
                  const std::string& stringClass, int visible);
    // Inserts a vertex with those values and the bearing-label byte 2 at position (-1 or beyond the
    // end: appended) of string s (-1: the last string). False when there is no such string.
    bool InsertVertex(int s, int position, int pointNumber, int recordIndex, std::uint8_t flags);
    // Removes a string; an index outside the store is ignored.
    void RemoveString(int s);
    // Removes a vertex; the string goes with its last vertex. Invalid indexes are ignored.
    void RemoveVertex(int s, int i);
    // Removes every string.
    void RemoveAllStrings();

    // --- Access ---------------------------------------------------------------------------------

    int GetStringCount() const { return static_cast<int>(strings_.size()); }
    // The string, or none when there is no string s.
    CStringHeader* GetString(int s);
    const CStringHeader* GetString(int s) const;
    // The vertex, or none when there is no such vertex.
    CStringVertex* GetVertex(int s, int i);
    const CStringVertex* GetVertex(int s, int i) const;
    // The number of vertices; 0 for an index outside the store.
    int GetVertexCount(int s) const;

    int GetVertexPoint(int s, int i) const;
    void SetVertexPointAndRecord(int s, int i, int pointNumber, int recordIndex);
    int GetVertexRecord(int s, int i) const;
    void SetVertexRecord(int s, int i, int recordIndex);

    // 0, kArcClockwise or kArcAnticlockwise from the flag bits.
    int GetArcDirection(int s, int i) const;
    // Clears the direction bits, then sets 01 for +1 and 10 for any other nonzero direction.
    void SetArcDirection(int s, int i, int direction);
    bool IsArcCentre(int s, int i) const { return GetArcDirection(s, i) != kArcNone; }
    std::uint8_t GetVertexFlags(int s, int i) const;

    void MarkSegmentOnEdge(int s, int i);
    void ClearSegmentOnEdge(int s, int i);
    bool IsSegmentOnEdge(int s, int i) const;

    // The ID, in lower case.
    std::string GetStringId(int s) const;
    void SetStringId(int s, const std::string& id);
    std::uint32_t GetPenWord(int s) const;
    void SetPenWord(int s, std::uint32_t penWord);
    int GetLineType(int s) const;
    // Sets the line type, brought within kMinLineType to kMaxLineType.
    void SetLineType(int s, int lineType);
    // The line group; a stored value of 0 or less is replaced by 1.
    int GetLineGroup(int s);
    // The same without storing the replacement.
    int PeekLineGroup(int s) const;
    // Sets the line group; one above kMaxLineGroup becomes kMaxLineGroup.
    void SetLineGroup(int s, int lineGroup);
    std::string GetStringClass(int s) const;
    void SetStringClass(int s, const std::string& stringClass);
    bool IsClosed(int s) const;
    void SetClosed(int s, bool closed);
    double GetStringWidth(int s) const;
    void SetStringWidth(int s, double width);
    bool IsStringVisible(int s) const;
    void SetStringVisible(int s, int visible);
    int GetStringVisible(int s) const;
    bool IsInView(int s) const;
    void SetInView(int s, bool inView);

    int GetVertexKind(int s, int i) const;
    void SetVertexKind(int s, int i, int kind);
    bool IsSegmentLabelled(int s, int i) const;
    void SetSegmentLabelled(int s, int i, bool labelled);
    int GetBearingLabel(int s, int i) const;
    void SetBearingLabel(int s, int i, int label);
    int GetDistanceLabel(int s, int i) const;
    void SetDistanceLabel(int s, int i, int label);
    bool IsShortLine(int s, int i) const;
    void SetShortLine(int s, int i, int shortLine);
    int GetShortLineNumber(int s, int i) const;
    void SetShortLineNumber(int s, int i, int number);

    // Always 0: the whole number stored after the class name in the job's string file.
    int GetStringReserved(int) const { return 0; }

private:
    std::vector<std::unique_ptr<CStringHeader>> strings_;
};

}  // namespace qm
